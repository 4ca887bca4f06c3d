// Workbooks the reader takes from the office program: the same workbook
// saved by the office as ".ods" (read in-process) and as ".xls" (converted
// back by the office on a private profile) gives the rows of the original.
#include "data/transfer/workbookconversion.h"
#include "data/transfer/workbookreader.h"
#include "tests/support/data/workbookrows.h"
#include "tests/support/xlsxbook.h"
#include "tests/support/zipbuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class tst_WorkbookConversion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void officeCopiesReadAsTheOriginal_data();
    void officeCopiesReadAsTheOriginal();
    void withoutOfficeOtherKindsAreRefused();
    void officeRunsOfEqualCellsReadExactly();

private:
    // Saves the original (or `source`) in another format with the office, on
    // the profile the conversions share (a profile costs the office its longest step).
    QString saveAs(const QString &format, const QString &source = QString());

    QTemporaryDir dir;
    QString original;
    QStringList originalRows;
};

void tst_WorkbookConversion::initTestCase()
{
    if (workbookConversion::officeProgram().isEmpty()) {
        // The test script installs the office: there its absence is a failure.
        if (qEnvironmentVariableIntValue("VEKO_REQUIRE_OFFICE") == 1)
            QFAIL("no office program (soffice) on this computer");
        QSKIP("no office program (soffice) on this computer");
    }
    QVERIFY(dir.isValid());
    original = dir.filePath(QStringLiteral("orders.xlsx"));
    XlsxBook book(original);
    book.addSheet(QStringLiteral("Orders"));
    book.text(0, 0, QStringLiteral("Name"));
    book.text(0, 1, QStringLiteral("Day"));
    book.text(0, 2, QStringLiteral("Qty"));
    book.text(1, 0, QStringLiteral("Smith; \"Jr\""));
    book.date(1, 1, QDate(2024, 3, 5));
    book.number(1, 2, 12.5);
    book.text(2, 0, QStringLiteral("Bob"));
    book.date(2, 1, QDate(1999, 12, 31));
    book.formula(2, 2, QStringLiteral("=C2*2"), 25);
    book.addSheet(QStringLiteral("Other"));
    book.text(0, 0, QStringLiteral("not read"));
    QVERIFY(book.close());
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(original, dir.path()));
    originalRows = workbookRows(reader);
    QCOMPARE(originalRows, (QStringList{"Name|Day|Qty", "Smith; \"Jr\"|05.03.2024|12.5", "Bob|31.12.1999|25"}));
}

QString tst_WorkbookConversion::saveAs(const QString &format, const QString &source)
{
    const QString from = source.isEmpty() ? original : source;
    const QString out = dir.filePath(format);
    QProcess office;
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    office.start(workbookConversion::officeProgram(),
                 {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                  QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), out, from});
    if (!office.waitForFinished(300000))
        return QString();
    const QString saved = QDir(out).filePath(QFileInfo(from).completeBaseName() + QLatin1Char('.') + format);
    return QFileInfo::exists(saved) ? saved : QString();
}

void tst_WorkbookConversion::officeCopiesReadAsTheOriginal_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("ods, read in-process") << "ods";
    QTest::newRow("xls, converted by the office") << "xls";
}

void tst_WorkbookConversion::officeCopiesReadAsTheOriginal()
{
    QFETCH(QString, format);
    const QString copy = saveAs(format);
    QVERIFY2(!copy.isEmpty(), "the office did not save the copy");
    QCOMPARE(WorkbookReader::readsInProcess(copy), format == QLatin1String("ods"));
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(copy, dir.path()));
    QCOMPARE(workbookRows(reader), originalRows);
}

void tst_WorkbookConversion::withoutOfficeOtherKindsAreRefused()
{
    QString copy = dir.filePath(QStringLiteral("xls/orders.xls"));
    if (!QFileInfo::exists(copy))
        copy = saveAs(QStringLiteral("xls"));
    QVERIFY2(!copy.isEmpty(), "the office did not save the copy");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    const bool read = reader.read(copy, dir.path());
    qputenv("PATH", path);
    QVERIFY(!read);
    QCOMPARE(reader.rowCount(), 0);
}

// The office writes a run of equal neighbouring cells as one cell repeated
// across columns, and the empty rest of the sheet as rows repeated to its
// end: its copy reads cell for cell as the original, a run as wide as the
// sheet included.
void tst_WorkbookConversion::officeRunsOfEqualCellsReadExactly()
{
    const QString runs = dir.filePath(QStringLiteral("runs.xlsx"));
    {
        XlsxBook book(runs);
        book.addSheet(QStringLiteral("Runs"));
        for (int c = 0; c < 300; ++c)
            book.text(0, c, QStringLiteral("c%1").arg(c + 1));
        for (int r = 1; r <= 4; ++r) {
            book.text(r, 0, r == 1 ? QStringLiteral("Ann") : QStringLiteral("Bob"));
            for (int c = 1; c < 300; ++c)
                book.number(r, c, r == 1 ? 5 : 1.5);
        }
        for (int c = 0; c < 300; ++c)
            book.text(5, c, QStringLiteral("same"));
        for (int c = 0; c < 300; ++c)
            book.number(6, c, c);
        // A run across the whole width of the sheet, then the region's end.
        for (int c = 0; c < 16384; ++c)
            book.number(7, c, 7);
        QVERIFY(book.close());
    }
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(reader.read(runs, dir.path()));
    const QStringList rows = workbookRows(reader);
    QCOMPARE(rows.size(), 8);
    QCOMPARE(reader.columnCount(), 16384);
    const QString copy = saveAs(QStringLiteral("ods"), runs);
    QVERIFY2(!copy.isEmpty(), "the office did not save the copy");
    const QByteArray content = ZipBuilder::entryData(copy, "content.xml");
    QVERIFY(content.contains("table:number-columns-repeated=\"299\" office:value-type=\"float\" office:value=\"5\""));
    QVERIFY(content.contains("table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"7\""));
    QVERIFY(content.contains("table:number-rows-repeated=\""));
    QVERIFY(reader.read(copy, dir.path()));
    QCOMPARE(reader.columnCount(), 16384);
    QCOMPARE(workbookRows(reader), rows);
}

QTEST_MAIN(tst_WorkbookConversion)
#include "tst_workbookconversion.moc"
