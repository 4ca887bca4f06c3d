/*
 * Checks how structureLookups follows links between the objects of a project structure, and what
 * it then makes of a value, a column reference, an alignment or a caption. The tests look up
 * fields in a small structure built in memory, either Shop with its ordinary and broken links or
 * Circle with links that loop. The table-driven tests name fields by object id and field id, and
 * build a fresh Shop for each row, so no row sees changes from another. The default locale and
 * uiPrefs::dateFormat are shared by the whole process: initTestCase sets them, the expected texts
 * depend on them, and cleanupTestCase puts them back.
 */
#include "core/enums.h"
#include "core/uiprefs.h"
#include "designer/structure/structurelookups.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/temphome.h"

#include <QLocale>
#include <QTest>

namespace {

// A shop: clients, their orders, order lines and a few objects that link on.
//   1 Clients: 1 Name, 2 Balance (2 dec), 3 Born (date), 4 Opens (time),
//              5 Tags (choice), 6 Score (calc, number, 1 dec), 7 Due (calc,
//              date), 8 Note (calc, text), 9 Help (hint)
//   2 Orders:  1 Total (2 dec), 2 o_Client -> 1, 3 Balance via 2 -> 1.2,
//              4 Name via 2 -> 1.1, 5 Day -> 3, 6 User -> 0, 7 Lost -> 99,
//              8 Gone via 2 -> 1.99, 9 Stray via 99 -> 1.1, 10 Bare -> 10
//   3 Days:    1 Date
//   0 Users:   1 Login
//   4 ~Clients_Orders (link object): 1 -> 2, 2 -> 1 (both ends), 3 Qty
//   5 ~Triple (link object with three ends): 1 -> 1, 2 -> 2, 3 -> 3, 4 Qty
//   6 Lines:   1 Order -> 2, 2 Balance via 1 -> 2.3 (a field link),
//              3 Day via 1 -> 2.5 (an object link), 4 Client -> 1,
//              5 Client via 1 -> 2.2
//   7 Tickets: 1 Owner -> 1
//   8 Visits:  1 Ticket -> 7
//   9 ~Tickets_Clients (link object): 1 -> 7, 2 -> 1
//  10 Empty:   1 a label only
//  11 Calls:   1 Visit -> 8
struct Shop {
    // Runs after the members are built, so lookups already exists when the first object is added
    // and has to find objects added later. The ids used here are repeated in the expected strings
    // of the tables, so changing one means changing those rows too.
    Shop()
    {
        omObject *clients = project.addObject(1, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        number(clients, 2, QStringLiteral("Balance"), 2);
        project.addField(clients, Enums::FT_Date, 3, QStringLiteral("Born"));
        project.addField(clients, Enums::FT_Time, 4, QStringLiteral("Opens"));
        project.addField(clients, Enums::FT_Combi, 5, QStringLiteral("Tags"));
        // The third argument is the result kind: 1 is shown as a number, 2 as a date and 3 as
        // text.
        calc(clients, 6, 1, 1);
        calc(clients, 7, 2, 0);
        // Has two decimals although its result is text, so the "calc text" row proves that
        // decimals are ignored here: 1234.5 stays 1234.5 and does not become 1234,50.
        calc(clients, 8, 3, 2);
        project.addField(clients, Enums::FT_Hint, 9, QStringLiteral("Help"));

        omObject *orders = project.addObject(2, QStringLiteral("Orders"));
        number(orders, 1, QStringLiteral("Total"), 2);
        // The only link with a prefix. Captions put it before the link's name, as in
        // o_Client.Name, while column references use ids and do not show it.
        project.addLink(orders, 2, 1, QStringLiteral("Client"))->prefix = QStringLiteral("o_");
        fieldLink(orders, 3, 2, 2, QStringLiteral("Balance"));
        fieldLink(orders, 4, 2, 1, QStringLiteral("Name"));
        project.addLink(orders, 5, 3, QStringLiteral("Day"));
        project.addLink(orders, 6, 0, QStringLiteral("User"));
        project.addLink(orders, 7, 99, QStringLiteral("Lost"));
        // Two different breaks: Gone has a valid link field but shows a field that Clients lacks,
        // while Stray names a link field that Orders lacks. columnRef treats them differently,
        // giving 2||.2 for the first and an empty string for the second.
        fieldLink(orders, 8, 2, 99, QStringLiteral("Gone"));
        fieldLink(orders, 9, 99, 1, QStringLiteral("Stray"));
        project.addLink(orders, 10, 10, QStringLiteral("Bare"));

        project.addField(project.addObject(3, QStringLiteral("Days")), Enums::FT_Date, 1,
                         QStringLiteral("Date"));
        project.addField(project.addObject(0, QStringLiteral("Users")), Enums::FT_String, 1,
                         QStringLiteral("Login"));

        omObject *clientOrders = project.addObject(4, QStringLiteral("~Clients_Orders"));
        // Objects of type 2 whose end links have inLink set act as link objects. The end to object
        // 2 is added before the end to object 1, yet the expected reference starts with 1_2, so
        // the order of the ends must not decide the order of the ids.
        clientOrders->type = 2;
        project.addLink(clientOrders, 1, 2)->inLink = true;
        project.addLink(clientOrders, 2, 1)->inLink = true;
        number(clientOrders, 3, QStringLiteral("Qty"), 0);

        omObject *triple = project.addObject(5, QStringLiteral("~Triple"));
        triple->type = 2;
        // The loop variable serves as both field id and target id, so end 1 links to object 1, and
        // so on. With three ends there is no single pair of ids to build a reference from.
        for (int end = 1; end <= 3; ++end)
            project.addLink(triple, end, end)->inLink = true;
        number(triple, 4, QStringLiteral("Qty"), 0);

        omObject *lines = project.addObject(6, QStringLiteral("Lines"));
        project.addLink(lines, 1, 2, QStringLiteral("Order"));
        fieldLink(lines, 2, 1, 3, QStringLiteral("Balance"));
        fieldLink(lines, 3, 1, 5, QStringLiteral("Day"));
        // Links straight to Clients, while field 5 below reaches Clients through the order.
        // linkFieldsTo has to tell these two apart.
        project.addLink(lines, 4, 1, QStringLiteral("Client"));
        fieldLink(lines, 5, 1, 2, QStringLiteral("Client"));

        // Tickets, Visits and Calls form a chain in which each main field is itself a link: 11 ->
        // 8 -> 7 -> 1. It ends at Clients.Name, so lookups must keep going until they meet a field
        // that is no link.
        project.addLink(project.addObject(7, QStringLiteral("Tickets")), 1, 1, QStringLiteral("Owner"));
        project.addLink(project.addObject(8, QStringLiteral("Visits")), 1, 7, QStringLiteral("Ticket"));
        omObject *ticketClients = project.addObject(9, QStringLiteral("~Tickets_Clients"));
        ticketClients->type = 2;
        project.addLink(ticketClients, 1, 7)->inLink = true;
        project.addLink(ticketClients, 2, 1)->inLink = true;
        // A label holds no value, so a link to this object finds nothing to show, and its
        // reference and caption come out empty.
        project.addField(project.addObject(10, QStringLiteral("Empty")), Enums::FT_Label, 1);
        project.addLink(project.addObject(11, QStringLiteral("Calls")), 1, 8, QStringLiteral("Visit"));
    }

    // The cast is unchecked, so the field type passed to addField must be the one that creates an
    // omNumberField. The same holds for the casts in calc and fieldLink.
    void number(omObject *object, int id, const QString &name, int decimals)
    {
        static_cast<omNumberField *>(project.addField(object, Enums::FT_Number, id, name))->decimals =
            decimals;
    }
    void calc(omObject *object, int id, int resultKind, int decimals)
    {
        auto *field = static_cast<omCalcField *>(project.addField(object, Enums::FT_Calc, id));
        field->resultKind = resultKind;
        field->decimals = decimals;
    }
    // linkFieldId is a field of the same object, and shownFieldId is a field of the object that
    // link leads to. For example, fieldLink(orders, 3, 2, 2, ...) goes through Orders.2 to Clients
    // and shows Clients.2, the balance.
    omFieldLinkField *fieldLink(omObject *object, int id, int linkFieldId, int shownFieldId,
                                const QString &name)
    {
        auto *field = static_cast<omFieldLinkField *>(project.addField(object, Enums::FT_FieldLink, id, name));
        field->linkFieldId = linkFieldId;
        field->shownFieldId = shownFieldId;
        return field;
    }

    omObject *obj(int id) const { return lookups.objById(id); }
    omField *field(int objId, int fieldId) const { return omObject::fieldById(obj(objId), fieldId); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so project exists before lookups is given its structure and outlives it.
    TempHome home;
    FixtureProject project;
    structureLookups lookups{project.structure};
};

// Two objects whose main fields link to each other, and two whose field
// links show each other; Self links to itself with a field link showing
// itself.
//  20 A: 1 -> 21;  21 B: 1 -> 20
//  22 C: 1 -> 23, 2 via 1 -> 23.2;  23 D: 1 -> 22, 2 via 1 -> 22.2
//  24 Self: 1 -> 24, 2 via 1 -> 24.2
struct Circle {
    // Targets may be named before they exist, since links hold ids: object 20 points to 21 one
    // line before 21 is added.
    Circle()
    {
        project.addLink(project.addObject(20, QStringLiteral("A")), 1, 21, QStringLiteral("ToB"));
        project.addLink(project.addObject(21, QStringLiteral("B")), 1, 20, QStringLiteral("ToA"));
        twin(22, 23);
        twin(23, 22);
        twin(24, 24);
    }
    // Adds an object with a link to the other one and a field link showing field 2 there, which is
    // again a field link. Called for both ids of a pair, or once with the same id twice, it closes
    // the loop.
    void twin(int id, int other)
    {
        omObject *object = project.addObject(id, QStringLiteral("O%1").arg(id));
        project.addLink(object, 1, other, QStringLiteral("Link"));
        auto *shown = static_cast<omFieldLinkField *>(project.addField(object, Enums::FT_FieldLink, 2));
        shown->linkFieldId = 1;
        shown->shownFieldId = 2;
    }

    TempHome home;
    FixtureProject project;
    structureLookups lookups{project.structure};
};

// Gives the flags as hexadecimal text, so a failing row prints a readable value: left (0x1) with
// vertical centre (0x80) becomes "81".
QString alignmentName(Qt::Alignment alignment)
{
    return QString::number(int(alignment), 16);
}

} // namespace

// Qt Test runs the private slots by itself. A slot ending in _data fills the table for the slot of
// the same name, and initTestCase and cleanupTestCase run once around all the tests.
class tst_StructureLookups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void displayValue_data();
    void displayValue();
    void displayValueFollowsTheDefaultLocale();
    void columnRef_data();
    void columnRef();
    void fieldByPath();
    void circularStructureEnds();
    void fieldAlignment_data();
    void fieldAlignment();
    void linkFieldsTo();
    void captions_data();
    void captions();

private:
    // Hold the process-wide settings found at the start, until cleanupTestCase restores them.
    QLocale savedLocale;
    QString savedDateFormat;
};

void tst_StructureLookups::initTestCase()
{
    // Both settings must be saved before the lines below overwrite them. The date format is fixed
    // because the expected dates are written out in the tables, such as 2021-06-14.
    savedLocale = QLocale();
    savedDateFormat = uiPrefs::dateFormat;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    uiPrefs::dateFormat = QStringLiteral("yyyy-MM-dd");
    // The cases below rely on blank grouping and comma decimals.
    QCOMPARE(QLocale().decimalPoint(), QChar(','));
    QVERIFY(QLocale().groupSeparator().isSpace());
}

void tst_StructureLookups::cleanupTestCase()
{
    QLocale::setDefault(savedLocale);
    uiPrefs::dateFormat = savedDateFormat;
}

// Each row gives a stored value and the text expected for it. Values that do not fit their field's
// type are expected back unchanged rather than blanked.
void tst_StructureLookups::displayValue_data()
{
    QTest::addColumn<int>("objId"); // -1: no object
    QTest::addColumn<int>("fieldId"); // -1: no field
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hideZero");
    QTest::addColumn<bool>("noGroupSeparator");
    QTest::addColumn<QString>("shown");

    // Taken from the locale instead of typed in, because the grouping blank need not be a plain
    // space. This runs after initTestCase, so the Russian locale is already the default.
    const QString g = QLocale().groupSeparator();
    const QString d = QLocale().decimalPoint();
    const QString num = "1" + g + "234" + d + "50"; // 1 234,50

    QTest::newRow("number") << 1 << 2 << "1234.5" << false << false << num;
    QTest::newRow("number, no grouping") << 1 << 2 << "1234.5" << false << true << "1234" + d + "50";
    QTest::newRow("number in locale form") << 1 << 2 << "1234,5" << false << false << num;
    QTest::newRow("negative number") << 1 << 2 << "-0.5" << false << false << "-0" + d + "50";
    QTest::newRow("zero hidden") << 1 << 2 << "0" << true << false << "";
    QTest::newRow("zero shown") << 1 << 2 << "0" << false << false << "0" + d + "00";
    QTest::newRow("number, no number") << 1 << 2 << "abc" << false << false << "abc";
    // For a date, "0" means no date and is shown as empty even with hideZero off, unlike the
    // number rows above.
    QTest::newRow("date none") << 1 << 3 << "0" << false << false << "";
    // Dates are stored as Julian day numbers: 2459380 is 14 June 2021.
    QTest::newRow("date") << 1 << 3 << "2459380" << false << false << "2021-06-14";
    QTest::newRow("date, not a number") << 1 << 3 << "14.06.2021" << false << false << "14.06.2021";
    QTest::newRow("time") << 1 << 4 << "0930" << false << false << "09:30";
    QTest::newRow("time, not HHmm") << 1 << 4 << "9:30" << false << false << "9:30";
    // Four digits are not enough to count as a time; hour and minute must also be in range. So
    // 2400 and 0960 stay as they are, while 0930 becomes 09:30.
    QTest::newRow("time, past midnight") << 1 << 4 << "2400" << false << false << "2400";
    QTest::newRow("time, bad minutes") << 1 << 4 << "0960" << false << false << "0960";
    // Choices are separated by #, and empty parts are dropped: "a##b#" gives "a, b" without stray
    // commas.
    QTest::newRow("choices") << 1 << 5 << "a##b#" << false << false << "a, b";
    QTest::newRow("one choice") << 1 << 5 << "#a#" << false << false << "a";
    // Rounds to the field's one decimal: 1234.56 ends in ,6.
    QTest::newRow("calc number") << 1 << 6 << "1234.56" << false << false << "1" + g + "234" + d + "6";
    QTest::newRow("calc number, zero hidden") << 1 << 6 << "0" << true << false << "";
    QTest::newRow("calc date") << 1 << 7 << "2459380" << false << false << "2021-06-14";
    QTest::newRow("calc date none") << 1 << 7 << "0" << false << false << "";
    QTest::newRow("calc date, not a number") << 1 << 7 << "soon" << false << false << "soon";
    QTest::newRow("calc text") << 1 << 8 << "1234.5" << false << false << "1234.5";
    QTest::newRow("hint unchanged") << 1 << 9 << "0930" << false << false << "0930";
    QTest::newRow("string unchanged") << 1 << 1 << "1234.5" << false << false << "1234.5";
    QTest::newRow("object link to a string") << 2 << 2 << "0930" << false << false << "0930";
    QTest::newRow("object link to a date") << 2 << 5 << "2459380" << false << false << "2021-06-14";
    QTest::newRow("object link to a missing object") << 2 << 7 << "2459380" << false << false << "2459380";
    // The chain of links ends at Clients.Name, a string, so the # signs stay. A choice field would
    // have made "x, y" of this value.
    QTest::newRow("object link on to a link") << 11 << 1 << "x##y" << false << false << "x##y";
    QTest::newRow("field link to a number") << 2 << 3 << "1234.5" << false << false << num;
    // An empty value reached through a field link to a number shows as a bare "0", without the
    // field's two decimals, or as nothing when zeros are hidden. The string row below stays empty.
    QTest::newRow("field link, empty number") << 2 << 3 << "" << false << false << "0";
    QTest::newRow("field link, empty number hidden") << 2 << 3 << "" << true << false << "";
    QTest::newRow("field link, empty string") << 2 << 4 << "" << false << false << "";
    QTest::newRow("field link, missing shown field") << 2 << 8 << "1234.5" << false << false << "1234.5";
    QTest::newRow("field link, missing link object") << 2 << 9 << "1234.5" << false << false << "1234.5";
    // Lines.2 shows Orders.3, which in turn shows Clients.2, so the two decimals come from a field
    // two links away.
    QTest::newRow("field link through a field link") << 6 << 2 << "5" << false << false << "5" + d + "00";
    QTest::newRow("field link through a field link, empty") << 6 << 2 << "" << false << false << "0";
    QTest::newRow("field link to an object link") << 6 << 3 << "2459380" << false << false << "2021-06-14";
    QTest::newRow("no object") << -1 << 2 << "1234.5" << false << false << "1234.5";
    QTest::newRow("no field") << 1 << -1 << "1234.5" << false << false << "1234.5";
}

void tst_StructureLookups::displayValue()
{
    QFETCH(int, objId);
    QFETCH(int, fieldId);
    QFETCH(QString, value);
    QFETCH(bool, hideZero);
    QFETCH(bool, noGroupSeparator);
    QFETCH(QString, shown);
    Shop shop;
    // The field of the table's object, also when no object is passed.
    omField *field = omObject::fieldById(shop.obj(objId == -1 ? 1 : objId), fieldId);
    QCOMPARE(shop.lookups.displayValue(value, shop.obj(objId), field, hideZero, noGroupSeparator), shown);
}

void tst_StructureLookups::displayValueFollowsTheDefaultLocale()
{
    // One fixture serves both locales, so a lookup that remembered the locale from its
    // construction would fail here.
    Shop shop;
    QLocale::setDefault(QLocale::c());
    const QString english = shop.lookups.displayValue(QStringLiteral("1234.5"), shop.obj(1),
                                                      shop.field(1, 2), false, false);
    // The Russian locale is put back before the comparison, because a failing QCOMPARE leaves the
    // function at once and later tests would then run with the wrong locale. The German half below
    // does the same.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(english, QStringLiteral("1234.50"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = shop.lookups.displayValue(QStringLiteral("1234.5"), shop.obj(1),
                                                     shop.field(1, 2), false, false);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(german, QStringLiteral("1.234,50"));
}

// A reference is a chain of steps, each written as object id, "||.", field id, and joined by
// "||,". Orders.2 leads to Clients, whose main field is 1, giving 2||.2||,1||.1. A prefix is
// placed in front as the first step.
void tst_StructureLookups::columnRef_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("ref");

    QTest::newRow("number") << 3 << 1 << "" << "3||.1";
    QTest::newRow("number with a prefix") << 1 << 2 << "9||.4" << "9||.4||,1||.2";
    QTest::newRow("object link") << 2 << 2 << "" << "2||.2||,1||.1";
    QTest::newRow("object link with a prefix") << 2 << 2 << "9||.4" << "9||.4||,2||.2||,1||.1";
    // A link to object 0 ends at the link field itself, with no step for the Login field of Users.
    QTest::newRow("object link to object 0") << 2 << 6 << "" << "2||.6";
    // When the target cannot be resolved the result is empty, and the given prefix is dropped as
    // well.
    QTest::newRow("object link to a missing object") << 2 << 7 << "9||.4" << "";
    QTest::newRow("object link to an object without values") << 2 << 10 << "" << "";
    QTest::newRow("object link on to a link") << 8 << 1 << "" << "8||.1||,7||.1||,1||.1";
    QTest::newRow("two links on") << 11 << 1 << "" << "11||.1||,8||.1||,7||.1||,1||.1";
    QTest::newRow("field link") << 2 << 3 << "" << "2||.2||,1||.2";
    QTest::newRow("field link with a prefix") << 2 << 3 << "9||.4" << "9||.4||,2||.2||,1||.2";
    // The link to Clients still resolves, so its step remains and only the step for the shown
    // field is absent.
    QTest::newRow("field link, missing shown field") << 2 << 8 << "" << "2||.2";
    QTest::newRow("field link, missing link field") << 2 << 9 << "9||.4" << "";
    QTest::newRow("field link to a field link") << 6 << 2 << "" << "6||.1||,2||.2||,1||.2";
    QTest::newRow("field link to an object link") << 6 << 3 << "" << "6||.1||,2||.5||,3||.1";
    QTest::newRow("hint") << 1 << 9 << "9||.4" << "";
    // For a link object the ids of its two ends, smaller first, stand in place of its own id:
    // object 4 becomes 1_2 and object 9 becomes 1_7.
    QTest::newRow("link object field") << 4 << 3 << "" << "1_2||.3";
    QTest::newRow("link object end") << 4 << 1 << "" << "1_2||.1||,2||.1";
    // A link object's ends are not followed further.
    QTest::newRow("link object end to a link") << 9 << 1 << "" << "1_7||.1||,7||.1";
    // With three ends the field adds no step of its own, so the prefix comes back alone, or an
    // empty string if there is none.
    QTest::newRow("three ends") << 5 << 4 << "" << "";
    QTest::newRow("three ends with a prefix") << 5 << 4 << "9||.4" << "9||.4";
}

void tst_StructureLookups::columnRef()
{
    QFETCH(int, objId);
    QFETCH(int, fieldId);
    QFETCH(QString, prefix);
    QFETCH(QString, ref);
    Shop shop;
    // The "missing" rows are about what a field points to; the field itself has to exist. This
    // catches a mistyped id before it reaches columnRef.
    QVERIFY(shop.field(objId, fieldId));
    QCOMPARE(shop.lookups.columnRef(shop.obj(objId), shop.field(objId, fieldId), prefix), ref);
}

// Field links are followed to the first field that is not one. Lines.2 passes through Orders.3 to
// Clients.2, but Lines.3 stops at Orders.5, an object link, and does not go on to Days.1. A broken
// path or a null object gives nullptr.
void tst_StructureLookups::fieldByPath()
{
    Shop shop;
    QCOMPARE(shop.lookups.fieldByPath(shop.obj(2), shop.field(2, 3)), shop.field(1, 2));
    QCOMPARE(shop.lookups.fieldByPath(shop.obj(6), shop.field(6, 2)), shop.field(1, 2));
    QCOMPARE(shop.lookups.fieldByPath(shop.obj(6), shop.field(6, 3)), shop.field(2, 5));
    QCOMPARE(shop.lookups.fieldByPath(shop.obj(2), shop.field(2, 8)), nullptr);
    QCOMPARE(shop.lookups.fieldByPath(shop.obj(2), shop.field(2, 9)), nullptr);
    QCOMPARE(shop.lookups.fieldByPath(nullptr, shop.field(2, 3)), nullptr);
}

// Every lookup here has to return at all, and then give the same neutral answer as for a broken
// link: the value unchanged, an empty reference or caption, and left alignment.
void tst_StructureLookups::circularStructureEnds()
{
    Circle circle;
    const structureLookups &lookups = circle.lookups;
    omObject *a = lookups.objById(20);
    omField *toB = omObject::fieldById(a, 1);
    QCOMPARE(lookups.displayValue(QStringLiteral("0930"), a, toB, false, false), QStringLiteral("0930"));
    QVERIFY(lookups.columnRef(a, toB, QString()).isEmpty());
    QVERIFY(lookups.objectLinkCaption(toB, QString()).isEmpty());
    QCOMPARE(lookups.fieldAlignment(a, toB), Qt::AlignLeft | Qt::AlignVCenter);

    // Object 22 loops through 23 and back, while 24 loops through itself, so both a longer circle
    // and the shortest one are covered.
    for (int id : {22, 24}) {
        omObject *object = lookups.objById(id);
        omField *link = omObject::fieldById(object, 1);
        omField *shown = omObject::fieldById(object, 2);
        QCOMPARE(lookups.fieldByPath(object, shown), nullptr);
        QCOMPARE(lookups.displayValue(QStringLiteral("v"), object, shown, false, false), QStringLiteral("v"));
        // No number field is ever reached, so the empty value stays empty instead of turning into
        // "0".
        QCOMPARE(lookups.displayValue(QString(), object, shown, false, false), QString());
        QVERIFY(lookups.columnRef(object, shown, QString()).isEmpty());
        QVERIFY(lookups.fieldLinkCaption(object, shown, QString()).isEmpty());
        QCOMPARE(lookups.fieldAlignment(object, shown), Qt::AlignLeft | Qt::AlignVCenter);
        // Field links are included here, but the looping one leads to no object, so only the plain
        // link is found.
        QCOMPARE(lookups.linkFieldsTo(object, id == 22 ? 23 : 24, true),
                 QList<omField *>({link}));
    }
}

// The low digit is the horizontal part: 1 is left, 2 is right and 4 is centred; the 8 is vertical
// centring. Links take the alignment of the field they finally show, and left is the fallback when
// that field cannot be found.
void tst_StructureLookups::fieldAlignment_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("alignment"); // hexadecimal

    QTest::newRow("string") << 1 << 1 << "81";
    QTest::newRow("number") << 1 << 2 << "82";
    QTest::newRow("date") << 1 << 3 << "84";
    QTest::newRow("calc date") << 1 << 7 << "84";
    QTest::newRow("object link to a string") << 2 << 2 << "81";
    QTest::newRow("object link to a date") << 2 << 5 << "84";
    QTest::newRow("object link to a missing object") << 2 << 7 << "81";
    QTest::newRow("field link to a number") << 2 << 3 << "82";
    QTest::newRow("field link through a field link") << 6 << 2 << "82";
    QTest::newRow("field link to an object link to a date") << 6 << 3 << "84";
    QTest::newRow("field link, missing shown field") << 2 << 8 << "81";
    QTest::newRow("field link, missing link object") << 2 << 9 << "81";
}

void tst_StructureLookups::fieldAlignment()
{
    QFETCH(int, objId);
    QFETCH(int, fieldId);
    QFETCH(QString, alignment);
    Shop shop;
    QCOMPARE(alignmentName(shop.lookups.fieldAlignment(shop.obj(objId), shop.field(objId, fieldId))),
             alignment);
}

void tst_StructureLookups::linkFieldsTo()
{
    Shop shop;
    const structureLookups &lookups = shop.lookups;
    QCOMPARE(lookups.linkFieldsTo(shop.obj(6), 1, false), QList<omField *>({shop.field(6, 4)}));
    QCOMPARE(lookups.linkFieldsTo(shop.obj(6), 1, true),
             QList<omField *>({shop.field(6, 4), shop.field(6, 5)}));
    QCOMPARE(lookups.linkFieldsTo(shop.obj(6), 2, true), QList<omField *>({shop.field(6, 1)}));
    // Lines.3 shows Orders.Day, an object link to Days.
    QCOMPARE(lookups.linkFieldsTo(shop.obj(6), 3, false), QList<omField *>());
    QCOMPARE(lookups.linkFieldsTo(shop.obj(6), 3, true), QList<omField *>({shop.field(6, 3)}));
    QCOMPARE(lookups.linkFieldsTo(nullptr, 1, true), QList<omField *>());
}

// Captions follow the same paths as references but join names with dots, ending in the name of the
// shown field: Visit.Ticket.Owner.Name. The prefix is put in front as it is, so it must bring its
// own dot.
void tst_StructureLookups::captions_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("caption");

    QTest::newRow("object link") << 2 << 2 << "" << "o_Client.Name";
    QTest::newRow("object link with a prefix") << 2 << 2 << "Doc." << "Doc.o_Client.Name";
    QTest::newRow("object link on to a link") << 8 << 1 << "" << "Ticket.Owner.Name";
    QTest::newRow("two links on") << 11 << 1 << "" << "Visit.Ticket.Owner.Name";
    QTest::newRow("object link to a missing object") << 2 << 7 << "" << "";
    QTest::newRow("object link to an object without values") << 2 << 10 << "Doc." << "";
    QTest::newRow("field link") << 2 << 3 << "" << "o_Client.Balance";
    QTest::newRow("field link with a prefix") << 2 << 3 << "Doc." << "Doc.o_Client.Balance";
    QTest::newRow("field link to an object link") << 6 << 3 << "" << "Order.Day.Date";
    QTest::newRow("field link to a field link") << 6 << 2 << "" << "Order.o_Client.Balance";
    // Unlike columnRef, which keeps the step for the link, a caption with a missing shown field is
    // empty altogether, prefix included.
    QTest::newRow("field link, missing shown field") << 2 << 8 << "Doc." << "";
    QTest::newRow("field link, missing link field") << 2 << 9 << "Doc." << "";
}

void tst_StructureLookups::captions()
{
    QFETCH(int, objId);
    QFETCH(int, fieldId);
    QFETCH(QString, prefix);
    QFETCH(QString, caption);
    Shop shop;
    omField *field = shop.field(objId, fieldId);
    QVERIFY(field);
    // Picks the method by field type, so a row must name either an object link or a field link;
    // any other type would go to fieldLinkCaption.
    const QString made = field->type == Enums::FT_Object
                             ? shop.lookups.objectLinkCaption(field, prefix)
                             : shop.lookups.fieldLinkCaption(shop.obj(objId), field, prefix);
    QCOMPARE(made, caption);
}

// Starts the tests with a QCoreApplication, so they can run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_StructureLookups)
#include "tst_structurelookups.moc"
