// The result form filter panel over the form fixture; its items go into
// result-row requests of the real local road.
#include "formula/usefulfunctions.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "runtime/filters/ctrlfilterresult.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "tests/support/runtime/formfilterfixture.h"
#include "widgets/filtertagslist.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QDateEdit>
#include <QFrame>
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

// Gives a test the entry behind a field id so that it can set a preset on it. For a field link the
// wrapped inner entry is returned, not the link itself. The pointer is borrowed from the result,
// and it is null when the entry is of another type; callers use it unchecked, so add the entry
// first and name its exact type.
template <class Entry>
Entry *resultEntry(X &x, int fieldId)
{
    omFormResField *entry = x.result->fieldById(fieldId).data();
    if (auto *flink = dynamic_cast<omFormResFLinkField *>(entry))
        entry = flink->inner().data();
    return dynamic_cast<Entry *>(entry);
}

// Row captions; "sep" for the separator line, "(hidden)" for hidden rows.
QStringList rows(ctrlFilterResult &panel)
{
    QStringList texts;
    QFormLayout *layout = panel.ui.scrollLayout;
    // Each row must hold either a spanning widget, reported by its object name, or a QLabel in the
    // label role, because the lookups below are not checked for null.
    for (int row = 0; row < layout->rowCount(); ++row) {
        if (QLayoutItem *span = layout->itemAt(row, QFormLayout::SpanningRole)) {
            texts << span->widget()->objectName();
            continue;
        }
        QWidget *label = layout->itemAt(row, QFormLayout::LabelRole)->widget();
        // isHidden is true only for a widget hidden on its own account. isVisible would not do
        // here: it is false for every row as long as the panel itself has not been shown.
        texts << (label->isHidden() ? QStringLiteral("(hidden)") : qobject_cast<QLabel *>(label)->text());
    }
    return texts;
}

} // namespace

// Tests the filter panels of a result form, mostly along one path: entries are added to the
// fixture's result, presets are set on them, a panel is built, its editors are filled, and Apply
// turns them into items. The items are compared as text and often also sent on as a filter, to see
// which result rows remain. The order matters: a panel takes its rows, its date editors and its
// initial texts when it is built, so the result has to be complete before that.
class tst_CtrlFilterResult : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useful = filterPanelHost::prepareTests(); }
    // Qt Test calls this before each test function and each data row, so preferences stored by one
    // case do not reach the next.
    void init() { filterPanelHost::resetPrefs(); }
    void dateRows_data();
    void dateRows();
    void dateAndPeriodTexts();
    void itemsAndResultRows_data();
    void itemsAndResultRows();
    void bothForms();
    void typesWithoutRow();
    void setListsAnswers();
    void hiddenPresetSurvivesClear();
    void currentUserRules_data();
    void currentUserRules();
    void keysAndWheel();
    void pickerSetsTheChooser();
    void layoutWhenShown();
    void hostSequenceOverResultRows();

private:
    // Held as a member so that it outlives the panels, which are local to the test functions.
    std::unique_ptr<usefulFunctions> useful;
};

// Result type 2 brings one date row, 3 a start and an end row, 1 none. Placement 1 puts the title
// on the first panel, 2 puts it there hidden, 3 on the second panel, and 0 on neither. The
// separator comes only between date rows and a visible row, and a panel with nothing but hidden
// rows counts as empty.
void tst_CtrlFilterResult::dateRows_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<int>("titlePlacement");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<bool>("firstEmpty");
    QTest::newRow("date alone") << 2 << 0 << QStringList{"Date"} << false;
    QTest::newRow("date and a visible row") << 2 << 1 << QStringList{"Date", "sep", "Title"} << false;
    QTest::newRow("date and a hidden row") << 2 << 2 << QStringList{"Date", "(hidden)"} << false;
    QTest::newRow("date, row on the second panel") << 2 << 3 << QStringList{"Date"} << false;
    QTest::newRow("period") << 3 << 1 << QStringList{"Start", "End", "sep", "Title"} << false;
    QTest::newRow("total, hidden row only") << 1 << 2 << QStringList{"(hidden)"} << true;
    QTest::newRow("total, nothing") << 1 << 0 << QStringList{} << true;
}

void tst_CtrlFilterResult::dateRows()
{
    QFETCH(int, resultType);
    QFETCH(int, titlePlacement);
    QFETCH(QStringList, first);
    QFETCH(bool, firstEmpty);
    X x;
    x.result->resultType = resultType;
    QVERIFY(x.addResultEntry(X::Title, titlePlacement));
    // The number selects the entries the panel takes: 1 takes placements 1 and 2, and 3 takes
    // placement 3. The flag is true for the first panel, the one that may carry date rows.
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    ctrlFilterResult second(&x.f.host, x.result, 3, false);
    QCOMPARE(rows(panel), first);
    QCOMPARE(panel.isEmpty(true), firstEmpty);
    // Only the first panel has date rows.
    QCOMPARE(rows(second), titlePlacement == 3 ? QStringList{"Title"} : QStringList{});
    QCOMPARE(second.isEmpty(true), titlePlacement != 3);
    if (resultType == 2)
        QCOMPARE(panel.dateEdit->date(), QDate::currentDate());
}

void tst_CtrlFilterResult::dateAndPeriodTexts()
{
    X x;
    x.result->resultType = 3;
    ctrlFilterResult period(&x.f.host, x.result, 1, true);
    ctrlFilterResult second(&x.f.host, x.result, 3, false);
    period.startEdit->setDate(QDate(2020, 1, 1));
    period.endEdit->setDate(QDate(2020, 1, 2));
    // Requests carry dates as Julian day numbers: 1 January 2020 is 2458850 and the next day
    // 2458851. The texts for people use day.month.year.
    QCOMPARE(period.periodRequestText(), QString("2458850:2458851"));
    QCOMPARE(period.periodTexts(), qMakePair(QString("01.01.2020"), QString("02.01.2020")));
    // A panel answers only for the kind of date it has: a period panel gives no single date, a
    // date panel no period, and the second panel neither.
    QCOMPARE(period.dateText(true), QString());
    QCOMPARE(second.periodRequestText(), QString());
    QCOMPARE(second.periodTexts(), qMakePair(QString(), QString()));

    // The type is read when a panel is built, so the change takes effect in the next panel.
    x.result->resultType = 2;
    ctrlFilterResult date(&x.f.host, x.result, 1, true);
    date.dateEdit->setDate(QDate(2020, 1, 1));
    QCOMPARE(date.dateText(true), QString("2458850"));
    QCOMPARE(date.dateText(false), QString("01.01.2020"));
    QCOMPARE(date.periodRequestText(), QString());
    QVERIFY(date.dateEdit->calendarPopup());
    QCOMPARE(date.dateEdit->calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

// An item starts with a condition code and the field id: 1=17||.X is condition 1 on field 17 with
// the text in upper case. The expected list follows the order of the panel's items, not the order
// in which the entries were added, so Code comes before Title.
void tst_CtrlFilterResult::itemsAndResultRows_data()
{
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("two strings") << QList<int>{X::Title, X::Code} << QStringList{"abc", "x"}
                                 << QStringList{"1=17||.X", "1=1||.ABC"} << QList<int>{1, 3};
    QTest::newRow("tags") << QList<int>{X::Tags} << QStringList{"red,blue"} << QStringList{"1||.8=5||.RED,BLUE"}
                          << QList<int>{1, 2, 4};
    // The mark asks for rows without an owner and becomes record -1 in the item. Typing -1 as
    // text, as in the next row, finds no record, makes no item and so leaves all four rows in.
    QTest::newRow("empty mark") << QList<int>{X::Owner} << QStringList{"« »"} << QStringList{"10=7||.-1"}
                                << QList<int>{4};
    QTest::newRow("no record") << QList<int>{X::Owner} << QStringList{"-1"} << QStringList{}
                               << QList<int>{1, 2, 3, 4};
    // The item of a linked field ends with the condition code and value that a direct item would
    // carry, here 1 and BO. Before them stands 7, the id of the Owner field the link goes through.
    QTest::newRow("field link to a string")
        << QList<int>{X::OwnerName} << QStringList{"bo"} << QStringList{"26=8||.7||^2||^3||^1||^BO"}
        << QList<int>{2};
    // Only the first comparison is set, so the text ends in a semicolon with nothing after it.
    QTest::newRow("number") << QList<int>{X::Sum} << QStringList{"<=|10"} << QStringList{"2=2||.<=10;"}
                            << QList<int>{1, 4};
    // Each chosen value is wrapped in its own pair of # signs, so b and c become #b##c#.
    QTest::newRow("choice, field's logic") << QList<int>{X::Colours} << QStringList{"b,c"}
                                           << QStringList{"21=6||.1||+#b##c#"} << QList<int>{3};
    QTest::newRow("composite") << QList<int>{X::Kind} << QStringList{"dev"} << QStringList{"9=10||.DEV"}
                               << QList<int>{2};
}

void tst_CtrlFilterResult::itemsAndResultRows()
{
    QFETCH(QList<int>, entries);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, ids);
    X x;
    for (int id : entries)
        QVERIFY(x.addResultEntry(id, 1));
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    // The two lists run in parallel: typed text i goes into the editor of entry i, so a data row
    // needs a text for each entry.
    for (int i = 0; i < entries.size(); ++i)
        QVERIFY(filterPanelHost::type(panel.editors.value(entries.at(i)), typed.at(i)));
    panel.ui.btn_Apply->click();
    QCOMPARE(items(panel), expected);
    QCOMPARE(x.resultIds(filterPanelHost::filterPart(panel)), ids);
}

void tst_CtrlFilterResult::bothForms()
{
    X x;
    for (int id : {X::Title, X::Tags, X::Owner, X::OwnerBoss, X::Colours, X::Status, X::Sum})
        QVERIFY(x.addResultEntry(id, 1));
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    editor<QLineEdit>(panel, X::Title)->setText("abc");
    editor<ctrlFilterStringTags>(panel, X::Tags)->ui.lineEdit->setText("red,blue");
    auto *own = editor<ctrlObjSet>(panel, X::Owner);
    own->setValue("Bob");
    own->recordId = 2;
    auto *through = editor<ctrlObjSet>(panel, X::OwnerBoss);
    through->setValue("Ann");
    through->recordId = 1;
    editor<ctrlCombi>(panel, X::Colours)->SetCombination({"a", "b"});
    editor<QComboBox>(panel, X::Status)->setCurrentText("new");
    editor<ctrlFilterNumber>(panel, X::Sum)->setConditions(1, 3, 3, 9);
    // These values differ from the items checked below. The direct link gives its record id, 2,
    // while the link through another object gives its shown text, Ann. Tags are already in upper
    // case but the title is not, and the number gives 3;9 without the signs that its item has in
    // >3;<9.
    const QMap<int, QString> values = panel.filterValues();
    QCOMPARE(values.value(X::Title), QString("abc"));
    QCOMPARE(values.value(X::Tags), QString("RED,BLUE"));
    QCOMPARE(values.value(X::Owner), QString("2"));
    QCOMPARE(values.value(X::OwnerBoss), QString("Ann"));
    QCOMPARE(values.value(X::Colours), QString("a, b"));
    QCOMPARE(values.value(X::Status), QString("new"));
    QCOMPARE(values.value(X::Sum), QString("3;9"));
    panel.apply(false);
    QVERIFY(items(panel).contains("1||.8=5||.RED,BLUE"));
    QVERIFY(items(panel).contains("26=13||.7||^2||^6||^10||^1"));
    QVERIFY(items(panel).contains("2=2||.>3;<9"));
}

void tst_CtrlFilterResult::typesWithoutRow()
{
    X x;
    QVERIFY(x.addResultEntry(X::Title, 1));
    QVERIFY(x.addResultEntry(X::Day, 1));
    // The return value is left unchecked on purpose of the test's scope: whether or not such an
    // entry can be added, it must not lead to an editor.
    for (int id : {X::Note, X::File, X::Moment, X::Pin})
        x.addResultEntry(id, 1);
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    // Day was added with success and still has no editor, so an entry on the result does not
    // guarantee a row in the panel.
    QCOMPARE(panel.editors.uniqueKeys(), QList<int>{X::Title});
    panel.apply(false);
    QVERIFY(items(panel).isEmpty());
}

void tst_CtrlFilterResult::setListsAnswers()
{
    X x;
    QVERIFY(x.addResultEntry(X::Owner, 1));
    QVERIFY(x.addResultEntry(X::Status, 1));
    // Presets have to be set before the panel is built, because the editors take their initial
    // text then.
    resultEntry<omFormResRadioField>(x, X::Status)->filterInitial = "new";
    resultEntry<omFormResObjField>(x, X::Owner)->filterInitial = "Nobody";
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    auto *chooser = editor<ctrlObjSet>(panel, X::Owner);
    // An answer piece pairs a field id with the record found for it: 7||:3 gives the Owner chooser
    // record 3.
    panel.setLists("7||:3");
    QCOMPARE(chooser->recordId, 3);
    // A radio element, a record text that is no number and a malformed piece change nothing.
    for (const QByteArray &ignored : {QByteArray("4||:2"), QByteArray("7||:x"), QByteArray("7||:1||:2")}) {
        panel.setLists(ignored);
        QCOMPARE(chooser->recordId, 3);
    }
    QCOMPARE(editor<QComboBox>(panel, X::Status)->currentText(), QString("new"));
    // Not found: the chooser keeps its text, and gives no item.
    panel.setLists("7||:-1");
    QCOMPARE(chooser->recordId, -1);
    QCOMPARE(chooser->text, QString("Nobody"));
    // Owner now has a text but record -1, so it adds no item. The radio preset needs no lookup and
    // is the only item left.
    panel.apply(false);
    QCOMPARE(items(panel), QStringList{"8=4||.new"});
}

void tst_CtrlFilterResult::hiddenPresetSurvivesClear()
{
    X x;
    QVERIFY(x.addResultEntry(X::Owner, 2));
    QVERIFY(x.addResultEntry(X::Title, 1));
    resultEntry<omFormResObjField>(x, X::Owner)->filterInitial = "Cid";
    ctrlFilterResult first(&x.f.host, x.result, 1, true);
    ctrlFilterResult second(&x.f.host, x.result, 3, false);
    QVERIFY(editor<ctrlObjSet>(first, X::Owner)->isHidden());
    // The lookup text holds the field id first and the text to find last. A hidden entry takes
    // part in it like a visible one.
    QCOMPARE(first.filterText(), QString("7;2;3;Cid"));
    QVERIFY(filterPanelHost::start(x.f.host, first, second));
    // The preset is only a name until the answer has come back through the host; then Cid is
    // record 3 and the item can be made.
    QCOMPARE(items(first), QStringList{"10=7||.3"});
    editor<QLineEdit>(first, X::Title)->setText("abc");
    // Clear drops the typed title but must leave the hidden preset alone, since the user has no
    // visible row in which to set it again. Apply afterwards rebuilds the items from the editors,
    // which shows that the record itself was kept and not just the old item.
    first.ui.btn_Clear->click();
    first.ui.btn_Apply->click();
    QCOMPARE(items(first), QStringList{"10=7||.3"});
    QCOMPARE(x.resultIds(filterPanelHost::filterPart(first, second)), QList<int>{3});
}

// A closed [~user.key] is replaced by the user's value, and User is accepted as well as user. A
// missing key leaves only the text around it, so Bob[~user.none] becomes Bob. With either bracket
// missing, nothing is shown and nothing is asked for.
void tst_CtrlFilterResult::currentUserRules_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("key present") << "[~User.boss]" << "Ann" << "7;2;3;Ann";
    QTest::newRow("key missing") << "Bob[~user.none]" << "Bob" << "7;2;3;Bob";
    QTest::newRow("no closing bracket") << "[~user.boss" << "" << "";
    QTest::newRow("no opening") << "~user.boss]" << "" << "";
    // The engine binds the text as given: its quotes stay single.
    QTest::newRow("quote as typed") << "O\"Brien" << "O\"Brien" << "7;2;3;O\"Brien";
    // A ";" would break the positions of the whole request: shown, not asked for.
    QTest::newRow("semicolon") << "Smith; John" << "Smith; John" << "";
}

// The user's data is read even in a locally answered project.
void tst_CtrlFilterResult::currentUserRules()
{
    QFETCH(QString, initial);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    X x;
    // Put in before the panel is built, because the placeholder is already resolved in the text
    // checked right after construction.
    x.f.host.user.insert("boss", "Ann");
    QVERIFY(x.addResultEntry(X::Owner, 1));
    resultEntry<omFormResObjField>(x, X::Owner)->filterInitial = initial;
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    QCOMPARE(editor<ctrlObjSet>(panel, X::Owner)->text, shown);
    QCOMPARE(panel.filterText(), text);
}

void tst_CtrlFilterResult::keysAndWheel()
{
    X x;
    x.result->resultType = 2;
    QVERIFY(x.addResultEntry(X::Title, 1));
    QVERIFY(x.addResultEntry(X::Status, 1));
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    QSignalSpy changed(&panel, &filterPanelCore::FilterChanged);
    QSignalSpy applied(&panel, &filterPanelCore::ApplyClicked);
    QLineEdit *title = editor<QLineEdit>(panel, X::Title);
    // Watches that the panel acts on Return without swallowing it: the line edit must still emit
    // its own returnPressed.
    QSignalSpy reached(title, &QLineEdit::returnPressed);
    title->setText("abc");
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(reached.count(), 1);
    QCOMPARE(items(panel), QStringList{"1=1||.ABC"});

    QWheelEvent wheel = filterPanelHost::wheelTurn();
    // The call goes through QObject, where eventFilter is public, and still reaches the panel's
    // override. True means the event stops there, so turning the wheel over an editor does not
    // change its value.
    QVERIFY(static_cast<QObject &>(panel).eventFilter(title, &wheel));
    QVERIFY(static_cast<QObject &>(panel).eventFilter(panel.dateEdit, &wheel));
    // The date editor applies on Return too.
    QTest::keyClick(panel.dateEdit, Qt::Key_Enter);
    QCOMPARE(applied.count(), 2);
}

void tst_CtrlFilterResult::pickerSetsTheChooser()
{
    X x;
    QVERIFY(x.addResultEntry(X::OwnerBoss, 1));
    ctrlFilterResult panel(&x.f.host, x.result, 1, true);
    auto *chooser = editor<ctrlObjSet>(panel, X::OwnerBoss);
    chooser->recordId = 1;
    {
        // The stub has to exist before the click that opens the picker, and the block ends its
        // life before the rest of the test goes on.
        filterPanelHost::PickerStub picker(3, "Cid");
        chooser->findChild<QPushButton *>("obj_icon")->click();
        // The picker of the linked column's object, at the current record.
        QCOMPARE(picker.objectId, 2);
        QCOMPARE(picker.loadedAt, 1);
        QCOMPARE(picker.fieldId, int(X::OwnerBoss));
        QCOMPARE(picker.runs, 1);
    }
    QCOMPARE(x.f.host.trackedDialogs.size(), 1);
    QCOMPARE(chooser->recordId, 3);
    QCOMPARE(chooser->text, QString("Cid"));
    // Picking changes the editor only; the filter follows on Apply.
    QVERIFY(items(panel).isEmpty());
    panel.ui.btn_Apply->click();
    QCOMPARE(items(panel), QStringList{"26=13||.7||^2||^6||^10||^3"});
    // The filter is active and matches nothing: no row's owner has record 3 as boss. An empty list
    // here is not the same as no filter, which would give all rows.
    QCOMPARE(x.resultIds(filterPanelHost::filterPart(panel)), QList<int>{});
    // Only the record is changed and the text still says Cid, so the row found next shows that the
    // item is built from the record id.
    chooser->recordId = 2;
    panel.ui.btn_Apply->click();
    QCOMPARE(x.resultIds(filterPanelHost::filterPart(panel)), QList<int>{3});
}

void tst_CtrlFilterResult::layoutWhenShown()
{
    X x;
    x.result->resultType = 3;
    QVERIFY(x.addResultEntry(X::Title, 1));
    ctrlFilterResult one(&x.f.host, x.result, 1, true);
    // One field: no scroll bar, the area follows its contents.
    QCOMPARE(one.ui.scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(one.ui.scrollArea->widgetResizable());
    one.show();
    QCOMPARE(one.ui.modalTop->height(), one.ui.btn_Apply->height());
    // Bar, one row, and the two period rows with their spacing.
    QCOMPARE(one.minimumHeight(), one.ui.modalTop->height() + 20 + 2 * 20 + 4);
    QCOMPARE(one.maximumHeight(), one.ui.modalTop->height() + one.ui.scrollWidgetContents->height() + 9);

    QVERIFY(x.addResultEntry(X::Code, 1));
    // A second panel is needed because the scroll bar policy is chosen from the number of fields:
    // one field never scrolls, two may.
    ctrlFilterResult two(&x.f.host, x.result, 1, true);
    QCOMPARE(two.ui.scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    two.show();
    two.ui.scrollArea->resize(180, 60);
    // The rows are fitted a moment after the resize.
    QScrollBar *bar = two.ui.scrollArea->verticalScrollBar();
    // QTRY_COMPARE runs the event loop and evaluates both sides again until they match or time
    // runs out, so a scroll bar that appears late is still counted. With a visible bar the rows
    // lose its width and 2 more.
    QTRY_COMPARE(two.ui.scrollWidgetContents->width(), 180 - (bar->isVisible() ? bar->width() + 2 : 0));
    // A QIcon does not tell which file it came from, so the path is read from a property on the
    // button.
    QCOMPARE(two.ui.btn_Apply->property("iconSource").toString(), QString(":/ctrl/img/ctrl/ok.png"));
    QCOMPARE(two.ui.btn_Clear->property("iconSource").toString(), QString(":/tool/img/tool/cancel.png"));
}

// The result view's start: the initial values of both panels in one request,
// then the first panel's items in the result rows.
void tst_CtrlFilterResult::hostSequenceOverResultRows()
{
    X x;
    QVERIFY(x.addResultEntry(X::Owner, 1));
    QVERIFY(x.addResultEntry(X::Status, 3));
    QVERIFY(x.addResultEntry(X::Tags, 3));
    resultEntry<omFormResObjField>(x, X::Owner)->filterInitial = "Bob";
    resultEntry<omFormResRadioField>(x, X::Status)->filterInitial = "done";
    ctrlFilterResult first(&x.f.host, x.result, 1, true);
    ctrlFilterResult second(&x.f.host, x.result, 3, false);
    // Connects both panels to the host first; the start request and the tag request further down
    // rely on this to get their answers back.
    filterPanelHost::route(x.f.host, first, second);
    // The second panel has no initial link value: its presets are in at once.
    QCOMPARE(items(second), QStringList{"8=4||.done"});
    // Bob is still only a name here, so the first panel has no item until the lookup has returned
    // record 2.
    QVERIFY(items(first).isEmpty());
    QVERIFY(filterPanelHost::start(x.f.host, first, second));
    QCOMPARE(x.f.host.requests.last().second, QByteArray("7;2;3;Bob"));
    QCOMPARE(items(first), QStringList{"10=7||.2"});
    QCOMPARE(x.resultIds(filterPanelHost::filterPart(first, second)), QList<int>{2});

    // A tag-list request of the second panel reaches its editor through the host.
    auto *tags = editor<ctrlFilterStringTags>(second, X::Tags);
    emit tags->RequestData(Enums::RC_TagList, tags->tagRequest);
    QCOMPARE(x.f.host.answers.last().data, QByteArray("5||;red||:green||:blue||:yellow||:Red"));
    // The answer lists five tags but the dialog shows four: red and Red differ only in case and
    // share one line.
    QCOMPARE(tags->dialog->findChild<QListWidget *>()->count(), 4);
}

QTEST_MAIN(tst_CtrlFilterResult)
#include "tst_ctrlfilterresult.moc"
