// The balance form filter panel over the form fixture; its items filter the
// balance form's record list on the real local road.
#include "formula/usefulfunctions.h"
#include "model/balanceentries/omformbalcompositefield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/forms/omformbal.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilterbal.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "tests/support/runtime/formfilterfixture.h"
#include "widgets/filtertagslist.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using X = FormFilterFixture;
using filterPanelHost::editor;
using filterPanelHost::items;

namespace {

// The cast is unchecked, so Entry must be the class that belongs to the field's type, and the
// entry must have been added before. The pointer is borrowed from the form and is valid while the
// fixture lives.
template <class Entry>
Entry *balanceEntry(X &x, int fieldId)
{
    return static_cast<Entry *>(x.balance->filterFieldById(fieldId).data());
}

} // namespace

class tst_CtrlFilterBal : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, whereas init runs again before each test and
    // each data row, so one test's preferences do not reach the next.
    void initTestCase() { useful = filterPanelHost::prepareTests(); }
    void init() { filterPanelHost::resetPrefs(); }
    void onlyFourTypes();
    void userInitialText_data();
    void userInitialText();
    void clearDropsTheItemOnApply();
    void entryWithoutPlacementIsOnTheFirstPanel();
    void wheel();
    void hiddenRowsOnlyStillFilter();
    void hostSequenceOverBalanceRows();

private:
    // Held by the test object so that it outlives the panels built in the single tests.
    std::unique_ptr<usefulFunctions> useful;
};

void tst_CtrlFilterBal::onlyFourTypes()
{
    X x;
    for (int id : {X::Title, X::Status, X::Kind, X::Owner, X::Tags})
        QVERIFY(x.addBalanceEntry(id, 1));
    // A refused type shows in the false return. These ids therefore leave no entry behind, and the
    // panel below has five rows, not ten.
    for (int id : {X::Sum, X::Day, X::Colours, X::Note, X::OwnerName})
        QVERIFY(!x.addBalanceEntry(id, 1));
    ctrlFilterBal panel(&x.f.host, x.balance, 1, true);
    QCOMPARE(panel.editors.uniqueKeys().size(), 5);
    QVERIFY(qobject_cast<QLineEdit *>(panel.editors.value(X::Title)));
    QVERIFY(qobject_cast<QComboBox *>(panel.editors.value(X::Status)));
    QVERIFY(qobject_cast<QLineEdit *>(panel.editors.value(X::Kind)));
    QVERIFY(qobject_cast<ctrlObjSet *>(panel.editors.value(X::Owner)));
    // The request starts with the row's own id, 5, which is also the number after the equals sign
    // in this row's item, 1||.8=5.
    QCOMPARE(editor<ctrlFilterStringTags>(panel, X::Tags)->tagRequest, QByteArray("5;12;5"));
    QCOMPARE(panel.objectName(), QString("ctrlFilterBal"));
    QCOMPARE(panel.ui.filterLayout->rowCount(), 5);
    QCOMPARE(qobject_cast<QLabel *>(panel.ui.filterLayout->itemAt(0, QFormLayout::LabelRole)->widget())->text(),
             QString("Title"));

    // Typed values, both forms.
    editor<QLineEdit>(panel, X::Kind)->setText("Sales*");
    editor<QComboBox>(panel, X::Status)->setCurrentText("new");
    editor<ctrlFilterStringTags>(panel, X::Tags)->ui.lineEdit->setText("yellow");
    // Picking the empty mark gives the item the record id -1 instead of a real one.
    editor<ctrlObjSet>(panel, X::Owner)->emptyClicked();
    panel.ui.btn_Apply->click();
    QCOMPARE(items(panel), (QStringList{"10=7||.-1", "1||.8=5||.YELLOW", "8=4||.new", "9=10||.SALES*"}));
    // The items must all hold at once. Status "new" fits records 1 and 3, while the empty owner
    // fits record 4, so nothing is left. Without the owner item, record 3 passes the other three.
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), QList<int>{});
    editor<ctrlObjSet>(panel, X::Owner)->Clear();
    panel.ui.btn_Apply->click();
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), QList<int>{3});
    // The values keep the composite text as typed although its item is upper-cased; tags are
    // upper-cased in both. The untouched title row is reported too, with an empty text, which
    // makes five.
    const QMap<int, QString> values = panel.filterValues();
    QCOMPARE(values.value(X::Kind), QString("Sales*"));
    QCOMPARE(values.value(X::Tags), QString("YELLOW"));
    QCOMPARE(values.value(X::Title), QString());
    QCOMPARE(values.size(), 5);
}

// The second column is the editor's text after the panel is built; the test derives the expected
// item from it.
void tst_CtrlFilterBal::userInitialText_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("shown");
    QTest::newRow("reference") << "[~user.dept]" << "abc";
    QTest::newRow("any case, inside a text") << "x[~USER.dept]y" << "xabcy";
    // An unknown key becomes an empty text and the rest stays, here the star. Without its closing
    // bracket, as in the next row, the reference empties the whole text, and no item is made.
    QTest::newRow("key missing") << "[~user.none]*" << "*";
    QTest::newRow("no closing bracket") << "[~user.dept" << "";
    QTest::newRow("plain") << "Abc" << "Abc";
}

void tst_CtrlFilterBal::userInitialText()
{
    QFETCH(QString, initial);
    QFETCH(QString, shown);
    X x;
    // The user data and the entry's initial text must be set before the panel is built, because
    // its constructor fills the editor and applies the filter.
    x.f.host.user.insert("dept", "abc");
    QVERIFY(x.addBalanceEntry(X::Title, 1));
    balanceEntry<omFormBalStringField>(x, X::Title)->filterInitial = initial;
    ctrlFilterBal panel(&x.f.host, x.balance, 1, true);
    QLineEdit *title = editor<QLineEdit>(panel, X::Title);
    QCOMPARE(title->text(), shown);
    // Filtered at once, upper-cased.
    QCOMPARE(items(panel), shown.isEmpty() ? QStringList{} : QStringList{"1=1||." + shown.toUpper()});

    // Return applies on its release, whatever the editor started with.
    QSignalSpy changed(&panel, &filterPanelCore::FilterChanged);
    // Spies on the editor itself: the panel reacts to the key but must still let it through to the
    // line editor.
    QSignalSpy reached(title, &QLineEdit::returnPressed);
    title->setText("zz");
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reached.count(), 1);
    QCOMPARE(items(panel), QStringList{"1=1||.ZZ"});
}

void tst_CtrlFilterBal::clearDropsTheItemOnApply()
{
    X x;
    x.f.host.user.insert("dept", "abc");
    QVERIFY(x.addBalanceEntry(X::Title, 1));
    QVERIFY(x.addBalanceEntry(X::Status, 1));
    // Placement 2 makes a hidden row, which the first panel builds because its last argument is
    // true.
    QVERIFY(x.addBalanceEntry(X::Kind, 2));
    balanceEntry<omFormBalStringField>(x, X::Title)->filterInitial = "[~user.dept]";
    balanceEntry<omFormBalRadioField>(x, X::Status)->filterInitial = "new";
    balanceEntry<omFormBalCompositeField>(x, X::Kind)->filterInitial = "sales";
    ctrlFilterBal panel(&x.f.host, x.balance, 1, true);
    // No button has been clicked yet, so these three items come from the initial texts alone. Text
    // and composite are upper-cased, the radio value is not.
    const QStringList start{"1=1||.ABC", "8=4||.new", "9=10||.SALES"};
    QCOMPARE(items(panel), start);
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), (QList<int>{1, 3}));

    QSignalSpy applied(&panel, &filterPanelCore::ApplyClicked);
    // Clear empties the visible editors but leaves the applied items alone until the next Apply,
    // so the old filter is still in force between the two clicks.
    panel.ui.btn_Clear->click();
    QCOMPARE(applied.count(), 0);
    QCOMPARE(editor<QLineEdit>(panel, X::Title)->text(), QString());
    // Index 0 is the choice that filters nothing: after the Apply below the status item is gone.
    QCOMPARE(editor<QComboBox>(panel, X::Status)->currentIndex(), 0);
    QCOMPARE(items(panel), start);
    panel.ui.btn_Apply->click();
    // The hidden row keeps its text.
    QCOMPARE(items(panel), QStringList{"9=10||.SALES"});
}

void tst_CtrlFilterBal::entryWithoutPlacementIsOnTheFirstPanel()
{
    X x;
    // The entry goes straight into the form's list, past addBalanceEntry, so no placement is set
    // on it. The shared pointer takes over the created object.
    x.balance->filterFields << omFormBalField::Ptr(omFormBalField::create(Enums::FT_String, X::Title));
    ctrlFilterBal first(&x.f.host, x.balance, 1, true);
    ctrlFilterBal second(&x.f.host, x.balance, 3, false);
    QVERIFY(first.editors.contains(X::Title));
    QVERIFY(second.editors.isEmpty());
    // With true, isEmpty looks at visible rows alone; with false, hidden rows count as well. The
    // second panel has neither, so both calls agree there.
    QVERIFY(!first.isEmpty(true));
    QVERIFY(second.isEmpty(true));
    QVERIFY(second.isEmpty(false));
}

void tst_CtrlFilterBal::wheel()
{
    X x;
    QVERIFY(x.addBalanceEntry(X::Title, 1));
    QVERIFY(x.addBalanceEntry(X::Status, 1));
    balanceEntry<omFormBalRadioField>(x, X::Status)->filterInitial = "new";
    ctrlFilterBal panel(&x.f.host, x.balance, 1, true);
    QWheelEvent turn = filterPanelHost::wheelTurn(-120);
    // The cast reaches the public QObject::eventFilter whatever access the panel gives its
    // override; the call is still virtual. False means that the event goes on to the editor.
    QVERIFY(!static_cast<QObject &>(panel).eventFilter(editor<QLineEdit>(panel, X::Title), &turn));
    // The unfocused radio box ignores the turn.
    auto *combo = editor<QComboBox>(panel, X::Status);
    // Sent through the application, the event passes the installed event filters first, as a real
    // wheel turn would. A direct call to the combo box would skip them.
    QApplication::sendEvent(combo, &turn);
    QCOMPARE(combo->currentText(), QString("new"));
}

void tst_CtrlFilterBal::hiddenRowsOnlyStillFilter()
{
    X x;
    QVERIFY(x.addBalanceEntry(X::Title, 2));
    QVERIFY(x.addBalanceEntry(X::Status, 2));
    balanceEntry<omFormBalStringField>(x, X::Title)->filterInitial = "abc";
    balanceEntry<omFormBalRadioField>(x, X::Status)->filterInitial = "new";
    ctrlFilterBal first(&x.f.host, x.balance, 1, true);
    ctrlFilterBal second(&x.f.host, x.balance, 3, false);
    // The panel counts as empty for display, yet it still has rows that filter. A caller that
    // drops it on isEmpty(true) alone would lose their items.
    QVERIFY(first.isEmpty(true));
    QVERIFY(!first.isEmpty(false));
    // Title "abc" fits records 1, 2 and 3, and status "new" fits 1 and 3, so the two hidden items
    // together leave 1 and 3.
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first, second)), (QList<int>{1, 3}));
    // Without hidden rows the first panel builds none.
    ctrlFilterBal plain(&x.f.host, x.balance, 1, false);
    QVERIFY(plain.editors.isEmpty());
}

void tst_CtrlFilterBal::hostSequenceOverBalanceRows()
{
    X x;
    QVERIFY(x.addBalanceEntry(X::Owner, 1));
    QVERIFY(x.addBalanceEntry(X::Status, 3));
    QVERIFY(x.addBalanceEntry(X::Tags, 3));
    // An object row's initial value is a name. It needs the host's answer to become a record id,
    // whereas the radio text below can filter at once.
    balanceEntry<omFormBalObjField>(x, X::Owner)->filterInitial = "Cid";
    balanceEntry<omFormBalRadioField>(x, X::Status)->filterInitial = "new";
    ctrlFilterBal first(&x.f.host, x.balance, 1, true);
    ctrlFilterBal second(&x.f.host, x.balance, 3, false);
    // The panels must be connected to the host before the start, or its answers would not reach
    // them.
    filterPanelHost::route(x.f.host, first, second);
    QVERIFY(items(first).isEmpty());
    QCOMPARE(items(second), QStringList{"8=4||.new"});
    QVERIFY(filterPanelHost::start(x.f.host, first, second));
    // The request carries the row id 7 and ends with the name to look up. The answer turns "Cid"
    // into record 3, hence the item 10=7||.3 below.
    QCOMPARE(x.f.host.requests.last().second, QByteArray("7;2;3;Cid"));
    QCOMPARE(items(first), QStringList{"10=7||.3"});
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first, second)), QList<int>{3});

    // Tag answers go to both panels; the one with that editor takes them.
    auto *tags = editor<ctrlFilterStringTags>(second, X::Tags);
    // Emits the editor's own signal in place of a user's action, so the request takes the routed
    // way to the host and back.
    emit tags->RequestData(Enums::RC_TagList, tags->tagRequest);
    QCOMPARE(tags->dialog->findChild<QListWidget *>()->count(), 4);
}

// The macro supplies main with the application object that widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_CtrlFilterBal)
#include "tst_ctrlfilterbal.moc"
