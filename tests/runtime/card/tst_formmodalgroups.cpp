// Group fields on the record card: colour, blocking and collapsing of their
// members, tabs that leave and come back; the card's size from its content
// and the captions of a tab.
#include "runtime/card/formmodal.h"

#include "model/fields/omgroupfield.h"
#include "model/fields/omtextfield.h"
#include "runtime/card/formmodalpage.h"
#include "tests/support/runtime/orderproject.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
using P = OrderProject;

// The cast is unchecked, so it relies on the project declaring P::Group as a group field. Changes
// made through the pointer go straight into the project's field, which is why the tests make them
// before the card is opened.
omGroupField *groupOf(OrderProject &p)
{
    return static_cast<omGroupField *>(p.field(P::Group));
}

// Goes from the field to its tab, from the tab to the card's page, and from the page to the
// control. Gives null when the card's object lacks the field or the card has no page for that tab.
QWidget *memberOf(formModal *card, int fid)
{
    omField *field = omObject::fieldById(card->object, fid);
    formModalPage *page = field ? card->pageOf(field->tab) : nullptr;
    return page ? page->controlByFieldId(fid) : nullptr;
}

// Types into the Kind field as a user would. QLineEdit::setText does not send textEdited, so the
// signal is emitted by hand; without it, code that listens for typing would not hear of the new
// text.
void setKind(formModal *card, const QString &text)
{
    auto *kind = card->findChild<QLineEdit *>(QStringLiteral("edit_7"));
    kind->setText(text);
    emit kind->textEdited(text);
}

QTabWidget *tabsOf(formModal *card)
{
    return card->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
}

// Lists the tabs the widget holds at this moment, left to right. A tab taken out by a hidden group
// is missing here, so comparing two lists shows both which tabs are there and their order.
QStringList tabTexts(formModal *card)
{
    QStringList texts;
    for (int i = 0; i < tabsOf(card)->count(); ++i)
        texts << tabsOf(card)->tabText(i);
    return texts;
}

// Kept at namespace level so that the dictionary outlives the cards built by the tests;
// initTestCase fills it once.
std::unique_ptr<Translator> translator;
} // namespace

// Every test builds its own project and changes fields, groups or window geometry before the card
// is opened. The card is held in a unique_ptr declared after the project, so it is destroyed
// first, while the host it points to still exists. Keep that order when adding a test.
class tst_FormModalGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { translator = startOrderCards(); }

    void background_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sheet");
        const QString yellow = QStringLiteral("QWidget#FieldWidget_29 {background-color: #ffcc00; }");
        QTest::newRow("no condition colours") << "#ffcc00" << "" << "" << yellow;
        QTest::newRow("condition holds") << "#ffcc00" << "[Kind]=vip" << "vip" << yellow;
        // A condition that fails clears the member's sheet, so the expected value is empty and not
        // the earlier "old".
        QTest::newRow("condition fails") << "#ffcc00" << "[Kind]=vip" << "plain" << "";
        // A colour that cannot be read leaves the sheet as it was: "old" stays, unlike the failed
        // condition above, which clears it.
        QTest::newRow("invalid colour") << "#zzz" << "" << "" << "old";
    }

    void background()
    {
        QFETCH(QString, colour);
        QFETCH(QString, condition);
        QFETCH(QString, kind);
        QFETCH(QString, sheet);
        OrderProject p;
        groupOf(p)->color = colour;
        groupOf(p)->backgroundCondition = condition;
        std::unique_ptr<formModal> card(p.open(5));
        QWidget *member = memberOf(card.get(), P::Member);
        QVERIFY(member);
        // The marker tells a sheet that was left alone from one that was cleared; starting with an
        // empty sheet, the two would look the same.
        member->setStyleSheet(QStringLiteral("old"));
        card->findChild<QLineEdit *>(QStringLiteral("edit_7"))->setText(kind);
        card->applyGroupConditions(P::Group, false);
        QCOMPARE(member->styleSheet(), sheet);
    }

    // Blocking differs from hiding: the member is disabled but keeps its height, its place and its
    // text. A second edit that makes the condition false must enable it again.
    void blockingDisablesAndKeepsVisible()
    {
        OrderProject p;
        groupOf(p)->blockCondition = QStringLiteral("[Kind]=stop");
        std::unique_ptr<formModal> card(p.open(5));
        // isVisible() is true only while the window itself is shown, so the visibility check below
        // needs this call.
        card->show();
        auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_29"));
        edit->setText(QStringLiteral("kept"));
        QWidget *member = memberOf(card.get(), P::Member);

        setKind(card.get(), QStringLiteral("stop"));
        QVERIFY(!member->isEnabled());
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("kept"));
        QVERIFY(member->maximumHeight() > 0);

        setKind(card.get(), QStringLiteral("go"));
        QVERIFY(member->isEnabled());
    }

    // Hiding sets a member's height to nothing, records it in collapsedFids and takes out a tab
    // left without shown rows. The second half checks that everything returns to the designed
    // state.
    void hidingCollapsesTheMembersAndTheirTab()
    {
        OrderProject p;
        groupOf(p)->hideCondition = QStringLiteral("[Kind]=hide");
        // Other and Code join the group so that nothing on the second tab stays shown once the
        // group hides. Were one of its fields outside the group, the tab would have a reason to
        // stay.
        p.field(P::Other)->group = P::Group;
        p.field(P::Code)->group = P::Group;
        QCOMPARE(p.field(P::Other)->tab, 2);
        std::unique_ptr<formModal> card(p.open(5));
        card->show();
        const QStringList designed = tabTexts(card.get());
        QCOMPARE(designed.size(), 2);
        QWidget *member = memberOf(card.get(), P::Member);
        QWidget *other = memberOf(card.get(), P::Other);
        // The stretches are counted in the layout the member sits in. spacerItem() gives null for
        // items that hold a widget, so the lambda adds one for a stretch and nothing for a
        // control.
        auto *row = qobject_cast<QBoxLayout *>(member->parentWidget()->layout());
        auto stretches = [row] {
            int spacers = 0;
            for (int i = 0; i < row->count(); ++i)
                spacers += row->itemAt(i)->spacerItem() ? 1 : 0;
            return spacers;
        };
        const int openStretches = stretches();

        setKind(card.get(), QStringLiteral("hide"));
        QCOMPARE(member->maximumHeight(), 0);
        QCOMPARE(other->maximumHeight(), 0);
        QVERIFY(card->collapsedFids.contains(P::Member));
        QVERIFY(card->collapsedFids.contains(P::Other));
        QCOMPARE(tabTexts(card.get()), QStringList{designed.first()});
        // visibleTabs counts from zero while a field's tab counts from one: Other is on tab 2,
        // which is index 1 here.
        QVERIFY(!card->visibleTabs.contains(1));
        // The row keeps one trailing stretch, however often it changes.
        QCOMPARE(stretches(), 1);

        // The condition compares the whole text, so "hide again" does not equal "hide" and the
        // group opens.
        setKind(card.get(), QStringLiteral("hide again"));
        QVERIFY(member->maximumHeight() > 0);
        QVERIFY(!card->collapsedFids.contains(P::Member));
        QCOMPARE(tabTexts(card.get()), designed);
        QCOMPARE(card->visibleTabs, (QList<int>{0, 1}));
        // QTabWidget drops a tab's icon when the tab is removed, so the icon must be set again
        // when the tab returns.
        QVERIFY(!tabsOf(card.get())->tabIcon(1).isNull());
        QCOMPARE(stretches(), openStretches);
    }

    void aTabComesBackBeforeTheFirstShownTabWithAHigherIndex()
    {
        OrderProject p;
        p.add(1, 36, QStringLiteral("Third"), 3);
        p.field(P::Other)->group = P::Group;
        p.field(P::Code)->group = P::Group;
        groupOf(p)->hideCondition = QStringLiteral("[Kind]=hide");
        p.project.registerIn(p.host);
        auto *card = new formModal(&p.host, -1, P::Order, {1, 2, 3}, 1, false, false, false);
        std::unique_ptr<formModal> owner(card);
        card->Init(5, false, false, false, {});
        card->show();
        const QStringList designed = tabTexts(card);
        QCOMPARE(designed.size(), 3);
        setKind(card, QStringLiteral("hide"));
        // With the middle tab gone the list is {0, 2}. On its return index 1 must go in before 2;
        // adding it at the end would give {0, 2, 1} and put the captions out of their designed
        // order.
        QCOMPARE(card->visibleTabs, (QList<int>{0, 2}));
        setKind(card, QStringLiteral("show"));
        QCOMPARE(card->visibleTabs, (QList<int>{0, 1, 2}));
        QCOMPARE(tabTexts(card), designed);
    }

    void autoHeightCardTakesTheMainWindowLessTheMenuBar()
    {
        OrderProject p;
        // A line count of 0 makes this an auto-height row, as hasAutoHeightRow confirms below
        // before the card is fitted.
        p.add<omTextField>(4, 37, QStringLiteral("Story"))->lineCount = 0;
        p.mainWidget.setGeometry(100, 50, 1000, 800);
        p.host.headerHeight = 40;
        std::unique_ptr<formModal> card(p.open(5));
        QVERIFY(card->hasAutoHeightRow);
        card->fitToContent();
        QCOMPARE(card->size(), QSize(600, 720));
        // Centred over the main window: 100 + (1000 - 600) / 2 = 300.
        QCOMPARE(card->x(), 100 + (1000 - 600) / 2);
    }

    void tallCardOpensBelowTheMenuBarCentred()
    {
        OrderProject p;
        // Forty extra rows make the content taller than the window allows, so the limit and not
        // the content decides the height.
        for (int i = 0; i < 40; ++i)
            p.add(1, 100 + i, QStringLiteral("Row%1").arg(i));
        p.mainWidget.setGeometry(100, 50, 1000, 500);
        p.host.headerHeight = 40;
        std::unique_ptr<formModal> card(p.open(5));
        card->fitToContent();
        // The limit is nine tenths of the window less the header: 500 * 9 / 10 - 40 = 410. The
        // card is centred across at x = 300 and starts right under the header at y = 90.
        QCOMPARE(card->size(), QSize(600, 500 * 9 / 10 - 40));
        QCOMPARE(card->pos(), QPoint(100 + 500 - 300, 50 + 40));
    }

    void shortCardTakesItsContentHeight()
    {
        OrderProject p;
        // A window 3000 high puts the limit far above the content. The height is checked as a
        // range because the height of a row depends on the font and the style.
        p.mainWidget.setGeometry(100, 50, 1000, 3000);
        p.host.headerHeight = 40;
        std::unique_ptr<formModal> card(p.open(5));
        card->fitToContent();
        QCOMPARE(card->width(), 600);
        QVERIFY(card->height() < 3000 - 40 - 45);
        QVERIFY(card->height() > 47);
    }

    void aRememberedSizeIsLeftAlone()
    {
        OrderProject p;
        p.mainWidget.setGeometry(100, 50, 1000, 800);
        // With a size stored for this card, adjustLayout must not fit it to its content. The
        // comparison is with the size the card had after opening.
        p.host.dialogSizes.insert(QStringLiteral("formModal_12"), QSize(450, 350));
        std::unique_ptr<formModal> card(p.open(5));
        const QSize before = card->size();
        card->adjustLayout();
        QCOMPARE(card->size(), before);
    }

    void captionsOfOneTabShareTheWidestWidth()
    {
        OrderProject p;
        p.field(P::Other)->name = QStringLiteral("A rather long caption on the second tab");
        std::unique_ptr<formModal> card(p.open(5));
        // The hints are gathered before alignCaptions runs, so the expected width comes from the
        // texts alone. The list needs at least one caption for each tab, since the result of
        // max_element is dereferenced.
        QList<int> widths[2];
        for (int tab = 0; tab < 2; ++tab)
            for (QLabel *caption : card->rowLabelsByTab.values(tab))
                widths[tab] << caption->sizeHint().width();
        card->alignCaptions();
        for (int tab = 0; tab < 2; ++tab) {
            const int widest = *std::max_element(widths[tab].begin(), widths[tab].end());
            for (QLabel *caption : card->rowLabelsByTab.values(tab)) {
                // Equal minimum and maximum fix the width, so a later layout pass cannot stretch
                // or squeeze a caption.
                QCOMPARE(caption->minimumWidth(), widest);
                QCOMPARE(caption->maximumWidth(), widest);
            }
        }
        // The long caption widens its own tab only; a width shared across the whole card would
        // make these two equal.
        QVERIFY(card->rowLabelsByTab.value(0)->width() != card->rowLabelsByTab.value(1)->width());
    }

    // Laid out once before it shows: the captions already share one width and
    // the first edit that recomputes changes neither them nor the size.
    void laidOutOnceBeforeItShows()
    {
        OrderProject p;
        p.field(P::No)->name = QStringLiteral("A rather long caption of the number");
        p.mainWidget.setGeometry(100, 50, 1000, 3000);
        p.host.headerHeight = 40;
        std::unique_ptr<formModal> card(p.open(-1));
        QVERIFY(!card->isVisible());
        const auto captionWidths = [&card] {
            QList<int> widths;
            for (QLabel *caption : card->rowLabelsByTab.values(0))
                widths << caption->maximumWidth();
            return widths;
        };
        const QList<int> built = captionWidths();
        // More than two captions are required, or the check that they share one width would prove
        // little. That check counts how often the first width occurs and expects it for the whole
        // list.
        QVERIFY(built.size() > 2);
        QCOMPARE(built.count(built.first()), built.size());
        const QSize size = card->size();
        QVERIFY(size.height() < 3000 - 40);

        card->show();
        auto *qty = card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_%1").arg(P::Qty));
        QVERIFY(qty);
        qty->setValue(12); // Twice depends on it
        QCOMPARE(captionWidths(), built);
        QCOMPARE(card->size(), size);
    }

    void longTextsShowFromTheirStart()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        auto *kind = card->findChild<QLineEdit *>(QStringLiteral("edit_7"));
        kind->setText(QString(300, QLatin1Char('x')));
        // QLineEdit::setText leaves the cursor after the last character, which scrolls a long text
        // to its end. scrollTextsToStart moves the cursor to 0 so that the beginning shows.
        QCOMPARE(kind->cursorPosition(), 300);
        card->scrollTextsToStart();
        QCOMPARE(kind->cursorPosition(), 0);
    }

    void lookUps()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        QVERIFY(card->pageOf(1));
        QVERIFY(!card->pageOf(5));
        QCOMPARE(card->controlOf(1, QStringLiteral("7")), card->findChild<QWidget *>(QStringLiteral("edit_7")));
        QVERIFY(!card->controlOf(4, QStringLiteral("7")));
        QCOMPARE(card->tabPageWidget(3), card->findChild<QWidget *>(QStringLiteral("tab3")));
        // A number with no tab of its own falls back to the first tab's page, whereas pageOf and
        // controlOf give null for a tab they do not know.
        QCOMPARE(card->tabPageWidget(9), card->findChild<QWidget *>(QStringLiteral("tab1")));
        // The record's title is its first value field, the number No.
        card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_1"))->setValue(31);
        QCOMPARE(card->recordTitle(), QStringLiteral("31"));
    }
};

QTEST_MAIN(tst_FormModalGroups)
#include "tst_formmodalgroups.moc"
