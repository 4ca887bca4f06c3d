// The link and e-mail form filter panel over the form fixture, with the real
// local road behind the form host.
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "tests/support/runtime/formfilterfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "widgets/filtertagslist.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using X = FormFilterFixture;
using filterPanelHost::dateEdit;
using filterPanelHost::editor;
using filterPanelHost::items;

namespace {

// Gives the entry whose options a test wants to change. For a field link that is the wrapped inner
// entry, so OwnerBoss yields an omFormLinkObjField just as Owner does. An Entry that does not
// match gives null, and the callers use the result unchecked.
template <class Entry>
Entry *linkEntry(X &x, int fieldId)
{
    auto *entry = omFormLink::fieldById(x.link, fieldId).data();
    // The outer entry merely wraps the one that carries the filter options, so without this step
    // the final cast would fail for field links.
    if (auto *flink = dynamic_cast<omFormLinkFLinkField *>(entry))
        entry = flink->inner().data();
    return dynamic_cast<Entry *>(entry);
}

// Formats through the same preference as the editors, so the expected text follows the setting
// instead of a fixed pattern.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(uiPrefs::dateFormat);
}

// Items store a date as its Julian day number: 01.01.2020 is 2458850. This makes the expected
// number for a day relative to today.
QString dayNumber(int offset)
{
    return QString::number(QDate::currentDate().addDays(offset).toJulianDay());
}

} // namespace

class tst_CtrlFilterLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useful = filterPanelHost::prepareTests(); }
    // Runs before each test and each data row. The date texts depend on preferences, so a value
    // left by an earlier test could change the results.
    void init() { filterPanelHost::resetPrefs(); }
    void rowsOfTheForm();
    void datePresetFiltersAtOnce();
    void hiddenNumberRowFiltersAndSurvivesClear();
    void returnAppliesOnReleaseAndPassesOn();
    void itemsAndEngine_data();
    void itemsAndEngine();
    void dateTexts();
    void textForms();
    void emptyMarkOnlyWithFemp();
    void emailFormRows();
    void setListsAnswers();
    void clearEmptiesVisibleRows();
    void tagListOfAFieldLinkReachesItsRow();
    void currentUserRules();
    void hostSequenceOverBothPanels();

private:
    // Keeps the prepared object alive until the whole test class is done.
    std::unique_ptr<usefulFunctions> useful;
};

void tst_CtrlFilterLink::rowsOfTheForm()
{
    X x;
    for (int id : {X::Title, X::Sum, X::Day, X::Pin, X::Moment, X::OwnerName, X::Note})
        x.addLinkEntry(id, 1);
    x.addLinkEntry(X::Status, 3);
    // Placement 0 belongs to neither panel, so Colours shows up in no row order below.
    x.addLinkEntry(X::Colours, 0);
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    // In the form's order; no password nor time row; a field link under its own id and name.
    QCOMPARE(panel.rowOrder, (QList<int>{X::Title, X::Sum, X::Day, X::OwnerName, X::Note}));
    QVERIFY(qobject_cast<ctrlFilterNumber *>(panel.editors.value(X::Sum)));
    // A date row stores its begin and end editors under the same id. Code that takes a single
    // value for this key gets just one of them.
    QCOMPARE(panel.editors.values(X::Day).size(), 2);
    QCOMPARE(panel.fieldLinkIds, QList<int>{X::OwnerName});
    // The row is keyed by the field link's id, but the field behind it is the linked one. Both ids
    // are needed: the row's for the answers, the field's for its kind.
    QCOMPARE(panel.fields.value(X::OwnerName)->id, int(X::Name));
    auto *layout = panel.ui.scrollLayout;
    QStringList labels;
    // Reads the labels from the layout rather than from rowOrder, which shows that the visible
    // order and the recorded order agree.
    for (int row = 0; row < layout->rowCount(); ++row)
        labels << qobject_cast<QLabel *>(layout->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    QCOMPARE(labels, (QStringList{"Title", "Sum", "Day", "OwnerName", "Note"}));
    QCOMPARE(panel.objectName(), QString("ctrlFilterLink"));
    QCOMPARE(panel.ui.btn_Apply->focusPolicy(), QToolButton().focusPolicy());

    // The other placement holds the radio row only.
    ctrlFilterLink onTab(&x.f.host, x.link, 3, false, false);
    QCOMPARE(onTab.rowOrder, QList<int>{X::Status});
    QCOMPARE(onTab.ui.vl_Main->contentsMargins(), QMargins(9, 9, 9, 9));
    QCOMPARE(onTab.ui.scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void tst_CtrlFilterLink::datePresetFiltersAtOnce()
{
    X x;
    x.addLinkEntry(X::Day, 1);
    auto *date = linkEntry<omFormLinkDateField>(x, X::Day);
    // The offsets are texts counted in days from today and are read when the panel is built, so
    // they have to be set first.
    date->lowerDays = QStringLiteral("-7");
    date->upperDays = QStringLiteral("0");
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    QCOMPARE(dateEdit(panel, "begin", X::Day)->text(), day(-7));
    QCOMPARE(dateEdit(panel, "end", X::Day)->text(), day(0));
    // Dates are worked out within the panel, so there is nothing to ask the host for, and the
    // filter is in force without a start or an Apply.
    QCOMPARE(panel.filterText(), QString());
    QCOMPARE(items(panel), QStringList{"3=3||." + dayNumber(-7) + ";" + dayNumber(0) + ";;"});
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), QList<int>{3});
}

void tst_CtrlFilterLink::hiddenNumberRowFiltersAndSurvivesClear()
{
    X x;
    x.addLinkEntry(X::Sum, 2);
    auto *sum = linkEntry<omFormLinkNumberField>(x, X::Sum);
    // The sign is stored as an index: 2 gives ">=" in the item 2=2||.>=10; below. The part after
    // the semicolon is for a second condition and stays empty.
    sum->numberFilter.firstSign = 2; // >=
    sum->numberFilter.firstValue = 10;

    ctrlFilterLink first(&x.f.host, x.link, 1, true, true);
    ctrlFilterLink withoutHidden(&x.f.host, x.link, 1, true, false);
    // Without the hidden rows, the same form gives a panel with no editor at all.
    QVERIFY(withoutHidden.editors.isEmpty());
    // Asks isHidden because the panel itself is not shown in the test: isVisible would be false
    // for ordinary rows as well.
    QVERIFY(first.editors.value(X::Sum)->isHidden());
    QVERIFY(first.isEmpty(true));
    QVERIFY(!first.isEmpty(false));
    const QStringList expected{"2=2||.>=10;"};
    QCOMPARE(items(first), expected);
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first)), (QList<int>{2, 3, 4}));

    // Clear passes over hidden rows. The user cannot see such a condition, so the following Apply
    // must produce the same item again.
    first.ui.btn_Clear->click();
    first.ui.btn_Apply->click();
    QCOMPARE(items(first), expected);
}

void tst_CtrlFilterLink::returnAppliesOnReleaseAndPassesOn()
{
    X x;
    x.addLinkEntry(X::Title, 1);
    x.addLinkEntry(X::Note, 1);
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    // One list collects both signals, because two separate spies would count them but not show
    // which came first.
    QStringList order;
    connect(&panel, &filterPanelCore::FilterChanged, this, [&order] { order << "changed"; });
    connect(&panel, &filterPanelCore::ApplyClicked, this, [&order] { order << "applied"; });
    QLineEdit *title = editor<QLineEdit>(panel, X::Title);
    QSignalSpy reached(title, &QLineEdit::returnPressed);
    title->setText("abc");

    // QLineEdit emits returnPressed on the press, while the panel waits for the release. Sending
    // the two halves apart shows that nothing is applied in between.
    QTest::keyPress(title, Qt::Key_Return);
    QVERIFY(order.isEmpty());
    QCOMPARE(reached.count(), 1);
    QTest::keyRelease(title, Qt::Key_Return);
    QCOMPARE(order, (QStringList{"changed", "applied"}));
    QCOMPARE(items(panel), QStringList{"1=1||.ABC"});

    // Unchanged, the apply still reports both.
    QTest::keyClick(editor<QLineEdit>(panel, X::Note), Qt::Key_Enter);
    // Key_Enter is the key on the number pad and works like Return. The note is empty and the
    // title unchanged, yet one more pair of signals arrives.
    QCOMPARE(order, (QStringList{"changed", "applied", "changed", "applied"}));

    // A wheel turn over a line editor is not this panel's to swallow.
    QWheelEvent wheel = filterPanelHost::wheelTurn();
    QVERIFY(!static_cast<QObject &>(panel).eventFilter(title, &wheel));
}

// Each row gives the row id, the text to enter, the items after Apply and the records that the
// local road then lists.
void tst_CtrlFilterLink::itemsAndEngine_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("string") << int(X::Title) << "abc" << QStringList{"1=1||.ABC"} << QList<int>{1, 2, 3};
    // The item starts with the row id 8 and then walks the link: 7 is the owner row, and the tail
    // 1||^ABC holds the same type number and text as the plain title item. No owner is named so,
    // hence no records.
    QTest::newRow("field link to a string")
        << int(X::OwnerName) << "abc" << QStringList{"26=8||.7||^2||^3||^1||^ABC"} << QList<int>{};
    QTest::newRow("field link, found") << int(X::OwnerName) << "an" << QStringList{"26=8||.7||^2||^3||^1||^AN"}
                                       << QList<int>{1};
    // Two links are nested: the owner's step comes first, and after ||* follows the step from the
    // boss to the name. Ann is the boss of record 2's owner, so that record is listed.
    QTest::newRow("two hops")
        << int(X::OwnerBossName) << "ann"
        << QStringList{"26=16||.7||^2||^7||^26||^||*6||^2||^3||^1||^ANN"} << QList<int>{2};
    QTest::newRow("field link to a link")
        << int(X::OwnerBoss) << "1" << QStringList{"26=13||.7||^2||^6||^10||^1"} << QList<int>{2};
    // The empty mark travels through the link as record id -1, in the place where the row above
    // has 1.
    QTest::newRow("field link to a link, empty mark")
        << int(X::OwnerBoss) << "« »" << QStringList{"26=13||.7||^2||^6||^10||^-1"} << QList<int>{4};
    // Sign and value alternate in the typed text. From 10 up, records 2, 3 and 4 fit; the upper
    // bound below 20 then drops record 3.
    QTest::newRow("number") << int(X::Sum) << ">=|10|<|20" << QStringList{"2=2||.>=10;<20"} << QList<int>{2, 4};
    QTest::newRow("choice, all") << int(X::Colours) << "a,b" << QStringList{"21=6||.1||+#a##b#"} << QList<int>{1};
    // The prefix "any:" is for the test function, which strips it. The item starts with 0 instead
    // of 1, and records 2 and 3 join record 1 because one matching choice is enough.
    QTest::newRow("choice, the entry's any") << int(X::Colours) << "any:a,b" << QStringList{"21=6||.0||+#a##b#"}
                                             << QList<int>{1, 2, 3};
    QTest::newRow("radio") << int(X::Status) << "done" << QStringList{"8=4||.done"} << QList<int>{2, 4};
    QTest::newRow("tags") << int(X::Tags) << "red, blue" << QStringList{"1||.8=5||.RED,BLUE"}
                          << QList<int>{1, 2, 4};
    QTest::newRow("composite") << int(X::Kind) << "sales*" << QStringList{"9=10||.SALES*"} << QList<int>{1, 3};
}

void tst_CtrlFilterLink::itemsAndEngine()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, ids);
    X x;
    x.addLinkEntry(row, 1);
    // The empty mark is offered when the entry allows it, and one data row enters that mark. The
    // entry must be changed before the panel reads it.
    if (row == X::OwnerBoss)
        linkEntry<omFormLinkObjField>(x, row)->filterEmpty = true;
    // The entry's flag counts, not the field's (which is "all").
    if (typed.startsWith("any:")) {
        linkEntry<omFormLinkCombiField>(x, row)->logicAnd = false;
        // Drops the four characters of the prefix, so "any:a,b" becomes "a,b" before it reaches
        // the editor.
        typed = typed.mid(4);
    }
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    QVERIFY(panel.editors.contains(row));
    // The helper reports whether it could enter the text. Without this check, an unsupported
    // editor would show up later as a puzzling missing item.
    QVERIFY(filterPanelHost::type(panel.editors.value(row), typed));
    panel.ui.btn_Apply->click();
    QCOMPARE(items(panel), expected);
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), ids);
}

void tst_CtrlFilterLink::dateTexts()
{
    struct Case
    {
        const char *name;
        QString begin;
        QString end;
        QStringList items;
        QString text;
        QList<int> ids;
    };
    // Together the cases show that both bounds are inclusive. A begin of 01.01.2020 keeps all four
    // records and an end on the same day keeps record 1, so record 1 lies exactly on that day. The
    // range up to 02.01.2020 adds record 2.
    const QList<Case> cases{
        {"both", "01.01.2020", "02.01.2020", {"3=3||.2458850;2458851;;"}, "01.01.2020;02.01.2020;;", {1, 2}},
        {"begin only", "01.01.2020", "", {"3=3||.2458850;;;"}, "01.01.2020;;;", {1, 2, 3, 4}},
        {"end only", "", "01.01.2020", {"3=3||.;2458850;;"}, ";01.01.2020;;", {1}},
        {"none", "", "", {}, ";;;", {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        // Each case gets its own fixture and panel, so no date or item carries over from the case
        // before.
        X x;
        x.addLinkEntry(X::Day, 1);
        ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
        dateEdit(panel, "begin", X::Day)->setText(c.begin);
        dateEdit(panel, "end", X::Day)->setText(c.end);
        panel.ui.btn_Apply->click();
        // QVERIFY2 prints the case name on failure, which a plain check in a loop would not. It
        // also returns from the function, so later cases do not run after a failure.
        QVERIFY2(items(panel) == c.items, c.name);
        // The reported text keeps the dates as entered, not as day numbers, and keeps its
        // separators: with no dates it is ";;;" while the item list is empty.
        QVERIFY2(panel.filterValues().value(X::Day) == c.text, c.name);
        QVERIFY2(x.listedIds(filterPanelHost::filterPart(panel)) == c.ids, c.name);
    }

    // An end before the begin keeps the filter and marks both editors.
    X x;
    x.addLinkEntry(X::Day, 1);
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    QSignalSpy applied(&panel, &filterPanelCore::ApplyClicked);
    dateEdit(panel, "begin", X::Day)->setText("05.01.2020");
    dateEdit(panel, "end", X::Day)->setText("01.01.2020");
    panel.ui.btn_Apply->click();
    // The click is refused as a whole: ApplyClicked is not sent and no item is stored, not even
    // for the valid begin date.
    QCOMPARE(applied.count(), 0);
    QVERIFY(items(panel).isEmpty());
    QVERIFY(dateEdit(panel, "begin", X::Day)->styleSheet().contains("255, 170, 170"));
}

void tst_CtrlFilterLink::textForms()
{
    X x;
    for (int id : {X::Title, X::Tags, X::Sum, X::Colours, X::Owner, X::OwnerBoss, X::OwnerName, X::Status})
        x.addLinkEntry(id, 1);
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    editor<QLineEdit>(panel, X::Title)->setText("abc*");
    editor<ctrlFilterStringTags>(panel, X::Tags)->ui.lineEdit->setText("red , blue");
    // Sign 2 with 10 is the first condition; -1 as the second sign leaves that condition out. The
    // reported text is "10;", which holds the value without its sign.
    editor<ctrlFilterNumber>(panel, X::Sum)->setConditions(2, 10, -1, 0);
    editor<ctrlCombi>(panel, X::Colours)->SetCombination({"a", "c"});
    auto *own = editor<ctrlObjSet>(panel, X::Owner);
    own->setValue("Bob");
    // The shown text and the record id are separate members of the chooser. Both are set here
    // because the own link and the field link report different ones.
    own->recordId = 2;
    auto *through = editor<ctrlObjSet>(panel, X::OwnerBoss);
    through->setValue("Ann");
    through->recordId = 1;
    // No Apply was clicked: the values come from the editors as they stand, not from the stored
    // items.
    const QMap<int, QString> values = panel.filterValues();
    QCOMPARE(values.value(X::Title), QString("abc*"));
    QCOMPARE(values.value(X::Tags), QString("RED,BLUE"));
    QCOMPARE(values.value(X::Sum), QString("10;"));
    QCOMPARE(values.value(X::Colours), QString("a, c"));
    // A link of the form itself reports the record id, while a link reached through another one
    // reports the shown text. A reader of this map has to tell the two apart by row.
    QCOMPARE(values.value(X::Owner), QString("2"));
    QCOMPARE(values.value(X::OwnerBoss), QString("Ann"));
    // Empty rows are there too.
    QVERIFY(values.contains(X::OwnerName));
    QCOMPARE(values.value(X::OwnerName), QString());
    QCOMPARE(values.value(X::Status), QString());
    QCOMPARE(values.size(), 8);
}

void tst_CtrlFilterLink::emptyMarkOnlyWithFemp()
{
    X x;
    x.addLinkEntry(X::Owner, 1);
    {
        // The block destroys this panel before the entry is changed. The flag is read when a panel
        // is built, so the test needs a second one.
        ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
        QVERIFY(editor<ctrlObjSet>(panel, X::Owner)->findChild<QPushButton *>("obj_Empty")->isHidden());
    }
    linkEntry<omFormLinkObjField>(x, X::Owner)->filterEmpty = true;
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    auto *chooser = editor<ctrlObjSet>(panel, X::Owner);
    QVERIFY(!chooser->findChild<QPushButton *>("obj_Empty")->isHidden());
    // The click shows the mark « » and sets the record id to -1, which the item then carries.
    // Record 4 is the one without an owner.
    chooser->findChild<QPushButton *>("obj_Empty")->click();
    QCOMPARE(chooser->text, QString("« »"));
    panel.ui.btn_Apply->click();
    QCOMPARE(items(panel), QStringList{"10=7||.-1"});
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), QList<int>{4});
}

void tst_CtrlFilterLink::emailFormRows()
{
    X x;
    // The form accepts the number field, but the panel makes no row for it. That is why five
    // entries lead to four rows.
    for (int id : {X::Sum, X::Title, X::Day, X::Status, X::Owner})
        QVERIFY(x.addEmailEntry(id, 1));
    static_cast<omFormEmailObjField *>(omFormEmailNotify::fieldById(x.email, X::Owner).data())->filterInitial = "Bob";
    ctrlFilterLink panel(&x.f.host, x.email, 1, true, false);
    QCOMPARE(panel.rowOrder, (QList<int>{X::Title, X::Day, X::Status, X::Owner}));
    QVERIFY(!panel.editors.contains(X::Sum));
    // E-mail entries are kept in a map of their own. Code that looks in formEntries alone finds
    // nothing for this kind of form.
    QCOMPARE(panel.emailEntries.size(), 4);
    QVERIFY(panel.formEntries.isEmpty());
    QVERIFY(editor<ctrlObjSet>(panel, X::Owner)->findChild<QPushButton *>("obj_Empty")->isHidden());
    // The text for the host names the row id 7 first and the searched name last. The answer below,
    // 7||:2, uses the same row id to find its way back.
    QCOMPARE(panel.filterText(), QString("7;2;3;Bob"));
    // No initial item yet: nothing applied before the answer.
    QVERIFY(items(panel).isEmpty());
    panel.setLists("7||:2");
    // Taking the answer sets the chooser's record id; it is this apply that turns the id into an
    // item.
    panel.apply(false);
    QCOMPARE(items(panel), QStringList{"10=7||.2"});
}

void tst_CtrlFilterLink::setListsAnswers()
{
    X x;
    x.addLinkEntry(X::Owner, 1);
    x.addLinkEntry(X::Status, 1);
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    auto *chooser = editor<ctrlObjSet>(panel, X::Owner);
    struct Case
    {
        QByteArray answer;
        int recId;
    };
    // A record text that is no number reads as 0 here.
    const QList<Case> cases{{"7||:3", 3}, {"7||:x", 0}, {"7||:5||;4||:2", 5}, {"4||:9", 5}, {"7||:1||:2", 5},
                            {"99||:1", 5}, {"x||:1", 5}, {"", 5}};
    // One chooser serves all cases, so their order matters. The third case sets 5, taking the
    // section for row 7 from two. After that 5 must survive an answer for the status row, one with
    // two records, an unknown row, a row id that is no number and an empty answer.
    for (const Case &c : cases) {
        panel.setLists(c.answer);
        QVERIFY2(chooser->recordId == c.recId, c.answer.constData());
    }

    // A panel without rows takes nothing.
    X empty;
    ctrlFilterLink none(&empty.f.host, empty.link, 1, true, false);
    // Row 7 does not exist in this panel, so the answer must pass without creating an editor.
    none.setLists("7||:3");
    QVERIFY(none.editors.isEmpty());
}

void tst_CtrlFilterLink::clearEmptiesVisibleRows()
{
    X x;
    for (int id : {X::Title, X::Sum, X::Day, X::Status, X::Owner, X::Colours, X::Tags})
        x.addLinkEntry(id, 1);
    // The one hidden row among the eight, and the one whose text must outlast Clear.
    x.addLinkEntry(X::Note, 2);
    auto *sum = linkEntry<omFormLinkNumberField>(x, X::Sum);
    sum->numberFilter.firstSign = 1;
    sum->numberFilter.firstValue = 3;
    linkEntry<omFormLinkRadioField>(x, X::Status)->filterInitial = "new";
    // Blanks around a choice are cut and empty parts skipped, so " a, ,b" is read as a and b and
    // gives #a##b# below.
    linkEntry<omFormLinkCombiField>(x, X::Colours)->filterInitial = " a, ,b";
    auto *date = linkEntry<omFormLinkDateField>(x, X::Day);
    date->lowerDays = QStringLiteral("-1");
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, true);
    editor<QLineEdit>(panel, X::Note)->setText("kept");
    editor<QLineEdit>(panel, X::Title)->setText("t");
    editor<ctrlFilterStringTags>(panel, X::Tags)->ui.lineEdit->setText("red");
    // The record id alone is enough for the item; the chooser's text can stay empty.
    editor<ctrlObjSet>(panel, X::Owner)->recordId = 2;
    QCOMPARE(editor<ctrlCombi>(panel, X::Colours)->value(), QString("#a##b#"));
    QCOMPARE(editor<QComboBox>(panel, X::Status)->currentText(), QString("new"));
    panel.apply(false);
    const QStringList before = items(panel);
    // Seven visible rows and the hidden note give one item each. A smaller number would mean that
    // a row was empty before Clear, and the test would prove less.
    QCOMPARE(before.size(), 8);

    QSignalSpy applied(&panel, &filterPanelCore::ApplyClicked);
    panel.ui.btn_Clear->click();
    QCOMPARE(applied.count(), 0);
    // The stored items are still the old ones here, as Clear works on the editors and sends no
    // ApplyClicked. The next click stores the emptied rows.
    QCOMPARE(items(panel), before);
    panel.ui.btn_Apply->click();
    QCOMPARE(items(panel), QStringList{"4=9||.KEPT"});
}

void tst_CtrlFilterLink::tagListOfAFieldLinkReachesItsRow()
{
    X x;
    x.addLinkEntry(X::OwnerTags, 1);
    x.addLinkEntry(X::Tags, 1);
    ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
    auto *through = editor<ctrlFilterStringTags>(panel, X::OwnerTags);
    auto *own = editor<ctrlFilterStringTags>(panel, X::Tags);
    QVERIFY(through);
    // The row's id, the linked object and the linked column.
    QCOMPARE(through->tagRequest, QByteArray("12;2;5"));
    QCOMPARE(own->tagRequest, QByteArray("5;12;5"));
    // Sends the request straight to the host, and its answer is there at once. The answer opens
    // with the row id 12, which setTags uses to pick the row.
    x.f.host.sendRequest(Enums::RC_TagList, through->tagRequest);
    QCOMPARE(x.f.host.answers.last().data, QByteArray("12||;red||:blue||:green"));
    panel.setTags(x.f.host.answers.last().data);
    QCOMPARE(through->dialog->findChild<QListWidget *>()->count(), 3);
    // Both rows hold tags, so the list must go by the row id: the form's own tag row stays without
    // entries.
    QCOMPARE(own->dialog->findChild<QListWidget *>()->count(), 0);

    through->ui.lineEdit->setText("blue");
    panel.apply(false);
    // The first number after the equals sign is again the row id 12, then comes the path through
    // the owner row 7 to object 2 and column 5, as in the tag request.
    QCOMPARE(items(panel), QStringList{"26=12||.7||^2||^5||^1||^BLUE"});
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(panel)), (QList<int>{1, 3}));
}

void tst_CtrlFilterLink::currentUserRules()
{
    X x;
    x.addLinkEntry(X::Owner, 1);
    x.f.host.user.insert("dept", "Bob");
    auto *entry = linkEntry<omFormLinkObjField>(x, X::Owner);
    struct Case
    {
        const char *name;
        QString initial;
        bool remote;
        QString shown;
        QString text;
    };
    // On the local road a user reference in an object row stays unresolved, although "dept" is
    // known. On the remote one it becomes "Bob", whatever the case of "user". An unknown key or a
    // text without brackets gives nothing there, and a plain name passes unchanged. An empty text
    // also means no request to the host.
    const QList<Case> cases{
        {"local", "[~user.dept]", false, "", ""},
        {"remote", "[~User.dept]", true, "Bob", "7;2;3;Bob"},
        {"remote, unknown key", "[~user.none]", true, "", ""},
        {"remote, no reference", "~user", true, "", ""},
        {"plain", "Cid", false, "Cid", "7;2;3;Cid"},
    };
    for (const Case &c : cases) {
        entry->filterInitial = c.initial;
        // Declared before the panel and so destroyed after it: the road stays in place for the
        // panel's whole life and is gone before the next case.
        std::unique_ptr<RemoteSimRoad> road(c.remote ? new RemoteSimRoad(x.f.host) : nullptr);
        ctrlFilterLink panel(&x.f.host, x.link, 1, true, false);
        QVERIFY2(editor<ctrlObjSet>(panel, X::Owner)->text == c.shown, c.name);
        QVERIFY2(panel.filterText() == c.text, c.name);
    }
}

// Two panels of one view: one request for both, each section to both, the
// first applied; the second keeps its items until it is applied itself.
void tst_CtrlFilterLink::hostSequenceOverBothPanels()
{
    X x;
    x.addLinkEntry(X::Owner, 1);
    x.addLinkEntry(X::OwnerBoss, 3);
    x.addLinkEntry(X::Title, 1);
    linkEntry<omFormLinkObjField>(x, X::Owner)->filterInitial = "Bob";
    linkEntry<omFormLinkObjField>(x, X::OwnerBoss)->filterInitial = "Ann";
    ctrlFilterLink first(&x.f.host, x.link, 1, true, true);
    ctrlFilterLink second(&x.f.host, x.link, 3, false, false);
    // Connects both panels to the host first; the start below depends on it for bringing the
    // answers back.
    filterPanelHost::route(x.f.host, first, second);
    QSignalSpy changed(&first, &filterPanelCore::FilterChanged);
    QVERIFY(items(first).isEmpty());

    QVERIFY(filterPanelHost::start(x.f.host, first, second));
    QCOMPARE(x.f.host.requests.last().first, int(Enums::RC_FilterInit));
    // The parts of both panels are joined by ||| into one request, the first panel's part in
    // front. Each part opens with its row id, 7 and 13, so the ids must differ between the panels.
    QCOMPARE(x.f.host.requests.last().second, QByteArray("7;2;3;Bob|||13;2;3;Ann"));
    QCOMPARE(editor<ctrlObjSet>(first, X::Owner)->recordId, 2);
    // The second panel has taken its answer too, but its items stay empty below because the start
    // applies the first panel alone.
    QCOMPARE(editor<ctrlObjSet>(second, X::OwnerBoss)->recordId, 1);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(items(first), QStringList{"10=7||.2"});
    QVERIFY(items(second).isEmpty());
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first, second)), QList<int>{2});

    second.ui.btn_Apply->click();
    QCOMPARE(items(second), QStringList{"26=13||.7||^2||^6||^10||^1"});
    // Record 2 belongs to Bob, whose boss is Ann, so the second condition fits the same record and
    // the list does not change.
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first, second)), QList<int>{2});
    editor<ctrlObjSet>(first, X::Owner)->Clear();
    first.ui.btn_Apply->click();
    // With the owner condition gone, the second panel's item alone still holds the list to record
    // 2. Applying one panel leaves the other's items in force.
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first, second)), QList<int>{2});
    // Changes the boss from record 1 to record 2, that is from Ann to Bob. The list moves to
    // record 3, which shows that the second panel's Apply takes effect by itself.
    editor<ctrlObjSet>(second, X::OwnerBoss)->recordId = 2;
    second.ui.btn_Apply->click();
    QCOMPARE(x.listedIds(filterPanelHost::filterPart(first, second)), QList<int>{3});
}

// Provides main and the application object for the widgets; the moc include after it is required
// because the Q_OBJECT class has no header.
QTEST_MAIN(tst_CtrlFilterLink)
#include "tst_ctrlfilterlink.moc"
