// The result form view loading its report over result_report's project: the
// groups with one sum column of their records' numbers, from LoadData to the
// filled list. The reference is what the view is made of, called directly:
// the engine answering the same request, then the list's fillList with the
// answer. The difference is the view's own work. One run each.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_result_view [records ...]

#include "bench/engineproject.h"
#include "bench/viewbenchhost.h"
#include "core/enums.h"
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformresfield.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformresult.h"

#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

const int FormId = 50;

using ViewHost = ViewBenchHost<viewFormResult>;

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The groups' name as a column and the sum of their records' numbers.
void buildForm(omFormRes &form)
{
    omFormResField::Ptr name(omFormResField::create(Enums::FT_String, 1));
    name->type = Enums::FT_String;
    form.fields << name;
    omFormResResField::Ptr sum(new omFormResResField);
    sum->id = 2;
    sum->name = QStringLiteral("Sum");
    sum->decimals = 2;
    sum->total = 1;
    omFormResResFieldCalc::Ptr calc(new omFormResResFieldCalc);
    calc->objId = EngineProject::RecordsObj;
    calc->linkFieldId = 4;
    calc->sumFieldId = 2;
    sum->calcs << calc;
    form.resultFields << sum;
}

bool runSize(int records)
{
    QTemporaryDir dir;
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generateReported(records, 1000))
        return false;
    ViewHost host(project);
    omFormRes form(FormId, QStringLiteral("Sums"), EngineProject::GroupsObj);
    buildForm(form);
    host.form = &form;

    auto view = std::make_unique<viewFormResult>(&host, &form);
    view->setObjectName(QStringLiteral("viewForm_%1").arg(FormId));
    if (!view->formValid) {
        std::fprintf(stderr, "%d: the form check failed (%s)\n", records, qPrintable(host.lastMessage));
        return false;
    }
    QByteArray sent;
    Enums::RCode sentCode = Enums::RC_ResultData;
    QObject::connect(view.get(), &viewFormResult::RequestData,
                     [&host, &sent, &sentCode](Enums::RCode code, const QByteArray &data) {
                         sent = data;
                         sentCode = code;
                         host.asked.start();
                         ++host.requests;
                         localRequest::run(&host, code, data);
                     });
    host.view = view.get();
    view->resize(1000, 700);
    view->show();
    auto *table = view->list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    // A first load, so that the engine's pages are read on both sides.
    view->LoadData();
    if (!table || table->rowCount() == 0) {
        std::fprintf(stderr, "%d: the report did not fill (%s)\n", records, qPrintable(host.lastMessage));
        return false;
    }

    host.engineMs = 0;
    host.requests = 0;
    QElapsedTimer timer;
    timer.start();
    view->LoadData();
    const double ours = elapsedMs(timer);
    const double engineInView = host.engineMs;
    const int rows = table->rowCount();

    // The parts alone, on the request the view sent and its answer.
    host.view = nullptr;
    const double engine = host.timedRequest(sentCode, sent);
    const QByteArray answer = host.lastAnswer;
    if (engine < 0 || answer.isEmpty()) {
        std::fprintf(stderr, "%d: the engine did not answer (%s)\n", records, qPrintable(host.lastMessage));
        return false;
    }
    timer.restart();
    view->list->fillList(answer, -1, false);
    const double fill = elapsedMs(timer);
    const double reference = engine + fill;
    std::printf("%-31s %10.2f %14.2f %7.2f\n", qPrintable(QStringLiteral("%1_report").arg(records)), ours, reference,
                reference > 0 ? ours / reference : 0.0);
    std::printf("  engine %.2f (in the view's run %.2f, %d requests), fillList %.2f, %d rows shown\n", engine,
                engineInView, host.requests, fill, rows);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    return runViewBench(argc, argv, runSize);
}
