// A result report (code 27) over the 1,000,000-record project: the groups
// with one sum column of their records' numbers through the records' link,
// beside the statements the engine ran (recorded from its connection) run by
// the plain sqlite3 shell on the same file (timed with the shell's own
// ".timer on" figures). The two sides take turns, run by run; each figure is
// the median.
// Where cores differ in speed, run it as "taskset -c 3 <bench>": the shell
// inherits the core, so both sides run on the same one.

#include "bench/benchhost.h"
#include "bench/sidebyside.h"
#include "bench/engineproject.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "tests/support/data/statementrecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
const int Records = 1000000;
const int Groups = 1000;
const int Repeats = 5;
const int FormId = 50;

// The bench host with the report's form.
class ReportHost : public BenchHost
{
public:
    omForm *formById(int formId) override { return formId == FormId ? &form : nullptr; }
    omFormRes form{FormId, QStringLiteral("Sums"), EngineProject::GroupsObj};
};

struct Case {
    const char *name;
    bool totals; // the sum column asks for its column total
};

QString request()
{
    return QStringList{QString::number(EngineProject::GroupsObj), QString::number(FormId),
                       QStringLiteral("2||.0||:2||.1"), QStringLiteral("f0||:f1||:Sum"),
                       QString(), QStringLiteral("500||,0"), QString(), QString(), QString(),
                       QString()}
        .join(Str::sepParts());
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // "--statements" prints the engine's statements under each case.
    const bool showStatements = app.arguments().contains(QStringLiteral("--statements"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Veko6_0.vdb"));
    EngineProject project(file);
    if (!project.generateReported(Records, Groups))
        return 1;

    ReportHost host;
    host.connectionName = project.connectionName();
    for (omObject *object : project.objects())
        host.objects.insert(object->id, object);
    omFormResResField::Ptr sum(new omFormResResField);
    sum->id = 2;
    sum->name = QStringLiteral("Sum");
    sum->decimals = 2;
    omFormResResFieldCalc::Ptr calc(new omFormResResFieldCalc);
    calc->objId = EngineProject::RecordsObj;
    calc->linkFieldId = 4;
    calc->sumFieldId = 2;
    sum->calcs << calc;
    host.form.resultFields << sum;

    const QList<Case> cases{{"page_sum", false}, {"page_sum_total", true}};

    shellTimer::Session shell;
    if (!shell.open(file))
        return 1;
    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    const QByteArray payload = request().toUtf8();
    for (const Case &c : cases) {
        sum->total = c.totals ? 1 : 0;
        QStringList reference;
        {
            StatementRecorder recorder(project.db());
            host.timedRequest(Enums::RC_ResultData, payload); // also warms the page cache
            reference = shellTimer::forShell(recorder.statements());
            if (!recorder.isComplete()) {
                std::fprintf(stderr, "%s: the statements were not recorded\n", c.name);
                return 1;
            }
        }
        if (QString::fromUtf8(host.lastAnswer).split(Str::sepParts()).size() != 7) {
            std::fprintf(stderr, "%s: no answer (%s)\n", c.name, qPrintable(host.lastMessage));
            return 1;
        }
        if (shell.run(reference) < 0) {
            std::fprintf(stderr, "%s: sqlite3: %s\n", c.name, qPrintable(shell.lastError()));
            return 1;
        }
        if (!sideBySide(host, shell, c.name, Enums::RC_ResultData, payload, reference, Repeats,
                        showStatements, 300))
            return 1;
    }
    return 0;
}
