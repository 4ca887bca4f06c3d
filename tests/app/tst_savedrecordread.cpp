// The read after a card's save in doubt, asked of the program's own engine
// as the server answers it: the highest record id, and the records above
// the ceiling read whole, or the edited one.
#include "app/savedrecordread.h"
#include "core/enums.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/temphome.h"

#include <QTest>

#include <memory>

namespace {
constexpr int clientsId = 1;

struct Shop
{
    Shop()
    {
        omObject *clients = project.addObject(clientsId, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addField(clients, Enums::FT_Number, 2, QStringLiteral("Balance"));
        built = project.createTables();
        for (int id = 1; built && id <= 5; ++id)
            built = FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t1 (f0, f1, f2) VALUES (?, ?, ?)"),
                                         {id, QStringLiteral("client %1").arg(id), id * 10});
        // Record 4 was deleted; 5 holds a run of quotes as stored.
        built = built && FixtureProject::exec(project.db(), QStringLiteral("DELETE FROM t1 WHERE f0 = 4"))
                && FixtureProject::exec(project.db(), QStringLiteral("UPDATE t1 SET f1 = ? WHERE f0 = 5"),
                                        {QStringLiteral("a\"\"\"b")});
        engine = std::make_unique<EngineResponder>(project);
    }
    QString ask(const QString &request) const
    {
        const QList<FakeHost::Answer> answers = engine->run(Enums::RC_ReadModal, request.toUtf8());
        return answers.size() == 1 && answers.first().code == Enums::RC_ReadModal
                   ? QString::fromUtf8(answers.first().data)
                   : QString();
    }
    TempHome home;
    FixtureProject project{QStringLiteral("Shop")};
    std::unique_ptr<EngineResponder> engine;
    bool built = false;
};
} // namespace

class tst_savedRecordRead : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        shop = std::make_unique<Shop>();
        QVERIFY(shop->built);
    }

    // A new record: the highest id now and each id above the ceiling, one
    // deleted and those not made yet told apart from those that exist.
    void add()
    {
        const QString answer = shop->ask(savedRecordRead::addRequest(clientsId, QStringLiteral("t1"), 2, {1, 2}));
        const savedRecordCheck::readBack read = savedRecordRead::parse(answer, true, 2, -1);
        QVERIFY(read.answered);
        QCOMPARE(read.highest, 5);
        QCOMPARE(read.records.size(), savedRecordCheck::readLimit);
        QCOMPARE(read.records.at(0).recId, 3);
        QVERIFY(read.records.at(0).exists);
        QCOMPARE(read.records.at(0).values.value(1), QStringLiteral("client 3"));
        QCOMPARE(read.records.at(0).values.value(2).toDouble(), 30.0);
        QVERIFY(!read.records.at(1).exists);
        QVERIFY(read.records.at(2).exists);
        // A run of three quotes is answered as two.
        QCOMPARE(read.records.at(2).values.value(1), QStringLiteral("a\"\"b"));
        QVERIFY(!read.records.at(3).exists);
    }

    void edit()
    {
        const savedRecordCheck::readBack there = savedRecordRead::parse(
            shop->ask(savedRecordRead::editRequest(clientsId, QStringLiteral("t1"), 2, {1})), false, -1, 2);
        QVERIFY(there.answered);
        QCOMPARE(there.records.size(), 1);
        QVERIFY(there.records.first().exists);
        QCOMPARE(there.records.first().values, (QHash<int, QString>{{1, QStringLiteral("client 2")}}));
        const savedRecordCheck::readBack gone = savedRecordRead::parse(
            shop->ask(savedRecordRead::editRequest(clientsId, QStringLiteral("t1"), 4, {1})), false, -1, 4);
        QVERIFY(gone.answered);
        QVERIFY(!gone.records.first().exists);
    }

    // Answers the check cannot rely on read as not answered.
    void unreadable_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("add");
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("a refused section") << QStringLiteral("Wrong request format||m;") << false;
        QTest::newRow("sections missing") << QStringLiteral("||m;2||;0||;6") << true;
        QTest::newRow("another sub-kind") << QStringLiteral("||m;5||;x") << false;
    }
    void unreadable()
    {
        QFETCH(QString, answer);
        QFETCH(bool, add);
        QVERIFY(!savedRecordRead::parse(answer, add, 2, 2).answered);
    }

private:
    std::unique_ptr<Shop> shop;
};

QTEST_MAIN(tst_savedRecordRead)
#include "tst_savedrecordread.moc"
