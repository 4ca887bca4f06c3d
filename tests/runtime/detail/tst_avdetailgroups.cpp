// Group fields on the link views' detail card: conditions, colours, folded
// members and the tab that goes and comes back.
#include "model/fields/omgroupfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/runtime/listfixture.h"

#include <QDate>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace detailCardKit;

namespace {

// Tasks (12): tab 1 "Main" with the painted members and the groups, tab 2
// "Second" whose two fields fold with Status "closed", tab 3 "Third"; Clients
// (40) behind "Client".
struct GroupFixture
{
    ListFixture f;
    omObject *tasks = nullptr;
    omFormLink *form = nullptr;

    // Objects, fields and groups come first, then build() makes the tables from them, and after
    // that the rows and the form can be added.
    GroupFixture()
    {
        omObject *clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        static_cast<omStringField *>(f.project.addField(clients, Enums::FT_String, 3, QStringLiteral("Key")))
            ->subtype = 6;
        tasks = f.project.addObject(12, QStringLiteral("Tasks"));
        tasks->tabTitles = QStringLiteral("Main,Second,Third");
        // A field names its group by id, here before the group itself is added further down.
        add(Enums::FT_Number, 1, "Amount", 1)->group = 22;
        add(Enums::FT_String, 2, "Status", 1)->group = 4;
        f.project.addLink(tasks, 3, 40, QStringLiteral("Client"))->tab = 1;
        add(Enums::FT_Date, 6, "Closed", 1)->group = 23;
        add(Enums::FT_String, 12, "Extra", 1)->group = 25;
        // The condition reads Amount, but the colour goes to the group's member, Status (2): it
        // turns green while Amount is above 100.
        group(4, "Paint", "#00ff00", "[Amount]>100", "");
        group(5, "HideSecond", "", "", "[Status]=closed");
        group(22, "Always", "#0000ff", "", "");
        group(23, "Broken colour", "notacolour", "", "");
        // Extra (12) folds for clients in Paris, so the card needs a value from another object,
        // reached through the link field 3.
        group(25, "ByLink", "", "", "[Client.City]=Paris");
        // Subtype 6 is a password here, as for Key in Clients. Group 26 thus tries both an own and
        // a linked password in one condition.
        static_cast<omStringField *>(add(Enums::FT_String, 13, "Pin", 3))->subtype = 6;
        // Conditions on passwords register no column.
        group(26, "Secret", "", "", "[Pin]=1, [Client.Key]=2");
        add(Enums::FT_String, 10, "A", 2)->group = 5;
        // Both fields of tab 2 belong to group 5, so nothing visible is left on the tab when the
        // group folds.
        add(Enums::FT_Date, 11, "Longer caption B", 2, true)->group = 5;
        add(Enums::FT_String, 20, "C", 3);
        if (!f.build())
            qFatal("fixture tables");
        // The two cities are the two sides of group 25's condition. Tasks gets no rows here; the
        // test that needs them inserts its own.
        f.insertRows(40, {"f0", "f1", "f2"}, {{1, "Ann", "Paris"}, {2, "Bob", "Rome"}});
        form = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 100, QStringLiteral("Tasks"), 12));
        form->tabs = {1, 2, 3};
    }

    omField *add(int type, int id, const char *name, int tab, bool sameLine = false)
    {
        return detailCardKit::addField(f.project, tasks, type, id, QString::fromUtf8(name), tab, sameLine);
    }
    void group(int id, const char *name, const char *colour, const char *background, const char *hide)
    {
        detailCardKit::addGroup(f.project, tasks, id, QString::fromUtf8(name), 1, QString::fromUtf8(colour),
                                QString::fromUtf8(background), QString::fromUtf8(hide));
    }
};

// A record with the given values by field id; the link columns and the
// group columns get `rest`.
QByteArray record(const avDetail &card, const QMap<int, QString> &values, const QString &rest = "1")
{
    // The text holds no field ids, so a value is known by its place alone. The parts therefore
    // follow the card's own valueColumns, and a field missing from the map gives an empty part.
    QStringList parts;
    for (int id : card.valueColumns.keys())
        parts << values.value(id);
    // There has to be one part for each remaining column. The default "1" also lands in the city
    // column, and as it is not Paris, group 25 stays unfolded unless a test passes that city.
    for (int i = 0; i < card.linkColumns.size() + card.smsTextColumns.size() + card.groupColumns.size(); ++i)
        parts << rest;
    return parts.join("||,").toUtf8();
}

QStringList tabTitles(avDetail &card)
{
    return detailCardKit::tabTitles(card.findChild<QTabWidget *>("tabs_Detail"));
}

} // namespace

// Most tests build the card directly and feed it a hand-made record; the last one loads rows of
// the fixture's database through the host.
class tst_AvDetailGroups : public QObject
{
    Q_OBJECT

private slots:
    void linkedColumnRegistered();
    void conditions_data();
    void conditions();
    void colours();
    void foldAndShowAgain();
    void foldThroughTheEngine();
};

void tst_AvDetailGroups::linkedColumnRegistered()
{
    GroupFixture g;
    avDetail card(&g.f.host, g.form, g.tasks);
    // The link's reference without its last part, then the city's; no
    // password column, the object's own or a linked one.
    QCOMPARE(card.groupColumnKeys, QList<detailValueKey>{detailValueKey(3, 40, 2)});
    // Field 3 of object 12 leads to field 2 of object 40, the same 3, 40 and 2 as in the key
    // above. The single entry shows that [Pin] and [Client.Key] added nothing.
    QCOMPARE(card.groupColumns, QStringList{"12||.3||,40||.2"});
    QVERIFY(TestFormHost::detailSection(card).endsWith("||:12||.3||:12||.3||,40||.2"));
}

void tst_AvDetailGroups::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<bool>("holds");
    // Dates reach the card as Julian day numbers, so yesterday is today's number less one.
    const QString today = QString::number(QDate::currentDate().toJulianDay());
    const QString yesterday = QString::number(QDate::currentDate().toJulianDay() - 1);
    QTest::newRow("number not a number") << "[Amount]>=100" << "abc" << "" << "" << false;
    QTest::newRow("number") << "[Amount]>=100" << "100" << "" << "" << true;
    QTest::newRow("text in any case") << "[Status]=closed" << "" << "Closed" << "" << true;
    QTest::newRow("other text") << "[Status]=closed" << "" << "open" << "" << false;
    QTest::newRow("today") << "[Closed]=~today" << "" << "" << today << true;
    QTest::newRow("not today") << "[Closed]=~today" << "" << "" << yesterday << false;
    QTest::newRow("user data") << "[~User.Dept]=sales" << "" << "" << "" << true;
    QTest::newRow("user data differs") << "[~User.Dept]!=sales" << "" << "" << "" << false;
    // Status holds the very x that is compared, so reading some other column for the unknown name
    // would turn the result true.
    QTest::newRow("no such column") << "[Nowhere]=x" << "" << "x" << "" << false;
    // The comma means "and": 1 > 5 fails, so the matching status does not help. With 9 in the next
    // row both parts hold.
    QTest::newRow("first of two false") << "[Amount]>5, [Status]=closed" << "1" << "closed" << "" << false;
    QTest::newRow("both hold") << "[Amount]>5, [Status]=closed" << "9" << "closed" << "" << true;
    // This works because group 25 made the card register the city column. The test fills it with
    // "Paris", which matches in lower case too.
    QTest::newRow("through the link") << "[Client.City]=paris" << "" << "" << "" << true;
}

void tst_AvDetailGroups::conditions()
{
    QFETCH(QString, condition);
    QFETCH(QString, amount);
    QFETCH(QString, status);
    QFETCH(QString, closed);
    QFETCH(bool, holds);
    GroupFixture g;
    // The rows with ~User.Dept read this value; "Sales" has to match "sales".
    g.f.host.user = {{"Dept", "Sales"}};
    avDetail card(&g.f.host, g.form, g.tasks);
    card.loadRecord(record(card, {{1, amount}, {2, status}, {6, closed}}, "Paris"));
    QCOMPARE(card.evaluateCondition(condition), holds);
}

void tst_AvDetailGroups::colours()
{
    GroupFixture g;
    avDetail card(&g.f.host, g.form, g.tasks);
    // 150 is above 100, so group 4 paints its member.
    card.loadRecord(record(card, {{1, "150"}}));
    // The selector names the holder itself, so the colour does not spread to the widgets inside
    // it.
    QCOMPARE(holder(card, 2)->styleSheet(), QString("QWidget#FieldWidget_2 {background-color: #00ff00; }"));
    QCOMPARE(holder(card, 1)->styleSheet(), QString("QWidget#FieldWidget_1 {background-color: #0000ff; }"));
    QCOMPARE(holder(card, 6)->styleSheet(), QString()); // no valid colour
    // Exactly 100 is not above 100, and the green left by the record before must be taken off
    // again.
    card.loadRecord(record(card, {{1, "100"}}));
    QCOMPARE(holder(card, 2)->styleSheet(), QString());
    // Without a colour condition the colour stays on every record.
    QCOMPARE(holder(card, 1)->styleSheet(), QString("QWidget#FieldWidget_1 {background-color: #0000ff; }"));
    QCOMPARE(holder(card, 6)->styleSheet(), QString());
}

void tst_AvDetailGroups::foldAndShowAgain()
{
    GroupFixture g;
    // Drawn before the card is built. The icon has to be there again once the tab has gone and
    // come back.
    QVERIFY(g.f.drawImage("second.png", Qt::red));
    avDetail card(&g.f.host, g.form, g.tasks);
    QCOMPARE(tabTitles(card), (QStringList{"Main", "Second", "Third"}));
    auto *caption = card.findChild<QLabel *>("QLabel__1__2");
    const int aligned = caption->width();

    card.loadRecord(record(card, {{2, "Closed"}}));
    // Folding sets the maximum height to zero; the holder itself stays, so the next record can
    // open it again.
    QCOMPARE(holder(card, 10)->maximumHeight(), 0);
    QCOMPARE(holder(card, 11)->maximumHeight(), 0);
    QCOMPARE(card.hiddenFields(), (QList<int>{10, 11}));
    QCOMPARE(tabTitles(card), (QStringList{"Main", "Third"}));
    // These are tab numbers and not positions: "Third" has moved to index 1 but is still 3.
    QCOMPARE(card.keptTabs(), (QList<int>{1, 3}));
    // The captions of the tabs left are aligned again.
    QCOMPARE(caption->width(), aligned);
    // Equal limits mean that the caption's width is fixed.
    QCOMPARE(caption->minimumWidth(), caption->maximumWidth());

    card.loadRecord(record(card, {{2, "open"}}));
    QVERIFY(holder(card, 10)->maximumHeight() > 0);
    QVERIFY(card.hiddenFields().isEmpty());
    QCOMPARE(tabTitles(card), (QStringList{"Main", "Second", "Third"}));
    QCOMPARE(card.keptTabs(), (QList<int>{1, 2, 3}));
    auto *tabs = card.findChild<QTabWidget *>("tabs_Detail");
    // The tab returns to its old place between the other two and is not appended at the end.
    QCOMPARE(tabs->widget(1)->objectName(), QString("tab_Det2"));
    const QImage icon = tabs->tabIcon(1).pixmap(16, 16).toImage();
    QCOMPARE(icon.pixelColor(8, 8), QColor(Qt::red));
}

void tst_AvDetailGroups::foldThroughTheEngine()
{
    GroupFixture g;
    // The rows differ in the client alone: 7 belongs to Ann in Paris, 8 to Bob in Rome. Status "x"
    // keeps group 5 open, so Extra is the one field that can fold.
    QVERIFY(g.f.insertRows(12, {"f0", "f1", "f2", "f3"}, {{7, 5, "x", 1}, {8, 5, "x", 2}}));
    std::unique_ptr<avDetail> card(g.f.host.openDetail(g.form, g.tasks));
    g.f.host.loadDetail(*card, 7);
    QCOMPARE(card->hiddenFields(), QList<int>{12}); // Ann lives in Paris
    g.f.host.loadDetail(*card, 8);
    // Loading the second record into the same card must also undo the fold of the first.
    QVERIFY(card->hiddenFields().isEmpty());
}

QTEST_MAIN(tst_AvDetailGroups)
#include "tst_avdetailgroups.moc"
