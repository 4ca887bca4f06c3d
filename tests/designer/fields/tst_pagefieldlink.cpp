/*
 * Checks the page on which a field picks one of its object's link fields and then a field of the
 * linked object to show. The two boxes depend on each other: choosing a link refills the target
 * list and drops the shown field, and choosing a target can rename the field itself, which the
 * panel must report once. Further tests cover forms that lock both choices, ids that no longer
 * exist, and the remaining widgets. All build on a fixture with three connected objects, adjust
 * it, and only then call show(10).
 */
#include "core/str.h"
#include "designer/fields/pagefieldlink.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QIcon>
#include <QtTest>

using PageChecks::changed;
using PageChecks::items;
using PageChecks::marked;

namespace {

// "Clients" (1) holds the field link 10 and the object links 'Client' (11, to
// "Customers" 2) and 'Agent' (12, to "Agents" 3). "Customers" holds the
// string 'Name' (21), a label, a file field and a group.
struct LinkFixture : FieldPanelFixture {
    // open() is left to the test, so that more fields can be added first. The linked objects go
    // straight into the project, since add() serves the object shown in the panel. The default
    // name is the one the page treats as not yet chosen by the user.
    LinkFixture(const QString &linkName = QStringLiteral("Link to field"))
    {
        add(26, 10, linkName);
        customers = pane.project.addObject(2, QStringLiteral("Customers"));
        agents = pane.project.addObject(3, QStringLiteral("Agents"));
        pane.project.addLink(object, 11, 2, QStringLiteral("Client"));
        pane.project.addLink(object, 12, 3, QStringLiteral("Agent"));
        pane.project.addField(customers, 1, 21, QStringLiteral("Name"));
        pane.project.addField(customers, 20, 22, QStringLiteral("Caption"));
        pane.project.addField(customers, 22, 23, QStringLiteral("Scan"));
        pane.project.addField(customers, 31, 24, QStringLiteral("Box"));
    }
    omFieldLinkField *link() const { return dynamic_cast<omFieldLinkField *>(field(10)); }
    QComboBox *links() const { return child<QComboBox>("boxFieldLinkObjLink"); }
    QComboBox *targets() const { return child<QComboBox>("boxFieldLinkField"); }
    omObject *customers = nullptr;
    omObject *agents = nullptr;
};

// QIcon has no equality operator, so icons are compared as pictures drawn at one fixed size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

class tst_pageFieldLink : public QObject
{
    Q_OBJECT
private slots:
    void linkList();
    void noLinkFields();
    void chooseLink();
    void targetTypes_data();
    void targetTypes();
    void naming_data();
    void naming();
    void namingPrefixedClash();
    void lock_data();
    void lock();
    void staleLink_data();
    void staleLink();
    void filling();
    void edits_data();
    void edits();
    void jsonRoundTrip();
};

void tst_pageFieldLink::linkList()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), QStringLiteral("pageFieldLink"));
    // The links come in order of name, after the empty entry: "Agent" stands first although it was
    // added second. Other tests choose by these rows, so row 1 is id 12 and row 2 is id 11.
    QCOMPARE(items(fx.links()), (QStringList{"=-1", "Agent=12", "Client=11"}));
    QCOMPARE(fx.links()->currentIndex(), 0);
    // Until a link is chosen the target list lacks even the empty entry.
    QCOMPARE(fx.targets()->count(), 0);
}

void tst_pageFieldLink::noLinkFields()
{
    FieldPanelFixture fx;
    fx.add(26, 10, QStringLiteral("Link to field"));
    fx.add(1, 11, QStringLiteral("Code"));
    QVERIFY(fx.open());
    fx.show(10);
    // With no link field in the object, this list too has no empty entry, unlike in linkList().
    QCOMPARE(fx.child<QComboBox>("boxFieldLinkObjLink")->count(), 0);
    QCOMPARE(fx.child<QComboBox>("boxFieldLinkField")->count(), 0);
    QCOMPARE(dynamic_cast<omFieldLinkField *>(fx.field(10))->linkFieldId, -1);
}

// The target list holds the shown field only, with its type's icon; the link
// list keeps the object's own links; another link drops the shown field.
void tst_pageFieldLink::chooseLink()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    // Starts with another link and a shown field already set, so that both must visibly change
    // when 'Client' is chosen.
    fx.link()->linkFieldId = 12;
    fx.link()->shownFieldId = 31;
    fx.show(10);
    fx.links()->setCurrentIndex(2);
    QCOMPARE(fx.link()->linkFieldId, 11);
    QCOMPARE(fx.link()->shownFieldId, -1);
    // "Customers" has four fields, but its label, file field and group cannot be shown through a
    // link, which leaves 'Name'.
    QCOMPARE(items(fx.targets()), (QStringList{"=-1", "Name=21"}));
    QCOMPARE(iconImage(fx.targets()->itemIcon(1)), iconImage(QIcon(Str::fieldTypeIcon(1))));
    // Guards the comparison above, which would also hold if both pictures were empty.
    QVERIFY(!iconImage(QIcon(Str::fieldTypeIcon(1))).isNull());
    QVERIFY(fx.targets()->itemIcon(0).isNull());
    QCOMPARE(items(fx.links()), (QStringList{"=-1", "Agent=12", "Client=11"}));

    // Taking the link away stores -1 and empties the target list completely.
    fx.links()->setCurrentIndex(0);
    QCOMPARE(fx.link()->linkFieldId, -1);
    QCOMPARE(fx.targets()->count(), 0);
    QCOMPARE(fx.link()->shownFieldId, -1);
}

void tst_pageFieldLink::targetTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("offered");
    for (int t : {20, 22, 23, 29, 30, 31})
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(t))) << t << false;
    for (int t : {1, 2, 3, 4, 5, 8, 9, 10, 21, 24, 25, 26, 27, 28})
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(t))) << t << true;
}

void tst_pageFieldLink::targetTypes()
{
    QFETCH(int, type);
    QFETCH(bool, offered);
    LinkFixture fx;
    // Type 10 is a link to an object and needs one to point at, so it is added by its own call.
    if (type == 10)
        fx.pane.project.addLink(fx.agents, 31, 2, QStringLiteral("X"));
    else
        fx.pane.project.addField(fx.agents, type, 31, QStringLiteral("X"));
    QVERIFY(fx.open());
    fx.show(10);
    // Row 1 is 'Agent'. "Agents" has no fields of its own in the fixture, so the list shows the
    // one under test or just the empty entry.
    fx.links()->setCurrentIndex(1);
    QCOMPARE(items(fx.targets()), offered ? (QStringList{"=-1", "X=31"}) : (QStringList{"=-1"}));
}

// A field takes the target's name only while its own name is empty or the default one in the
// current language. "Price" is therefore kept, and so are the English words once the translator
// has its own text for them.
void tst_pageFieldLink::naming_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("nameClash"); // "Clients" has a field 'Name'
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("steps"); // target rows chosen, after choosing 'Client'
    QTest::addColumn<QString>("outName");
    QTest::addColumn<int>("outShown");
    QTest::addColumn<QString>("emitted"); // "-" none
    QTest::newRow("default name") << "Link to field" << false << false << "1" << "Name" << 21 << "Name";
    QTest::newRow("empty name") << "" << false << false << "1" << "Name" << 21 << "Name";
    // "Name" is already taken in "Clients", so a counter is added and the field becomes "Name 1".
    QTest::newRow("clash") << "Link to field" << true << false << "1" << "Name 1" << 21 << "Name 1";
    QTest::newRow("own name kept") << "Price" << false << false << "1" << "Price" << 21 << "-";
    // Row 1 renames the field, then row 0 clears the shown field to -1 but does not bring the old
    // name back.
    QTest::newRow("empty entry keeps the name") << "Link to field" << false << false << "1,0" << "Name" << -1
                                                << "Name";
    QTest::newRow("translated default") << QString::fromUtf8("«Link to field»") << false << true << "1" << "Name"
                                        << 21 << "Name";
    QTest::newRow("English words under translation")
        << "Link to field" << false << true << "1" << "Link to field" << 21 << "-";
}

void tst_pageFieldLink::naming()
{
    QFETCH(QString, name);
    QFETCH(bool, nameClash);
    QFETCH(bool, translated);
    QFETCH(QString, steps);
    QFETCH(QString, outName);
    QFETCH(int, outShown);
    QFETCH(QString, emitted);
    MarkedTranslator translator;
    if (translated)
        translator.useMarked();
    LinkFixture fx(name);
    if (nameClash)
        fx.add(1, 13, QStringLiteral("Name"));
    QVERIFY(fx.open());
    fx.field(10)->name = name; // the fixture names a nameless field
    // Read after the name is put back, since the event must report this full name as the old one.
    const QString old = fx.field(10)->fullName();
    fx.show(10);
    fx.links()->setCurrentIndex(2);
    // The steps "1,0" choose row 1 and then row 0, each as a separate change of the box.
    for (const QString &row : steps.split(QLatin1Char(',')))
        fx.targets()->setCurrentIndex(row.toInt());
    QCOMPARE(fx.field(10)->name, outName);
    QCOMPARE(fx.link()->shownFieldId, outShown);
    QCOMPARE(fx.child<QLineEdit>("editFieldLinkName")->text(), outName);
    if (emitted == QLatin1String("-")) {
        QVERIFY(fx.events.isEmpty());
    } else {
        // Exactly one event, even in the row with two choices, because the second choice renames
        // nothing.
        QCOMPARE(fx.events.size(), 1);
        QCOMPARE(fx.events[0].id, 10);
        QCOMPARE(fx.events[0].oldName, old);
        QCOMPARE(fx.events[0].newName, emitted);
    }
    QVERIFY(!marked(fx.child<QLineEdit>("editFieldLinkName")));
    // The panel's kept list of names must equal one worked out afresh, so the rename has to reach
    // it.
    QCOMPARE(fx.panel->fieldNames, fx.panel->fieldFullNames());
}

// The full name decides: with the prefix "X" the name "Name" would repeat the
// field "XName", which no counter on names alone avoids.
void tst_pageFieldLink::namingPrefixedClash()
{
    LinkFixture fx;
    fx.add(1, 13, QStringLiteral("XName"));
    QVERIFY(fx.open());
    fx.field(10)->prefix = QStringLiteral("X");
    fx.show(10);
    fx.links()->setCurrentIndex(2);
    fx.targets()->setCurrentIndex(1);
    // "Name" would give the full name "XName", which field 13 already has; "Name 1" gives "XName
    // 1", which is free. The counter goes into the name and the prefix stays apart.
    QCOMPARE(fx.field(10)->name, QStringLiteral("Name 1"));
    QCOMPARE(fx.events.size(), 1);
    QCOMPARE(fx.events[0].newName, QStringLiteral("XName 1"));
    QCOMPARE(fx.panel->fieldFullNames().count(QStringLiteral("XName")), 1);
    QCOMPARE(fx.panel->fieldFullNames().count(QStringLiteral("XName 1")), 1);
}

void tst_pageFieldLink::lock_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<int>("formObject");
    QTest::addColumn<int>("entryField");
    QTest::addColumn<bool>("locked");
    // A lock needs three things at once: a link or result form, belonging to object 1, with an
    // entry for field 10. Each row marked false below breaks one of them.
    QTest::newRow("link form of the object") << 1 << 1 << 10 << true;
    QTest::newRow("result form of the object") << 2 << 1 << 10 << true;
    QTest::newRow("link form of another object") << 1 << 2 << 10 << false;
    QTest::newRow("result form of another object") << 2 << 3 << 10 << false;
    QTest::newRow("link form showing another field link") << 1 << 1 << 14 << false;
    QTest::newRow("balance form of the object") << 3 << 1 << 10 << false;
}

// Forms that show the field lock both choices; the locked page stores nothing.
void tst_pageFieldLink::lock()
{
    QFETCH(int, formType);
    QFETCH(int, formObject);
    QFETCH(int, entryField);
    QFETCH(bool, locked);
    LinkFixture fx;
    fx.add(26, 14, QStringLiteral("Other link"));
    QVERIFY(fx.open());
    omForm *form = omForm::create(formType, 90, QStringLiteral("View"), formObject);
    QVERIFY(form);
    // The two form classes keep entries of different types, so the casts decide which kind is
    // added.
    if (auto *linkForm = dynamic_cast<omFormLink *>(form))
        linkForm->fields << omFormLinkField::Ptr(omFormLinkField::create(26, entryField));
    if (auto *resultForm = dynamic_cast<omFormRes *>(form))
        resultForm->fields << omFormResField::Ptr(omFormResField::create(26, entryField));
    // The form has to be in the list before show(), because the boxes are checked for the lock
    // straight after it.
    fx.pane.pane->forms.append(form);
    fx.link()->linkFieldId = 11;
    fx.link()->shownFieldId = 21;
    const QVariantMap before = FieldMembers::of(fx.link());
    fx.show(10);
    QCOMPARE(FieldMembers::of(fx.link()), before);
    QCOMPARE(fx.links()->isEnabled(), !locked);
    QCOMPARE(fx.targets()->isEnabled(), !locked);
    // A locked page still displays the stored choice; only changing it is barred.
    QCOMPARE(fx.links()->currentData().toInt(), 11);
    QCOMPARE(fx.targets()->currentData().toInt(), 21);
}

void tst_pageFieldLink::staleLink_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("free") << false;
    QTest::newRow("locked") << true;
}

// A link field deleted since: nothing stored, an empty target list.
void tst_pageFieldLink::staleLink()
{
    QFETCH(bool, locked);
    LinkFixture fx;
    QVERIFY(fx.open());
    if (locked) {
        auto *form = new omFormLink(90, QStringLiteral("View"), 1);
        form->fields << omFormLinkField::Ptr(omFormLinkField::create(26, 10));
        fx.pane.pane->forms.append(form);
    }
    // No link field has id 99, while 21 does exist in "Customers". Without a valid link the target
    // list stays empty all the same, and both ids are kept.
    fx.link()->linkFieldId = 99;
    fx.link()->shownFieldId = 21;
    fx.show(10);
    QCOMPARE(fx.link()->linkFieldId, 99);
    QCOMPARE(fx.link()->shownFieldId, 21);
    QCOMPARE(fx.links()->currentIndex(), 0);
    QCOMPARE(fx.targets()->count(), 0);
    // The lock holds even though the stored link cannot be shown.
    QCOMPARE(fx.links()->isEnabled(), !locked);
}

// The widgets show the members; filling writes nothing; "d" 3 leaves the
// form's button on.
void tst_pageFieldLink::filling()
{
    LinkFixture fx;
    // Gives the group box an entry for the id 15 stored below.
    fx.add(31, 15, QStringLiteral("Group A"));
    QVERIFY(fx.open());
    omFieldLinkField *l = fx.link();
    l->linkFieldId = 11;
    l->shownFieldId = 21;
    l->paramOut = QStringLiteral("code");
    l->display = 3;
    l->tab = 4;
    l->sameLine = true;
    l->tip = QStringLiteral("tip");
    l->group = 15;
    l->prefix = QStringLiteral("L ");
    const QVariantMap before = FieldMembers::of(l);
    fx.show(10);
    QCOMPARE(FieldMembers::of(l), before);
    QCOMPARE(fx.links()->currentText(), QStringLiteral("Client"));
    QCOMPARE(fx.targets()->currentText(), QStringLiteral("Name"));
    QCOMPARE(fx.child<QLineEdit>("editFieldLinkParamOut")->text(), QStringLiteral("code"));
    QCOMPARE(fx.child<QLineEdit>("editFieldLinkTooltip")->text(), QStringLiteral("tip"));
    QCOMPARE(fx.child<QLineEdit>("editFieldLinkPrefix")->text(), QStringLiteral("L "));
    // Display 3 has no button of its own, so the one that is on in the form remains on while the
    // member keeps 3.
    QVERIFY(fx.child<QPushButton>("radio_FieldLinkDisplayList")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_FieldLinkTab4")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_FieldLinkNewLineNo")->isChecked());
    QCOMPARE(fx.child<QComboBox>("boxFieldLinkGroup")->currentData().toInt(), 15);
    QCOMPARE(l->display, 3);
}

void tst_pageFieldLink::edits_data()
{
    QTest::addColumn<QString>("action"); // "click:<button>", "param:<text>", "tip:<text>"
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    // Outer white space goes and inner runs shrink to one blank, so "  code  one " is stored as
    // "code one".
    QTest::newRow("parameter simplified") << "param:  code  one " << "paramOut" << QVariant("code one");
    const QString longText = QString(300, QLatin1Char('p'));
    QTest::newRow("parameter of any length") << "param:" + longText << "paramOut" << QVariant(longText);
    // Unlike the parameter, the tooltip is stored as typed, leading blank included.
    QTest::newRow("tooltip") << "tip: a tip" << "tip" << QVariant(" a tip");
    QTest::newRow("display tab") << "click:radio_FieldLinkDisplayTab" << "display" << QVariant(2);
    QTest::newRow("tab 3") << "click:radio_FieldLinkTab3" << "tab" << QVariant(3);
    QTest::newRow("same line") << "click:radio_FieldLinkNewLineNo" << "sameLine" << QVariant(true);
}

void tst_pageFieldLink::edits()
{
    QFETCH(QString, action);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.link());
    const QString kind = action.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon, so the argument may itself contain colons and keeps
    // its blanks.
    const QString arg = action.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("click"))
        QTest::mouseClick(fx.child<QPushButton>(qPrintable(arg)), Qt::LeftButton);
    else
        fx.type(kind == QLatin1String("param") ? "editFieldLinkParamOut" : "editFieldLinkTooltip", arg);
    const QVariantMap after = FieldMembers::of(fx.link());
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

void tst_pageFieldLink::jsonRoundTrip()
{
    LinkFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    fx.links()->setCurrentIndex(2);
    fx.targets()->setCurrentIndex(1);
    // Choosing the target has already renamed the field to "Name"; the typed name, quotes
    // included, replaces that.
    fx.type("editFieldLinkName", QStringLiteral("Name \"x\""));
    fx.type("editFieldLinkParamOut", QStringLiteral(" p  1 "));
    const QJsonObject first = fx.field(10)->toJson();
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // The ids are checked under their keys as well, because the round trip would also match if
    // writing and reading both skipped a member.
    QCOMPARE(first.value("olfid").toInt(), 11);
    QCOMPARE(first.value("fidlo").toInt(), 21);
    QCOMPARE(first.value("p_out").toString(), QStringLiteral("p 1"));
}

QTEST_MAIN(tst_pageFieldLink)
#include "tst_pagefieldlink.moc"
