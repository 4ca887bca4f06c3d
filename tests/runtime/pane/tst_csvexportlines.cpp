// The cell quoting and the line reader of the object pane's CSV export.
#include "runtime/pane/csvexportlines.h"

#include <QtTest>

using Cells = QList<QByteArray>;
Q_DECLARE_METATYPE(Cells)

class tst_CsvExportLines : public QObject
{
    Q_OBJECT
private slots:
    void cell_data();
    void cell();
    void engineValue_data();
    void engineValue();
    void lineCells_data();
    void lineCells();
    void cellTextsConvertRepeatsOnce();
};

void tst_CsvExportLines::cell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain") << "plain" << ";" << "plain";
    QTest::newRow("empty") << "" << ";" << "";
    QTest::newRow("separator") << "a;b" << ";" << "\"a;b\"";
    QTest::newRow("quote doubled") << "a\"b" << ";" << "\"a\"\"b\"";
    QTest::newRow("line feed") << "a\nb" << ";" << "\"a\nb\"";
    QTest::newRow("lone CR") << "a\rb" << ";" << "\"a\rb\"";
    QTest::newRow("other separator is plain") << "a;b" << "," << "a;b";
    QTest::newRow("two-character separator") << "a||b" << "||" << "\"a||b\"";
    QTest::newRow("half of a two-character separator") << "a|b" << "||" << "a|b";
    // Formula-like cells keep their bytes: rewriting them changes the data.
    QTest::newRow("leading equals") << "=1+2" << ";" << "=1+2";
    QTest::newRow("leading minus") << "-5" << ";" << "-5";
    QTest::newRow("only a quote") << "\"" << ";" << "\"\"\"\"";
}

void tst_CsvExportLines::cell()
{
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QString, out);
    QCOMPARE(csvExportLines::cell(text, sep), out);
}

void tst_CsvExportLines::engineValue_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("doubled inner") << "a\"\"b" << "a\"b";
    QTest::newRow("doubled alone") << "\"\"" << "\"";
    QTest::newRow("doubled around") << "\"\"x\"\"" << "\"x\"";
    QTest::newRow("three doubled") << "\"\"\"\"\"\"" << "\"\"\"";
}

void tst_CsvExportLines::engineValue()
{
    QFETCH(QString, cell);
    QFETCH(QString, value);
    QCOMPARE(csvExportLines::engineValue(cell), value);
}

void tst_CsvExportLines::lineCells_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("sep");
    QTest::addColumn<Cells>("cells");
    QTest::newRow("plain cells") << QByteArray("a;b;c") << QByteArray(";") << Cells{"a", "b", "c"};
    QTest::newRow("one cell") << QByteArray("abc") << QByteArray(";") << Cells{"abc"};
    QTest::newRow("empty middle cell") << QByteArray("a;;b") << QByteArray(";") << Cells{"a", "", "b"};
    QTest::newRow("trailing separator adds nothing") << QByteArray("a;") << QByteArray(";") << Cells{"a"};
    QTest::newRow("quote alone with nothing else") << QByteArray("\"abc") << QByteArray(";") << Cells{"\"abc"};
    QTest::newRow("quote without close, separator after") << QByteArray("\"ab;c") << QByteArray(";")
                                                          << Cells{"\"ab", "c"};
    QTest::newRow("closed quote before separator") << QByteArray("\"ab\";c") << QByteArray(";")
                                                   << Cells{"\"ab\"", "c"};
    QTest::newRow("closed quote, text after it") << QByteArray("\"ab\"x;c") << QByteArray(";")
                                                 << Cells{"\"ab\"x", "c"};
    QTest::newRow("separator inside quotes") << QByteArray("\"a;b\";c") << QByteArray(";")
                                             << Cells{"\"a;b\"", "c"};
    QTest::newRow("separator inside, no closing pair") << QByteArray("\"a;b\"x") << QByteArray(";")
                                                       << Cells{"\"a;b\"x"};
    QTest::newRow("quote, no separator at all") << QByteArray("\"a\"b\"") << QByteArray(";")
                                                << Cells{"\"a\"b\""};
    QTest::newRow("quote opening then separator") << QByteArray("\";x\";y") << QByteArray(";")
                                                  << Cells{"\";x\"", "y"};
    QTest::newRow("two-character separator") << QByteArray("a||b||c") << QByteArray("||")
                                              << Cells{"a", "b", "c"};
    QTest::newRow("two-character separator in quotes") << QByteArray("\"a||b\"||c") << QByteArray("||")
                                                       << Cells{"\"a||b\"", "c"};
    QTest::newRow("engine list separator kept in a cell") << QByteArray("a||:b") << QByteArray(";")
                                                          << Cells{"a||:b"};
    QTest::newRow("empty separator") << QByteArray("a;b") << QByteArray() << Cells{"a;b"};
    QTest::newRow("empty row") << QByteArray() << QByteArray(";") << Cells{};
}

void tst_CsvExportLines::lineCells()
{
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, sep);
    QFETCH(Cells, cells);
    QCOMPARE(csvExportLines::lineCells(row, sep), cells);
}

// A column of few values converts each once; one of ever new values keeps
// converting, and every cell is what the plain road makes of it.
void tst_CsvExportLines::cellTextsConvertRepeatsOnce()
{
    QList<int> calls{0, 0};
    csvExportLines::CellTexts texts(2, QStringLiteral(";"), [&calls](int column, const QString &value) {
        ++calls[column];
        return column == 0 ? QStringLiteral("<%1>").arg(value) : value;
    });
    const QList<QByteArray> repeated{"a", "say \"\"hi\"\"", "x;y", ""};
    const int cells = 100000;
    QString line;
    QString expected;
    for (int i = 0; i < cells; ++i) {
        const QByteArray cell = repeated.at(i % repeated.size());
        texts.append(0, cell.constData(), cell.size(), &line);
        expected += csvExportLines::cell(QStringLiteral("<%1>").arg(csvExportLines::engineValue(cell)), ";");
        const QByteArray distinct = QByteArray::number(i);
        texts.append(1, distinct.constData(), distinct.size(), &line);
        expected += QString::fromLatin1(distinct);
    }
    QCOMPARE(line, expected);
    QCOMPARE(calls.at(0), repeated.size());
    QCOMPARE(calls.at(1), cells);
}

QTEST_APPLESS_MAIN(tst_CsvExportLines)
#include "tst_csvexportlines.moc"
