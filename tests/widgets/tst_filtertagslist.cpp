/*
 * Drives the tag filter dialog through its own widgets: tags go in, the list is read back, keys
 * and mouse clicks are sent, and the emitted selection is compared. setTags builds the list sorted
 * and without repeats, ticking what checkedTags names, so the tests fill checkedTags before
 * calling it. Typing in the filter field builds the list anew from the same tags, which drops
 * ticks made by hand. Select sends the ticked tags among those shown and closes the dialog, while
 * Cancel closes it without sending. Both ways out store the dialog's size with the host.
 */
#include "widgets/filtertagslist.h"

#include "tests/support/fakehost.h"
#include "tests/support/markedtranslator.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The dialog over a host and its main window, shown, reporting what Select sends.
struct TagDialog {
    TagDialog()
    {
        // The window gets its geometry and is given to the host before the dialog is built, so the
        // dialog's constructor already finds both in place.
        window.setGeometry(0, 0, 1000, 800);
        host.window = &window;
        dialog = std::make_unique<filterTagsList>(&host);
        // The lambda holds this, which stays valid because the struct owns the dialog and with it
        // the connection.
        QObject::connect(dialog.get(), &filterTagsList::Select, [this](QStringList tags) { selections << tags; });
    }
    bool show()
    {
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get());
    }

    // Children are found by object name, so the names in the dialog are part of what these tests
    // rely on: after a renaming findChild returns null.
    QListWidget *list() const { return dialog->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    QLineEdit *filter() const { return dialog->findChild<QLineEdit *>(QStringLiteral("editFilter")); }
    QToolButton *button(const char *name) const { return dialog->findChild<QToolButton *>(QLatin1String(name)); }

    QStringList shown() const
    {
        // Every item in the list counts, hidden or not. The tests therefore expect narrowing to
        // take items out of the list rather than hide their rows.
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    QStringList ticked() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row) {
            if (list()->item(row)->checkState() == Qt::Checked)
                texts << list()->item(row)->text();
        }
        return texts;
    }
    QListWidgetItem *item(const QString &text) const
    {
        // The match respects case, so "alpha" does not find "Alpha", and the result is null when
        // the filter has removed the tag.
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Types into the filter field as a user would, a backspace for each '\b'.
    void type(const QString &keys) const
    {
        // Keys go in one at a time, so the list is narrowed after each of them: "mm\b\b" passes
        // through "m", "mm", "m" and the empty text.
        for (QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(filter(), Qt::Key_Backspace);
            else
                QTest::keyClicks(filter(), QString(key));
        }
    }
    void clearFilter() const
    {
        // Deleting by key counts as an edit by the user, which setText() or clear() would not:
        // those do not emit textEdited.
        filter()->selectAll();
        QTest::keyClick(filter(), Qt::Key_Delete);
    }
    // A press of the mouse alone, as the list's viewport receives it.
    void pressAt(int x, const QString &text) const
    {
        // Only the height comes from the item. The caller picks x in viewport coordinates, which
        // decides whether the box's side or the text's side is hit.
        const QRect rect = list()->visualItemRect(item(text));
        QTest::mousePress(list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, rect.center().y()));
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, -50));
    }
    // Where the style draws the item's check box.
    QRect checkBoxOf(const QString &text) const
    {
        QStyleOptionViewItem option;
        option.initFrom(list()->viewport());
        option.rect = list()->visualItemRect(item(text));
        // The style lays out an item's parts by these features. Without HasCheckIndicator it would
        // reserve no room for the box, and without HasDisplay none for the text.
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = text;
        return list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
    }

    QWidget window;
    FakeHost host;
    // Declared after window and host, so it is destroyed before them and never outlives what it
    // was built on.
    std::unique_ptr<filterTagsList> dialog;
    // One entry for each Select signal, so a signal with no tags (one empty entry) differs from no
    // signal at all (no entry).
    QList<QStringList> selections;
};

// Unsorted on purpose of the tests, with two spellings of one word: the dialog shows Alpha, beta,
// gamma, and "ALPHA" is dropped because "Alpha" comes earlier.
const QStringList tags{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("gamma"), QStringLiteral("ALPHA")};

} // namespace

class tst_filterTagsList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setTagsSortsAndShowsEachTagOnce_data();
    void setTagsSortsAndShowsEachTagOnce();
    void checkedTagsStartTickedExactly();
    void setTagsShowsAllWhateverTheFilterField();
    void filterNarrowsWithoutRegardToCase_data();
    void filterNarrowsWithoutRegardToCase();
    void selectEmitsTheTickedTagsAndCloses();
    void selectCollectsOnlyWhatTheFilterShows();
    void selectWithNothingTickedEmitsAnEmptyList();
    void rebuildForgetsTicksTheUserMade_data();
    void rebuildForgetsTicksTheUserMade();
    void pressOnTheTextToggles_data();
    void pressOnTheTextToggles();
    void clickOnTheBoxTogglesOnce();
    void cancelKeepsTheDialogAndStoresItsSize();
    void textsAreTranslated();

private:
    std::unique_ptr<TempHome> home;
};

void tst_filterTagsList::initTestCase()
{
    // The home is a member, not a local, so it lasts for all tests and not just for this function.
    home = std::make_unique<TempHome>();
    QVERIFY(QDir(home->path()).mkpath(QStringLiteral("Project/test")));
}

void tst_filterTagsList::setTagsSortsAndShowsEachTagOnce_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("mixed case, one tag twice") << tags << QStringList{"Alpha", "beta", "gamma"};
    // Spellings that differ only in case are one tag, and the one given first is kept.
    QTest::newRow("the first spelling stays") << QStringList{"TAG", "tag", "Tag"} << QStringList{"TAG"};
    QTest::newRow("exact repeats") << QStringList{"b", "a", "b", "a"} << QStringList{"a", "b"};
    // Without regard to case "b" is a prefix of "B2" and comes first. Sorting by character code
    // would give B2, a, b.
    QTest::newRow("sorted without regard to case") << QStringList{"b", "B2", "a"} << QStringList{"a", "b", "B2"};
    QTest::newRow("no tags") << QStringList() << QStringList();
}

void tst_filterTagsList::setTagsSortsAndShowsEachTagOnce()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, shown);
    TagDialog tagDialog;
    tagDialog.dialog->setTags(given);
    QCOMPARE(tagDialog.shown(), shown);
    QVERIFY(tagDialog.ticked().isEmpty());
    // A second list replaces the first.
    tagDialog.dialog->setTags({QStringLiteral("other")});
    QCOMPARE(tagDialog.shown(), QStringList{QStringLiteral("other")});
}

void tst_filterTagsList::checkedTagsStartTickedExactly()
{
    TagDialog tagDialog;
    // Ticks are compared with regard to case, unlike the removal of repeats and the filter.
    tagDialog.dialog->checkedTags = QStringList{QStringLiteral("gamma"), QStringLiteral("alpha"), QStringLiteral("delta")};
    tagDialog.dialog->setTags(tags);
    // "alpha" is not the shown "Alpha"; "delta" is not among the tags.
    QCOMPARE(tagDialog.ticked(), QStringList{QStringLiteral("gamma")});
    for (int row = 0; row < tagDialog.list()->count(); ++row)
        QVERIFY(tagDialog.list()->item(row)->flags().testFlag(Qt::ItemIsUserCheckable));
}

void tst_filterTagsList::setTagsShowsAllWhateverTheFilterField()
{
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->setTags(tags);
    // No tag contains "zz", so the list is empty before the second setTags. That call leaves the
    // field's text alone but does not apply it, so field and list disagree until the next edit.
    tagDialog.type(QStringLiteral("zz"));
    QVERIFY(tagDialog.shown().isEmpty());
    tagDialog.dialog->setTags(tags);
    QCOMPARE(tagDialog.filter()->text(), QStringLiteral("zz"));
    QCOMPARE(tagDialog.shown(), (QStringList{"Alpha", "beta", "gamma"}));
}

void tst_filterTagsList::filterNarrowsWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // The text may stand anywhere in a tag: "ET" is found in the middle of "beta".
    QTest::newRow("ET") << QStringLiteral("ET") << QStringList{"beta"};
    QTest::newRow("a in all") << QStringLiteral("a") << QStringList{"Alpha", "beta", "gamma"};
    QTest::newRow("no match") << QStringLiteral("x") << QStringList();
    // An emptied field brings back the whole list, so the dialog must keep the full set of tags
    // apart from the items it shows.
    QTest::newRow("typed and taken back") << QStringLiteral("mm\b\b") << QStringList{"Alpha", "beta", "gamma"};
}

void tst_filterTagsList::filterNarrowsWithoutRegardToCase()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->setTags(tags);
    tagDialog.type(typed);
    QCOMPARE(tagDialog.shown(), shown);
}

void tst_filterTagsList::selectEmitsTheTickedTagsAndCloses()
{
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->setTags(tags);
    tagDialog.type(QStringLiteral("ET"));
    // The tick comes after the typing, since a further edit of the filter would rebuild the list
    // and lose it.
    tagDialog.pressAt(60, QStringLiteral("beta"));
    QTest::mouseClick(tagDialog.button("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(tagDialog.selections, QList<QStringList>{QStringList{QStringLiteral("beta")}});
    QVERIFY(!tagDialog.dialog->isVisible());
    QCOMPARE(tagDialog.dialog->result(), int(QDialog::Accepted));
}

void tst_filterTagsList::selectCollectsOnlyWhatTheFilterShows()
{
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    // All three tags start ticked, but "m" leaves just gamma in the list, so Alpha and beta are
    // not sent. Whoever receives the signal gets the shown ticks, not the whole earlier choice.
    tagDialog.dialog->checkedTags = QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    tagDialog.dialog->setTags(tags);
    tagDialog.type(QStringLiteral("m"));
    QCOMPARE(tagDialog.shown(), QStringList{QStringLiteral("gamma")});
    QTest::mouseClick(tagDialog.button("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(tagDialog.selections, QList<QStringList>{QStringList{QStringLiteral("gamma")}});
}

void tst_filterTagsList::selectWithNothingTickedEmitsAnEmptyList()
{
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->setTags(tags);
    QTest::mouseClick(tagDialog.button("ctrl_Ok"), Qt::LeftButton);
    // One signal carrying no tags: an empty choice is still reported, so the receiver can tell it
    // from Cancel.
    QCOMPARE(tagDialog.selections, QList<QStringList>{QStringList()});
    QVERIFY(!tagDialog.dialog->isVisible());
    QCOMPARE(tagDialog.dialog->result(), int(QDialog::Accepted));
}

void tst_filterTagsList::rebuildForgetsTicksTheUserMade_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("gamma ticked by the user") << QStringList() << QStringList();
    QTest::newRow("gamma among the checked tags") << QStringList{"gamma"} << QStringList{"gamma"};
}

// A tick by hand lives in the list item alone and is not written back to checkedTags. Rebuilding
// makes new items from checkedTags, so gamma ends unticked in the first row, and ticked again in
// the second although the user had cleared it.
void tst_filterTagsList::rebuildForgetsTicksTheUserMade()
{
    QFETCH(QStringList, checked);
    QFETCH(QStringList, ticked);
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->checkedTags = checked;
    tagDialog.dialog->setTags(tags);
    // The user's tick: on when the tag started off, off when it started on.
    tagDialog.pressAt(60, QStringLiteral("gamma"));
    QCOMPARE(tagDialog.ticked(), checked.isEmpty() ? QStringList{"gamma"} : QStringList());
    // Gamma matches both "g" and "ga" and stays in the list throughout, yet its tick is lost too,
    // because its item is made anew.
    tagDialog.type(QStringLiteral("ga"));
    tagDialog.clearFilter();
    QCOMPARE(tagDialog.shown(), (QStringList{"Alpha", "beta", "gamma"}));
    QCOMPARE(tagDialog.ticked(), ticked);
}

void tst_filterTagsList::pressOnTheTextToggles_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("toggled");
    // The border between the two sides lies between x 17 and x 18, measured in the viewport. On
    // the box's side a press alone changes nothing.
    QTest::newRow("x 17, the box's side") << 17 << false;
    QTest::newRow("x 18, the text's side") << 18 << true;
    QTest::newRow("well inside the text") << 60 << true;
}

void tst_filterTagsList::pressOnTheTextToggles()
{
    QFETCH(int, x);
    QFETCH(bool, toggled);
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    // One tag starts on and the other off, so both directions are seen: when the press toggles,
    // Alpha goes on and beta goes off.
    tagDialog.dialog->checkedTags = QStringList{QStringLiteral("beta")};
    tagDialog.dialog->setTags(tags);
    // The release lands outside the list, so only the press can toggle.
    tagDialog.pressAt(x, QStringLiteral("Alpha"));
    tagDialog.pressAt(x, QStringLiteral("beta"));
    QCOMPARE(tagDialog.ticked(), toggled ? QStringList{"Alpha"} : QStringList{"beta"});
}

// The view itself toggles a box that is clicked, and the dialog toggles on a press beside it. If
// both acted on one click, the two changes would cancel out and the tag would look untouched.
void tst_filterTagsList::clickOnTheBoxTogglesOnce()
{
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->setTags(tags);
    const QPoint box = tagDialog.checkBoxOf(QStringLiteral("beta")).center();
    // The style decides where the box is drawn. Its centre has to lie on the box's side of the
    // border, or the clicks below would exercise the text's side instead.
    QVERIFY2(box.x() <= 17, qPrintable(QString::number(box.x())));
    QTest::mouseClick(tagDialog.list()->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(tagDialog.ticked(), QStringList{QStringLiteral("beta")});
    QTest::mouseClick(tagDialog.list()->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QVERIFY(tagDialog.ticked().isEmpty());
}

void tst_filterTagsList::cancelKeepsTheDialogAndStoresItsSize()
{
    TagDialog tagDialog;
    QVERIFY(tagDialog.show());
    tagDialog.dialog->resize(450, 380);
    tagDialog.dialog->setTags(tags);
    // A QPointer turns null when its object is destroyed, so it can be asked even if the dialog
    // has gone.
    QPointer<filterTagsList> guard(tagDialog.dialog.get());
    QTest::mouseClick(tagDialog.button("ctrl_Cancel"), Qt::LeftButton);
    QVERIFY(tagDialog.selections.isEmpty());
    QCOMPARE(tagDialog.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(tagDialog.host.savedDialogs, QStringList{QStringLiteral("filterTagsList=450x380")});
    // Carries out pending deleteLater() calls now. Had Cancel asked for the dialog's deletion, it
    // would happen here and clear the guard.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard.isNull());

    // The next opening starts again from the owner's checked tags.
    tagDialog.dialog->checkedTags = QStringList{QStringLiteral("Alpha")};
    tagDialog.dialog->setTags(tags);
    QVERIFY(tagDialog.show());
    QTest::mouseClick(tagDialog.button("ctrl_Ok"), Qt::LeftButton);
    QCOMPARE(tagDialog.selections, QList<QStringList>{QStringList{QStringLiteral("Alpha")}});
    // One entry from Cancel and one from Select: each closing stores the size.
    QCOMPARE(tagDialog.host.savedDialogs.size(), 2);
}

void tst_filterTagsList::textsAreTranslated()
{
    MarkedTranslator translator;
    // Comes before the dialog is built, because the texts are read straight after construction,
    // without showing it.
    translator.useMarked();
    TagDialog tagDialog;
    QCOMPARE(tagDialog.dialog->windowTitle(), MarkedTranslator::marked(QStringLiteral("Filter")));
    QCOMPARE(tagDialog.dialog->findChild<QTabWidget *>(QStringLiteral("tab_List"))->tabText(0),
             MarkedTranslator::marked(QStringLiteral("Tags")));
    QCOMPARE(tagDialog.dialog->findChild<QLabel *>(QStringLiteral("labelFilter"))->text(),
             MarkedTranslator::marked(QStringLiteral("Filter")));
    QCOMPARE(tagDialog.button("ctrl_Ok")->text(), MarkedTranslator::marked(QStringLiteral("Select")));
    QCOMPARE(tagDialog.button("ctrl_Cancel")->text(), MarkedTranslator::marked(QStringLiteral("Cancel")));
}

QTEST_MAIN(tst_filterTagsList)
#include "tst_filtertagslist.moc"
