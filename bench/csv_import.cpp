// A CSV file of 1,000,000 rows and 8 columns imported into an object through the
// request road (code 13, no duplicate check), beside the sqlite3 shell's
// ".import" of the same file into a table of the same shape. The reference
// time is the wall time of the shell process, which runs the import alone.
// The two sides take turns, run by run, each into a fresh database; each
// figure is the median.
// Where cores differ in speed, run it as "taskset -c 3 <bench>": the shell
// inherits the core, so both sides run on the same one.
// The shell fills every column of its table by position, so its table keeps
// the record id in the row id instead of an own f0 column.

#include "bench/benchtext.h"
#include "bench/shelltimer.h"
#include "core/uiprefs.h"
#include "data/engine/localrequest.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"
#include "tests/support/data/enginefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int Rows = 1000000;
const int Repeats = 5;

// F1 name, F2 amount, F3 date, F4 note, F5 city, F6 count, F7 code, F8 comment.
bool generate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk = "F1;F2;F3;F4;F5;F6;F7;F8\n";
    quint32 seed = 11;
    for (int i = 0; i < Rows; ++i) {
        chunk += benchWord(seed) + ' ' + benchWord(seed) + ';' + QByteArray::number((seed % 100000) / 100.0, 'f', 2)
                 + ';' + QByteArray::number(1 + seed % 28).rightJustified(2, '0') + '.'
                 + QByteArray::number(1 + seed % 12).rightJustified(2, '0') + '.'
                 + QByteArray::number(1990 + seed % 35) + ';' + benchWord(seed) + ' ' + benchWord(seed) + ';'
                 + benchWord(seed) + ';' + QByteArray::number(seed % 1000) + ';' + benchWord(seed) + ';'
                 + benchWord(seed) + ' ' + benchWord(seed) + '\n';
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.error() == QFileDevice::NoError;
}

double ours(const QString &csv, qint64 *rows)
{
    EngineFixture f;
    omObject *orders = f.project.addObject(3, QStringLiteral("Orders"));
    f.project.addField(orders, Enums::FT_String, 1);
    static_cast<omNumberField *>(f.project.addField(orders, Enums::FT_Number, 2))->decimals = 2;
    f.project.addField(orders, Enums::FT_Date, 3);
    f.project.addField(orders, Enums::FT_Text, 4);
    f.project.addField(orders, Enums::FT_String, 5);
    f.project.addField(orders, Enums::FT_Number, 6);
    f.project.addField(orders, Enums::FT_String, 7);
    f.project.addField(orders, Enums::FT_Text, 8);
    if (!f.build())
        return -1;
    QElapsedTimer timer;
    timer.start();
    f.request(Enums::RC_ImportData,
              QStringLiteral("3||;t3||;-1||;UTF-8||;%1||;;||;%2").arg(Rows).arg(csv));
    const double ms = timer.nsecsElapsed() / 1e6;
    if (f.answer() != QStringLiteral("13:13"))
        return -1;
    *rows = f.rows(QStringLiteral("SELECT COUNT(*) FROM t3")).value(0).toLongLong();
    return ms;
}

double reference(const QString &csv, const QString &database, qint64 *rows)
{
    const QString create = QStringLiteral(
        "CREATE TABLE t3 (f1 TEXT, f2 REAL, f3 INTEGER, f4 TEXT, f5 TEXT, f6 REAL, f7 TEXT, f8 TEXT)");
    QFile::remove(database);
    if (QProcess::execute(QStringLiteral("sqlite3"), {database, create}) != 0)
        return -1;
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"),
                {database, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                 QStringLiteral(".import --skip 1 %1 t3").arg(csv)});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", shell.readAllStandardError().constData());
        return -1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    QProcess count;
    count.start(QStringLiteral("sqlite3"), {database, QStringLiteral("SELECT COUNT(*) FROM t3")});
    count.waitForFinished(-1);
    *rows = count.readAllStandardOutput().trimmed().toLongLong();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    if (!dir.isValid() || !generate(csv)) {
        std::fprintf(stderr, "cannot generate the file\n");
        return 1;
    }
    QList<double> ourTimes;
    QList<double> referenceTimes;
    for (int run = 0; run < Repeats; ++run) {
        qint64 ourRows = 0, referenceRows = 0;
        const double o = ours(csv, &ourRows);
        const double r = reference(csv, dir.filePath(QStringLiteral("reference.db")), &referenceRows);
        if (o < 0 || r < 0 || ourRows != Rows || referenceRows != Rows) {
            std::fprintf(stderr, "an import failed: ours %lld rows, reference %lld rows\n",
                         ourRows, referenceRows);
            return 1;
        }
        ourTimes << o;
        referenceTimes << r;
    }
    const double o = shellTimer::median(ourTimes);
    const double r = shellTimer::median(referenceTimes);
    std::printf("case  ours_ms  reference_ms  ratio\n");
    std::printf("csv_import_1000000x8  %.1f  %.1f  %.2f\n", o, r, o / r);
    return 0;
}
