/*
 * Sends composite calculation requests to an engine with three small tables and checks the text it
 * stores. A request is one string of sections; each section fills a template once per source
 * record, joins the results, applies a closing rule and writes the text into a field of the holder
 * record. Each test builds a fresh fixture, sends its request, then compares the answer code and
 * reads the table back. Sections take effect in order: a later one sees what an earlier one
 * stored, and a failure stops the rest but keeps what is already stored.
 */
#include "tests/support/data/enginefixture.h"

#include <QLocale>
#include <QtTest>

// Orders (object 12: note f3, composite f4) own lines (object 40: name f1,
// price f2, order link f3, product link f5), which point at products (object
// 50: title f1). Order 1 has three lines, order 2 none, order 3 one.
class tst_GermComposite : public QObject
{
    Q_OBJECT
private slots:
    void stored_data();
    void stored();
    void realNumbers_data();
    void realNumbers();
    void laterSectionSeesEarlierOne();
    void emptyRequest();
    void failures_data();
    void failures();

private:
    static void build(EngineFixture &f)
    {
        omObject *orders = f.project.addObject(12, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 3);
        f.project.addField(orders, Enums::FT_Composite, 4);
        omObject *lines = f.project.addObject(40, QStringLiteral("Lines"));
        f.project.addField(lines, Enums::FT_String, 1);
        f.project.addField(lines, Enums::FT_Number, 2);
        f.project.addLink(lines, 3, 12);
        f.project.addLink(lines, 5, 50);
        omObject *products = f.project.addObject(50, QStringLiteral("Products"));
        f.project.addField(products, Enums::FT_String, 1);
        QVERIFY(f.build());
        // The composites start as 'old', so a record left alone can be told from one given a new
        // or empty text.
        QVERIFY(f.exec("INSERT INTO t12 (f0, f3, f4) VALUES (1, 'n1', 'old'), (2, 'n2', 'old'), "
                       "(3, 'n3', 'old')"));
        QVERIFY(f.exec("INSERT INTO t50 (f0, f1) VALUES (7, 'Tea'), (8, 'Jam')"));
        QVERIFY(f.exec("INSERT INTO t40 (f0, f1, f2, f3, f5) VALUES (1, 'a1', 2.5, 1, 7), "
                       "(2, 'a2', 3.0, 1, NULL), (3, 'a3', 10000000, 1, 7), "
                       "(4, ?, 1.25, 3, 8)",
                       {QStringLiteral("say \"hi\" %1 [p]")}));
    }

    // One section over the lines of an order, storing into its composite field.
    static QString section(const QString &record, const QString &textTemplate,
                           const QString &closing,
                           const QString &columns = QStringLiteral(
                               "-1||,40||+0||:a||,40||+1||:p||,40||+2||:t||,40||+5||.50||+1"))
    {
        // The order is the format: source object, its field pointing at the holder, holder object,
        // field to store in, holder record, template, columns, closing rule. Columns are parted by
        // ||: and each is a name followed by a path. 40||+5||.50||+1 follows product link f5 of a
        // line into object 50 and takes the title f1 there.
        return QStringList{"40", "3", "12", "4", record, textTemplate, columns, closing}.join("||;");
    }
};

void tst_GermComposite::stored_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("value");
    // The three lines give "a1, a2, a3, "; Del(2) cuts the last two characters, and the full stop
    // after the marker is added.
    QTest::newRow("joined, trimmed and closed")
        << section("1", "[a], ", "[Del(2)].") << "a1, a2, a3.";
    QTest::newRow("no source records") << section("2", "[a], ", "[Del(2)].") << ".";
    // Neither this rule nor the next one cuts or adds anything: the text stays as joined.
    QTest::newRow("rule without Del") << section("1", "[a],", "(2)") << "a1,a2,a3,";
    QTest::newRow("closing text holding a parenthesis")
        << section("1", "[a],", "[Del(1)] (end)") << "a1,a2,a3,";
    QTest::newRow("count above the length") << section("1", "[a]", "[Del(99)]!") << "!";
    // A count of -1 takes one character off, just as 1 does.
    QTest::newRow("negative count") << section("1", "[a];", "[Del(-1)]") << "a1;a2;a3";
    QTest::newRow("count no number") << section("1", "[a];", "[Del(x)]end") << "a1;a2;a3;end";
    QTest::newRow("several markers and a link path")
        << section("1", "[a]:[t]=[p] ", "") << "a1:Tea=2.5 a2:=3 a3:Tea=10000000 ";
    QTest::newRow("values kept as they are, never expanded again")
        << section("3", "<[a]|[p]>", "") << "<say \"hi\" %1 [p]|1.25>";
    QTest::newRow("id marker and unknown marker stay")
        << section("1", "[-1][zz][a]/", "[Del(1)]") << "[-1][zz]a1/[-1][zz]a2/[-1][zz]a3";
    // Names order the columns as texts: "-1" first, then "a" and "b".
    QTest::newRow("repeated name, later spec wins")
        << section("1", "[b]", "", "-1||,40||+0||:b||,40||+1||:b||,40||+2") << "2.5310000000";
}

void tst_GermComposite::stored()
{
    QFETCH(QString, payload);
    QFETCH(QString, value);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_CompositeCalc, payload);
    QCOMPARE(f.answer(), QStringLiteral("34:"));
    // Part 4, counted from 0, is the holder record, so a data row need not name it a second time.
    const QString record = payload.section(QStringLiteral("||;"), 4, 4);
    QCOMPARE(f.rows("SELECT f4 FROM t12 WHERE f0 = ?", {record}), QStringList{value});
    QVERIFY(f.host.messages.isEmpty());
}

void tst_GermComposite::realNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("value");
    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("point") << c << 1234.5 << "1234.5";
    // QLocale groups thousands by default, which would give 1.234,5; the stored text has the
    // decimal comma alone.
    QTest::newRow("comma, no group separator") << german << 1234.5 << "1234,5";
    QTest::newRow("large, no exponent") << german << 12345678.25 << "12345678,25";
    // At this size, as at 0.00005 below, a general number format with six digits would turn to an
    // exponent.
    QTest::newRow("small, no exponent") << c << 0.00005 << "0.00005";
    QTest::newRow("integral") << german << 3.0 << "3";
}

void tst_GermComposite::realNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(double, price);
    QFETCH(QString, value);
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("UPDATE t40 SET f2 = ? WHERE f0 = 4", {price}));
    const QLocale before;
    QLocale::setDefault(locale);
    f.request(Enums::RC_CompositeCalc, section("3", "[p]", ""));
    // Put back before the checks, since a failing one returns at once and would leave the locale
    // set for later rows.
    QLocale::setDefault(before);
    QCOMPARE(f.answer(), QStringLiteral("34:"));
    QCOMPARE(f.rows("SELECT f4 FROM t12 WHERE f0 = 3"), QStringList{value});
}

void tst_GermComposite::laterSectionSeesEarlierOne()
{
    EngineFixture f;
    build(f);
    // The second section copies the composite of order 1 into its note.
    const QString copy =
        QStringList{"12", "0", "12", "3", "1", "<[c]>", "-1||,12||+0||:c||,12||+4", ""}.join("||;");
    // Sections are parted by |||. The six bars leave an empty section between the two, and the
    // closing three leave one at the end; both are passed over.
    f.request(Enums::RC_CompositeCalc,
              section("1", "[a]", "") + "||||||" + copy + "|||");
    QCOMPARE(f.answer(), QStringLiteral("34:"));
    QCOMPARE(f.rows("SELECT f3, f4 FROM t12 WHERE f0 = 1"), QStringList{"<a1a2a3>|a1a2a3"});
}

void tst_GermComposite::emptyRequest()
{
    EngineFixture f;
    build(f);
    f.request(Enums::RC_CompositeCalc, QString());
    QCOMPARE(f.answer(), QStringLiteral("34:"));
    QCOMPARE(f.rows("SELECT f4 FROM t12"), (QStringList{"old", "old", "old"}));
}

// The failing sections are built around order 2, which has no lines, so a bad spec is refused even
// where it would yield no row.
void tst_GermComposite::failures_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    const QString format = QStringLiteral("-116:Wrong request format");
    const QString failed = QStringLiteral("-116:Database operation failed");
    const QStringList none;
    QTest::newRow("seven parts")
        << "40||;3||;12||;4||;2||;[a]||;-1||,40||+0||:a||,40||+1" << format << none;
    QTest::newRow("plain spec with one id") << section("2", "[a]", "", "-1||,40||+0||:a||,40")
                                            << format << none;
    QTest::newRow("plain spec smuggled")
        << section("2", "[a]", "", "-1||,40||+0||:a||,40||+1 OR 1") << format << none;
    QTest::newRow("record id smuggled") << section("2 OR 1", "[a]", "") << format << none;
    QTest::newRow("holder table smuggled")
        << QStringList{"40", "3", "t12", "4", "2", "[a]", "-1||,40||+0||:a||,40||+1", ""}.join("||;")
        << format << none;
    // The chain reaches object 50 but names no field there. Of these cases, this one also leaves a
    // message with the host.
    QTest::newRow("chain step with one id")
        << section("2", "[a]", "", "-1||,40||+0||:a||,40||+5||.50") << "-116:Data read error"
        << QStringList{"Data read error"};
    // The fixture has no object 77, so reading its rows fails.
    QTest::newRow("row query fails")
        << QStringList{"77", "3", "12", "4", "2", "[a]", "-1||,77||+0", "[Del(0)]x"}.join("||;")
        << failed << none;
    // Orders have no field 99, so it is the storing that fails here.
    QTest::newRow("update fails") << QStringList{"40", "3", "12", "99", "2", "[a]",
                                                 "-1||,40||+0||:a||,40||+1", "x"}.join("||;")
                                  << failed << none;
}

// The first section is stored, the failing one and the one after it are not.
void tst_GermComposite::failures()
{
    QFETCH(QString, failing);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    build(f);
    // Order 3 has a line, so its section would replace 'old' if the work went on after the
    // failure.
    f.request(Enums::RC_CompositeCalc,
              section("1", "[a]", "") + "|||" + failing + "|||" + section("3", "[a]", ""));
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.rows("SELECT f4 FROM t12 ORDER BY f0"), (QStringList{"a1a2a3", "old", "old"}));
    QCOMPARE(f.host.messages, messages);
}

QTEST_GUILESS_MAIN(tst_GermComposite)
#include "tst_germcomposite.moc"
