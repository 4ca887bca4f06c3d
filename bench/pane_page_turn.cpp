// The object pane turning pages of a large object, sorted by its text field:
// from the trigger (Next, or a load that locates a record near the end) to
// the filled list and card, beside the engine alone answering the same list
// and card request without widgets. Each figure is the median of the runs:
// first visits on new panes, and "again" for a page the pane has shown before.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_pane_page_turn [records ...]

#include "bench/engineproject.h"
#include "bench/projecthost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
const int Repeats = 5;

// The project host handing answers to the pane.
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

    formSdi *pane = nullptr;
};

// The engine alone on the request the pane sent.
double engineFigure(PaneHost &host, const QByteArray &payload)
{
    formSdi *pane = host.pane;
    host.pane = nullptr;
    QList<double> runs;
    for (int i = 0; i < Repeats; ++i)
        runs << host.timedRequest(Enums::RC_FormData, payload);
    host.pane = pane;
    return shellTimer::median(runs);
}

void print(const QString &name, double ours, double reference)
{
    std::printf("%-26s %10.2f %14.2f %7.2f\n", qPrintable(name), ours, reference,
                reference > 0 ? ours / reference : 0.0);
}

bool runSize(int records)
{
    QTemporaryDir dir;
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generateReported(records, 1000))
        return false;
    PaneHost host(project);
    omObject *object = host.objects.value(EngineProject::RecordsObj);
    object->sortField = 1;
    object->sortAscending = true;

    QSqlQuery nearEnd(project.db());
    nearEnd.exec(QStringLiteral("SELECT f0 FROM t1 ORDER BY f1 COLLATE LOCALE, f0 LIMIT 1 OFFSET %1")
                     .arg(records - 300));
    const int lateId = nearEnd.next() ? nearEnd.value(0).toInt() : 1;

    // Each first visit is timed on a new pane, so that nothing measured on an
    // earlier turn is at hand; "again" turns back and forth on one pane.
    QByteArray sent;
    const auto timedTurns = [&](bool revisit, const std::function<bool(formSdi &, QElapsedTimer &)> &turn) {
        QList<double> runs;
        std::unique_ptr<formSdi> kept;
        for (int i = 0; i < Repeats; ++i) {
            if (!kept || !revisit) {
                kept = std::make_unique<formSdi>(&host, object);
                formSdi &pane = *kept;
                pane.setObjectName(QStringLiteral("formSdi_1"));
                QObject::connect(&pane, &formSdi::RequestData,
                                 [&host, &sent](Enums::RCode code, const QByteArray &data) {
                                     if (code == Enums::RC_FormData)
                                         sent = data;
                                     localRequest::run(&host, code, data);
                                 });
                host.pane = &pane;
                pane.resize(1000, 700);
                pane.show();
            }
            QElapsedTimer timer;
            if (!turn(*kept, timer))
                return QList<double>();
            runs << timer.nsecsElapsed() / 1e6;
        }
        host.pane = nullptr;
        return runs;
    };
    const auto tableOf = [](formSdi &pane) {
        return pane.list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    };
    const auto nextPage = [&](formSdi &pane, QElapsedTimer &timer) {
        pane.list()->resetPaging();
        pane.LoadData();
        auto *next = pane.list()->findChild<QToolButton *>(QStringLiteral("btn_Next"));
        if (!next || tableOf(pane)->rowCount() == 0) {
            std::fprintf(stderr, "%d: the first page did not fill (%s)\n", records, qPrintable(host.lastMessage));
            return false;
        }
        timer.start();
        next->click();
        if (pane.list()->currentPage() == 2 && tableOf(pane)->rowCount() > 0 && pane.card()->recId > 0)
            return true;
        std::fprintf(stderr, "%d: page 2 did not fill\n", records);
        return false;
    };

    QList<double> turns = timedTurns(false, nextPage);
    if (turns.isEmpty())
        return false;
    print(QStringLiteral("%1_next_page").arg(records), shellTimer::median(turns), engineFigure(host, sent));

    turns = timedTurns(true, nextPage);
    if (turns.isEmpty())
        return false;
    print(QStringLiteral("%1_next_page_again").arg(records), shellTimer::median(turns), engineFigure(host, sent));

    turns = timedTurns(false, [&](formSdi &pane, QElapsedTimer &timer) {
        pane.LoadData();
        timer.start();
        pane.LoadData(lateId);
        if (pane.card()->recId == lateId)
            return true;
        std::fprintf(stderr, "%d: the record near the end was not selected\n", records);
        return false;
    });
    if (turns.isEmpty())
        return false;
    print(QStringLiteral("%1_near_end").arg(records), shellTimer::median(turns), engineFigure(host, sent));
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%-26s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    // Sizes may be given on the command line (for profiling one of them).
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int records = QString::fromLocal8Bit(argv[i]).toInt(); records > 0)
            sizes << records;
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    for (int records : sizes)
        if (!runSize(records))
            return 1;
    return 0;
}
