// The link form view turning to the next page of a large object: from the
// Next button to the filled list and card. The reference is what the view
// is made of, called directly: the engine answering the same request, then
// the list's fillList with its "L" section and the card's loadRecord with
// its "D" values. The difference is the view's own work. The two take
// turns; each figure is the median of the runs.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_link_view_page_turn [records ...]

#include "bench/engineproject.h"
#include "bench/shelltimer.h"
#include "bench/viewbenchhost.h"
#include "core/enums.h"
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/fields/omfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/views/viewformlink.h"

#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {
const int Repeats = 7;

using ViewHost = ViewBenchHost<viewFormLink>;

// A link form on Records: the four fields in the list and on the card.
std::unique_ptr<omFormLink> recordsForm(omObject *records)
{
    auto form = std::make_unique<omFormLink>(5, QStringLiteral("Records"), EngineProject::RecordsObj);
    for (omField *field : records->fields) {
        field->tab = 1;
        omFormLinkField::Ptr entry(omFormLinkField::create(field->type, field->id));
        if (!entry)
            continue;
        entry->type = field->type;
        form->fields << entry;
    }
    form->tabs = {1};
    form->editTabs = {1};
    return form;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The section of the answer with the tag; its parts after the tag for "D".
QByteArray sectionOf(const QByteArray &answer, const QString &tag)
{
    for (const QString &section : QString::fromUtf8(answer).split(Str::sepSections())) {
        const QStringList parts = section.split(Str::sepParts());
        if (parts.value(0) == tag)
            return (tag == QLatin1String("D") ? parts.value(1) : section).toUtf8();
    }
    return QByteArray();
}

bool runSize(int records)
{
    QTemporaryDir dir;
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generateReported(records, 1000))
        return false;
    ViewHost host(project);
    omObject *object = host.objects.value(EngineProject::RecordsObj);
    object->sortField = 1;
    object->sortAscending = true;
    std::unique_ptr<omFormLink> form = recordsForm(object);
    host.form = form.get();

    auto view = std::make_unique<viewFormLink>(&host, form.get());
    view->setObjectName(QStringLiteral("viewForm_5"));
    QByteArray sent;
    QObject::connect(view.get(), &viewFormLink::RequestData, [&host, &sent](Enums::RCode code, const QByteArray &data) {
        if (code == Enums::RC_FormData)
            sent = data;
        host.asked.start();
        ++host.requests;
        localRequest::run(&host, code, data);
    });
    host.view = view.get();
    view->resize(1000, 700);
    view->show();
    view->LoadData();
    auto *table = view->list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    auto *next = view->list->findChild<QToolButton *>(QStringLiteral("btn_Next"));
    if (!table || !next || table->rowCount() == 0 || !view->detail) {
        std::fprintf(stderr, "%d: the first page did not fill (%s)\n", records, qPrintable(host.lastMessage));
        return false;
    }

    // Page 2 once and back, so that the engine's pages are read on both sides.
    auto *prev = view->list->findChild<QToolButton *>(QStringLiteral("btn_Prev"));
    next->click();
    prev->click();
    // The view's turn and its parts alone take turns, each time from page 1.
    QList<double> oursRuns, engineInViewRuns, engineRuns, fillRuns, cardRuns;
    for (int run = 0; run < Repeats; ++run) {
        if (run > 0)
            prev->click();
        host.view = view.get();
        host.engineMs = 0;
        host.requests = 0;
        QElapsedTimer timer;
        timer.start();
        next->click();
        oursRuns << elapsedMs(timer);
        engineInViewRuns << host.engineMs;
        if (view->list->pageNum != 2 || table->rowCount() == 0 || view->detail->recId <= 0) {
            std::fprintf(stderr, "%d: page 2 did not fill\n", records);
            return false;
        }

        // The parts alone, on the request the view sent and its answer.
        host.view = nullptr;
        const double engine = host.timedRequest(Enums::RC_FormData, sent);
        const QByteArray answer = host.lastAnswer;
        const QByteArray listSection = sectionOf(answer, QStringLiteral("L"));
        const QByteArray cardValues = sectionOf(answer, QStringLiteral("D"));
        if (engine < 0 || listSection.isEmpty()) {
            std::fprintf(stderr, "%d: the engine did not answer (%s)\n", records, qPrintable(host.lastMessage));
            return false;
        }
        engineRuns << engine;
        timer.restart();
        view->list->fillList(listSection, -1, -1, false);
        fillRuns << elapsedMs(timer);
        timer.restart();
        view->detail->loadRecord(cardValues);
        cardRuns << elapsedMs(timer);
    }
    host.view = view.get();
    const double ours = shellTimer::median(oursRuns);
    const double engineInView = shellTimer::median(engineInViewRuns);
    const double engine = shellTimer::median(engineRuns);
    const double fill = shellTimer::median(fillRuns);
    const double card = shellTimer::median(cardRuns);
    const double reference = engine + fill + card;
    std::printf("%-31s %10.2f %14.2f %7.2f\n", qPrintable(QStringLiteral("%1_next_page").arg(records)), ours,
                reference, reference > 0 ? ours / reference : 0.0);
    std::printf("  engine %.2f (in the view's run %.2f, %d requests), fillList %.2f, loadRecord %.2f\n", engine,
                engineInView, host.requests, fill, card);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    return runViewBench(argc, argv, runSize);
}
