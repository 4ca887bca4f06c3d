// The record picker over the real request engine, opened as the record card
// and the filter panels open it.
#include "core/str.h"
#include "model/omobject.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/picker/arealistselect.h"
#include "runtime/picker/formselect.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/pickeropener.h"
#include "tests/support/runtime/pickerproject.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QTableWidget *tableOf(formSelect *picker)
{
    return picker->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

QToolButton *button(QWidget *in, const char *name)
{
    return in->findChild<QToolButton *>(QLatin1String(name));
}

// Gives -1 when nothing is selected; the first item is enough because the tests use it only for a
// single selected row.
int selectedRow(formSelect *picker)
{
    const QList<QTableWidgetItem *> items = tableOf(picker)->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

// The request codes in the order they were sent, so a test can check both which requests went out
// and their sequence.
QList<int> codes(const TestFormHost &host)
{
    QList<int> list;
    for (const auto &request : host.requests)
        list << request.first;
    return list;
}

// The payload of the latest request as text, or an empty string when none was sent.
QString lastPayload(const TestFormHost &host)
{
    return host.requests.isEmpty() ? QString() : QString::fromUtf8(host.requests.last().second);
}

// A picker over a project and a main window of known size. open() also shows the picker, which
// clicks, focus and shortcuts need; tests that want it hidden call opener.open() themselves. The
// field id 77 comes back with the chosen record.
struct Opened
{
    PickerProject p;
    std::unique_ptr<QWidget> window{new QWidget};
    PickerOpener opener{p.f.host};

    Opened()
    {
        window->setGeometry(0, 0, 1000, 800);
        p.f.host.window = window.get();
    }
    formSelect *open(int rIdToSel = 345, bool multi = false, bool allowEdit = false, omObject *object = nullptr)
    {
        formSelect *picker = opener.open(object ? object : p.orders, 77, multi, rIdToSel, allowEdit);
        picker->show();
        return picker;
    }
    // The picker stores its splitter through the host when it is destroyed, so it must go while
    // the host and the main window still exist. After a picker has deleted itself the pointer is
    // null.
    ~Opened()
    {
        delete opener.picker.data();
    }
};

} // namespace

// Opening sends two requests: the filter lookup, then the page with the record to select. The
// tests act on the open picker and check the payloads in the host and the choices and cards
// recorded by the opener. Where RemoteSimRoad is used, the answers wait until the test delivers
// them.
class tst_FormSelect : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void opensAtTheRecord();
    void choosing_data();
    void choosing();
    void enterTwiceInTheFilterChooses();
    void selectWithoutSelectionDoesNothing();
    void shiftEscapeRejects();
    void emptyPageDisablesSelect();
    void filterKeepsTheRecordToSelect();
    void noFilterAreaWithoutBelowListFields();
    void splitterRestoredAndStored();
    void splitterKeptWhileTheMainWindowCloses();
    void closedDialogDeletesItself();
    void runThroughTheSeam();
    void editablePickerOpensCards();
    void afterAddEditLocatesTheRecord();
    void notEditableHasNoRecordButtons();
    void overlayFreedAfterAnError();
    void overlayFreedAfterALostAnswer();
};

void tst_FormSelect::opensAtTheRecord()
{
    Opened o;
    // The number comes back in the page part of the payload: "500||,0" is 500 rows from offset 0.
    o.p.f.host.pages = 500;
    formSelect *picker = o.open();
    QCOMPARE(picker->objectName(), QString("formSelect_12"));
    QCOMPARE(picker->windowTitle(), QString("Orders"));
    // No stored size: mode 2 of the main window.
    QCOMPARE(picker->size(), QSize(600, 560));
    // The lookup has to come first, as its answer is what asks for the page.
    QCOMPARE(codes(o.p.f.host), QList<int>({Enums::RC_FilterInit, Enums::RC_SelectData}));
    const QStringList parts = lastPayload(o.p.f.host).split(Str::sepParts());
    QCOMPARE(parts.mid(0, 3), QStringList({"12", "L", "t12"}));
    QVERIFY2(parts.at(3).startsWith("12||.0||:"), qPrintable(parts.at(3)));
    // The part that tells the request which record to locate; here it carries the 345 passed to
    // open().
    QCOMPARE(parts.at(4), QString("100||,345||.-1"));
    QCOMPARE(parts.at(5), QString("500||,0"));
    QVERIFY(!lastPayload(o.p.f.host).contains(Str::sepSections())); // no card section
    QCOMPARE(picker->singleList()->selectedRecId(), 345);
    QVERIFY(button(picker, "ctrl_Ok")->isEnabled());
}

void tst_FormSelect::choosing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Select") << "select";
    QTest::newRow("double click") << "double";
    QTest::newRow("filter panel DblEnter") << "dblenter";
}

void tst_FormSelect::choosing()
{
    QFETCH(QString, how);
    Opened o;
    formSelect *picker = o.open();
    // The result is read inside the slot, since afterwards it would not show the order: the dialog
    // must already be accepted when SelectOne is emitted.
    int resultAtSignal = -1;
    connect(picker, &formSelect::SelectOne, this, [&] { resultAtSignal = picker->result(); });
    if (how == "select") {
        QTest::mouseClick(button(picker, "ctrl_Ok"), Qt::LeftButton);
    } else if (how == "double") {
        QTableWidget *table = tableOf(picker);
        const QRect cell = table->visualItemRect(table->item(selectedRow(picker), 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        // The signal is emitted directly, so this row tests only the picker's reaction;
        // enterTwiceInTheFilterChooses goes through the keys.
        emit picker->belowFilter()->DblEnter();
    }
    // Each choice is recorded as field id, record id and display text. Comparing the whole list
    // also proves that a double click chooses once and not twice.
    QCOMPARE(o.opener.chosenOne, QList<QList<QVariant>>({{77, 345, QString("Order 345")}}));
    QCOMPARE(resultAtSignal, int(QDialog::Accepted));
}

// The first Enter applies the filter and loads a page, the second chooses the selected record.
// This works only if the editor keeps the focus while the page is loading.
void tst_FormSelect::enterTwiceInTheFilterChooses()
{
    Opened o;
    formSelect *picker = o.open();
    // Focus is given only in an active window, so the test waits for that before it calls
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(picker));
    auto *name = picker->belowFilter()->findChild<QLineEdit *>();
    name->setFocus();
    name->setText("Order");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(codes(o.p.f.host).last(), int(Enums::RC_SelectData));
    // The wait for the page leaves the editor its focus.
    QCOMPARE(QApplication::focusWidget(), name);
    // The key goes to whatever has the focus, as a user's would, and not to the editor by name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(o.opener.chosenOne, QList<QList<QVariant>>({{77, 345, QString("Order 345")}}));
}

// Select stays silent and the picker stays open, so the caller never gets a choice without a
// record.
void tst_FormSelect::selectWithoutSelectionDoesNothing()
{
    Opened o;
    formSelect *picker = o.open();
    tableOf(picker)->clearSelection();
    QTest::mouseClick(button(picker, "ctrl_Ok"), Qt::LeftButton);
    QVERIFY(o.opener.chosenOne.isEmpty());
    QVERIFY(picker->isVisible());
}

void tst_FormSelect::shiftEscapeRejects()
{
    Opened o;
    formSelect *picker = o.open();
    QVERIFY(QTest::qWaitForWindowActive(picker));
    // The spy is set before the key is pressed, so the signal cannot be missed.
    QSignalSpy rejected(picker, &QDialog::rejected);
    QTest::keyClick(tableOf(picker), Qt::Key_Escape, Qt::ShiftModifier);
    // The shortcut clicks the button a moment later.
    QTRY_COMPARE(rejected.count(), 1);
    QVERIFY(o.opener.chosenOne.isEmpty());
}

void tst_FormSelect::emptyPageDisablesSelect()
{
    Opened o;
    formSelect *picker = o.open();
    auto *name = picker->belowFilter()->findChild<QLineEdit *>();
    QVERIFY(name);
    // A text that no record matches gives an empty page, and Select is disabled because there is
    // nothing to choose.
    name->setText("no such order");
    QTest::mouseClick(picker->belowFilter()->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    QCOMPARE(codes(o.p.f.host).last(), int(Enums::RC_SelectData));
    QCOMPARE(tableOf(picker)->rowCount(), 0);
    QVERIFY(!button(picker, "ctrl_Ok")->isEnabled());
}

void tst_FormSelect::filterKeepsTheRecordToSelect()
{
    Opened o;
    formSelect *picker = o.open(57);
    // Loading another record replaces the one the picker was opened with: the filter request below
    // must carry 346 and no longer 57.
    picker->LoadData(346);
    auto *name = picker->belowFilter()->findChild<QLineEdit *>();
    name->setText("Order");
    QTest::mouseClick(picker->belowFilter()->findChild<QToolButton *>("btn_Apply"), Qt::LeftButton);
    const QStringList parts = lastPayload(o.p.f.host).split(Str::sepParts());
    QVERIFY2(parts.at(4).endsWith("100||,346||.-1"), qPrintable(parts.at(4)));
    // The typed "Order" travels in upper case in the same part as the record to select, the filter
    // standing before it.
    QVERIFY2(parts.at(4).contains("ORDER"), qPrintable(parts.at(4)));
    QCOMPARE(picker->singleList()->selectedRecId(), 346);
    // The list turns to the page that holds the record and does not start again at page 1.
    QCOMPARE(picker->singleList()->currentPage(), 2);
}

void tst_FormSelect::noFilterAreaWithoutBelowListFields()
{
    Opened o;
    formSelect *withFilter = o.open();
    QVERIFY(withFilter->findChild<QWidget *>("verticalLayoutWidget_2")->maximumHeight() > 0);
    // The first picker is deleted by hand because the same opener is used for the second.
    delete withFilter;

    // This object has no fields for the filter below the list. The area is closed to height 0 and
    // the splitter's handle gets no width and is disabled, so the user cannot pull the empty area
    // open.
    formSelect *picker = o.open(-1, false, false, o.p.marks);
    auto *splitter = picker->findChild<QSplitter *>("splitter");
    QCOMPARE(picker->findChild<QWidget *>("verticalLayoutWidget_2")->maximumHeight(), 0);
    QCOMPARE(splitter->handleWidth(), 0);
    // Handle 1 is the one between the two widgets; Qt keeps handle 0 hidden.
    QVERIFY(!splitter->handle(1)->isEnabled());
}

// Destroying the picker stores the state under the dialog's object name plus "_splitter", and
// opening one reads it from the same key. The key holds the object id 12, so each object has its
// own state.
void tst_FormSelect::splitterRestoredAndStored()
{
    QByteArray stored;
    {
        Opened o;
        formSelect *picker = o.opener.open(o.p.orders, 77, false, 345, false);
        auto *splitter = picker->findChild<QSplitter *>("splitter");
        splitter->setSizes({300, 120});
        stored = splitter->saveState();
        delete picker;
        QVERIFY(o.p.f.host.savedSplitters.contains("formSelect_12_splitter"));
        QCOMPARE(o.p.f.host.splitterStates.value("formSelect_12_splitter"), stored);
    }
    Opened fresh;
    // A picker without a stored state must differ from the stored one, or the last comparison
    // would pass even if nothing were restored.
    formSelect *unstored = fresh.opener.open(fresh.p.orders, 77, false, 345, false);
    QVERIFY(unstored->findChild<QSplitter *>("splitter")->saveState() != stored);

    Opened o;
    // The state has to be in the host before the picker opens, since it is read while opening.
    o.p.f.host.splitterStates.insert("formSelect_12_splitter", stored);
    formSelect *picker = o.opener.open(o.p.orders, 77, false, 345, false);
    QCOMPARE(picker->findChild<QSplitter *>("splitter")->saveState(), stored);
}

void tst_FormSelect::splitterKeptWhileTheMainWindowCloses()
{
    Opened o;
    formSelect *picker = o.open();
    // The flag is set before the delete because the picker asks for it on destruction; while the
    // main window closes nothing is stored.
    o.p.f.host.windowClosing = true;
    delete picker;
    QVERIFY(o.p.f.host.savedSplitters.isEmpty());
}

void tst_FormSelect::closedDialogDeletesItself()
{
    Opened o;
    QPointer<formSelect> picker = o.open();
    picker->close();
    // Closing only posts the deletion. The event is sent here by hand, as the test has no running
    // event loop to deliver it; the guarded pointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker.isNull());
    QVERIFY(o.p.f.host.savedSplitters.contains("formSelect_12_splitter"));
}

void tst_FormSelect::runThroughTheSeam()
{
    Opened o;
    ScriptedInteraction seam;
    formSelect *picker = o.opener.open(o.p.orders, 77, false, 345, false);
    // The script must be in place before run(), which would otherwise wait for a user. It clicks
    // Select in the dialog and returns the code that run() passes on.
    seam.expectDialog([](QDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QToolButton *>("ctrl_Ok"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QCOMPARE(o.opener.run(), int(QDialog::Accepted));
    QCOMPARE(o.opener.chosenOne.size(), 1);
    QCOMPARE(o.opener.chosenOne.first().at(1).toInt(), 345);
    QCOMPARE(seam.dialogs().first().objectName, QString("formSelect_12"));
    Q_UNUSED(picker)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After run() the dialog has gone by itself, so the caller must not keep using the pointer it
    // got from open().
    QVERIFY(o.opener.picker.isNull());
}

// The Insert key, the Copy button and Ctrl+E lead to a new card, a copy and an edit. They share
// the object and the tabs and differ in the record id, which is -1 for a new record, and in the
// copy flag.
void tst_FormSelect::editablePickerOpensCards()
{
    Opened o;
    o.p.f.host.order = {12};
    formSelect *picker = o.open(345, false, true);
    QVERIFY(picker->editingAllowed());
    QVERIFY(QTest::qWaitForWindowActive(picker));
    QTest::keyClick(tableOf(picker), Qt::Key_Insert);
    // The shortcut works a moment later, so the test waits for its card before it clicks Copy;
    // otherwise the cards could come in another order.
    QTRY_COMPARE(o.opener.cards.size(), 1);
    QTest::mouseClick(button(picker, "btn_Copy"), Qt::LeftButton);
    QTest::keyClick(tableOf(picker), Qt::Key_E, Qt::ControlModifier);
    const QList<int> tabs{1, 2, 3, 4, 5, 6, 7};
    QTRY_COMPARE(o.opener.cards.size(), 3);
    // Record id, active tab and copy flag of each card, in the order the actions were made.
    const QList<std::tuple<int, int, bool>> expected{{-1, 1, false}, {345, 1, true}, {345, 1, false}};
    for (int i = 0; i < 3; ++i) {
        const PickerOpener::Card &card = o.opener.cards.at(i);
        QCOMPARE(card.formId, -1);
        QCOMPARE(card.objId, 12);
        QCOMPARE(card.recId, std::get<0>(expected.at(i)));
        QCOMPARE(card.tabs, tabs);
        QCOMPARE(card.activeTab, std::get<1>(expected.at(i)));
        QCOMPARE(card.copy, std::get<2>(expected.at(i)));
        QCOMPARE(card.mainObjId, -1);
    }
}

void tst_FormSelect::afterAddEditLocatesTheRecord()
{
    Opened o;
    o.p.f.host.order = {12};
    formSelect *picker = o.open(345, false, true);
    // Once a card is saved the page is asked for again with the saved record as the one to select,
    // so the selection moves from 345 to 348.
    picker->AfterAddEdit(true, 12, 348);
    QVERIFY(lastPayload(o.p.f.host).contains("100||,348||.-1"));
    QCOMPARE(picker->singleList()->selectedRecId(), 348);
}

void tst_FormSelect::notEditableHasNoRecordButtons()
{
    Opened o;
    o.p.f.host.order = {40}; // the object is not shown by the project
    // Editing is asked for and still refused: the order must hold the object's id too. The buttons
    // are hidden and their shortcuts must open no card.
    formSelect *picker = o.open(345, false, true);
    QVERIFY(!picker->editingAllowed());
    QVERIFY(!picker->singleList()->findChild<QWidget *>("modalTop")->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(picker));
    QTest::keyClick(tableOf(picker), Qt::Key_Insert);
    QTest::keyClick(tableOf(picker), Qt::Key_E, Qt::ControlModifier);
    // A shortcut would click its button a moment later.
    QTest::qWait(300);
    QVERIFY(o.opener.cards.isEmpty());
}

void tst_FormSelect::overlayFreedAfterAnError()
{
    Opened o;
    // The road is laid over the host before the picker opens, so that the requests made by opening
    // already wait in it.
    RemoteSimRoad road(o.p.f.host);
    formSelect *picker = o.open();
    QVERIFY(road.deliverNext()); // the lookup; its answer asks for the page
    QCOMPARE(road.pending(), 1);
    QVERIFY(picker->busy());
    // While busy the picker's minimum and maximum are both its present size, so it cannot be
    // resized.
    const QSize frozen = picker->size();
    QCOMPARE(picker->minimumSize(), frozen);
    QCOMPARE(picker->maximumSize(), frozen);
    // User input is ignored meanwhile.
    QTest::mouseClick(button(picker, "ctrl_Ok"), Qt::LeftButton);
    picker->reject();
    QVERIFY(picker->isVisible());
    QVERIFY(o.opener.chosenOne.isEmpty());

    // An error answer must end the waiting as a good one does: the size limits are lifted, the
    // message reaches the host and the next load works again.
    QVERIFY(road.errorNext(Enums::RC_DeleteError, "refused"));
    QVERIFY(!picker->busy());
    QCOMPARE(picker->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(o.p.f.host.messages.last(), QString("refused"));
    picker->LoadData(345);
    road.deliverAll();
    QVERIFY(!picker->busy());
    QCOMPARE(picker->singleList()->selectedRecId(), 345);
}

void tst_FormSelect::overlayFreedAfterALostAnswer()
{
    Opened o;
    RemoteSimRoad road(o.p.f.host);
    formSelect *picker = o.open();
    QVERIFY(road.deliverNext());
    QVERIFY(picker->busy());
    // No answer comes at all here, so the time-out is what has to free the picker. A picker left
    // busy would ignore reject(), as the test above shows, and could not be closed.
    QVERIFY(road.timeOutNext());
    QVERIFY(!picker->busy());
    // QSize(0, 0) is Qt's value for no minimum size, so the frozen size is gone.
    QCOMPARE(picker->minimumSize(), QSize(0, 0));
    picker->reject();
    QVERIFY(!picker->isVisible());
}

QTEST_MAIN(tst_FormSelect)
#include "tst_formselect.moc"
