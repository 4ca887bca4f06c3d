// The object pane's CSV export of a large object: from the Export click to
// the written file (the engine's rows, display values, quoting and the file),
// beside the engine alone answering the same request without the pane or a
// file. The sides take turns; each figure is the median of the runs;
// peak_mb is the export's own peak resident memory above the pane at rest.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_pane_csv_export [records ...]

#include "bench/engineproject.h"
#include "bench/memoryuse.h"
#include "bench/projecthost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "model/omobject.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "widgets/interaction/interaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {
const int Repeats = 5;

// The project host handing answers to the pane and showing values as the
// program does.
class PaneHost : public ProjectHost
{
public:
    using ProjectHost::ProjectHost;
    void Response(int code, const QByteArray &data, int number = 0) override
    {
        BenchHost::Response(code, data, number);
        if (pane)
            pane->HandleAnswer(code, data);
    }
    using MainHost::Response;
    QString displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                         bool noGroupSeparator) override
    {
        return lookups.displayValue(value, obj, field, hideZero, noGroupSeparator);
    }

    formSdi *pane = nullptr;
};

// Answers the save chooser with one path.
class SavePath : public RealInteraction
{
public:
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *,
                         QFileDialog::Options) override
    {
        return path;
    }
    QString path;
};

void print(const QString &name, double ours, double reference, double peakMb)
{
    std::printf("%-22s %10.1f %14.1f %7.2f %8.1f\n", qPrintable(name), ours, reference,
                reference > 0 ? ours / reference : 0.0, peakMb);
}

bool runSize(int records)
{
    QTemporaryDir dir;
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generateReported(records, 1000))
        return false;
    PaneHost host(project);
    omObject *object = host.objects.value(EngineProject::RecordsObj);
    SavePath chooser;
    chooser.path = dir.filePath(QStringLiteral("export.csv"));
    Interaction::install(&chooser);

    formSdi pane(&host, object);
    pane.setObjectName(QStringLiteral("formSdi_1"));
    QByteArray sent;
    QObject::connect(&pane, &formSdi::RequestData, [&host, &sent](Enums::RCode code, const QByteArray &data) {
        if (code == Enums::RC_ExportCsv)
            sent = data;
        localRequest::run(&host, code, data);
    });
    host.pane = &pane;
    pane.resize(1000, 700);
    pane.show();
    pane.LoadData();
    auto *exportButton = pane.list()->findChild<QToolButton *>(QStringLiteral("btn_Export"));
    if (!exportButton || pane.list()->isEmpty()) {
        std::fprintf(stderr, "%d: the list did not fill (%s)\n", records, qPrintable(host.lastMessage));
        Interaction::install(nullptr);
        return false;
    }

    // The two sides take turns, so that both meet the same moments of the
    // machine.
    QList<double> ours;
    QList<double> peaks;
    QList<double> engine;
    for (int i = 0; i < Repeats; ++i) {
        QFile::remove(chooser.path);
        const qint64 rest = memoryUse::currentKb();
        memoryUse::resetPeak();
        QElapsedTimer timer;
        timer.start();
        exportButton->click();
        ours << timer.nsecsElapsed() / 1e6;
        peaks << (memoryUse::peakKb() - rest) / 1024.0;
        const qint64 size = QFileInfo(chooser.path).size();
        if (sent.isEmpty() || size <= 0 || !host.lastMessage.isEmpty()) {
            std::fprintf(stderr, "%d: no file was written (%s)\n", records, qPrintable(host.lastMessage));
            host.pane = nullptr;
            Interaction::install(nullptr);
            return false;
        }
        formSdi *shown = host.pane;
        host.pane = nullptr;
        engine << host.timedRequest(Enums::RC_ExportCsv, sent);
        host.pane = shown;
    }
    host.pane = nullptr;
    Interaction::install(nullptr);
    print(QStringLiteral("%1_export").arg(records), shellTimer::median(ours), shellTimer::median(engine),
          shellTimer::median(peaks));
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%-22s %10s %14s %7s %8s\n", "case", "ours_ms", "reference_ms", "ratio", "peak_mb");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    for (int records : qAsConst(sizes))
        if (records <= 0 || !runSize(records))
            return 1;
    return 0;
}
