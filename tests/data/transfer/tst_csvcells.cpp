// The one CSV cell rule: the writer, the line cut, the header and the
// records of a file, and the round trip of any value through them.
#include "data/transfer/csvcells.h"
#include "data/transfer/smartfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QList<QStringList>;
// addColumn<Rows>() and QFETCH work through the meta type of the column, so it is declared here;
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Rows)

namespace
{
// The separators the settings take: signs of [|;,:.], one or more, or a tab.
const QStringList separators{";", ",", "|", "||", ";;", ".:", "\t"};

// The lines as the export writes them, each ended by CR LF.
QByteArray written(const Rows &rows, const QString &sep)
{
    QString text;
    for (const QStringList &row : rows)
        text += csvCells::line(row, sep) + QLatin1String("\r\n");
    return text.toUtf8();
}

// Turns raw cells into values: the cut leaves the enclosing and the doubled quotes in place, and
// unquoted() takes them off.
QStringList values(const QStringList &cells)
{
    QStringList texts;
    for (const QString &cell : cells)
        texts << csvCells::unquoted(cell);
    return texts;
}

// The rows the import reads back from the file: each record of the file's
// reader cut in its bytes, each cell unquoted (a NUL kept).
Rows readBack(const QString &path, const QString &sep)
{
    SmartFile file(path);
    // No rows then come back, which the callers see as a difference from what they wrote.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Has to come before the first read. The reader needs the separator to tell a quote that opens
    // a cell from one inside a cell, and so to know which line feeds end a record.
    file.setSeparator(sep.toUtf8());
    Rows rows;
    QByteArray record;
    std::vector<csvCells::Span> spans;
    while (file.readRecord(&record) > 0) {
        // The vector is used again without being cleared, so cut() has to replace its contents;
        // spans left from a longer record would add cells to this row. The spans are offsets into
        // the bytes of this record and are used up before the next one is read.
        csvCells::cut(record, sep.toUtf8(), &spans);
        QStringList row;
        for (const csvCells::Span &span : spans)
            row << csvCells::unquoted(QString::fromUtf8(record.constData() + span.start, span.size));
        rows << row;
    }
    return rows;
}

// The rows the preview reads back from the same text.
Rows readBackAsText(const QByteArray &bytes, const QString &sep)
{
    Rows rows;
    // The size is passed because fromUtf8() on a bare pointer would stop at the first NUL, which
    // the random rows contain.
    for (const QString &record : csvCells::records(QString::fromUtf8(bytes.constData(), bytes.size()), sep))
        rows << values(csvCells::cells(record, sep));
    return rows;
}
}

// Goes from the single cell up to whole files. The tables for cell(), lineCut(), header() and
// records() each pin one step, and the round trips join the steps: csvCells::line() writes, then
// the file reader and the text cut both have to give the same rows back.
class tst_CsvCells : public QObject
{
    Q_OBJECT
private slots:
    void cell_data();
    void cell();
    void roundTrip_data();
    void roundTrip();
    void randomRowsRoundTrip();
    void lineCut_data();
    void lineCut();
    void header_data();
    void header();
    void records_data();
    void records();
    void recordEndAcrossChunks();

private:
    // Puts the bytes into a new file and returns its path, or an empty string if they could not
    // all be written. The counter gives each call its own name, in1.csv, then in2.csv, so files of
    // one test do not overwrite each other. The QFile closes on return, which flushes the bytes
    // before a caller reads them.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("in%1.csv").arg(++files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Removed with its files when the test object goes.
    QTemporaryDir dir;
    int files = 0;
};

void tst_CsvCells::cell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain") << "plain" << ";" << "plain";
    QTest::newRow("empty") << "" << ";" << "";
    QTest::newRow("separator") << "a;b" << ";" << "\"a;b\"";
    QTest::newRow("quote doubled") << "a\"b" << ";" << "\"a\"\"b\"";
    // The one quote is doubled and two more enclose it, four in all.
    QTest::newRow("only a quote") << "\"" << ";" << "\"\"\"\"";
    QTest::newRow("line feed") << "a\nb" << ";" << "\"a\nb\"";
    QTest::newRow("lone CR") << "a\rb" << ";" << "\"a\rb\"";
    // A NUL outside quotes ends a record, so the cell needs them. The text is joined from pieces
    // because a plain literal would end at the NUL.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << ";" << QString("\"a") + QChar(0) + "b\"";
    QTest::newRow("other separator is plain") << "a;b" << "," << "a;b";
    // Formula-like cells keep their bytes: rewriting them changes the data.
    QTest::newRow("leading equals") << "=1+2" << ";" << "=1+2";
    QTest::newRow("leading minus") << "-5" << ";" << "-5";
    QTest::newRow("tab with a tab separator") << "a\tb" << "\t" << "\"a\tb\"";
    QTest::newRow("tab with a sign separator") << "a\tb" << ";" << "a\tb";
    // Any sign of a longer separator could join a neighbour's into one.
    QTest::newRow("whole two-sign separator") << "a||b" << "||" << "\"a||b\"";
    // Unquoted, "a|" before the separator and "b" would make "a|||b", which cuts into "a" and
    // "|b".
    QTest::newRow("half of a two-sign separator at the end") << "a|" << "||" << "\"a|\"";
    QTest::newRow("half at the start") << "|b" << "||" << "\"|b\"";
    QTest::newRow("either sign of a mixed separator") << "x:" << ".:" << "\"x:\"";
    QTest::newRow("no sign of it") << "a;b" << "||" << "a;b";
}

void tst_CsvCells::cell()
{
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QString, out);
    QCOMPARE(csvCells::cell(text, sep), out);
}

void tst_CsvCells::roundTrip_data()
{
    QTest::addColumn<QString>("sep");
    QTest::addColumn<Rows>("rows");
    for (const QString &sep : separators) {
        // The two differ only for ".:"; for a single sign or a doubled one they are the same text.
        const QString first = sep.left(1);
        const QString last = sep.right(1);
        // The first four rows put signs of the separator at the edges of cells, alone and whole.
        // The others bring quotes, line ends inside cells, empty cells, and blanks and a leading
        // "=" that must come back untouched.
        const Rows rows{
            {"a" + last, "b"},
            {"a", first + "b"},
            {last, first, sep},
            {"a" + sep + "b", sep + sep, first + "x" + last},
            {"say \"hi\"", "\"", "\"\"", "\"" + sep},
            {"line\nfeed", "cr\r\nlf", "lone\rcr", "\n"},
            {"", ""},
            {"", "x", ""},
            {"plain", "=1+2", " spaced "},
        };
        QTest::newRow(qPrintable(sep == "\t" ? QStringLiteral("tab") : sep)) << sep << rows;
    }
}

// Every row written comes back whole: through the importer's record reader
// and its byte cut, and through the preview's cut of the text.
void tst_CsvCells::roundTrip()
{
    QFETCH(QString, sep);
    QFETCH(Rows, rows);
    const QByteArray bytes = written(rows, sep);
    const QString path = write(bytes);
    QVERIFY(!path.isEmpty());
    QCOMPARE(readBack(path, sep), rows);
    QCOMPARE(readBackAsText(bytes, sep), rows);
}

// Random rows of the signs that matter, for each separator: every row comes
// back as it was written.
void tst_CsvCells::randomRowsRoundTrip()
{
    // The é takes two bytes in UTF-8, so offsets in the byte cut and in the text cut drift apart
    // after it.
    const QString signs = QStringLiteral("ab \"\r\n\t;,|:.\u00e9") + QChar(0);
    // A fixed seed gives the same rows in each run, so the row named by a failure can be found
    // again.
    QRandomGenerator random(20240301);
    for (const QString &sep : separators) {
        Rows rows;
        for (int r = 0; r < 3000; ++r) {
            QStringList row;
            // One to five cells of zero to six signs each: bounded() leaves out its upper limit.
            // Short cells make empty ones and signs next to a separator frequent.
            const int cells = 1 + random.bounded(5);
            for (int c = 0; c < cells; ++c) {
                QString value;
                const int length = random.bounded(7);
                for (int i = 0; i < length; ++i)
                    value += signs.at(random.bounded(signs.size()));
                row << value;
            }
            // A row of one empty cell is an empty line, which the preview leaves out.
            if (row == QStringList{QString()})
                row << QStringLiteral("x");
            rows << row;
        }
        const QByteArray bytes = written(rows, sep);
        const QString path = write(bytes);
        QVERIFY(!path.isEmpty());
        const Rows read = readBack(path, sep);
        // Comes before the loop, which takes read.at(r) for each written row and would run past a
        // shorter list.
        QCOMPARE(read.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r)
            QVERIFY2(read.at(r) == rows.at(r), qPrintable(QStringLiteral("separator %1, row %2").arg(sep).arg(r)));
        QVERIFY(readBackAsText(bytes, sep) == rows);
    }
}

void tst_CsvCells::lineCut_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("plain") << "a;b;c" << ";" << QStringList{"a", "b", "c"};
    QTest::newRow("empty cells") << ";;a" << ";" << QStringList{"", "", "a"};
    // Each separator outside quotes starts a cell, even with nothing after it: two separators,
    // three cells.
    QTest::newRow("trailing separator adds a cell") << "a;b;" << ";" << QStringList{"a", "b", ""};
    QTest::newRow("empty line is one empty cell") << "" << ";" << QStringList{""};
    QTest::newRow("quoted keeps separator and quotes") << "\"a;b\";c" << ";" << QStringList{"\"a;b\"", "c"};
    // The doubled quote does not close the cell, so the separator right after it is still text.
    QTest::newRow("doubled quote then the separator inside")
        << "\"q\"\"; r\";\"a\"\";\";b" << ";" << QStringList{"\"q\"\"; r\"", "\"a\"\";\"", "b"};
    // The first quote opens, the middle two stand for one quote in the value, and the fourth
    // closes.
    QTest::newRow("a quote alone") << "\"\"\"\";x" << ";" << QStringList{"\"\"\"\"", "x"};
    QTest::newRow("text after the closing quote") << "\"ab\"x;c" << ";" << QStringList{"\"ab\"x", "c"};
    QTest::newRow("unclosed quote runs to the end") << "\"a;b" << ";" << QStringList{"\"a;b"};
    // A quote opens a cell only as its first sign. "ab" comes before the first two here, while the
    // one before "d" does open and is never closed.
    QTest::newRow("quotes inside an unquoted cell mean nothing") << "ab\"\"c;\"d" << ";"
                                                                 << QStringList{"ab\"\"c", "\"d"};
    QTest::newRow("line feed in a quoted cell") << "\"a\nb;c\";d" << ";" << QStringList{"\"a\nb;c\"", "d"};
    QTest::newRow("letters beyond ASCII") << "Malmö;\"Łódź; Kraków\";ż" << ";"
                                          << QStringList{"Malmö", "\"Łódź; Kraków\"", "ż"};
    QTest::newRow("two-sign separator") << "a||b||c" << "||" << QStringList{"a", "b", "c"};
    QTest::newRow("two-sign separator, empty cells") << "||||" << "||" << QStringList{"", "", ""};
    QTest::newRow("half a separator is text") << "a|b||c" << "||" << QStringList{"a|b", "c"};
    QTest::newRow("quoted signs beside the separator") << "\"a|\"||\"|b\"" << "||" << QStringList{"\"a|\"", "\"|b\""};
    // Separators are found from the left: the first two signs make one, and the third begins the
    // next cell.
    QTest::newRow("separator that overlaps itself") << "a;;;b" << ";;" << QStringList{"a", ";b"};
    QTest::newRow("tab") << "a\t\"b\tc\"\t" << "\t" << QStringList{"a", "\"b\tc\"", ""};
    // Without a separator the line is a single cell.
    QTest::newRow("empty separator") << "a;b" << "" << QStringList{"a;b"};
}

// The text cut and the byte cut give the same cells, those as pieces of the line.
void tst_CsvCells::lineCut()
{
    QFETCH(QString, line);
    QFETCH(QString, sep);
    QFETCH(QStringList, cells);
    QCOMPARE(csvCells::cells(line, sep), cells);
    const QByteArray bytes = line.toUtf8();
    std::vector<csvCells::Span> spans;
    csvCells::cut(bytes, sep.toUtf8(), &spans);
    QStringList pieces;
    // The spans count bytes, so each piece is taken from the UTF-8 before decoding. In the "Malmö"
    // line everything after the ö lies one byte further than its place in the text.
    for (const csvCells::Span &span : spans)
        pieces << QString::fromUtf8(bytes.mid(span.start, span.size));
    QCOMPARE(pieces, cells);
}

void tst_CsvCells::header_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "a;b;c" << ";" << QStringList{"a", "b", "c"};
    QTest::newRow("quoted") << "\"a\";b" << ";" << QStringList{"a", "b"};
    QTest::newRow("separator in quotes") << "\"a;b\";c" << ";" << QStringList{"a;b", "c"};
    QTest::newRow("doubled quote") << "\"a\"\"b\";c" << ";" << QStringList{"a\"b", "c"};
    // Only an unquoted empty cell at the end is dropped; the quoted one in the next row remains as
    // an empty name.
    QTest::newRow("trailing separator names nothing") << "a;" << ";" << QStringList{"a"};
    QTest::newRow("quoted empty last name") << "a;\"\"" << ";" << QStringList{"a", ""};
    QTest::newRow("empty middle name") << "a;;b" << ";" << QStringList{"a", "", "b"};
    QTest::newRow("blanks and line end around") << "  a;b \r" << ";" << QStringList{"a", "b"};
    // Differs from the line cut, which gives one empty cell for an empty line.
    QTest::newRow("empty line") << "" << ";" << QStringList{};
    QTest::newRow("two-sign separator") << "\"a|\"||b" << "||" << QStringList{"a|", "b"};
    // A leading tab is a separator, not a blank: the first column has no name.
    QTest::newRow("tab separator kept") << "\tb\tc" << "\t" << QStringList{"", "b", "c"};
}

void tst_CsvCells::header()
{
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QStringList, names);
    QCOMPARE(csvCells::header(text, sep), names);
}

void tst_CsvCells::records_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QStringList>("records");
    // Both line ends count, and the last record needs none.
    QTest::newRow("CR LF and LF") << QByteArray("a;b\r\nc\nd") << ";" << QStringList{"a;b", "c", "d"};
    QTest::newRow("quoted CR LF kept") << QByteArray("\"a\r\nb\";c\r\nd\r\n") << ";"
                                       << QStringList{"\"a\r\nb\";c", "d"};
    QTest::newRow("quoted LF after a separator") << QByteArray("x;\"a\nb\"\r\nd") << ";"
                                                 << QStringList{"x;\"a\nb\"", "d"};
    QTest::newRow("quote inside an unquoted cell opens nothing") << QByteArray("ab\"\"c;d\r\n\"e\"\r\n") << ";"
                                                                 << QStringList{"ab\"\"c;d", "\"e\""};
    // With "||" a single "|" is text, so the quote stands inside a cell and the line feed after
    // "b" ends the record. The next row has the whole separator, and the same quote keeps the line
    // feed in the cell.
    QTest::newRow("quote after half a separator opens nothing") << QByteArray("a|\"b\nc\"\n") << "||"
                                                                << QStringList{"a|\"b", "c\""};
    QTest::newRow("quote after a whole separator opens") << QByteArray("a||\"b\nc\"\n") << "||"
                                                         << QStringList{"a||\"b\nc\""};
    // The size is given because the literal holds NULs. Nine bytes are written out, and the tenth
    // is the literal's own closing NUL, which ends the last record.
    QTest::newRow("NUL ends a record outside quotes") << QByteArray("a\0b\n\"c\0d\"", 10) << ";"
                                                      << QStringList{"a", "b", QString("\"c") + QChar(0) + "d\""};
    QTest::newRow("unclosed quote runs to the end") << QByteArray("\"a\nb\nc") << ";" << QStringList{"\"a\nb\nc"};
}

// The importer's record reader and the preview's cut of a text agree.
void tst_CsvCells::records()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sep);
    QFETCH(QStringList, records);
    QCOMPARE(csvCells::records(QString::fromUtf8(bytes.constData(), bytes.size()), sep), records);
    SmartFile file(write(bytes));
    QVERIFY(file.open(QIODevice::ReadOnly));
    file.setSeparator(sep.toUtf8());
    QStringList read;
    QByteArray record;
    // The preview's cut leaves out empty lines, so the reader's empty records are skipped before
    // the two lists are compared.
    while (file.readRecord(&record) > 0)
        if (!record.isEmpty())
            read << QString::fromUtf8(record.constData(), record.size());
    QCOMPARE(read, records);
}

// A separator or a quoted cell cut by the reader's chunks of 64 KiB reads as
// one that is not.
void tst_CsvCells::recordEndAcrossChunks()
{
    const int chunk = 65536;
    for (int shift = 0; shift < 4; ++shift) {
        // Moves the chunk border through the bytes that matter. With shift 0 the first "|" is the
        // last byte of the first chunk and the second opens the next; with 1 the border falls
        // before the quote, with 2 right after it, and with 3 between "a" and the line feed in the
        // quoted cell.
        QByteArray bytes(chunk - 1 - shift, 'x');
        bytes += "||\"a\nb\"\r\nnext\r\n";
        SmartFile file(write(bytes));
        QVERIFY(file.open(QIODevice::ReadOnly));
        file.setSeparator("||");
        QByteArray record;
        QCOMPARE(file.readRecord(&record), 1);
        QCOMPARE(record, QByteArray(chunk - 1 - shift, 'x') + "||\"a\nb\"");
        QCOMPARE(file.readRecord(&record), 1);
        QCOMPARE(record, QByteArray("next"));
        // The line end after "next" closes that record and starts no empty one.
        QCOMPARE(file.readRecord(&record), 0);
    }
}

QTEST_APPLESS_MAIN(tst_CsvCells)
#include "tst_csvcells.moc"
