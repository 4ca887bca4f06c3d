// The object pane turning pages of a large object, sorted by its text field:
// from the trigger (Next, or a load that locates a record near the end) to
// the filled list and card. Two references: the engine alone answering the
// same list and card request without widgets, and "view": plain Qt showing
// the same page, i.e. the list page's statement the engine ran for the
// request, on the same file and connection, through a QSqlQueryModel in a
// QTableView with the list's row height and its columns fitted to their
// contents (the count, the link names and the card are the pane's alone).
// Painting is left out on every side. Each figure is the median of the
// runs: first visits on new panes, and "again" for a page the pane has shown
// before.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_pane_page_turn [records ...]
// [--statements] (prints the statements of each case).

#include "bench/engineproject.h"
#include "bench/projecthost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/lists/listcells.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/statementrecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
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

// The statements the engine runs for the request, bound values written in.
QStringList statementsOf(PaneHost &host, EngineProject &project, const QByteArray &payload)
{
    formSdi *pane = host.pane;
    host.pane = nullptr;
    StatementRecorder recorder(project.db());
    host.timedRequest(Enums::RC_FormData, payload);
    host.pane = pane;
    return recorder.isComplete() ? recorder.statements() : QStringList();
}

// The list page among the statements: the one that pages with LIMIT and
// OFFSET and gives the most columns.
int pageStatement(const QStringList &statements)
{
    int page = -1;
    for (int i = 0; i < statements.size(); ++i)
        if (statements.at(i).contains(QLatin1String(" LIMIT ")) && statements.at(i).contains(QLatin1String(" OFFSET "))
            && (page < 0 || statements.at(i).size() > statements.at(page).size()))
            page = i;
    return page;
}

// Plain Qt showing the page: see the head of the file. -1 when the
// statement failed, its error in `error`.
double viewRun(EngineProject &project, QTableView &view, const QString &statement, QString *error)
{
    QElapsedTimer timer;
    timer.start();
    auto model = std::make_unique<QSqlQueryModel>();
    model->setQuery(statement, project.db());
    if (model->lastError().isValid()) {
        *error = model->lastError().text();
        return -1;
    }
    // The whole page, as the pane holds it.
    while (model->canFetchMore())
        model->fetchMore();
    std::unique_ptr<QAbstractItemModel> shown(view.model());
    view.setModel(model.release());
    view.verticalHeader()->setDefaultSectionSize(listCells::rowHeight(&view));
    view.resizeColumnsToContents();
    shown.reset();
    return timer.nsecsElapsed() / 1e6;
}

double viewFigure(PaneHost &host, EngineProject &project, const QByteArray &payload, const QString &name,
                  bool showStatements)
{
    const QStringList statements = statementsOf(host, project, payload);
    const int page = pageStatement(statements);
    if (page < 0) {
        std::fprintf(stderr, "%s: no list page among the statements\n", qPrintable(name));
        return -1;
    }
    if (showStatements)
        for (int i = 0; i < statements.size(); ++i)
            std::printf("  %s %s\n", i == page ? "view" : "    ", qPrintable(statements.at(i)));
    QTableView view;
    view.resize(1000, 700);
    view.show();
    QList<double> runs;
    for (int i = 0; i < Repeats + 1; ++i) {
        QString error;
        const double ms = viewRun(project, view, statements.at(page), &error);
        if (ms < 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            return -1;
        }
        // The first run shows the page the view turns from.
        if (i > 0)
            runs << ms;
    }
    std::unique_ptr<QAbstractItemModel> shown(view.model());
    return shellTimer::median(runs);
}

void print(const QString &name, double ours, double reference)
{
    std::printf("%-31s %10.2f %14.2f %7.2f\n", qPrintable(name), ours, reference,
                reference > 0 ? ours / reference : 0.0);
}

// One line beside the engine, one beside plain Qt's view of the same page.
bool printCase(PaneHost &host, EngineProject &project, const QString &name, const QList<double> &turns,
               const QByteArray &sent, bool showStatements)
{
    const double ours = shellTimer::median(turns);
    print(name, ours, engineFigure(host, sent));
    const double view = viewFigure(host, project, sent, name, showStatements);
    if (view < 0)
        return false;
    print(name + QStringLiteral("_view"), ours, view);
    return true;
}

bool runSize(int records, bool showStatements)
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
    if (!printCase(host, project, QStringLiteral("%1_next_page").arg(records), turns, sent, showStatements))
        return false;

    turns = timedTurns(true, nextPage);
    if (turns.isEmpty())
        return false;
    if (!printCase(host, project, QStringLiteral("%1_next_page_again").arg(records), turns, sent, showStatements))
        return false;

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
    return printCase(host, project, QStringLiteral("%1_near_end").arg(records), turns, sent, showStatements);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%-31s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    // Sizes may be given on the command line (for profiling one of them).
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int records = QString::fromLocal8Bit(argv[i]).toInt(); records > 0)
            sizes << records;
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    const bool showStatements = app.arguments().contains(QStringLiteral("--statements"));
    for (int records : sizes)
        if (!runSize(records, showStatements))
            return 1;
    return 0;
}
