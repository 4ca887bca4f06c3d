// The workbook import dialog opening a workbook of 100,000 rows and 8
// columns (".xlsx", and the same saved by the office as ".ods") and handing
// it over (the region written as CSV), beside LibreOffice itself loading the
// same file and writing its first sheet as CSV (soffice --convert-to csv on
// a profile already made: its start is part of the figure). Each figure is
// the median of the runs.

#include "bench/benchhost.h"
#include "bench/importbench.h"
#include "bench/benchtext.h"
#include "data/transfer/workbookconversion.h"
#include "designer/import/modalimportexcel.h"
#include "tests/support/xlsxbook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

const int Rows = 100000;
const int Repeats = 3;

bool generate(const QString &path)
{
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

double reference(const QString &path, const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    if (workbookConversion::convert(path, folder, QStringLiteral("csv")).isEmpty())
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

bool runCase(const char *name, BenchHost &host, omObject *object, const QString &path, const QString &folder)
{
    QList<double> mine;
    QList<double> theirs;
    for (int r = 0; r < Repeats; ++r) {
        qint64 handed = 0;
        mine << ours(host, object, path, &handed);
        theirs << reference(path, folder);
        if (handed == 0 || theirs.last() < 0) {
            std::fprintf(stderr, "a run failed: %s\n", qPrintable(host.lastMessage));
            return false;
        }
    }
    printCase(name, mine, theirs);
    return true;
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
    // The office's profile is made by its first run, not timed.
    const QString office = dir.filePath(QStringLiteral("office"));
    const QString ods = workbookConversion::convert(path, office, QStringLiteral("ods"));
    if (workbookConversion::officeProgram().isEmpty() || ods.isEmpty()) {
        std::fprintf(stderr, "no office program to compare with\n");
        return 1;
    }
    if (!runCase("xlsx_100k_x_8", host, &object, path, office) || !runCase("ods_100k_x_8", host, &object, ods, office))
        return 1;
    qDeleteAll(object.fields);
    return 0;
}
