/*
 * Checks the text a formula with bracketed names gives for one stored record. A single project
 * with four orders and one client is built once, registered in the fake host and shared by the
 * tests, so a test that alters the host or the definition has to undo it. evaluate takes a formula
 * through the whole path: prepare it, read the record's values from the database, set them for
 * display and compose the text. Two tests cover reads that must fail with an error.
 */
#include "data/transfer/exporthelper.h"
#include "designer/objects/compositevalues.h"
#include "formula/textfunc.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/support/data/compositeproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDate>
#include <QLocale>
#include <QtTest>

class tst_CompositeValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordText_data();
    void recordText();
    void constantReplacedFirst();
    void missingColumnIsAnError();
    void malformedPathIsAnError();

private:
    QString evaluate(const QString &formula, int recordId, QString *error = nullptr);

    // Members are built in this order and destroyed in reverse, so home is there before the host
    // and the fixture and outlives both.
    TempHome home;
    FakeHost host;
    std::unique_ptr<CompositeProject> fixture;
};

void tst_CompositeValues::initTestCase()
{
    fixture.reset(new CompositeProject);
    QVERIFY(fixture->create());
    fixture->project.registerIn(host);
    host.constants.insert(QStringLiteral("Company"), QStringLiteral("Acme"));
    QVERIFY(fixture->addClient(1, QStringLiteral("Riga")));
    const QString friday = CompositeProject::day(QStringLiteral("2021-03-05"));
    const QString monday = CompositeProject::day(QStringLiteral("2021-03-01"));
    QVERIFY(fixture->addOrder(1, "42", "Anna", "555-12-34", "#red##blue#", friday, "150", 1));
    // The name holds runs such as ||, that also occur in column paths, and the row "separators in
    // a value" expects it back uncut.
    QVERIFY(fixture->addOrder(2, "7", "a||:b||,c", "", "", "0", "100", 0));
    QVERIFY(fixture->addOrder(3, "8", "Ivo", "1-2", "", "", "5", 0));
    QVERIFY(fixture->addOrder(4, "9", "Ola", "", "#x#", monday, "0", 5)); // client 5 does not exist
}

void tst_CompositeValues::cleanupTestCase()
{
    fixture.reset();
}

// Builds a new registry and new values on each call, so nothing carries over from an earlier
// formula, and takes the constants from the host as they are at that moment. A failed read gives
// the marker <failed>, which can't be confused with an empty text, and fills error if the caller
// passed one.
QString tst_CompositeValues::evaluate(const QString &formula, int recordId, QString *error)
{
    ExportHelper registry(&host);
    compositeValues values;
    values.dateFormat = QStringLiteral("dd.MM.yyyy");
    values.dateSeparator = QStringLiteral(".");
    values.stringConstants = host.stringConstants();
    values.prepare(host.objById(1), formula, &registry);
    QMap<int, QString> stored;
    QString readError;
    if (!values.readRecordValues(fixture->project.db(), recordId, &stored, &readError)) {
        if (error)
            *error = readError;
        return QStringLiteral("<failed>");
    }
    values.setDisplayValues(stored);
    TextFunc words;
    return values.calcComposite(words);
}

void tst_CompositeValues::recordText_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("expected");
    const QLocale locale = QLocale::system();
    QString friday = locale.dayName(5, QLocale::LongFormat);
    // Day names come from the system locale, so the expected text is built here. The first letter
    // of the function decides that of the result: Week gives an upper-case one, week a lower-case
    // one.
    QString fridayUpper = friday.left(1).toUpper() + friday.mid(1);
    QString fridayLower = friday.left(1).toLower() + friday.mid(1);

    QTest::newRow("date in the date format") << "[Name], born [Born]" << 1 << "Anna, born 05.03.2021";
    // The angle brackets are plain text around the value and make an empty result visible.
    QTest::newRow("date 0 unchanged") << "<[Born]>" << 2 << "<0>";
    QTest::newRow("empty date unchanged") << "<[Born]>" << 3 << "<>";
    QTest::newRow("multiple choice") << "[Tags]" << 1 << "red, blue";
    QTest::newRow("linked value") << "[Client.City]" << 1 << "Riga";
    QTest::newRow("no linked record") << "<[Client.City]>" << 2 << "<>";
    QTest::newRow("missing linked record") << "<[Client.City]>" << 4 << "<>";
    QTest::newRow("number decimals") << "[Sum]" << 3 << "5.00";
    QTest::newRow("fill") << "[Fill(Code,5)]" << 1 << "00042";
    // Pieces count from 1, so 555-12-34 split at the dash gives 12 as piece 2. Piece 4 does not
    // exist and gives an empty text.
    QTest::newRow("split") << "[Split(Phone,\"-\",2)]" << 1 << "12";
    QTest::newRow("split beyond") << "<[Split(Phone,\"-\",4)]>" << 1 << "<>";
    QTest::newRow("week full") << "[Week(Born,full)]" << 1 << fridayUpper;
    QTest::newRow("week lower") << "[week(Born,full)]" << 1 << fridayLower;
    QTest::newRow("week number monday") << "[Week(Born,number)]" << 4 << "1";
    QTest::newRow("string number big") << "[String(Sum>100?\"big\":\"small\")]" << 1 << "big";
    // Record 2 holds exactly 100, so the comparison must be strict.
    QTest::newRow("string number equal") << "[String(Sum>100?\"big\":\"small\")]" << 2 << "small";
    QTest::newRow("string text yes") << "[String(Name=Anna?yes:no)]" << 1 << "yes";
    QTest::newRow("string text no") << "[String(Name=Anna?yes:no)]" << 3 << "no";
    QTest::newRow("string guillemets") << QString::fromUtf8("[String(Sum<200?«low»:“high”)]") << 1 << "low";
    QTest::newRow("string branch names a value") << "[String(Sum>100?Code:Name)]" << 1 << "42";
    // The expected 0 is the third character of 05032021. In 05.03.2021 the third one is the dot.
    QTest::newRow("position on a date") << "[3(Born)]" << 1 << "0";
    QTest::newRow("last letter") << "[-1(Name)]" << 1 << "a";
    QTest::newRow("position zero") << "<[0(Name)]>" << 1 << "<>";
    QTest::newRow("day and month") << "[Day(Born)]/[Month(Born)]/[Year(Born)]" << 1 << "05/03/2021";
    QTest::newRow("unknown name kept") << "[Upper(Missing)]" << 1 << "[Upper(Missing)]";
    QTest::newRow("upper") << "[Upper(Name)]" << 1 << "ANNA";
    QTest::newRow("constant") << "[Company]: [Name]" << 1 << "Acme: Anna";
    QTest::newRow("separators in a value") << "[Name]|[Code]" << 2 << "a||:b||,c|7";
    QTest::newRow("double quotes kept") << "\"[Name]\"" << 1 << "\"Anna\"";
}

void tst_CompositeValues::recordText()
{
    QFETCH(QString, formula);
    QFETCH(int, record);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(formula, record), expected);
}

void tst_CompositeValues::constantReplacedFirst()
{
    // A constant named like a field is replaced before the record's value.
    host.constants.insert(QStringLiteral("Name"), QStringLiteral("Const"));
    const QString text = evaluate(QStringLiteral("[Name] [Code]"), 1);
    // Removed before the comparison, because a failing QCOMPARE returns at once and would leave
    // the constant in the shared host.
    host.constants.remove(QStringLiteral("Name"));
    QCOMPARE(text, QStringLiteral("Const 42"));
}

void tst_CompositeValues::missingColumnIsAnError()
{
    // A field of the definition that has no column yet.
    omObject *orders = host.objById(1);
    omField *extra = fixture->project.addField(orders, 1, 12, QStringLiteral("Extra"));
    QString error;
    const QString text = evaluate(QStringLiteral("[Extra]"), 1, &error);
    // Taken out before the checks for the same reason: the shared orders must not keep a field
    // without a column.
    orders->fields.removeAll(extra);
    fixture->project.structure.retire(extra);
    QCOMPARE(text, QStringLiteral("<failed>"));
    QVERIFY2(error.contains(QStringLiteral("f12")), qPrintable(error));
}

void tst_CompositeValues::malformedPathIsAnError()
{
    ExportHelper registry(&host);
    compositeValues values;
    values.prepare(host.objById(1), QStringLiteral("[Name]"), &registry);
    // Replaces the paths that prepare has set, so it has to come after that call. The read itself
    // must then refuse the malformed path.
    values.columnPaths = QStringList{QStringLiteral("0||,1||+")};
    QMap<int, QString> stored;
    QString error;
    QVERIFY(!values.readRecordValues(fixture->project.db(), 1, &stored, &error));
    QCOMPARE(error, QStringLiteral("Wrong request format"));
}

QTEST_MAIN(tst_CompositeValues)
#include "tst_compositevalues.moc"
