// A link form's list region of 1,000 and of 5,000 records made into a real
// Writer document and a real Calc workbook by the program's document engine
// (the template written by the program's template creator, the list read
// from the local project, the region pasted and filled per row, the document
// stored as the program stores it without a display), beside
// office_document_ref.py, a plain Python-UNO script making the same document
// from the same template by the same office calls on the same office. Runs
// take turns; each figure is the median of 3. The engine's own time holds
// its waits (on the clipboard guarding a row, after each copy), taken in
// full whenever the engine has to wait; the waits taken are also printed
// apart, in ms per row (seconds per 1,000 rows). Below each case the
// reference's time by step in the first and the last tenth of the rows shows
// which office call grows with the document.
// Run: bench_office_document [--runs N] [rows...]   (3 runs of 1000 and 5000)

#include "bench/benchoffice.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "documents/documentdriver.h"
#include "documents/documenttimings.h"
#include "documents/templates/templatecreator.h"
#include "documents/templates/templatemarkers.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "platform/com/comdispatch.h"
#include "platform/uno/unoclient.h"
#include "runtime/documenthost.h"
#include "tests/support/documents/documentfixture.h"
#include "tests/support/documents/documenttesthost.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/filecontents.h"
#include "tests/support/office/realoffice.h"
#include "tests/support/tempenvfolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int DefaultRuns = 3;
constexpr int CallMs = 120000;
// The region's columns: the note and two more texts of the orders.
const QList<int> Columns{3, 9, 10};

// The rows of a document: each record's note "row<n>" is one text element.
int rowsIn(const QString &document)
{
    return storedContent(document).count(QStringLiteral(">row"));
}

// The orders project of `records` records with the link form "Sales" of
// three text columns, and its Writer and Calc templates written by the
// program's template creator; the reference's rows file beside them.
struct BenchProject
{
    DocumentFixture f;
    QStringList markers;
    QString rowsFile;

    bool build(int records, const automationHandle &desktop)
    {
        f.list.project.addField(f.orders, Enums::FT_String, 9, QStringLiteral("Code"));
        f.list.project.addField(f.orders, Enums::FT_String, 10, QStringLiteral("Status"));
        auto *link = static_cast<omFormLink *>(f.link);
        for (int column : Columns)
            link->fields << omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, column));
        if (!f.build())
            return false;
        QList<QVariantList> rows;
        QJsonArray values;
        for (int record = 1; record <= records; ++record) {
            const QVariantList row{QStringLiteral("row%1").arg(record), QStringLiteral("code %1").arg(record),
                                   QStringLiteral("state %1").arg(record % 7)};
            if (record > 1)
                rows << (QVariantList{record} + row);
            values.append(QJsonArray::fromVariantList(row));
        }
        QSqlQuery first(f.list.project.db());
        if (!first.exec(QStringLiteral("UPDATE t12 SET f3 = 'row1', f9 = 'code 1', f10 = 'state 1' WHERE f0 = 1"))
            || !f.list.insertRows(DocumentFixture::Orders,
                                  {QStringLiteral("f0"), QStringLiteral("f3"), QStringLiteral("f9"), QStringLiteral("f10")},
                                  rows))
            return false;
        for (int column : Columns)
            markers << templateMarkers::columnMarker(&f.list.host, omObject::fieldById(f.orders, column));

        const QString folder = f.templateFolder(f.link);
        templateCreator creator(&f.list.host, f.orders, f.link);
        const bool written = QDir().mkpath(folder) && creator.create(Enums::TT_Writer, writerTemplate())
                             && creator.create(Enums::TT_Calc, calcTemplate());
        // The template creator leaves its new template open, as for the user.
        realOffice::closeDocuments(desktop);
        if (!written)
            return false;
        rowsFile = QDir(folder).filePath(QStringLiteral("rows.json"));
        QFile file(rowsFile);
        const QJsonObject job{{QStringLiteral("region"), f.link->name},
                              {QStringLiteral("markers"), QJsonArray::fromStringList(markers)},
                              {QStringLiteral("rows"), values}};
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(job).toJson(QJsonDocument::Compact)) > 0;
    }
    QString writerTemplate() const { return QDir(f.templateFolder(f.link)).filePath(QStringLiteral("List.ott")); }
    QString calcTemplate() const { return QDir(f.templateFolder(f.link)).filePath(QStringLiteral("List.ots")); }
};

struct Outcome
{
    double ms = -1;
    int rows = 0;
    QByteArray steps; // the reference's time by step
};

// The engine's road: the user's choice of the template on the link view.
Outcome ours(BenchProject &project, const QString &templateName, int records)
{
    fakeFileLauncher launcher;
    DocumentTestHost host(project.f.list.host, documentHost::linkHost, project.f.link, project.f.orders);
    host.recId = 1;
    host.totalRecords = records;
    project.f.list.host.messages.clear();
    QElapsedTimer timer;
    timer.start();
    host.exportToOfficeClicked(templateName, false, QString());
    Outcome outcome;
    outcome.ms = timer.nsecsElapsed() / 1e6;
    if (!project.f.list.host.messages.isEmpty() || launcher.calls.size() != 1 || host.engine()->busy()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(templateName),
                     qPrintable(project.f.list.host.messages.join(QLatin1Char('\n'))));
        return Outcome();
    }
    const QString document = launcher.calls.first().mid(QStringLiteral("default ").size());
    outcome.rows = rowsIn(document);
    QFile::remove(document);
    return outcome;
}

Outcome reference(const BenchProject &project, bool writer, const QString &pipe, const QString &scratch)
{
    const QString output = QDir(scratch).filePath(writer ? QStringLiteral("reference.odt") : QStringLiteral("reference.ods"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QCoreApplication::applicationDirPath() + QStringLiteral("/office_document_ref.py"),
                  writer ? QStringLiteral("writer") : QStringLiteral("calc"), pipe,
                  writer ? project.writerTemplate() : project.calcTemplate(), project.rowsFile, output});
    if (!python.waitForFinished(30 * 60 * 1000) || python.exitCode() != 0) {
        std::fprintf(stderr, "reference failed (exit %d, %s): %s\n", python.exitCode(), qPrintable(python.errorString()),
                     python.readAllStandardError().constData());
        python.kill();
        python.waitForFinished();
        return Outcome();
    }
    Outcome outcome;
    outcome.ms = python.readAllStandardOutput().trimmed().toDouble();
    outcome.steps = python.readAllStandardError();
    outcome.rows = rowsIn(output);
    QFile::remove(output);
    return outcome;
}

struct Figures
{
    double ours = 0, reference = 0, waits = 0; // ms
};

bool runSize(int records, int runs, const automationHandle &desktop, const QString &pipe, Figures *writerFigures,
             Figures *calcFigures)
{
    BenchProject project;
    if (!project.build(records, desktop)) {
        std::fprintf(stderr, "%d: the project or its templates could not be made\n", records);
        return false;
    }
    QTemporaryDir scratch;
    for (const bool writer : {true, false}) {
        const QString name = writer ? QStringLiteral("List.ott") : QStringLiteral("List.ots");
        QList<double> mine, theirs, waits;
        QByteArray steps;
        for (int run = 0; run < runs; ++run) {
            int waited = 0;
            // A wait the engine has to take is slept in full and counted.
            documentTimings::current().waiter = [&waited](int ms) {
                if (ms > 0)
                    QThread::msleep(ms);
                waited += ms;
            };
            const Outcome engine = ours(project, name, records);
            documentTimings::current().waiter = nullptr;
            const Outcome script = reference(project, writer, pipe, scratch.path());
            if (engine.ms < 0 || script.ms <= 0 || engine.rows != records || script.rows != records) {
                std::fprintf(stderr, "%s %d: rows ours %d, reference %d\n", qPrintable(name), records, engine.rows,
                             script.rows);
                return false;
            }
            mine << engine.ms;
            theirs << script.ms;
            steps = script.steps;
            waits << waited;
        }
        Figures &figures = writer ? *writerFigures : *calcFigures;
        figures = {shellTimer::median(mine), shellTimer::median(theirs), shellTimer::median(waits)};
        const QString label = QStringLiteral("%1_%2").arg(writer ? QStringLiteral("writer") : QStringLiteral("calc")).arg(records);
        std::printf("%-12s %10.0f %14.0f %7.2f %8d %12.2f %12.2f %10.1f\n", qPrintable(label), figures.ours,
                    figures.reference, figures.ours / figures.reference, records, figures.ours / records,
                    figures.reference / records, figures.waits / records);
        for (const QByteArray &line : steps.trimmed().split('\n'))
            std::printf("    reference %s\n", line.constData());
        std::fflush(stdout);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The documents' private folder lies in a runtime folder of the
    // benchmark, which outlives the program's session folder in it.
    static TempEnvFolder runtime("XDG_RUNTIME_DIR");
    QApplication app(argc, argv);
    QList<int> sizes;
    int runs = DefaultRuns;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = qMax(1, QByteArray(argv[++i]).toInt());
        else
            sizes << QByteArray(argv[i]).toInt();
    }
    if (sizes.isEmpty())
        sizes = {1000, 5000};
    QTemporaryDir profile;
    automationHandle manager, desktop;
    if (!startBenchOffice(profile.path(), CallMs, &manager, &desktop))
        return 1;
    auto client = unoClient::shared();
    usefulFunctions functions;
    documentTimings::current() = documentTimings();
    std::printf("%-12s %10s %14s %7s %8s %12s %12s %10s\n", "case", "ours_ms", "reference_ms", "ratio", "rows",
                "ours_ms/row", "ref_ms/row", "waits_ms/row");
    QList<Figures> writerRuns, calcRuns;
    bool done = true;
    for (int records : sizes) {
        Figures writerFigures, calcFigures;
        if (!(done = runSize(records, runs, desktop, client->hello().pipe, &writerFigures, &calcFigures)))
            break;
        writerRuns << writerFigures;
        calcRuns << calcFigures;
    }
    desktop.clear();
    manager.clear();
    client->quit();
    if (!done)
        return 1;
    for (int i = 1; i < sizes.size(); ++i) {
        const auto growth = [&](const QList<Figures> &runs) {
            return (runs.at(i).ours / sizes.at(i)) / (runs.at(0).ours / sizes.at(0));
        };
        std::printf("per row at %d / at %d: writer %.2f, calc %.2f\n", sizes.at(i), sizes.at(0), growth(writerRuns),
                    growth(calcRuns));
    }
    for (int i = 0; i < sizes.size(); ++i)
        std::printf("s per 1000 rows at %d, waits included: writer %.1f (of them waits %.1f), calc %.1f (of them waits %.1f)\n", sizes.at(i),
                    writerRuns.at(i).ours / sizes.at(i), writerRuns.at(i).waits / sizes.at(i),
                    calcRuns.at(i).ours / sizes.at(i), calcRuns.at(i).waits / sizes.at(i));
    return 0;
}
