// List pages of a 1,000,000-record object through the request engine, beside
// the statements the engine ran (recorded from its connection) run by the
// plain sqlite3 shell on the same file ("NOCASE" in place of the program's
// "LOCALE" collation there, timed with the shell's own ".timer on" figures).
// The two sides take turns, run by run; each figure is the median.
// Where cores differ in speed, run it as "taskset -c 3 <bench>": the shell
// inherits the core, so both sides run on the same one.

#include "bench/benchhost.h"
#include "bench/sidebyside.h"
#include "bench/engineproject.h"
#include "bench/listpagecases.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/omobject.h"
#include "tests/support/data/statementrecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>

namespace
{
const int Records = 1000000;
const int Groups = 1000;
const int Repeats = 7;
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
    // The shell has no "LOCALE": its statements sort by "NOCASE", with an index of its own.
    QSqlQuery(project.db()).exec(QStringLiteral("CREATE INDEX ref_1_1 ON t1(f1 COLLATE NOCASE)"));

    BenchHost host;
    host.connectionName = project.connectionName();
    for (omObject *object : project.objects())
        host.objects.insert(object->id, object);

    const QList<listPageCases::Case> cases = listPageCases::all(project.db(), Records);

    shellTimer::Session shell;
    if (!shell.open(file))
        return 1;
    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    for (const listPageCases::Case &c : cases) {
        const QByteArray payload = listPageCases::request(c).toUtf8();
        QStringList reference;
        {
            StatementRecorder recorder(project.db());
            host.timedRequest(Enums::RC_FormData, payload); // also warms the page cache
            reference = shellTimer::forShell(recorder.statements());
            if (!recorder.isComplete()) {
                std::fprintf(stderr, "%s: the statements were not recorded\n", c.name);
                return 1;
            }
        }
        if (QString::fromUtf8(host.lastAnswer).split(Str::sepParts()).size() < 5) {
            std::fprintf(stderr, "%s: no answer (%s)\n", c.name, qPrintable(host.lastMessage));
            return 1;
        }
        if (shell.run(reference) < 0) {
            std::fprintf(stderr, "%s: sqlite3: %s\n", c.name, qPrintable(shell.lastError()));
            return 1;
        }
        if (!sideBySide(host, shell, c.name, Enums::RC_FormData, payload, reference, Repeats,
                        showStatements))
            return 1;
    }
    return 0;
}
