// The object filter panel on a fixture object with one field per filterable
// type, over the real local road.
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilter.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "runtime/filters/filterdialogs.h"
#include "runtime/lists/arealist.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/formfilterfixture.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "widgets/filtertagslist.h"
#include "widgets/selectobjform.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using filterPanelHost::dateEdit;
using filterPanelHost::editor;
using filterPanelHost::filterPart;
using filterPanelHost::items;

namespace {

// The values are the field ids, running from Title = 1 to Note = 10. They return in the table
// columns f1 to f10 and after the "=" in the expected filter items, so the order must not change.
enum ThingField { Title = 1, Code, Day, Status, Tags, Colours, Sum, Pin, Owner, Note };

// Things (12) with one field per filterable type on the first panel; People
// (2) behind the link, its Name the first own value.
struct FilterFixture
{
    ListFixture f;
    omObject *things = nullptr;
    omObject *people = nullptr;
    omObjLinkField *owner = nullptr;
    omCombiField *colours = nullptr;

    // ownerInitial becomes the initial filter value of the Owner link. It has to be set before a
    // panel is built, because the panel reads it while being constructed.
    explicit FilterFixture(const QString &ownerInitial = QString())
    {
        people = f.project.addObject(2, QStringLiteral("People"));
        // Name has id 3, hence column f3 below and the 3 in init texts such as "9;2;3;Ann".
        f.project.addField(people, Enums::FT_String, 3, QStringLiteral("Name"));

        things = f.project.addObject(12, QStringLiteral("Things"));
        f.project.addField(things, Enums::FT_String, Title, QStringLiteral("Title"));
        f.project.addField(things, Enums::FT_String, Code, QStringLiteral("Code"));
        f.project.addField(things, Enums::FT_Date, Day, QStringLiteral("Day"));
        auto *status = static_cast<omRadioField *>(f.project.addField(things, Enums::FT_Radio, Status, "Status"));
        status->variants = QStringList{"new", "done"};
        // With this subtype the field gets the tag editor instead of a plain line edit.
        static_cast<omStringField *>(f.project.addField(things, Enums::FT_String, Tags, "Tags"))->subtype = 8;
        colours = static_cast<omCombiField *>(f.project.addField(things, Enums::FT_Combi, Colours, "Colours"));
        colours->variants = QStringList{"a", "b", "c"};
        colours->logic = true;
        f.project.addField(things, Enums::FT_Number, Sum, QStringLiteral("Sum"));
        static_cast<omStringField *>(f.project.addField(things, Enums::FT_String, Pin, "Pin"))->subtype = 6;
        owner = f.project.addLink(things, Owner, 2, QStringLiteral("Owner"));
        owner->filterInitial = ownerInitial;
        f.project.addField(things, Enums::FT_Text, Note, QStringLiteral("Note"));
        // Puts every field on panel 1, the number the tests pass to ctrlFilter. Pin is included on
        // purpose, to show that a password still gets no row.
        for (omField *field : things->fields)
            field->filter = 1;
        // The tables must exist before rows go in. A constructor cannot fail a test the way
        // QVERIFY does in a test function, so the run is aborted here.
        if (!f.build())
            qFatal("fixture tables");
        // The quote and the semicolon in these names are there for the tests on initial values.
        f.insertRows(2, {"f0", "f3"}, {{1, "Ann"}, {2, "O\"Brien"}, {3, "Sales"}, {4, "Smith; John"}});
        // f0 is the record id. Day 2458850 is 1 January 2020, so the four records lie on 1, 2 and
        // 11 January 2020 and 31 December 2019. Record 2 has no owner, stored as -1.
        f.insertRows(12, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"},
                     {{1, "Abc one", "x", 2458850, "new", "red,green", "#a##b#", 10, "pw", 1, "Mixed"},
                      {2, "xabc", "y", 2458851, "done", "blue", "#a#", 20, "pw", -1, "n"},
                      {3, "Abc two", "z", 2458860, "new", "yellow", "#b##c#", 30, "pw", 2, "n"},
                      {4, "zzz", "w\"q", 2458849, "done", "Red", "", 40, "pw", 3, "n"}});
    }
};

ctrlFilterStringTags *tagEditor(ctrlFilter &panel)
{
    // Returns the first match, which is enough while Tags is the one field with a tag editor; null
    // if the panel has none.
    return panel.findChild<ctrlFilterStringTags *>();
}

QStringList labels(ctrlFilter &panel)
{
    QStringList texts;
    auto *layout = panel.findChild<QFormLayout *>("scrollLayout");
    for (int row = 0; row < layout->rowCount(); ++row) {
        QLayoutItem *item = layout->itemAt(row, QFormLayout::LabelRole);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        texts << (label ? label->text() : QString("<none>"));
    }
    return texts;
}

} // namespace

class tst_CtrlFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useful = filterPanelHost::prepareTests(); }
    // Runs before each test function and each data row, so changed preferences or a picker factory
    // set by one test cannot reach the next.
    void init()
    {
        filterPanelHost::resetPrefs();
        filterDialogs::current().makePicker = nullptr;
    }
    void rowsPerField();
    void itemsFromTypedEditors();
    void initItemKeepsQuotes();
    void initTextFindsRecord_data();
    void initTextFindsRecord();
    void initTextWithSemicolonStaysOut();
    void setListsTakesOnlyLinkRows();
    void currentUserRules();
    void enterAppliesAndCountsDoubleEnter();
    void wheelNotSwallowed();
    void clearEmptiesEditorsOnly();
    void datesChecked();
    void engineSelectsMatchingRecords_data();
    void engineSelectsMatchingRecords();
    void tagListReachesDialog();
    void typedTags();
    void layout();
    void pickerSetsLink();
    void objectChooserSetsLink();
    void radioInitialFromParameter();
    void radioImagesFromTheProject();

private:
    // Kept as a member so that what prepareTests() returns lives as long as the test object.
    std::unique_ptr<usefulFunctions> useful;
};

void tst_CtrlFilter::rowsPerField()
{
    FilterFixture x;
    // Neither object 99 nor object -1 exists. Both links are asked onto panel 1, but only the
    // first gets a row.
    x.f.project.addLink(x.things, 20, 99, QStringLiteral("Broken"))->filter = 1;
    x.f.project.addLink(x.things, 21, -1, QStringLiteral("Unset"))->filter = 1;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    // No row for the password nor for a link to no object; the number row is
    // a label only, a link to a missing object a placeholder.
    QCOMPARE(labels(panel), (QStringList{"Title", "Code", "Day", "Status", "Tags", "Colours", "Sum", "Owner", "Note",
                                         "Broken"}));
    // The placeholder is a real widget but not a chooser, so code that looks up an editor for a
    // link must not assume ctrlObjSet.
    QVERIFY(panel.editors.value(20));
    QVERIFY(!qobject_cast<ctrlObjSet *>(panel.editors.value(20)));
    QCOMPARE(panel.itemText(20), QString());
    panel.setLists("20||:5");
    // The number row has an entry in editors whose value is null. Finding the key is therefore not
    // enough; the pointer has to be checked as well.
    QVERIFY(panel.editors.contains(Sum));
    QCOMPARE(panel.editors.value(Sum), nullptr);
    QVERIFY(!panel.fields.contains(Pin));
    // A date has two editors, begin and end, stored under the same field id.
    QCOMPARE(panel.editors.values(Day).size(), 2);
    QVERIFY(tagEditor(panel));
    // 12 is the object Things and 5 the field Tags; the tag test expects the panel to ask with
    // this same text.
    QCOMPARE(tagEditor(panel)->tagRequest, QByteArray("5;12;5"));
    QVERIFY(items(panel).isEmpty());
    QCOMPARE(filterPart(panel), QString());
    QCOMPARE(panel.itemText(Sum), QString());
}

// Each case fills one or more editors, presses Apply and compares the resulting items. The number
// after "=" is the field id, and editors left empty add no item.
void tst_CtrlFilter::itemsFromTypedEditors()
{
    struct Case
    {
        const char *name;
        std::function<void(ctrlFilter &)> fill;
        QStringList expected;
    };
    // Typed text is upper-cased, so "straße ä" becomes "STRASSE Ä". Pipes are taken out so that
    // typed text cannot imitate a separator: "a||:2||.b|" becomes "A:2.B". For the radio, index 0
    // is the empty item, which makes index 2 "done".
    const QList<Case> cases{
        {"nothing", [](ctrlFilter &) {}, {}},
        {"contains", [](ctrlFilter &p) { editor<QLineEdit>(p, Title)->setText("abc"); }, {"1=1||.ABC"}},
        {"starts with", [](ctrlFilter &p) { editor<QLineEdit>(p, Title)->setText("abc*"); }, {"1=1||.ABC*"}},
        {"two strings",
         [](ctrlFilter &p) {
             // Two filled fields give two separate items, in field order.
             editor<QLineEdit>(p, Title)->setText("abc");
             editor<QLineEdit>(p, Code)->setText("q");
         },
         {"1=1||.ABC", "1=2||.Q"}},
        {"unicode upper", [](ctrlFilter &p) { editor<QLineEdit>(p, Title)->setText("straße ä"); }, {"1=1||.STRASSE Ä"}},
        {"typed separators", [](ctrlFilter &p) { editor<QLineEdit>(p, Title)->setText("a||:2||.b|"); },
         {"1=1||.A:2.B"}},
        {"text field", [](ctrlFilter &p) { editor<QLineEdit>(p, Note)->setText("mixed"); }, {"4=10||.MIXED"}},
        {"tags", [](ctrlFilter &p) { tagEditor(p)->ui.lineEdit->setText("red, blue"); }, {"1||.8=5||.RED,BLUE"}},
        {"begin only", [](ctrlFilter &p) { dateEdit(p, "begin", Day)->setText("01.01.2020"); }, {"3=3||.2458850;"}},
        {"end only", [](ctrlFilter &p) { dateEdit(p, "end", Day)->setText("02.01.2020"); }, {"3=3||.;2458851"}},
        {"radio empty item", [](ctrlFilter &p) { editor<QComboBox>(p, Status)->setCurrentIndex(0); }, {}},
        {"radio value", [](ctrlFilter &p) { editor<QComboBox>(p, Status)->setCurrentIndex(2); }, {"8=4||.done"}},
        {"link empty mark", [](ctrlFilter &p) { editor<ctrlObjSet>(p, Owner)->emptyClicked(); }, {"10=9||.-1"}},
        {"link without record", [](ctrlFilter &p) { editor<ctrlObjSet>(p, Owner)->setValue("Ann"); }, {}},
        {"link record", [](ctrlFilter &p) { editor<ctrlObjSet>(p, Owner)->recordId = 34; }, {"10=9||.34"}},
        {"multiple choice", [](ctrlFilter &p) { editor<ctrlCombi>(p, Colours)->setValue("#a##b#"); },
         {"21=6||.1||+#a##b#"}},
    };
    for (const Case &c : cases) {
        // A new fixture and panel for each case, so no editor keeps a value from the case before.
        FilterFixture x;
        ctrlFilter panel(&x.f.host, x.things, 1, true);
        c.fill(panel);
        panel.findChild<QToolButton *>("btn_Apply")->click();
        // The cases are not data rows, so the message has to name the failing one and show its
        // items.
        QVERIFY2(items(panel) == c.expected, qPrintable(QString(c.name) + ": " + items(panel).join(" ")));
    }

    // The logic flag comes from the field.
    FilterFixture x;
    // Changed before the panel is built. The value after "||." then turns from 1 to 0, while the
    // choices stay the same.
    x.colours->logic = false;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    editor<ctrlCombi>(panel, Colours)->setValue("#a##b#");
    panel.apply(false);
    QCOMPARE(items(panel), QStringList{"21=6||.0||+#a##b#"});
}

void tst_CtrlFilter::initItemKeepsQuotes()
{
    FilterFixture x(QStringLiteral("O\"Brien"));
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    // The init text is the link field 9, the linked object 2, its name field 3 and the searched
    // text, with the quote not escaped.
    QCOMPARE(panel.filterText(), QString("9;2;3;O\"Brien"));
    QCOMPARE(editor<ctrlObjSet>(panel, Owner)->text, QString("O\"Brien"));
    // No record id yet: no item until the answer comes.
    QVERIFY(items(panel).isEmpty());

    // The engine finds the record by the text as given.
    x.f.host.sendRequest(Enums::RC_FilterInit, panel.filterText().toUtf8());
    // The answer names the link field and the record found: "9||:2" says that field 9 gets record
    // 2. setLists() then stores the id, and only after that can apply() produce an item.
    QCOMPARE(x.f.host.answers.size(), 1);
    QCOMPARE(x.f.host.answers.first().data, QByteArray("9||:2"));
    panel.setLists(x.f.host.answers.first().data);
    QCOMPARE(editor<ctrlObjSet>(panel, Owner)->recordId, 2);
    panel.apply(false);
    QCOMPARE(items(panel), QStringList{"10=9||.2"});
}

void tst_CtrlFilter::initTextFindsRecord_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("recId");
    QTest::newRow("quote") << "O\"Brien" << 2;
    // No record has this name, so the chooser keeps -1.
    QTest::newRow("none") << "Nobody" << -1;
    // The text may carry an object and a record id after "##". Object 2 is the linked one, so
    // record 3 is taken directly, although Ann is record 1.
    QTest::newRow("record named") << "Ann##2##3" << 3;
    // Object 7 is not the linked object, so its record id is ignored and the name decides: Ann is
    // record 1.
    QTest::newRow("other object's record") << "Ann##7##3" << 1;
}

// The round trip a host makes before its first page: the panel's init items
// down the real road, the answer back to the panel.
void tst_CtrlFilter::initTextFindsRecord()
{
    QFETCH(QString, initial);
    QFETCH(int, recId);
    FilterFixture x(initial);
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    x.f.host.sendRequest(Enums::RC_FilterInit, panel.filterText().toUtf8());
    // Nothing is reported to the user, not even for the row that finds no record.
    QVERIFY(x.f.host.messages.isEmpty());
    QCOMPARE(x.f.host.answers.size(), 1);
    panel.setLists(x.f.host.answers.first().data);
    QCOMPARE(editor<ctrlObjSet>(panel, Owner)->recordId, recId);
}

void tst_CtrlFilter::initTextWithSemicolonStaysOut()
{
    FilterFixture x(QStringLiteral("Smith; John"));
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    // The init text separates its parts with ";", so a name containing one is not sent. The
    // chooser still shows it, but without a record id it filters nothing.
    QCOMPARE(panel.filterText(), QString());
    QCOMPARE(editor<ctrlObjSet>(panel, Owner)->text, QString("Smith; John"));
    panel.apply(false);
    QVERIFY(items(panel).isEmpty());
}

void tst_CtrlFilter::setListsTakesOnlyLinkRows()
{
    FilterFixture x(QStringLiteral("Ann"));
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    auto *chooser = editor<ctrlObjSet>(panel, Owner);
    panel.setLists("9||:34");
    // People has no record 34, so the id is taken from the answer as it stands, without a lookup.
    QCOMPARE(chooser->recordId, 34);
    QCOMPARE(chooser->text, QString("Ann"));
    // In order: two records, a record that is no number, a field that is no number, a field that
    // is no link, an unknown field, no record, and an empty answer. Each must leave the 34 in
    // place and not reset it.
    const QList<QByteArray> ignored{"9||:5||:6", "9||:x", "x||:5", "4||:5", "77||:5", "9", ""};
    for (const QByteArray &answer : ignored) {
        panel.setLists(answer);
        QVERIFY2(chooser->recordId == 34, answer.constData());
    }
    // Several pieces: the link's piece is taken, the others ignored.
    panel.setLists("4||:7||;9||:3||;1||:2");
    // Pieces are separated by "||;" and the parts within one by "||:", so the middle piece sets
    // link field 9 to record 3.
    QCOMPARE(chooser->recordId, 3);
}

void tst_CtrlFilter::currentUserRules()
{
    {
        // On the local road the reference is not resolved: the chooser stays empty and no request
        // is prepared, even though the user has a dept.
        FilterFixture x(QStringLiteral("[~user.dept]"));
        x.f.host.user.insert("dept", "Sales");
        ctrlFilter panel(&x.f.host, x.things, 1, true);
        QCOMPARE(editor<ctrlObjSet>(panel, Owner)->text, QString());
        QCOMPARE(panel.filterText(), QString());
    }
    {
        FilterFixture x(QStringLiteral("[~User.dept]"));
        // The remote road has to be in place before the panel is built, since the panel resolves
        // the reference in its constructor. Here it turns into "Sales" and is then searched like
        // any other text.
        RemoteSimRoad road(x.f.host);
        x.f.host.user.insert("dept", "Sales");
        ctrlFilter panel(&x.f.host, x.things, 1, true);
        QCOMPARE(editor<ctrlObjSet>(panel, Owner)->text, QString("Sales"));
        QCOMPARE(panel.filterText(), QString("9;2;3;Sales"));
    }
    {
        // A remote project without a reference to a key of the user.
        FilterFixture x(QStringLiteral("~user"));
        RemoteSimRoad road(x.f.host);
        x.f.host.user.insert("dept", "Sales");
        ctrlFilter panel(&x.f.host, x.things, 1, true);
        QCOMPARE(panel.filterText(), QString());
    }
}

void tst_CtrlFilter::wheelNotSwallowed()
{
    FilterFixture x;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    // The panel's filter leaves a wheel turn over its line and date editors
    // to the editors' own guard.
    QWheelEvent turn = filterPanelHost::wheelTurn();
    QLineEdit *begin = dateEdit(panel, "begin", Day);
    QVERIFY(begin);
    // The call goes through QObject, where eventFilter is public; being virtual, it still reaches
    // the panel's own version. False means that the event goes on to the editor.
    for (QObject *watched : {static_cast<QObject *>(editor<QLineEdit>(panel, Title)), static_cast<QObject *>(begin)})
        QVERIFY(!static_cast<QObject &>(panel).eventFilter(watched, &turn));
}

void tst_CtrlFilter::enterAppliesAndCountsDoubleEnter()
{
    FilterFixture x;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    // qOverload picks the signal version with the bool argument. The flag tells whether the filter
    // differs from the one applied before.
    QSignalSpy applied(&panel, qOverload<bool>(&ctrlFilter::ApplyClicked));
    QSignalSpy twice(&panel, &ctrlFilter::DblEnter);
    QLineEdit *title = editor<QLineEdit>(panel, Title);
    // Counts whether Enter gets through to the line edit; it must not, because the panel's event
    // filter handles the key itself.
    QSignalSpy reachedEdit(title, &QLineEdit::returnPressed);

    // An unchanged Apply before any Enter.
    panel.findChild<QToolButton *>("btn_Apply")->click();
    // takeFirst() also removes the entry, so each later check looks at its own signal only.
    QCOMPARE(applied.takeFirst().at(0).toBool(), false);
    QCOMPARE(twice.count(), 0);

    title->setText("abc");
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.takeFirst().at(0).toBool(), true);
    QCOMPARE(twice.count(), 0);
    QCOMPARE(reachedEdit.count(), 0);

    // Key_Enter is the key on the number pad and has to act like Return. The text has not changed
    // since the last Enter, so this one counts as a double Enter.
    QTest::keyClick(title, Qt::Key_Enter);
    QCOMPARE(applied.takeFirst().at(0).toBool(), false);
    QCOMPARE(twice.count(), 1);

    panel.findChild<QToolButton *>("btn_Apply")->click();
    QCOMPARE(applied.takeFirst().at(0).toBool(), false);
    // After an Enter, an unchanged click on the button counts too. The very first click did not,
    // because no Enter had come before it.
    QCOMPARE(twice.count(), 2);

    // A changed filter is no double Enter.
    title->setText("abd");
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(applied.takeFirst().at(0).toBool(), true);
    QCOMPARE(twice.count(), 2);
}

void tst_CtrlFilter::clearEmptiesEditorsOnly()
{
    FilterFixture x;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    editor<QLineEdit>(panel, Title)->setText("abc");
    editor<QLineEdit>(panel, Note)->setText("n");
    tagEditor(panel)->ui.lineEdit->setText("red");
    dateEdit(panel, "begin", Day)->setText("01.01.2020");
    dateEdit(panel, "end", Day)->setText("02.01.2020");
    editor<QComboBox>(panel, Status)->setCurrentIndex(1);
    editor<ctrlObjSet>(panel, Owner)->recordId = 2;
    editor<ctrlCombi>(panel, Colours)->setValue("#a#");
    panel.apply(false);
    const QStringList before = items(panel);
    // Eight editors were filled but there are seven items, because both dates go into one.
    QCOMPARE(before.size(), 7);

    QSignalSpy applied(&panel, qOverload<bool>(&ctrlFilter::ApplyClicked));
    panel.findChild<QToolButton *>("btn_Clear")->click();
    // Clear neither signals nor touches the applied filter; the old items stay in force until the
    // next Apply.
    QCOMPARE(applied.count(), 0);
    QCOMPARE(items(panel), before);
    QCOMPARE(editor<QLineEdit>(panel, Title)->text(), QString());
    QCOMPARE(editor<QLineEdit>(panel, Note)->text(), QString());
    QCOMPARE(tagEditor(panel)->tagsText(), QString());
    QCOMPARE(dateEdit(panel, "begin", Day)->text(), QString());
    QCOMPARE(dateEdit(panel, "end", Day)->text(), QString());
    QCOMPARE(editor<QComboBox>(panel, Status)->currentIndex(), 0);
    QCOMPARE(editor<ctrlObjSet>(panel, Owner)->recordId, -1);
    QCOMPARE(editor<ctrlCombi>(panel, Colours)->value(), QString());

    panel.findChild<QToolButton *>("btn_Apply")->click();
    // Going from seven items to none is a change, so the flag is true.
    QCOMPARE(applied.takeFirst().at(0).toBool(), true);
    QVERIFY(items(panel).isEmpty());
}

void tst_CtrlFilter::datesChecked()
{
    FilterFixture x;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    QSignalSpy applied(&panel, qOverload<bool>(&ctrlFilter::ApplyClicked));
    QLineEdit *begin = dateEdit(panel, "begin", Day);
    QLineEdit *end = dateEdit(panel, "end", Day);
    // The mark is recognised by its colour in the style sheet, so a change of that colour in the
    // panel has to be followed here.
    const auto marked = [](QLineEdit *edit) { return edit->styleSheet().contains("255, 170, 170"); };

    // A short form is normalised and applied.
    begin->setText("1.1.2020");
    panel.findChild<QToolButton *>("btn_Apply")->click();
    QCOMPARE(begin->text(), QString("01.01.2020"));
    QCOMPARE(items(panel), QStringList{"3=3||.2458850;"});
    applied.clear();

    // End before begin: both marked, the filter kept.
    begin->setText("05.01.2020");
    end->setText("01.01.2020");
    panel.findChild<QToolButton *>("btn_Apply")->click();
    // A refused date stops the whole Apply: there is no signal, and the items from the last good
    // Apply remain.
    QCOMPARE(applied.count(), 0);
    QVERIFY(marked(begin));
    QVERIFY(marked(end));
    QCOMPARE(items(panel), QStringList{"3=3||.2458850;"});
    // Typing into one removes the mark from both.
    QTest::keyClick(end, Qt::Key_Backspace);
    QVERIFY(!marked(begin));
    QVERIFY(!marked(end));

    // An unreadable date.
    end->clear();
    // end was emptied just before because the Backspace had left a cut-off date in it; otherwise
    // it could be marked as well.
    begin->setText("99.99.2020");
    panel.findChild<QToolButton *>("btn_Apply")->click();
    QCOMPARE(applied.count(), 0);
    QVERIFY(marked(begin));
    QVERIFY(!marked(end));
    QCOMPARE(items(panel), QStringList{"3=3||.2458850;"});
    QTest::keyClick(begin, Qt::Key_Backspace);
    QVERIFY(!marked(begin));
}

void tst_CtrlFilter::engineSelectsMatchingRecords_data()
{
    // kind is the field id that selects the editor. typed is read differently for each field: a
    // record id or -1 for Owner, and "begin;end" for Day.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("logic");
    QTest::addColumn<QList<int>>("ids");
    // The search ignores case and place, so "abc" finds "Abc one", "xabc" and "Abc two". With the
    // star in the next row the text must start with it, and record 2 drops out.
    QTest::newRow("contains") << int(Title) << "abc" << true << QList<int>{1, 2, 3};
    QTest::newRow("starts with") << int(Title) << "abc*" << true << QList<int>{1, 3};
    QTest::newRow("quote in text") << int(Code) << "w\"q" << true << QList<int>{4};
    // One shared tag is enough, and case is ignored: record 4 has "Red".
    QTest::newRow("tags any") << int(Tags) << "red,blue" << true << QList<int>{1, 2, 4};
    // Only record 1 has both a and b. With logic off in the next row one of them suffices, which
    // adds records 2 and 3.
    QTest::newRow("choice all") << int(Colours) << "#a##b#" << true << QList<int>{1};
    QTest::newRow("choice any") << int(Colours) << "#a##b#" << false << QList<int>{1, 2, 3};
    QTest::newRow("link empty") << int(Owner) << "-1" << true << QList<int>{2};
    QTest::newRow("link id") << int(Owner) << "2" << true << QList<int>{3};
    // Both ends are included: days 2458850 and 2458851 are records 1 and 2.
    QTest::newRow("dates both") << int(Day) << "01.01.2020;02.01.2020" << true << QList<int>{1, 2};
    QTest::newRow("date begin") << int(Day) << "02.01.2020;" << true << QList<int>{2, 3};
    // An open begin lets in everything up to the end day, so record 4 from 31 December 2019 is
    // found beside record 1.
    QTest::newRow("date end") << int(Day) << ";01.01.2020" << true << QList<int>{1, 4};
    QTest::newRow("radio") << int(Status) << "done" << true << QList<int>{2, 4};
}

void tst_CtrlFilter::engineSelectsMatchingRecords()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(bool, logic);
    QFETCH(QList<int>, ids);
    FilterFixture x;
    // Set before the panel is built, as the panel takes the flag from the field.
    x.colours->logic = logic;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    switch (kind) {
    case Title:
    case Code: editor<QLineEdit>(panel, kind)->setText(typed); break;
    case Tags: tagEditor(panel)->ui.lineEdit->setText(typed); break;
    case Colours: editor<ctrlCombi>(panel, Colours)->setValue(typed); break;
    case Owner:
        if (typed == "-1")
            editor<ctrlObjSet>(panel, Owner)->emptyClicked();
        else
            editor<ctrlObjSet>(panel, Owner)->recordId = typed.toInt();
        break;
    case Day:
        // A missing half gives an empty string, which leaves that end of the range open.
        dateEdit(panel, "begin", Day)->setText(typed.section(';', 0, 0));
        dateEdit(panel, "end", Day)->setText(typed.section(';', 1, 1));
        break;
    case Status: editor<QComboBox>(panel, Status)->setCurrentText(typed); break;
    }
    panel.findChild<QToolButton *>("btn_Apply")->click();
    // Whichever editor was filled, exactly one item must result; otherwise the records found would
    // not test that field alone.
    QCOMPARE(panel.filterItems.size(), 1);

    // From here the filter goes through a real list: the list is hosted, its columns are prepared,
    // and the request is then sent with the panel's filter part. The answer fills the table that
    // is read below.
    areaList list(&x.f.host, x.things, true);
    x.f.host.host(list);
    list.prepareColumns();
    x.f.host.sendRequest(Enums::RC_FormData, TestFormHost::listSection(list, filterPart(panel)).toUtf8());
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QList<int> shown;
    // A row without a first item is recorded as -2, which no expected list contains, so it fails
    // the comparison instead of crashing.
    for (int row = 0; row < table->rowCount(); ++row)
        shown << (table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2);
    // Only the set of records matters here, not the order in which the list shows them.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, ids);
}

void tst_CtrlFilter::tagListReachesDialog()
{
    FilterFixture x;
    ScriptedInteraction seam;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    filterPanelHost::route(x.f.host, panel);
    ctrlFilterStringTags *tags = tagEditor(panel);
    QSignalSpy applyFilter(tags, &ctrlFilterStringTags::ApplyFilter);
    QSignalSpy asked(&panel, &ctrlFilter::RequestData);
    tags->ui.lineEdit->setText("blue");

    QStringList offered;
    QStringList tickedAtStart;
    int countAfterOtherAnswer = -1;
    // The function runs while the dialog is open, so it has to be registered before the click that
    // opens it. Results are collected in the variables above and compared after the dialog has
    // closed.
    seam.expectDialog([&](QDialog *dialog) -> int {
        auto *list = dialog->findChild<QListWidget *>();
        for (int row = 0; row < list->count(); ++row) {
            offered << list->item(row)->text();
            if (list->item(row)->checkState() == Qt::Checked)
                tickedAtStart << list->item(row)->text();
            // blue is already ticked from the typed text; ticking red adds a second tag and so
            // tests that both are returned.
            if (list->item(row)->text() == "red")
                list->item(row)->setCheckState(Qt::Checked);
        }
        // An answer for another field is not this editor's.
        panel.setTags("1||;other||:tags");
        // The first part of that answer is field 1, not 5, so the list must keep its length.
        countAfterOtherAnswer = list->count();
        static_cast<filterTagsList *>(dialog)->selectClicked();
        return QDialog::Accepted;
    });
    tags->findChild<QPushButton *>("obj_Tags")->click();
    QVERIFY(seam.allUsed());
    QVERIFY(seam.failures().isEmpty());
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(1).toByteArray(), QByteArray("5;12;5"));
    // The raw answer still holds "red" and "Red" as two tags; the dialog merges them, so five tags
    // become the four offered.
    QCOMPARE(x.f.host.answers.last().data, QByteArray("5||;red||:green||:blue||:yellow||:Red"));
    // Sorted, one spelling each.
    QCOMPARE(offered, (QStringList{"blue", "green", "red", "yellow"}));
    QCOMPARE(countAfterOtherAnswer, offered.size());
    QCOMPARE(tickedAtStart, QStringList{"blue"});
    QCOMPARE(tags->ui.lineEdit->text(), QString("blue, red"));
    QCOMPARE(applyFilter.count(), 1);
    // The signal carries the tags as a list, while the line edit shows them joined by a comma and
    // a space.
    QCOMPARE(applyFilter.first().at(0).toStringList(), (QStringList{"blue", "red"}));
    QVERIFY(x.f.host.trackedDialogs.contains(tags->dialog.data()));
    // The panel's filter changes only when it applies.
    QVERIFY(items(panel).isEmpty());
    panel.apply(false);
    QCOMPARE(items(panel), QStringList{"1||.8=5||.BLUE,RED"});
}

void tst_CtrlFilter::typedTags()
{
    FakeHost host;
    ctrlFilterStringTags tags(&host, "Tags", "5;12;5");
    tags.ui.lineEdit->setText(" red , ,blue ");
    // Spaces around a tag are trimmed and empty pieces between commas are dropped.
    QCOMPARE(tags.chosenTags(), (QStringList{"red", "blue"}));
    QCOMPARE(tags.tagsText(), QString("red,blue"));
    tags.ui.lineEdit->setText(" , ");
    QCOMPARE(tags.tagsText(), QString());
    tags.setTags("a||:||:b");
    // The piece between the two separators is empty and gets no line, which leaves a and b.
    QCOMPARE(tags.dialog->findChild<QListWidget *>()->count(), 2);
}

void tst_CtrlFilter::layout()
{
    FilterFixture x;
    // Moves Owner from panel 1 to panel 3, so onTab has one row. Panel 2 has no field and serves
    // as the empty case.
    x.owner->filter = 3;
    ctrlFilter below(&x.f.host, x.things, 1, true);
    ctrlFilter onTab(&x.f.host, x.things, 3, true);
    ctrlFilter none(&x.f.host, x.things, 2, true);
    QCOMPARE(onTab.ui.vl_Main->contentsMargins(), QMargins(9, 9, 9, 9));
    QCOMPARE(below.ui.vl_Main->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(onTab.ui.scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(below.ui.scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The argument chooses between counting visible rows and counting all of them. This panel has
    // not been shown yet, but its row counts as visible, so only widgets hidden explicitly are
    // left out.
    QVERIFY(!onTab.isEmpty(true));
    QVERIFY(!onTab.isEmpty(false));
    QVERIFY(none.isEmpty(true));
    QVERIFY(none.isEmpty(false));
    // A row whose widgets are hidden counts as no visible row.
    for (QWidget *child : onTab.ui.scrollWidgetContents->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    QVERIFY(onTab.isEmpty(true));
    QVERIFY(!onTab.isEmpty(false));

    // Shown, the panel is no taller than its buttons and rows.
    below.show();
    QCOMPARE(below.ui.modalTop->height(), below.ui.btn_Apply->height());
    // The limits depend on real heights, so they are compared after show(): the button bar, a gap
    // of 9 and the rows.
    QCOMPARE(below.maximumHeight(), below.ui.modalTop->height() + 9 + below.ui.scrollWidgetContents->height());
    QCOMPARE(below.minimumHeight(), 20 + below.ui.modalTop->height());
    // The rows take the area's width once the queued layout has run.
    QTRY_COMPARE(below.ui.scrollWidgetContents->width(),
             below.ui.scrollArea->width()
                 - (below.ui.scrollArea->verticalScrollBar()->isVisible()
                        ? below.ui.scrollArea->verticalScrollBar()->width() + 2
                        : 0));

    QCOMPARE(below.ui.btn_Clear->accessibleDescription(), QString("cancel"));
    QCOMPARE(below.ui.btn_Apply->property("iconSource").toString(), QString(":/ctrl/img/ctrl/ok.png"));
    QCOMPARE(below.ui.scrollArea->accessibleName(), QString("transparent"));
}

void tst_CtrlFilter::pickerSetsLink()
{
    FilterFixture x;
    // Must exist before the icon is clicked; it stands in for the real picker and hands back
    // record 2 with its name.
    filterPanelHost::PickerStub record(2, "O\"Brien");
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    auto *chooser = editor<ctrlObjSet>(panel, Owner);
    // Starts at record 1 so that the change to 2 can be seen.
    chooser->recordId = 1;
    chooser->findChild<QPushButton *>("obj_icon")->click();
    QCOMPARE(record.runs, 1);
    QCOMPARE(record.name, QString("formSelect_2"));
    QCOMPARE(record.fieldId, int(Owner));
    QCOMPARE(record.objectId, 2);
    QCOMPARE(record.loadedAt, 1);
    QCOMPARE(x.f.host.trackedDialogs.size(), 1);
    QCOMPARE(chooser->recordId, 2);
    QCOMPARE(chooser->text, QString("O\"Brien"));
    panel.apply(false);
    QCOMPARE(items(panel), QStringList{"10=9||.2"});
}

void tst_CtrlFilter::objectChooserSetsLink()
{
    FilterFixture x;
    omObject pseudo(0, QStringLiteral("Objects"));
    x.f.host.objects.insert(0, &pseudo);
    // A link to object 0 chooses an object rather than a record, so recordId then holds an object
    // id: "People" is 2.
    x.owner->linkedObjectId = 0;
    x.owner->filterInitial = QStringLiteral("People");
    ScriptedInteraction seam;
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    auto *chooser = editor<ctrlObjSet>(panel, Owner);
    // An object name as initial value names the object; no request for it.
    QCOMPARE(chooser->recordId, 2);
    QCOMPARE(panel.filterText(), QString());

    seam.expectDialog([](QDialog *dialog) -> int {
        auto *chooserDialog = qobject_cast<selectObjForm *>(dialog);
        // Two objects are sent, but the chooser holds one. The first in the list wins, so 12 is
        // expected and not 2.
        if (chooserDialog)
            emit chooserDialog->SelectMulti(Owner, QList<int>{12, 2}, QHash<int, QString>{{12, "Things"}, {2, "People"}});
        return QDialog::Accepted;
    });
    chooser->findChild<QPushButton *>("obj_icon")->click();
    QCOMPARE(chooser->recordId, 12);
    QCOMPARE(chooser->text, QString("Things"));

    // Nothing chosen changes nothing.
    seam.expectDialog([](QDialog *dialog) -> int {
        // An empty choice must not reset the chooser to -1; it keeps 12.
        emit qobject_cast<selectObjForm *>(dialog)->SelectMulti(Owner, QList<int>{}, QHash<int, QString>{});
        return QDialog::Rejected;
    });
    chooser->findChild<QPushButton *>("obj_icon")->click();
    QCOMPARE(chooser->recordId, 12);
    QVERIFY(seam.allUsed());
    QCOMPARE(seam.dialogs().size(), 2);
}

void tst_CtrlFilter::radioInitialFromParameter()
{
    FilterFixture x;
    auto *status = static_cast<omRadioField *>(x.things->field(Status));
    status->filterInitial = QStringLiteral("new");
    status->paramIn = QStringLiteral("st");
    {
        ctrlFilter panel(&x.f.host, x.things, 1, true);
        QCOMPARE(editor<QComboBox>(panel, Status)->currentText(), QString("new"));
        // The initial value is in the filter as soon as the panel is built, without an Apply.
        QCOMPARE(items(panel), QStringList{"8=4||.new"});
    }
    {
        // A parameter must match both the name "st" and the number 8. The other two each miss one
        // of these and carry "new", so using either of them would show.
        const QList<filterParameter> parameters{{"st", 8, "done"}, {"st", 5, "new"}, {"other", 8, "new"}};
        ctrlFilter panel(&x.f.host, x.things, 1, true, parameters);
        QCOMPARE(editor<QComboBox>(panel, Status)->currentText(), QString("done"));
    }
    {
        const QList<filterParameter> parameters{{"st", 8, "unknown"}};
        ctrlFilter panel(&x.f.host, x.things, 1, true, parameters);
        // A matching parameter with an unknown value selects the empty item; it does not fall back
        // to the initial "new".
        QCOMPARE(editor<QComboBox>(panel, Status)->currentIndex(), 0);
    }
}

// A radio field shown with images takes each variant's project image by its
// name; a variant without one gets the blank image.
void tst_CtrlFilter::radioImagesFromTheProject()
{
    FilterFixture x;
    static_cast<omRadioField *>(x.things->field(Status))->style = 1;
    // The image name is the variant in upper case with "~" in front. Only "new" gets one, so
    // "done" has to fall back to the blank image.
    QVERIFY(x.f.drawImage("~NEW.png", Qt::green, 32));
    ctrlFilter panel(&x.f.host, x.things, 1, true);
    auto *combo = editor<QComboBox>(panel, Status);
    // The empty item and the two variants, so "new" is at 1 and "done" at 2.
    QCOMPARE(combo->count(), 3);
    const QIcon pictured = combo->itemIcon(1);
    QCOMPARE(combo->itemText(1), QString("new"));
    // A pixel in the middle is compared, away from edges that scaling from 32 to 16 could blur.
    QCOMPARE(pictured.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    const QImage blank = QIcon(":/img/img/empty16.png").pixmap(16, 16).toImage();
    // If the resource were absent, two null images would compare equal and the last check would
    // prove nothing.
    QVERIFY(!blank.isNull());
    QCOMPARE(combo->itemIcon(2).pixmap(16, 16).toImage(), blank);
}

// The panels, dialogs and icons need a full widget application, so the variant without a GUI would
// not do.
QTEST_MAIN(tst_CtrlFilter)
#include "tst_ctrlfilter.moc"
