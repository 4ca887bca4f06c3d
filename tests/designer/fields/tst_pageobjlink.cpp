/*
 * Checks the page of object link fields, where one choice has effects elsewhere: picking a source
 * object stores its id, may rename the field and rebuilds the list of backlinks. Filters work in a
 * similar way, enabling and disabling the received and initial texts without clearing them.
 * `LinkFixture` builds the objects before `open()`, and the tests then work on `field10()`, fill
 * the page with `show(10)` and act through the boxes and buttons. Filling must leave the members
 * alone, even where the page cannot show a stored value.
 */
#include "designer/fields/pageobjlink.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

using PageChecks::changed;
using PageChecks::marked;
using PageChecks::items;

namespace {

// 'Clients' (1, designed, the link field 10 "Object"), 'Orders' with the
// prefix 'A' (2), a link object (3); the pane adds object 0.
struct LinkFixture : FieldPanelFixture {
    // The base is built first, so its object and project already exist here. The name is a
    // parameter because the renaming rule depends on it.
    LinkFixture(const QString &name = QStringLiteral("Object"))
    {
        // -1 stands for no source yet, the same value the empty entry of the box holds.
        link = pane.project.addLink(object, 10, -1, name);
        orders = pane.project.addObject(2, QStringLiteral("Orders"));
        orders->prefix = QStringLiteral("A");
        omObject *joined = pane.project.addObject(3, QStringLiteral("Joined"));
        // Objects of type 2 are not offered as sources.
        joined->type = 2;
    }
    // Null if field 10 is no object link field.
    omObjLinkField *field10() const { return dynamic_cast<omObjLinkField *>(field(10)); }
    QComboBox *source() const { return child<QComboBox>("boxObjSource"); }
    QComboBox *backlink() const { return child<QComboBox>("boxObjBacklink"); }
    // Picks by object id. -1 finds the empty entry, since that is its data; an id that is not in
    // the list gives row -1, which leaves the box without a choice.
    void pick(int objectId) const { source()->setCurrentIndex(source()->findData(objectId)); }

    // The field as it was added, for changes made before `open()`; after that the tests ask
    // `field10()`.
    omObjLinkField *link = nullptr;
    omObject *orders = nullptr;
};
} // namespace

class tst_pageObjLink : public QObject
{
    Q_OBJECT
private slots:
    void sourceList();
    void sourcesOfOneFullName();
    void noOrdinaryObjects();
    void rename_data();
    void rename();
    void renameTranslated();
    void renamePrefixedClash();
    void inLink();
    void backlinkList_data();
    void backlinkList();
    void backlinkAfterSourceChange_data();
    void backlinkAfterSourceChange();
    void filterRows();
    void filterTwoOnLoad();
    void texts_data();
    void texts();
    void tabTooltips();
    void fillingWritesNothing();
    void jsonRoundTrip();
};

void tst_pageObjLink::sourceList()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    // Sorted by full name, not by id: the prefix turns "Orders" into "AOrders", which comes before
    // "Clients". Object 0 of the pane and the link object 3 are missing from the list.
    QCOMPARE(items(fx.source()), (QStringList{"=-1", "AOrders=2", "Clients=1"}));
    QCOMPARE(fx.source()->currentIndex(), 0);
}

// Two objects of the full name "AOrders" are both offered; the earlier one,
// picked, is the one the field links to, and a stored link shows its own.
void tst_pageObjLink::sourcesOfOneFullName()
{
    LinkFixture fx;
    fx.pane.project.addObject(4, QStringLiteral("AOrders"));
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(items(fx.source()), (QStringList{"=-1", "AOrders=2", "AOrders=4", "Clients=1"}));
    fx.source()->setCurrentIndex(1);
    QCOMPARE(fx.field10()->linkedObjectId, 2);
    // Sets the member behind the page's back and fills it again. A lookup by name would stop at
    // object 2, the first "AOrders", so the right row can be found only by id.
    fx.field10()->linkedObjectId = 4;
    fx.show(10);
    QCOMPARE(fx.source()->currentData().toInt(), 4);
}

void tst_pageObjLink::noOrdinaryObjects()
{
    FieldPanelFixture fx;
    fx.pane.project.addLink(fx.object, 10, -1, QStringLiteral("Object"));
    // With 'Clients' turned into type 2 there is nothing left to link to, and the box then lacks
    // even its empty entry.
    fx.object->type = 2;
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(fx.child<QComboBox>("boxObjSource")->count(), 0);
}

void tst_pageObjLink::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");  // another field's name, or empty
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("events");
    // A field still called by the default word takes the full name of the picked source, and one
    // rename is reported.
    QTest::newRow("default name") << "Object" << "" << 1 << "Clients" << 1;
    QTest::newRow("prefixed source") << "Object" << "" << 2 << "AOrders" << 1;
    // Field 11 already uses "Clients", so a number is added.
    QTest::newRow("taken") << "Object" << "Clients" << 1 << "Clients 1" << 1;
    // The name has to equal the default word exactly; "Object 1" counts as the user's own and is
    // kept.
    QTest::newRow("numbered default kept") << "Object 1" << "" << 1 << "Object 1" << 0;
    QTest::newRow("own name kept") << "Buyer" << "" << 1 << "Buyer" << 0;
    QTest::newRow("empty entry") << "Object" << "" << -1 << "Object" << 0;
}

void tst_pageObjLink::rename()
{
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(int, pick);
    QFETCH(QString, stored);
    QFETCH(int, events);
    LinkFixture fx(name);
    if (!other.isEmpty())
        fx.add(1, 11, other);
    QVERIFY(fx.open());
    // A combo box signals only a change of row, so the field starts on another one: source 2 if
    // the empty entry is to be picked, otherwise no source.
    fx.field10()->linkedObjectId = pick == -1 ? 2 : -1;
    fx.show(10);
    fx.pick(pick);
    QCOMPARE(fx.field10()->linkedObjectId, pick);
    QCOMPARE(fx.field10()->name, stored);
    // The rename starts in the source box, so the name edit has to be brought up to date as well.
    QCOMPARE(fx.child<QLineEdit>("editObjLinkName")->text(), stored);
    QCOMPARE(fx.events.size(), events);
    // The size was compared above and a failed comparison leaves the test, so the first event
    // exists here.
    if (events) {
        QCOMPARE(fx.events[0].oldName, name);
        QCOMPARE(fx.events[0].newName, stored);
    }
    // A name the page made itself must never be shown as a clash, not even in the "taken" row.
    QVERIFY(!marked(fx.child<QLineEdit>("editObjLinkName")));
}

// The rule compares with the word of the current language.
void tst_pageObjLink::renameTranslated()
{
    // Switched on before the fixtures exist, so that the page sees the translated word from the
    // start. The inner block ends the first fixture before the second one is built.
    MarkedTranslator translator;
    translator.useMarked();
    {
        LinkFixture fx(MarkedTranslator::marked("Object"));
        QVERIFY(fx.open());
        fx.show(10);
        fx.pick(1);
        QCOMPARE(fx.field10()->name, QStringLiteral("Clients"));
    }
    // The translation is still on, so the plain "Object" is now a name like any other and survives
    // the pick.
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    fx.pick(1);
    QCOMPARE(fx.field10()->name, QStringLiteral("Object"));
    QVERIFY(fx.events.isEmpty());
}

// The full name decides: with the prefix "X" the name "Clients" would repeat
// the field "XClients", which no counter on names alone avoids.
void tst_pageObjLink::renamePrefixedClash()
{
    LinkFixture fx;
    fx.link->prefix = QStringLiteral("X");
    fx.add(1, 11, QStringLiteral("XClients"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.pick(1);
    // "X" and "Clients" give "XClients", which field 11 has, so the number 1 is tried: "XClients
    // 1" is free. The member holds the name without the prefix, while the event below carries the
    // full one.
    QCOMPARE(fx.field10()->name, QStringLiteral("Clients 1"));
    QCOMPARE(fx.events.size(), 1);
    QCOMPARE(fx.events[0].newName, QStringLiteral("XClients 1"));
    // The panel's own list of names must have the new full name, and just once.
    QCOMPARE(fx.panel->fieldFullNames().count(QStringLiteral("XClients 1")), 1);
}

void tst_pageObjLink::inLink()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.field10()->inLink = true;
    fx.field10()->linkedObjectId = 2;
    fx.show(10);
    // In a link the source cannot be changed on this page, but the box still shows which one is
    // stored.
    QVERIFY(!fx.source()->isEnabled());
    QCOMPARE(fx.source()->currentData().toInt(), 2);
}

void tst_pageObjLink::backlinkList_data()
{
    QTest::addColumn<QList<int>>("targets"); // the sources of the link fields of 'Orders'
    QTest::addColumn<QStringList>("listed");
    // The targets give the fields 20, 21 and 22. Field 21 points to object 3 and not back to
    // 'Clients', so it is left out.
    QTest::newRow("pointing back") << QList<int>{1, 3, 1} << QStringList{"=-1", "F20=20", "F22=22"};
    // Link fields exist but none fits, which leaves the empty entry; with no link fields at all,
    // as in the next row, the list has no entry either.
    QTest::newRow("none pointing back") << QList<int>{3} << QStringList{"=-1"};
    QTest::newRow("no link fields") << QList<int>{} << QStringList{};
}

void tst_pageObjLink::backlinkList()
{
    QFETCH(QList<int>, targets);
    QFETCH(QStringList, listed);
    LinkFixture fx;
    for (int i = 0; i < targets.size(); ++i)
        fx.pane.project.addLink(fx.orders, 20 + i, targets[i]);
    // An ordinary field, which must not be listed. It does not count as a link field either: the
    // row without targets expects an empty list despite it.
    fx.pane.project.addField(fx.orders, 1, 30);
    QVERIFY(fx.open());
    fx.field10()->linkedObjectId = 2;
    // With three targets, 22 is stored and must be selected by its id, in row 2 of the list.
    fx.field10()->backlinkFieldId = targets.size() > 2 ? 22 : -1;
    const QVariantMap before = FieldMembers::of(fx.field10());
    fx.show(10);
    QCOMPARE(FieldMembers::of(fx.field10()), before);
    QCOMPARE(items(fx.backlink()), listed);
    if (targets.size() > 2)
        QCOMPARE(fx.backlink()->currentData().toInt(), 22);
}

void tst_pageObjLink::backlinkAfterSourceChange_data()
{
    QTest::addColumn<int>("from");   // the stored source
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("stored"); // "bl_fid" afterwards, 21 before
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("shown");  // current row
    // Field 21 belongs to the new source, so the stored backlink stays and its row is selected.
    QTest::newRow("new source has it") << 1 << 2 << 21 << QStringList{"=-1", "F20=20", "F21=21"} << 2;
    // By row the list would show F12 while 21 is saved.
    QTest::newRow("new source lacks it") << 2 << 1 << -1 << QStringList{"=-1", "F11=11", "F12=12"} << 0;
    // Without a source the backlink is reset and the list is empty, so no row is current, which a
    // combo box reports as -1.
    QTest::newRow("no source") << 2 << -1 << -1 << QStringList{} << -1;
}

// 'Orders' has the link fields 20 and 21 back to 'Clients', 'Clients' its own
// 11 and 12.
void tst_pageObjLink::backlinkAfterSourceChange()
{
    QFETCH(int, from);
    QFETCH(int, pick);
    QFETCH(int, stored);
    QFETCH(QStringList, listed);
    QFETCH(int, shown);
    // A name other than the default keeps the renaming rule out of this test.
    LinkFixture fx(QStringLiteral("Buyer"));
    fx.pane.project.addLink(fx.object, 11, 1);
    fx.pane.project.addLink(fx.object, 12, 1);
    fx.pane.project.addLink(fx.orders, 20, 1);
    fx.pane.project.addLink(fx.orders, 21, 1);
    QVERIFY(fx.open());
    fx.field10()->linkedObjectId = from;
    // In the first row the stored source is 'Clients', which has no field 21. The check after
    // `show(10)` makes sure that filling alone does not reset such an id; only the pick may do so.
    fx.field10()->backlinkFieldId = 21;
    fx.show(10);
    QCOMPARE(fx.field10()->backlinkFieldId, 21);
    fx.pick(pick);
    QCOMPARE(fx.field10()->linkedObjectId, pick);
    QCOMPARE(fx.field10()->backlinkFieldId, stored);
    QCOMPARE(items(fx.backlink()), listed);
    QCOMPARE(fx.backlink()->currentIndex(), shown);
    QCOMPARE(fx.field10()->name, QStringLiteral("Buyer"));
}

// "no" disables the filter's initial edit and the received row and keeps the
// received text, which a filter chosen again shows.
void tst_pageObjLink::filterRows()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    omObjLinkField *f = fx.field10();
    f->filter = 1;
    f->paramIn = QStringLiteral("client");
    f->filterInitial = QStringLiteral("7");
    fx.show(10);
    auto *in = fx.child<QLineEdit>("editObjParamIn");
    auto *initial = fx.child<QLineEdit>("editObjFilterInitial");
    QVERIFY(in->isEnabled());
    fx.click("radio_ObjFilterNo");
    QCOMPARE(f->filter, 0);
    QVERIFY(!in->isEnabled());
    QVERIFY(!initial->isEnabled());
    QVERIFY(!fx.child<QLabel>("labelObjParamIn")->isEnabled());
    QCOMPARE(f->paramIn, QStringLiteral("client"));
    QCOMPARE(f->filterInitial, QStringLiteral("7"));
    // With filter 0 the received text is left out of the JSON, although the member still has it.
    // Saving in this state therefore loses the text, while switching the filter back on does not.
    QVERIFY(!f->toJson().contains("p_in"));
    fx.click("radio_ObjFilterBelow");
    QCOMPARE(f->filter, 1);
    QVERIFY(in->isEnabled());
    QVERIFY(initial->isEnabled());
    QCOMPARE(in->text(), QStringLiteral("client"));
    QCOMPARE(f->toJson().value("p_in").toString(), QStringLiteral("client"));
    fx.click("radio_ObjFilterOnTab");
    // The two filter buttons store 1 and 3; 2 has no button, which `filterTwoOnLoad()` covers.
    QCOMPARE(f->filter, 3);
    QCOMPARE(in->text(), QStringLiteral("client"));
}

void tst_pageObjLink::filterTwoOnLoad()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    // With 2 the "no" button looks pressed for want of a better one, but the rows stay enabled,
    // because they go by the stored number and only 0 turns them off. Reading their state from the
    // button would give the wrong result.
    fx.field10()->filter = 2;
    fx.show(10);
    QVERIFY(fx.child<QPushButton>("radio_ObjFilterNo")->isChecked());
    QVERIFY(fx.child<QLineEdit>("editObjFilterInitial")->isEnabled());
    QVERIFY(fx.child<QLineEdit>("editObjParamIn")->isEnabled());
    QVERIFY(fx.child<QLabel>("labelObjParamIn")->isEnabled());
    QCOMPARE(fx.field10()->filter, 2);
}

void tst_pageObjLink::texts_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("member");
    QTest::newRow("initial") << "editObjInitial" << "defaultValue";
    QTest::newRow("filter initial") << "editObjFilterInitial" << "filterInitial";
    QTest::newRow("passed") << "editObjParamOut" << "paramOut";
    QTest::newRow("received") << "editObjParamIn" << "paramIn";
    QTest::newRow("copy") << "editObjCopyOf" << "copySource";
}

void tst_pageObjLink::texts()
{
    QFETCH(QString, edit);
    QFETCH(QString, member);
    LinkFixture fx;
    QVERIFY(fx.open());
    // A filter has to be on, or the edits for its initial and received text would be disabled.
    fx.field10()->filter = 1;
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field10());
    fx.type(qPrintable(edit), QStringLiteral("  my   value "));
    const QVariantMap after = FieldMembers::of(fx.field10());
    QCOMPARE(changed(before, after), QStringList{member});
    // Blanks at the ends are dropped and each run inside becomes one, so "  my   value " is stored
    // as "my value".
    QCOMPARE(after.value(member).toString(), QStringLiteral("my value"));
}

void tst_pageObjLink::tabTooltips()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.loaded->tabTitles = QStringLiteral("Main, Orders ,Notes");
    // The titles were changed after opening, so the object is set again before the field is shown;
    // the tooltips come from it.
    fx.panel->setObject(fx.loaded);
    fx.show(10);
    QStringList tips;
    for (int i = 1; i <= 8; ++i)
        tips << fx.child<QPushButton>(qPrintable(QStringLiteral("radio_ObjTab%1").arg(i)))->toolTip();
    // Titles are split at the commas and trimmed, so " Orders " gives "Orders" on button 2. Button
    // 1 has no tooltip although the first title is "Main", and buttons beyond the third title have
    // none.
    QCOMPARE(tips, (QStringList{"", "Orders", "Notes", "", "", "", "", ""}));
}

void tst_pageObjLink::fillingWritesNothing()
{
    LinkFixture fx;
    // A group field, so that the group id 11 stored below has an entry to be shown with.
    fx.add(31, 11, QStringLiteral("Box"));
    fx.pane.project.addLink(fx.orders, 20, 1);
    QVERIFY(fx.open());
    omObjLinkField *f = fx.field10();
    f->linkedObjectId = 2;
    f->backlinkFieldId = 20;
    // Each text has a value of its own, so a fill that clears one or writes it to the wrong member
    // changes the snapshot.
    f->defaultValue = QStringLiteral("5");
    f->filter = 3;
    f->filterInitial = QStringLiteral("1");
    f->paramIn = QStringLiteral("in");
    f->paramOut = QStringLiteral("out");
    f->copySource = QStringLiteral("[Sw]");
    f->group = 11;
    f->display = 3;
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QVERIFY(fx.child<QPushButton>("radio_ObjDisplayHidden")->isChecked());
    QCOMPARE(fx.source()->currentText(), QStringLiteral("AOrders"));
    QCOMPARE(fx.backlink()->currentData().toInt(), 20);
    QCOMPARE(fx.child<QLineEdit>("editObjInitial")->text(), QStringLiteral("5"));
    QCOMPARE(fx.child<QComboBox>("boxObjGroup")->currentData().toInt(), 11);
    QCOMPARE(fx.child<QLineEdit>("editObjCopyOf")->placeholderText(), QStringLiteral("[Switch] or [Object.Field]"));
    QVERIFY(fx.events.isEmpty());
}

void tst_pageObjLink::jsonRoundTrip()
{
    LinkFixture fx;
    fx.pane.project.addLink(fx.orders, 20, 1);
    QVERIFY(fx.open());
    fx.show(10);
    // The source comes first: it fills the backlink list, and before that field 20 could not be
    // found in it.
    fx.pick(2);
    fx.backlink()->setCurrentIndex(fx.backlink()->findData(20));
    fx.type("editObjInitial", QStringLiteral("4"));
    // Chosen before the two filter texts, whose edits are disabled without a filter.
    fx.click("radio_ObjFilterOnTab");
    fx.type("editObjFilterInitial", QStringLiteral("2"));
    fx.type("editObjParamIn", QStringLiteral("order"));
    fx.type("editObjParamOut", QStringLiteral("client"));
    fx.type("editObjCopyOf", QStringLiteral("[Sw]"));
    fx.click("radio_ObjDisplayHidden");
    const QJsonObject first = fx.field(10)->toJson();
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // Nobody typed this name: picking 'Orders' replaced the default "Object" with the full name of
    // the source.
    QCOMPARE(first.value("n").toString(), QStringLiteral("AOrders"));
    QCOMPARE(first.value("oid").toInt(), 2);
    QCOMPARE(first.value("bl_fid").toInt(), 20);
    QCOMPARE(first.value("f").toInt(), 3);
    QCOMPARE(first.value("d").toInt(), 3);
    QCOMPARE(first.value("p_in").toString(), QStringLiteral("order"));
}

QTEST_MAIN(tst_pageObjLink)
#include "tst_pageobjlink.moc"
