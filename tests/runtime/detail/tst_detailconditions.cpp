// Group conditions of the detail card over a record's values, without widgets.
#include "data/transfer/exporthelper.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "runtime/detail/detailconditions.h"
#include "tests/support/runtime/listfixture.h"

#include <QtTest>

namespace {

// Orders (12) with the kinds a condition compares; Clients (40) behind "Client".
struct ConditionFixture
{
    // Declared before helper, which is built with the address of f.host; members are initialised
    // in declaration order, so swapping the two would hand the helper a host that is not yet
    // constructed.
    ListFixture f;
    omObject *orders = nullptr;
    ExportHelper helper{&f.host};

    // Builds both objects, registers the project in the host, then fills the helper's columns
    // field by field. The conditions look names up among those columns, so a field added to Orders
    // after the loop would be unknown to them.
    ConditionFixture()
    {
        omObject *clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        makePassword(f.project.addField(clients, Enums::FT_String, 3, QStringLiteral("Code")));
        orders = f.project.addObject(12, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_Number, 1, QStringLiteral("Amount"));
        f.project.addField(orders, Enums::FT_String, 2, QStringLiteral("Status"));
        f.project.addField(orders, Enums::FT_Date, 3, QStringLiteral("Closed"));
        f.project.addField(orders, Enums::FT_Combi, 4, QStringLiteral("Tags"));
        // The link is field 5 and points to object 40, which is why a value behind it carries a
        // key such as 5.40.2 for the client's City.
        f.project.addLink(orders, 5, 40, QStringLiteral("Client"));
        // addField returns the base type and static_cast checks nothing, so the class named here
        // has to match the field kind passed in the same line.
        static_cast<omCalcField *>(f.project.addField(orders, Enums::FT_Calc, 6, QStringLiteral("Total")))->resultKind = 1;
        makePassword(f.project.addField(orders, Enums::FT_String, 7, QStringLiteral("Pin")));
        f.project.registerIn(f.host);
        for (omField *field : orders->fields)
            helper.columns(12, orders->fullName(), field, QString(), QString(), -1, false, false);
    }

    // Only for fields made with FT_String, since the cast is unchecked. The rows on Pin and
    // Client.Code depend on this subtype.
    static void makePassword(omField *field) { static_cast<omStringField *>(field)->subtype = 6; }
};

// "field=value" for the object's own fields, "link.object.field=value" else;
// "today" and "yesterday" stand for those day numbers.
QHash<detailValueKey, QString> valuesOf(const QStringList &items)
{
    // A later item with the same key replaces an earlier one. An item "2=" stores an empty text,
    // while leaving the item out stores nothing; the rows use both to tell an empty value from a
    // missing one.
    QHash<detailValueKey, QString> values;
    for (const QString &item : items) {
        // The key is the part before the first "=", and the value is everything after it, so a
        // value may itself contain "=".
        const QString keyText = item.section('=', 0, 0);
        QString value = item.section('=', 1);
        if (value == "today")
            value = QString::number(QDate(2026, 12, 16).toJulianDay());
        else if (value == "yesterday")
            value = QString::number(QDate(2026, 12, 15).toJulianDay());
        // Three ids give link, object and field: "5.40.2" becomes key (5, 40, 2). Any other count
        // goes to the else branch, which reads just the first number: "2" becomes (-1, 12, 2),
        // with -1 for no link and 12 for Orders.
        const QStringList ids = keyText.split('.');
        if (ids.size() == 3)
            values.insert(detailValueKey(ids[0].toInt(), ids[1].toInt(), ids[2].toInt()), value);
        else
            values.insert(detailValueKey(-1, 12, ids[0].toInt()), value);
    }
    return values;
}

} // namespace

class tst_DetailConditions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs hold() once for each row of hold_data(), pairing the two by name; extraColumn
    // works the same way.
    void hold_data();
    void hold();
    void helpers();
    void extraColumn_data();
    void extraColumn();
};

void tst_DetailConditions::hold_data()
{
    // The column names and types must agree with the QFETCH lines in hold(), and each row has to
    // stream its values in this order.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("dept"); // the user's "Dept"; "-" for none
    QTest::addColumn<bool>("holds");

    QTest::newRow("number above") << "[Amount]>100" << QStringList{"1=150"} << "-" << true;
    QTest::newRow("number not above") << "[Amount]>100" << QStringList{"1=100"} << "-" << false;
    QTest::newRow("number at least") << "[Amount]>=100" << QStringList{"1=100"} << "-" << true;
    QTest::newRow("number below") << "[Amount]<100" << QStringList{"1=99"} << "-" << true;
    QTest::newRow("number equal") << "[Amount]=100" << QStringList{"1=100"} << "-" << true;
    QTest::newRow("number differs") << "[Amount]!=100" << QStringList{"1=100"} << "-" << false;
    // A missing number is not read as 0, since 0<100 would hold.
    QTest::newRow("number missing") << "[Amount]<100" << QStringList{} << "-" << false;
    // A word that is no number makes the condition fail; read as 0 it would hold for 150.
    QTest::newRow("number against a word") << "[Amount]>abc" << QStringList{"1=150"} << "-" << false;
    QTest::newRow("calculated") << "[Total]<=10" << QStringList{"6=10"} << "-" << true;
    QTest::newRow("empty status holds") << "[Status]=''" << QStringList{"2="} << "-" << true;
    QTest::newRow("missing status is empty") << "[Status]=\"\"" << QStringList{} << "-" << true;
    QTest::newRow("set status is not empty") << "[Status]=''" << QStringList{"2=open"} << "-" << false;
    QTest::newRow("text ignores case") << "[Status]=OPEN" << QStringList{"2=open"} << "-" << true;
    QTest::newRow("text differs ignoring case") << "[Status]!=open" << QStringList{"2=Open"} << "-" << false;
    // The stored "open" does contain "op", yet *= fails on a field's text. It works on user
    // values, as a later row shows.
    QTest::newRow("text has no contains") << "[Status]*=\"op\"" << QStringList{"2=open"} << "-" << false;
    QTest::newRow("closed today") << "[Closed]=~today" << QStringList{"3=today"} << "-" << true;
    QTest::newRow("closed yesterday") << "[Closed]=~today" << QStringList{"3=yesterday"} << "-" << false;
    QTest::newRow("not closed today") << "[Closed]!=~today" << QStringList{"3=yesterday"} << "-" << true;
    // Without a day even != fails, so != on dates is not simply the opposite of =.
    QTest::newRow("no day") << "[Closed]!=~today" << QStringList{"3="} << "-" << false;
    // 2461391 is the Julian day of 16 December 2026, the same day that "today" stands for in
    // valuesOf().
    QTest::newRow("date by day number") << "[Closed]=2461391" << QStringList{"3=2461391"} << "-" << true;
    // Day 2461391 is greater than 2461390, but order operators are not supported on dates and the
    // result is false.
    QTest::newRow("date has no order") << "[Closed]>2461390" << QStringList{"3=2461391"} << "-" << false;
    QTest::newRow("user value ignores case") << "[~User.Dept]=sales" << QStringList{} << "SALES" << true;
    QTest::newRow("user value differs") << "[~User.Dept]=sales" << QStringList{} << "hr" << false;
    // The lower-case "~user" is accepted as well as "~User".
    QTest::newRow("user value not equal") << "[~user.Dept]!=sales" << QStringList{} << "hr" << true;
    QTest::newRow("user value contains") << "[~User.Dept]*=\"AL\"" << QStringList{} << "sales" << true;
    QTest::newRow("user value has no order") << "[~User.Dept]>a" << QStringList{} << "sales" << false;
    // "-" leaves the user map without the key, and the comparison then fails.
    QTest::newRow("user without the key") << "[~User.Dept]=sales" << QStringList{} << "-" << false;
    QTest::newRow("choice among several") << "[Tags]=red" << QStringList{"4=red##blue#"} << "-" << true;
    // "re" is only the start of the item "red"; a choice is compared as a whole item, not as a
    // piece of the stored text.
    QTest::newRow("choice is whole item") << "[Tags]=re" << QStringList{"4=red##blue#"} << "-" << false;
    QTest::newRow("choice absent") << "[Tags]!=green" << QStringList{"4=red##blue#"} << "-" << true;
    QTest::newRow("choice present") << "[Tags]!=red" << QStringList{"4=red##blue#"} << "-" << false;
    QTest::newRow("choice has no order") << "[Tags]>red" << QStringList{"4=red#"} << "-" << false;
    QTest::newRow("no choice, empty wanted") << "[Tags]=''" << QStringList{"4="} << "-" << true;
    QTest::newRow("a choice, empty wanted") << "[Tags]=''" << QStringList{"4=red#"} << "-" << false;
    QTest::newRow("a choice, not empty wanted") << "[Tags]!=''" << QStringList{"4=red#"} << "-" << true;
    // Against an empty text, > gives the same result here as !=, whereas against a named choice it
    // fails, as in "choice has no order".
    QTest::newRow("empty choice, other operator") << "[Tags]>''" << QStringList{"4=red#"} << "-" << true;
    QTest::newRow("through the link") << "[Client.City]=paris" << QStringList{"5.40.2=Paris"} << "-" << true;
    QTest::newRow("through the link, other city") << "[Client.City]=Paris" << QStringList{"5.40.2=Rome"} << "-"
                                                  << false;
    // Object and field are right but the link part is -1, so the value is not found for a name
    // that goes through link 5.
    QTest::newRow("linked value is not the own one") << "[Client.City]=Paris" << QStringList{"-1.40.2=Paris"} << "-"
                                                     << false;
    // The record does hold 1234 for the password, but the condition sees an empty text. The next
    // row checks that comparing with the real value fails.
    QTest::newRow("password is empty") << "[Pin]=''" << QStringList{"7=1234"} << "-" << true;
    QTest::newRow("password value unseen") << "[Pin]=1234" << QStringList{"7=1234"} << "-" << false;
    QTest::newRow("linked password is empty") << "[Client.Code]=''" << QStringList{"5.40.3=x1"} << "-" << true;
    QTest::newRow("linked password unseen") << "[Client.Code]=x1" << QStringList{"5.40.3=x1"} << "-" << false;
    QTest::newRow("all hold") << "[Amount]>100, [Status]=open" << QStringList{"1=150", "2=open"} << "-" << true;
    QTest::newRow("one fails") << "[Amount]>100, [Status]=open" << QStringList{"1=150", "2=done"} << "-" << false;
    // The first condition holds for 150, but a name without a column turns the whole text false
    // instead of being skipped.
    QTest::newRow("unknown name spoils all") << "[Amount]>100, [Nope]=1" << QStringList{"1=150"} << "-" << false;
    QTest::newRow("link itself is no column") << "[Client]=Ann" << QStringList{"5=Ann"} << "-" << false;
    // Without brackets there is no condition to read, and a text with none is false rather than
    // true by default.
    QTest::newRow("no condition") << "Amount>100" << QStringList{"1=150"} << "-" << false;
}

void tst_DetailConditions::hold()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, dept);
    QFETCH(bool, holds);
    ConditionFixture c;
    // Must outlive conditions, which is given just its address.
    const QHash<detailValueKey, QString> record = valuesOf(values);
    detailConditions conditions;
    conditions.host = &c.f.host;
    conditions.object = c.orders;
    conditions.helper = &c.helper;
    conditions.values = &record;
    if (dept != "-")
        conditions.user.insert("Dept", dept);
    // Set by hand so that the result does not depend on the clock; it has to stay the same date as
    // "today" in valuesOf().
    conditions.today = QDate(2026, 12, 16);
    QCOMPARE(conditions.hold(text), holds);
}

void tst_DetailConditions::helpers()
{
    ConditionFixture c;
    // The index found is checked by reading the name back, so the test does not depend on the
    // order of the columns.
    QCOMPARE(c.helper.colNames.value(detailConditions::columnByName(&c.helper, "Client.City")),
             QString("Client.City"));
    // The last part of a linked name is not enough: "City" does not find "Client.City".
    QCOMPARE(detailConditions::columnByName(&c.helper, "City"), -1);
    QCOMPARE(detailConditions::columnByName(nullptr, "Amount"), -1);
    // The part before the dot names the link field, here id 5. Without a dot, as in the next
    // check, there is no link and the result is -1.
    QCOMPARE(detailConditions::linkFieldFor(c.orders, "Client.City"), 5);
    QCOMPARE(detailConditions::linkFieldFor(c.orders, "ClientCity"), -1);
}

void tst_DetailConditions::extraColumn_data()
{
    QTest::addColumn<QString>("name");
    // Field ids already on the card: 2 is the id of Status, so that row needs no extra column.
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("needed");
    QTest::addColumn<int>("linkFieldId");

    QTest::newRow("own field") << "Status" << QList<int>{} << true << -1;
    QTest::newRow("own field already shown") << "Status" << QList<int>{2} << false << -1;
    QTest::newRow("linked field") << "Client.City" << QList<int>{} << true << 5;
    // Password fields are refused, both the object's own and those behind a link, although the
    // helper was given the columns.
    QTest::newRow("own password") << "Pin" << QList<int>{} << false << -1;
    QTest::newRow("linked password") << "Client.Code" << QList<int>{} << false << -1;
    QTest::newRow("no column") << "Nope" << QList<int>{} << false << -1;
}

void tst_DetailConditions::extraColumn()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, shown);
    QFETCH(bool, needed);
    QFETCH(int, linkFieldId);
    ConditionFixture c;
    detailValueKey key;
    QString ref;
    QCOMPARE(detailConditions::extraColumn(&c.f.host, c.orders, &c.helper, name, shown, &key, &ref), needed);
    // key and ref are output arguments and are checked only when a column is needed, so the link
    // id in the other rows has no effect.
    if (needed) {
        QVERIFY(!ref.isEmpty());
        QCOMPARE(key.linkFieldId, linkFieldId);
    }
}

QTEST_MAIN(tst_DetailConditions)
#include "tst_detailconditions.moc"
