// What a list page read again says of a card's save in doubt: the row that
// holds the card's values, compared as the list holds them.
#include "app/savedrecordcheck.h"
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QTest>

#include <memory>
#include <vector>

using savedRecordCheck::fieldValues;
using savedRecordCheck::pageRow;

Q_DECLARE_METATYPE(savedRecordCheck::pageRow)

namespace {
// Clients: Name (string), Balance (number), Manager (a link), Notes (not in the list).
struct Clients
{
    Clients()
    {
        add(Enums::FT_String, 1, QStringLiteral("Name"));
        add(Enums::FT_Number, 2, QStringLiteral("Balance"));
        add(Enums::FT_Object, 3, QStringLiteral("Manager"));
        add(Enums::FT_String, 4, QStringLiteral("Notes"));
    }
    void add(int type, int id, const QString &name)
    {
        owned.emplace_back(omField::create(type, id, name));
        object.fields << owned.back().get();
    }
    omObject object{1, QStringLiteral("Clients"), 5};
    std::vector<std::unique_ptr<omField>> owned;
};

pageRow row(int recId, const QString &name, const QString &balance, const QString &manager = QStringLiteral("Bo"))
{
    return pageRow{recId, {{1, name}, {2, balance}, {3, manager}}};
}

fieldValues sent(const QString &name, const QString &balance)
{
    return {{1, name}, {2, balance}, {3, QStringLiteral("7")}, {4, QStringLiteral("call back")}};
}
} // namespace

class tst_savedRecordCheck : public QObject
{
    Q_OBJECT
private slots:
    // A new record: the newest row holding every value the list shows, a
    // link (its text listed, its id sent) and an unlisted field left out.
    void newRecord_data()
    {
        QTest::addColumn<QList<pageRow>>("rows");
        QTest::addColumn<fieldValues>("card");
        QTest::addColumn<int>("matched");
        QTest::addColumn<QList<int>>("listedBefore");
        const QList<pageRow> page{row(7, QStringLiteral("Walk C2s"), QStringLiteral("11.5")),
                                  row(8, QStringLiteral("Walk C"), QStringLiteral("0"))};
        QTest::newRow("the last row") << page << sent(QStringLiteral("Walk C"), QStringLiteral("0")) << 8 << QList<int>();
        QTest::newRow("a number as the card writes it")
            << page << sent(QStringLiteral("Walk C2s"), QStringLiteral("11.50")) << 7 << QList<int>();
        QTest::newRow("a name that only starts the same")
            << page << sent(QStringLiteral("Walk C2"), QStringLiteral("11.5")) << -1 << QList<int>();
        QTest::newRow("the same name, another balance")
            << page << sent(QStringLiteral("Walk C"), QStringLiteral("2")) << -1 << QList<int>();
        QTest::newRow("an empty number against a zero")
            << page << sent(QStringLiteral("Walk C"), QString()) << 8 << QList<int>();
        QTest::newRow("two rows alike: the newer")
            << (QList<pageRow>{row(9, QStringLiteral("A"), QStringLiteral("1")), row(4, QStringLiteral("A"), QStringLiteral("1"))})
            << sent(QStringLiteral("A"), QStringLiteral("1")) << 9 << QList<int>();
        // A record of the card's values that the list showed before the
        // save is no proof that the save reached the server.
        QTest::newRow("a twin listed before the save")
            << page << sent(QStringLiteral("Walk C"), QStringLiteral("0")) << -1 << QList<int>{7, 8};
        QTest::newRow("a twin listed before, the new one after it")
            << (QList<pageRow>{row(4, QStringLiteral("A"), QStringLiteral("1")), row(9, QStringLiteral("A"), QStringLiteral("1"))})
            << sent(QStringLiteral("A"), QStringLiteral("1")) << 9 << QList<int>{4};
        QTest::newRow("an empty page") << QList<pageRow>() << sent(QStringLiteral("A"), QStringLiteral("1")) << -1 << QList<int>();
    }
    void newRecord()
    {
        QFETCH(QList<pageRow>, rows);
        QFETCH(fieldValues, card);
        QFETCH(int, matched);
        QFETCH(QList<int>, listedBefore);
        Clients clients;
        const savedRecordCheck::finding found = savedRecordCheck::findNewRecord(
            &clients.object, rows, card, QSet<int>(listedBefore.begin(), listedBefore.end()));
        QCOMPARE(found.matchedRecId, matched);
        if (!rows.isEmpty())
            QCOMPARE(found.compared, card.mid(0, 2));
        QCOMPARE(found.rowShown, matched != -1);
    }

    // An edit: the edited row's stored values of the fields the card
    // changed, whether they are the card's or not.
    void edit_data()
    {
        QTest::addColumn<int>("recId");
        QTest::addColumn<fieldValues>("card");
        QTest::addColumn<int>("matched");
        QTest::addColumn<fieldValues>("stored");
        QTest::addColumn<bool>("shown");
        const fieldValues name{{1, QStringLiteral("Ada")}};
        QTest::newRow("stored") << 5 << name << 5 << name << true;
        QTest::newRow("not stored") << 6 << name << -1 << fieldValues{{1, QStringLiteral("client 6")}} << true;
        QTest::newRow("not on the page") << 9 << name << -1 << fieldValues() << false;
        QTest::newRow("only an unlisted field changed")
            << 5 << fieldValues{{4, QStringLiteral("x")}} << -1 << fieldValues() << false;
    }
    void edit()
    {
        QFETCH(int, recId);
        QFETCH(fieldValues, card);
        QFETCH(int, matched);
        QFETCH(fieldValues, stored);
        QFETCH(bool, shown);
        Clients clients;
        const QList<pageRow> page{row(5, QStringLiteral("Ada"), QStringLiteral("1")),
                                  row(6, QStringLiteral("client 6"), QStringLiteral("1"))};
        const savedRecordCheck::finding found = savedRecordCheck::findEdit(&clients.object, page, recId, card);
        QCOMPARE(found.matchedRecId, matched);
        QCOMPARE(found.stored, stored);
        QCOMPARE(found.rowShown, shown);
    }
};

QTEST_GUILESS_MAIN(tst_savedRecordCheck)
#include "tst_savedrecordcheck.moc"
