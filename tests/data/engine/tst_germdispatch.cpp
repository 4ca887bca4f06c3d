/*
 * Checks how a request reaches its handler and how the answer is put together. Sectioned codes
 * have their payload split at "|||", run one handler per section and answer with the parts joined
 * the same way; other codes hand the payload over whole or do nothing. The tests separate two
 * kinds of failure: one that ends the request without an answer, which the fixture shows as
 * "none", and one where a handler leaves its own part empty and the next section still runs. Two
 * tests call Germ or localRequest directly, for what a fixture request cannot show.
 */
#include "data/engine/germ.h"
#include "data/engine/localrequest.h"
#include "tests/support/data/enginefixture.h"

#include <QtTest>

// Object 1 with a string field 1 and a number field 2; the record writes are
// the sectioned handlers whose answers show the dispatcher's work.
class tst_GermDispatch : public QObject
{
    Q_OBJECT
private slots:
    void sectionedRoad_data();
    void sectionedRoad();
    void failingSectionKeepsEarlierEffects();
    void detailSectionTakesRecordId_data();
    void detailSectionTakesRecordId();
    void directRoadAndSilentCodes_data();
    void directRoadAndSilentCodes();
    void payloadEndsAtZeroByte();
    void sectionedCodes();

private:
    // The table starts empty, so the first added record gets id 1 and the second id 2; the
    // expected answers rely on that.
    static void buildObject(EngineFixture &f)
    {
        omObject *o = f.project.addObject(1, QStringLiteral("Goods"));
        f.project.addField(o, Enums::FT_String, 1);
        f.project.addField(o, Enums::FT_Number, 2);
        QVERIFY(f.build());
    }
};

void tst_GermDispatch::sectionedRoad_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList format{QStringLiteral("Wrong request format")};
    // Nothing is left after the empty sections are dropped, but the request still gets an answer
    // with no content, which differs from "none".
    QTest::newRow("no sections") << 9 << "||||||" << "9:" << none;
    QTest::newRow("one add") << 9 << "1||;t1||;1||,pen||;||;" << "9:1" << none;
    // Empty sections stand in front, between and at the end. They leave no gap in the answer: two
    // records, two parts.
    QTest::newRow("two adds, empty sections dropped")
        << 9 << "|||1||;t1||;1||,pen||;||;||||||1||;t1||;1||,ink||;||;|||" << "9:1|||2" << none;
    QTest::newRow("one part") << 9 << "1" << "none" << format;
    QTest::newRow("object id no number") << 9 << "x||;t1||;1||,a||;||;" << "none"
                                         << QStringList{QStringLiteral("Object not found")};
    // Four parts are one short for an add, because the two trailing empty parts of a valid request
    // count as well. An edit needs a sixth part, the record id.
    QTest::newRow("add too short") << 9 << "1||;t1||;1||,a||;" << "none" << format;
    QTest::newRow("edit record id no number")
        << 10 << "1||;t1||;1||,a||;||;||;x" << "none" << none;
    QTest::newRow("edit too short") << 10 << "1||;t1||;1||,a||;||;" << "none" << format;
    QTest::newRow("delete too short") << 11 << "1||;t1||;1||;||;" << "none" << format;
    QTest::newRow("sub-record id no number") << 24 << "1||;t1||;one||;" << "none" << none;
    QTest::newRow("sub-record too short") << 24 << "1||;t1||;1" << "none" << format;
    QTest::newRow("save too short") << 40 << "1||;t1||;1" << "none" << format;
    // Kinds 0 and 10 are each refused by their handler, so both sections run: two messages, and
    // two empty parts joined by one separator.
    QTest::newRow("read modal lock refused")
        << 6 << "1||;t1||;0||;x|||1||;t1||;10||;x" << "6:|||" << format + format;
    QTest::newRow("read modal sub-kind no number") << 6 << "1||;t1||;one||;x" << "none" << none;
    QTest::newRow("read values too short") << 25 << "1||;t1||;1" << "none" << format;
    // The part count would do for a list, so the unknown tag alone is the reason; such a section
    // ends without an answer or a message.
    QTest::newRow("unknown tag") << 4 << "1||;X||;a||;b||;c||;d||;e" << "none" << none;
    QTest::newRow("list too short") << 4 << "1||;L||;a||;b||;c||;d" << "none" << format;
    QTest::newRow("sub-list tag too short") << 41 << "1||;SL.3||;a||;b||;c||;d" << "none" << format;
    QTest::newRow("table too short") << 4 << "1||;T||;a||;b||;c||;d" << "none" << format;
    // Here the section has five parts, one too many: a detail section is held to an exact count.
    QTest::newRow("detail not four parts") << 4 << "1||;D||;-1||;1||.1||;x" << "none" << format;
    QTest::newRow("card too short") << 4 << "1||;C" << "none" << format;
    QTest::newRow("result too short") << 27 << "1||;2||;3||;4||;5||;6||;7||;8||;9" << "none"
                                      << format;
    QTest::newRow("result post too short")
        << 28 << "1||;2||;3||;4||;5||;6||;7||;8||;9||;10" << "none" << format;
    // One part per section, in order: the lists of the empty table give their
    // short answers and select nothing, so the detail between them is empty.
    QTest::newRow("list, detail, sub-list")
        << 4 << "1||;L||;t1||;||;||;||;|||1||;D||;-1||;1||.1|||1||;SL.2||;t1||;||;||;||;"
        << "4:L||;0||;0||;1||;||||||SL.2||;0||;0||;1||;" << none;
}

void tst_GermDispatch::sectionedRoad()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    buildObject(f);
    f.request(Enums::RCode(code), payload);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, messages);
}

void tst_GermDispatch::failingSectionKeepsEarlierEffects()
{
    EngineFixture f;
    buildObject(f);
    // The second section fails the count check after the first one was written.
    f.request(Enums::RC_AddRecord, "1||;t1||;1||,pen||;||;|||1||;t1|||1||;t1||;1||,ink||;||;");
    QCOMPARE(f.answer(), QStringLiteral("none"));
    QCOMPARE(f.host.messages, QStringList{QStringLiteral("Wrong request format")});
    // Only pen was written: the failure does not undo the first section, and the third never ran.
    QCOMPARE(f.rows("SELECT f0, f1 FROM t1"), QStringList{QStringLiteral("1|pen")});

    // A failing handler answers its own failure and the request goes on.
    f.host.answers.clear();
    // The message of the first half must go, or the comparison below would see two.
    f.host.messages.clear();
    // Field 99 does not exist, so the first part stays empty. The second section gets id 2 because
    // pen already holds 1.
    f.request(Enums::RC_AddRecord, "1||;t1||;99||,x||;||;|||1||;t1||;1||,ink||;||;");
    QCOMPARE(f.answer(), QStringLiteral("9:|||2"));
    QCOMPARE(f.host.messages, QStringList{QStringLiteral("Data write error")});
}

void tst_GermDispatch::detailSectionTakesRecordId_data()
{
    QTest::addColumn<QString>("recordPart");
    QTest::addColumn<int>("current");
    QTest::newRow("record named") << "7" << 7;
    QTest::newRow("selected record kept") << "-1" << 3;
    QTest::newRow("no number kept") << "x" << 3;
}

void tst_GermDispatch::detailSectionTakesRecordId()
{
    QFETCH(QString, recordPart);
    QFETCH(int, current);
    FakeHost host;
    // No project is needed, as only the record id matters here. The last argument is the selected
    // record, 3; the section's third part replaces it when it is a valid record number such as 7,
    // while -1 and x leave it at 3.
    Germ engine(&host, Enums::RC_FormData,
                {QStringLiteral("1||;D||;%1||;1||.1").arg(recordPart)}, QStringList(), 3);
    QCOMPARE(engine.currentRecordId(), current);
    // The section has been worked through by the time the engine is constructed, so its single
    // answer is already with the host.
    QCOMPARE(host.answers.size(), 1);
}

void tst_GermDispatch::directRoadAndSilentCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("answer");
    // Server-only and transport codes do nothing locally.
    QTest::newRow("load resource") << 12 << "image.png" << "none";
    QTest::newRow("template list") << 19 << "3" << "none";
    QTest::newRow("login") << 2 << "{}" << "none";
    QTest::newRow("unlock") << 22 << "1||;2" << "none";
    QTest::newRow("heartbeat") << 112 << "" << "none";
    // Direct codes get their handler's answer, payload untouched.
    QTest::newRow("tags") << 30 << "key;1;1" << "30:key||;";
    // The error text travels in the answer under its own code, and the host gets no message, which
    // the test expects of every row here.
    QTest::newRow("sum malformed") << 26 << "1||;t1" << "-116:Wrong request format";
}

void tst_GermDispatch::directRoadAndSilentCodes()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, answer);
    EngineFixture f;
    buildObject(f);
    f.request(Enums::RCode(code), payload);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermDispatch::payloadEndsAtZeroByte()
{
    QByteArray payload("1||;t1||;1||,pen||;||;");
    // The zero byte is appended on its own because a QByteArray built from a literal stops at the
    // first zero.
    payload.append('\0');
    payload.append("|||1||;t1||;1||,ink||;||;");
    QCOMPARE(localRequest::sections(payload), QStringList{QStringLiteral("1||;t1||;1||,pen||;||;")});

    EngineFixture f;
    buildObject(f);
    // The bytes go straight to run(), so the zero is still in place when the payload is split.
    // Everything after it is ignored, and ink is never stored.
    localRequest::run(&f.host, Enums::RC_AddRecord, payload);
    QCOMPARE(f.answer(), QStringLiteral("9:1"));
    QCOMPARE(f.rows("SELECT f1 FROM t1"), QStringList{QStringLiteral("pen")});
}

void tst_GermDispatch::sectionedCodes()
{
    QList<int> sectioned;
    for (int code = -128; code < 128; ++code) {
        if (localRequest::isSectioned(Enums::RCode(code)))
            sectioned << code;
    }
    // The loop runs upwards, so the expected codes must be listed in ascending order. The document
    // codes 15 to 18 are not among them and receive their payload unsplit.
    QCOMPARE(sectioned, (QList<int>{4, 5, 6, 9, 10, 11, 13, 24, 25, 27, 28, 40, 41, 42}));
}

QTEST_GUILESS_MAIN(tst_GermDispatch)
#include "tst_germdispatch.moc"
