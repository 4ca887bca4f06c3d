// The object pane turning pages of a large object, sorted by its text field:
// from the trigger (Next, or a load that locates a record near the end) to
// the filled list and card, beside the engine alone answering the same list
// and card request without widgets. Each figure is the median of the runs.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_pane_page_turn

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
    std::printf("%-22s %10.2f %14.2f %7.2f\n", qPrintable(name), ours, reference,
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

    bool ok = true;
    {
        formSdi pane(&host, object);
        pane.setObjectName(QStringLiteral("formSdi_1"));
        QByteArray sent;
        QObject::connect(&pane, &formSdi::RequestData, [&host, &sent](Enums::RCode code, const QByteArray &data) {
            if (code == Enums::RC_FormData)
                sent = data;
            localRequest::run(&host, code, data);
        });
        host.pane = &pane;
        pane.resize(1000, 700);
        pane.show();
        pane.LoadData();
        auto *table = pane.list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
        auto *next = pane.list()->findChild<QToolButton *>(QStringLiteral("btn_Next"));
        auto *previous = pane.list()->findChild<QToolButton *>(QStringLiteral("btn_Prev"));
        if (!table || !next || !previous || table->rowCount() == 0) {
            std::fprintf(stderr, "%d: the first page did not fill (%s)\n", records, qPrintable(host.lastMessage));
            return false;
        }

        QList<double> turns;
        for (int i = 0; i < Repeats && ok; ++i) {
            previous->click();
            QElapsedTimer timer;
            timer.start();
            next->click();
            turns << timer.nsecsElapsed() / 1e6;
            ok = pane.list()->currentPage() == 2 && table->rowCount() > 0 && pane.card()->recId > 0;
        }
        if (!ok) {
            std::fprintf(stderr, "%d: page 2 did not fill\n", records);
            return false;
        }
        print(QStringLiteral("%1_next_page").arg(records), shellTimer::median(turns), engineFigure(host, sent));

        QList<double> locates;
        for (int i = 0; i < Repeats && ok; ++i) {
            pane.LoadData();
            QElapsedTimer timer;
            timer.start();
            pane.LoadData(lateId);
            locates << timer.nsecsElapsed() / 1e6;
            ok = pane.card()->recId == lateId;
        }
        if (!ok) {
            std::fprintf(stderr, "%d: the record near the end was not selected\n", records);
            return false;
        }
        print(QStringLiteral("%1_near_end").arg(records), shellTimer::median(locates), engineFigure(host, sent));
        host.pane = nullptr;
    }
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%-22s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    for (int records : {100000, 1000000})
        if (!runSize(records))
            return 1;
    return 0;
}
