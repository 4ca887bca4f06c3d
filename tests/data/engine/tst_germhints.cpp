/*
 * Sends hint requests against one small project and compares the whole answer text. build() sets
 * up the schema, one city and two customers and installs a display hook; hint() then runs one
 * request per data row and also demands that the host got no message. The formula mixes own
 * fields, a linked field, password fields and an unknown name, so a single answer string covers
 * them all.
 */
#include "model/fields/omhintfield.h"
#include "model/fields/omstringfield.h"
#include "tests/support/data/enginefixture.h"

#include <QtTest>

// Customers (object 20) with a hint over their own fields and over the city
// they link to (object 30); both objects have a password field.
class tst_GermHints : public QObject
{
    Q_OBJECT
private slots:
    void hint_data();
    void hint();

private:
    static void build(EngineFixture &f)
    {
        omObject *customers = f.project.addObject(20, QStringLiteral("Customers"));
        f.project.addField(customers, Enums::FT_String, 7, QStringLiteral("Name"));
        // Subtype 6 marks the password field here and on the city; the expected answers leave such
        // a token in its brackets, just like the unknown name Nope.
        static_cast<omStringField *>(
            f.project.addField(customers, Enums::FT_String, 9, QStringLiteral("Secret")))
            ->subtype = 6;
        f.project.addLink(customers, 8, 30, QStringLiteral("City"));
        f.project.addField(customers, Enums::FT_Number, 10, QStringLiteral("Count"));
        static_cast<omHintField *>(
            f.project.addField(customers, Enums::FT_Hint, 11, QStringLiteral("Hint")))
            ->formula = QStringLiteral(
            "[Name] from [City.Title] ([Count]) [Secret] [City.Code] [Nope] [Name]");
        omObject *cities = f.project.addObject(30, QStringLiteral("Cities"));
        f.project.addField(cities, Enums::FT_String, 1, QStringLiteral("Title"));
        static_cast<omStringField *>(
            f.project.addField(cities, Enums::FT_String, 2, QStringLiteral("Code")))
            ->subtype = 6;
        QVERIFY(f.build());
        QVERIFY(f.exec("INSERT INTO t30 (f0, f1, f2) VALUES (1, 'Paris', 'c0de')"));
        QVERIFY(f.exec("INSERT INTO t20 (f0, f7, f9, f8, f10) VALUES (2, 'Ann', 'pw', 1, 5), "
                       "(3, 'Bob', 'pw2', NULL, NULL)"));
        // Numbers take their display form; other values stay as they are.
        f.host.display = [](const QString &value, omObject *, omField *field, bool, bool) {
            // An empty value of a number field still gets its mark, so Bob's NULL count shows as
            // (#) in the answer.
            return field && field->type == Enums::FT_Number ? "#" + value : value;
        };
    }
};

void tst_GermHints::hint_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("answer");
    QTest::newRow("linked record")
        << "20||;11||;2" << "42:20||;Ann from Paris (#5) [Secret] [City.Code] [Nope] Ann";
    QTest::newRow("no linked record")
        << "20||;11||;3" << "42:20||;Bob from  (#) [Secret] [City.Code] [Nope] Bob";
    // With no record 77, the names that can be resolved turn into empty text, so the answer starts
    // with the space that follows [Name].
    QTest::newRow("missing record")
        << "20||;11||;77" << "42:20||; from  (#) [Secret] [City.Code] [Nope] ";
    QTest::newRow("no such hint field") << "20||;99||;2" << "42:20||;";
    QTest::newRow("not a hint field") << "20||;7||;2" << "42:20||;";
    // Without a record id the answer carries not even the object id.
    QTest::newRow("two parts") << "20||;11" << "42:";
}

void tst_GermHints::hint()
{
    QFETCH(QString, section);
    QFETCH(QString, answer);
    EngineFixture f;
    build(f);
    f.request(Enums::RC_Hint, section);
    QCOMPARE(f.answer(), answer);
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_GUILESS_MAIN(tst_GermHints)
#include "tst_germhints.moc"
