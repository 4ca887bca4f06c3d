// The record card built on the main window's road: opened from the object
// pane of a single-user project, its pages, editors and first focus.
#include "runtime/card/formmodal.h"

#include "core/settings.h"

#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "tests/support/runtime/cardroad.h"
#include "widgets/captionroom.h"
#include "widgets/doublespinbox.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// The ids also name the tables: the raw inserts below write clients to t12 and towns to t14.
// Changing an id here means changing those statements too.
enum Ids { Clients = 12, Towns = 14 };

// "Clients" with fields on three tabs, one of them a field link through
// "Towns"; a pane of the main area opens its cards.
struct Shop : CardRoad
{
    Shop()
    {
        omObject *towns = project.addObject(Towns, QStringLiteral("Towns"));
        // The second argument is the field's type, the third its id. The cast is unchecked and
        // must fit the type number: 2 goes with omNumberField here, 8 with omRadioField and 26
        // with omFieldLinkField below.
        static_cast<omNumberField *>(project.addField(towns, 2, 1, QStringLiteral("People")))->decimals = 1;
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        static_cast<omNumberField *>(project.addField(clients, 2, 2, QStringLiteral("Weight")))->decimals = 2;
        project.addField(clients, 3, 3, QStringLiteral("Born"));
        auto *size = static_cast<omRadioField *>(project.addField(clients, 8, 4, QStringLiteral("Size")));
        size->variants = QStringList{"S", "M"};
        size->tab = 2;
        project.addLink(clients, 6, Towns, QStringLiteral("Town"))->tab = 2;
        auto *people = static_cast<omFieldLinkField *>(project.addField(clients, 26, 5, QStringLiteral("People")));
        // The linked number is reached in two steps: field 6 of the client names the town, and
        // field 1 of that town is the number shown. A client linked to town 3 with 1200 people
        // therefore shows 1200 in "dspin_5".
        people->linkFieldId = 6;
        people->shownFieldId = 1;
        people->tab = 2;
        project.addField(clients, 4, 7, QStringLiteral("Notes"))->tab = 3;
        // Starting comes last, when all objects and fields are in place. A constructor returns
        // nothing, so the outcome is kept in a member that the tests check before anything else.
        ready = start(project);
    }

    // The base has to be named in the call, because this function hides the base's function of the
    // same name.
    TapWindow *pane() { return CardRoad::pane(Clients); }

    // As a member the project is built after the CardRoad base and before the constructor's body,
    // and it is destroyed before the base.
    FixtureProject project{QStringLiteral("Shop")};
    bool ready = false;
};
} // namespace

class tst_FormModalRoad : public QObject
{
    Q_OBJECT

private slots:
    void openedFromThePane();
    void editLoadsTheRecord();
    void timeEditorsShowTheirTextWhole_data();
    void timeEditorsShowTheirTextWhole();
};

void tst_FormModalRoad::openedFromThePane()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *pane = shop.pane();
    QVERIFY(pane);
    // A QPointer turns null when its object is deleted, which lets the last line of the test see
    // that the card is gone.
    QPointer<formModal> card;
    bool checked = false;
    // The handler is registered before the signal is emitted, because the dialog opens and is
    // answered while the emit is still running.
    shop.fixture.interaction.expectDialog([&](QDialog *dialog) {
        card = qobject_cast<formModal *>(dialog);
        if (!card)
            return int(QDialog::Rejected);
        // The check macros leave their function with a plain return, which does not compile in a
        // lambda returning int. The inner lambda takes that return; `checked` then stays false and
        // fails the test outside.
        [&] {
            QCOMPARE(card->mode, int(formModal::ModeAdd));
            QCOMPARE(card->pages.keys().size(), 3);
            for (const char *name : {"edit_1", "frameNumber_2", "ctrlDateCalendar_3", "frameRadio_4", "ctrlObjSet_6",
                                     "frameNumber_5", "text_7"})
                QVERIFY2(card->findChild<QWidget *>(name), name);
            // The field link shows the linked number read-only, with its decimals.
            auto *people = card->findChild<DoubleSpinBox *>("dspin_5");
            QVERIFY(people->isReadOnly());
            QCOMPARE(people->decimals(), 1);
            QVERIFY(card->pages.value(2)->findControl("5"));
            // The first editable field takes the focus shortly after opening.
            card->show();
            card->activateWindow();
            // Keyboard focus goes to a widget only in the active window, so the focus check has to
            // wait for the activation.
            QVERIFY(QTest::qWaitForWindowActive(card));
            auto *name = card->findChild<QLineEdit *>("edit_1");
            // The card has chosen its focus widget already, while the focus itself arrives later,
            // so the first is compared at once and the second is waited for.
            QCOMPARE(card->focusWidget, name);
            QTRY_VERIFY(name->hasFocus());
            card->setFieldValue(1, "Cleo", false, false);
            QCOMPARE(card->fieldValue(1), QString("Cleo"));
            checked = true;
        }();
        return int(QDialog::Rejected);
    });
    // The third argument is the record: -1 opens the card for a new one, and the edit test passes
    // 8. The list {1, 2, 3} names the tabs, which gives the three pages counted above.
    emit pane->OpenModal(-1, Clients, -1, {1, 2, 3}, 1, false, -1);
    QVERIFY(shop.fixture.interaction.allUsed());
    QVERIFY(checked);
    // Objects given to deleteLater wait for an event loop. Sending those events by hand deletes
    // the card here, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!card);
}

// The main window's timer starts loading once the card runs; the answers
// come back through its routing.
void tst_FormModalRoad::editLoadsTheRecord()
{
    Shop shop;
    QVERIFY(shop.ready);
    QVERIFY(FixtureProject::exec(shop.project.db(), "INSERT INTO t14 (f0, f1) VALUES (3, 1200)"));
    // Client 8 points to town 3 through f6. The card therefore has to load both rows before the
    // field link can show 1200.
    QVERIFY(FixtureProject::exec(shop.project.db(), "INSERT INTO t12 (f0, f1, f2, f6) VALUES (8, 'Cleo', 2.5, 3)"));
    TapWindow *pane = shop.pane();
    QVERIFY(pane);
    bool checked = false;
    shop.fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *card = qobject_cast<formModal *>(dialog);
        if (!card)
            return int(QDialog::Rejected);
        [&] {
            // Loading goes on inside the event loop, so the test waits for its end; the values
            // below are compared only after that.
            QTRY_VERIFY(card->computeDone);
            QVERIFY(!card->awaitingAnswer);
            QCOMPARE(card->mode, int(formModal::ModeEdit));
            QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(), QStringLiteral("Cleo"));
            QCOMPARE(card->linkRecordIds.value(6), 3);
            QCOMPARE(card->findChild<DoubleSpinBox *>("dspin_5")->value(), 1200.0);
            checked = true;
        }();
        return int(QDialog::Rejected);
    });
    emit pane->OpenModal(-1, Clients, 8, {1, 2, 3}, 1, false, -1);
    QVERIFY(shop.fixture.interaction.allUsed());
    QVERIFY(checked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_FormModalRoad::timeEditorsShowTheirTextWhole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    const QString program = Settings().fontFamily;
    // Nine sizes of the program's own font and two sizes each of two other families make thirteen
    // rows.
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 20, 24})
        QTest::addRow("%d", size) << program << size;
    for (const QString family : {"DejaVu Serif", "DejaVu Sans Mono"})
        for (const int size : {10, 12})
            QTest::addRow("%s %d", qPrintable(family), size) << family << size;
}

// The card's time editors, a time editor and a time typed as text, are as
// wide as the longest time they show needs, whatever the settings' font.
void tst_FormModalRoad::timeEditorsShowTheirTextWhole()
{
    QFETCH(QString, family);
    QFETCH(int, size);
    CardRoad road;
    // Font family and size are written before the road starts, so that the window and the card
    // come up with them. The size is checked again on each line's font below, so a setting without
    // effect cannot pass.
    road.fixture.setIni(QStringLiteral("FF"), family);
    road.fixture.setIni(QStringLiteral("FS"), size);
    FixtureProject project(QStringLiteral("Shop"));
    omObject *visits = project.addObject(Clients, QStringLiteral("Visits"));
    project.addField(visits, Enums::FT_String, 1, QStringLiteral("Name"));
    // View 0 shows the time in a QTimeEdit, view 1 in a line edit typed as text. The two controls
    // are found below under the names "timeEdit" and "editTime".
    static_cast<omTimeField *>(project.addField(visits, Enums::FT_Time, 2, QStringLiteral("At")))->view = 0;
    static_cast<omTimeField *>(project.addField(visits, Enums::FT_Time, 3, QStringLiteral("Until")))->view = 1;
    QVERIFY(road.start(project));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t12 (f0, f1, f2, f3) VALUES (1, 'Ann', '2359', '0905')"));
    TapWindow *pane = road.pane(Clients);
    QVERIFY(pane);
    QVERIFY(road.onCard(pane, Clients, 1, false, {1}, [&](formModal *card) {
        card->show();
        QTRY_VERIFY(card->computeDone);
        auto *at = card->findChild<QTimeEdit *>(QStringLiteral("timeEdit"));
        QVERIFY(at);
        // A QTimeEdit draws its text in a line edit of its own, so that child is measured and not
        // the whole control with its buttons.
        QLineEdit *atText = at->findChild<QLineEdit *>();
        QLineEdit *until = card->findChild<QLineEdit *>(QStringLiteral("editTime"));
        QVERIFY(atText && until);
        QCOMPARE(atText->text(), QStringLiteral("23:59"));
        QCOMPARE(until->text(), QStringLiteral("09:05"));
        for (QLineEdit *line : {atText, until}) {
            QCOMPARE(line->font().pointSize(), size);
            // One pixel more than the text's advance is asked for: a text 40 pixels wide needs
            // room for at least 41. On a failure the message gives the text, the room and the
            // need.
            const int need = line->fontMetrics().horizontalAdvance(line->text()) + 1;
            QVERIFY2(lineEditTextRoom(line, line->width()) >= need,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(line->text()).arg(lineEditTextRoom(line, line->width())).arg(need)));
        }
    }));
}

QTEST_MAIN(tst_FormModalRoad)
#include "tst_formmodalroad.moc"
