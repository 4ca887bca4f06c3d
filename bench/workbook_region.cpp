// The workbook import dialog opening a workbook of 100,000 rows and 8
// columns and handing it over (the region written as CSV), beside liborcus
// loading the same file into its document, the part no reader can skip.
// Each figure is the median of the runs.

#include "bench/benchhost.h"
#include "bench/importbench.h"
#include "bench/benchtext.h"
#include "designer/import/modalimportexcel.h"
#include "tests/support/xlsxbook.h"

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

const int Rows = 100000;
const int Repeats = 5;

bool generate(const QString &path)
{
    // Shared strings: the library this reader uses skips inline ones.
    XlsxBook book(path);
    book.addSheet(QStringLiteral("Data"));
    for (int c = 0; c < 8; ++c)
        book.text(0, c, QStringLiteral("F%1").arg(c + 1));
    quint32 seed = 5;
    for (int r = 1; r < Rows; ++r) {
        book.text(r, 0, QString::fromLatin1(benchWord(seed) + ' ' + benchWord(seed)));
        book.number(r, 1, (seed % 100000) / 100.0);
        book.date(r, 2, QDate(1990 + int(seed % 35), 1 + int(seed % 12), 1 + int(seed % 28)));
        book.text(r, 3, QString::fromLatin1(benchWord(seed) + "; " + benchWord(seed)));
        book.text(r, 4, QString::fromLatin1(benchWord(seed)));
        book.number(r, 5, seed % 1000);
        book.text(r, 6, QString::fromLatin1(benchWord(seed)));
        book.formula(r, 7, QStringLiteral("=F%1*2").arg(r + 1), (seed % 1000) * 2.0);
    }
    return book.close();
}

double ours(BenchHost &host, omObject *object, const QString &path, qint64 *handedBytes)
{
    QElapsedTimer timer;
    timer.start();
    auto *dialog = new modalImportExcel(&host, object);
    QObject::connect(dialog, &modalImportExcel::ImportExcel,
                     [handedBytes](Enums::ImportMode, const QString &, int, const QString &csv) {
                         *handedBytes = QFile(csv).size();
                     });
    dialog->setFile(path);
    dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"))->click();
    const double ms = timer.nsecsElapsed() / 1e6;
    delete dialog;
    return ms;
}

double reference(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    try {
        orcus::spreadsheet::document doc(orcus::spreadsheet::range_size_t{1048576, 16384});
        orcus::spreadsheet::import_factory factory(doc);
        factory.set_recalc_formula_cells(false);
        orcus::orcus_xlsx filter(&factory);
        filter.read_file(QFile::encodeName(path).toStdString());
    } catch (...) {
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
    if (!generate(path))
        return 1;
    omObject object(12, QStringLiteral("Data"), 20);
    addEightFields(object);
    BenchHost host;
    QList<double> mine;
    QList<double> theirs;
    qint64 handed = 0;
    for (int r = 0; r < Repeats; ++r) {
        handed = 0;
        mine << ours(host, &object, path, &handed);
        theirs << reference(path);
        if (handed == 0 || theirs.last() < 0) {
            std::fprintf(stderr, "a run failed: %s\n", qPrintable(host.lastMessage));
            return 1;
        }
    }
    printCase("xlsx_100k_x_8", mine, theirs);
    qDeleteAll(object.fields);
    return 0;
}
