// The engine cells and the cell texts of the object pane's CSV export.
#include "runtime/pane/csvexportlines.h"

#include "data/transfer/csvcells.h"

#include <QtTest>

class tst_CsvExportLines : public QObject
{
    Q_OBJECT
private slots:
    void engineValue_data();
    void engineValue();
    void cellTextsConvertRepeatsOnce();
};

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
        expected += csvCells::cell(QStringLiteral("<%1>").arg(csvExportLines::engineValue(cell)), ";");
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
