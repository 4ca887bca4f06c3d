#include "runtime/card/cardoperationtexts.h"

#include "core/translator.h"
#include "resources/vekoresources.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

class tst_CardOperationTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void prevRecordRequest_data();
    void prevRecordRequest();
    void urlEncoded_data();
    void urlEncoded();
    void caseKey_data();
    void caseKey();
    void companyTexts();

private:
    std::unique_ptr<Translator> translator;
};

void tst_CardOperationTexts::initTestCase()
{
    vekoInitResources();
    translator = std::make_unique<Translator>(QStringLiteral("en"));
    translator->setLanguages();
}

void tst_CardOperationTexts::prevRecordRequest_data()
{
    QTest::addColumn<int>("depFid");
    QTest::addColumn<QString>("depValue");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("json");
    const QString head = QStringLiteral("{\"type\":6,\"oid\":12,\"tname\":\"%1\",\"recId\":-1,\"sourceFid\":3,\"resultFid\":4");
    QTest::newRow("no dependent") << -1 << "7" << "t12" << head.arg("t12") + "}";
    QTest::newRow("dependent") << 9 << "5" << "t12" << head.arg("t12") + ",\"depFid\":9,\"depFidVal\":\"5\"}";
    QTest::newRow("empty dependent") << 9 << "" << "t12" << head.arg("t12") + ",\"depFid\":9,\"depFidVal\":\"-1\"}";
    QTest::newRow("quoted texts") << 9 << "a\"b" << "t\\1" << head.arg("t\\\\1") + ",\"depFid\":9,\"depFidVal\":\"a\\\"b\"}";
}

// The keys keep their order, and the text is JSON the engine reads back.
void tst_CardOperationTexts::prevRecordRequest()
{
    QFETCH(int, depFid);
    QFETCH(QString, depValue);
    QFETCH(QString, table);
    QFETCH(QString, json);
    const QString text = cardOperationTexts::prevRecordRequest(12, table, -1, 3, 4, depFid, depValue);
    QCOMPARE(text, json);
    const QJsonObject read = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(read.value("tname").toString(), table);
    if (depFid != -1)
        QCOMPARE(read.value("depFidVal").toString(), depValue.isEmpty() ? QStringLiteral("-1") : depValue);
}

void tst_CardOperationTexts::urlEncoded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("space") << "a b" << QByteArray("UTF-8") << true << "a%20b";
    QTest::newRow("reserved and unreserved") << "a/b?c=d&e~f-g_h.i" << QByteArray("UTF-8") << true
                                             << "a%2Fb%3Fc%3Dd%26e~f-g_h.i";
    QTest::newRow("utf-8") << "Жü" << QByteArray("UTF-8") << true << "%D0%96%C3%BC";
    QTest::newRow("windows-1251") << "Жж" << QByteArray("windows-1251") << true << "%C6%E6";
    QTest::newRow("percent") << "50%" << QByteArray("UTF-8") << true << "50%25";
    QTest::newRow("unknown") << "a b" << QByteArray("NO-SUCH-CODEC") << false << "";
    QTest::newRow("empty name") << "a b" << QByteArray() << false << "";
}

void tst_CardOperationTexts::urlEncoded()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, known);
    QFETCH(QString, encoded);
    QString result = QStringLiteral("untouched");
    QCOMPARE(cardOperationTexts::urlEncoded(text, encoding, &result), known);
    QCOMPARE(result, known ? encoded : QStringLiteral("untouched"));
}

void tst_CardOperationTexts::caseKey_data()
{
    QTest::addColumn<int>("grammaticalCase");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    // The "ru" dictionary's names of the cases.
    QTest::newRow("genitive ru") << 2 << "ru" << "Р";
    QTest::newRow("dative ru") << 3 << "ru" << "Д";
    QTest::newRow("accusative ru") << 4 << "ru" << "В";
    QTest::newRow("instrumental ru") << 5 << "ru" << "Т";
    QTest::newRow("dative en") << 3 << "en" << "D";
    QTest::newRow("nominative") << 1 << "ru" << "";
    QTest::newRow("prepositional") << 6 << "ru" << "";
}

void tst_CardOperationTexts::caseKey()
{
    QFETCH(int, grammaticalCase);
    QFETCH(QString, language);
    QFETCH(QString, key);
    QCOMPARE(cardOperationTexts::caseKey(grammaticalCase, language), key);
}

// The order of writing, and empty texts for what the suggestion lacks.
void tst_CardOperationTexts::companyTexts()
{
    const QJsonObject suggestion = QJsonDocument::fromJson(R"({"value":"V","data":{"name":{"short":"S"},
        "address":{"value":"A","data":{"postal_code":"P"}},"kpp":null,"ogrn":7}})")
                                       .object();
    const QList<QPair<QString, QString>> expected{
        {"r_short", "S"}, {"r_sn", "V"},  {"r_lfs", ""},   {"r_fn", ""},  {"r_kpp", ""},
        {"r_ogrn", "7"},  {"r_ad", "A"},  {"r_ad_pc", "P"}, {"r_per", ""}, {"r_pos", ""},
    };
    QCOMPARE(cardOperationTexts::companyTexts(suggestion), expected);
}

QTEST_MAIN(tst_CardOperationTexts)
#include "tst_cardoperationtexts.moc"
