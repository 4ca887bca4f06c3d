// A result report (code 27) over the 1,000,000-record project: the groups
// with one sum column of their records' numbers through the records' link,
// beside the same statements run by the plain sqlite3 shell on the same file
// (timed with the shell's own ".timer on" figures).

#include "bench/benchhost.h"
#include "bench/engineproject.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"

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
    bool totals;          // the sum column asks for its column total
    QStringList reference; // what the shell runs for the same answer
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

    // The page's statements: counts, the page rows and the page's sums.
    QStringList ids;
    for (int id = 1; id <= 500; ++id)
        ids << QString::number(id);
    const QStringList page{
        QStringLiteral("SELECT COUNT(*) FROM t2"),
        QStringLiteral("SELECT COUNT(*) FROM t2"),
        QStringLiteral("SELECT t2.f0, t2.f1 FROM t2 ORDER BY t2.f0 LIMIT 500 OFFSET 0"),
        QStringLiteral("SELECT f4, SUM(f2) FROM t1 WHERE f4 IN (%1) GROUP BY f4").arg(ids.join(','))};
    const QList<Case> cases{
        {"page_sum", false, page},
        {"page_sum_total", true,
         page + QStringList{QStringLiteral("SELECT t2.f0 FROM t2"),
                            QStringLiteral("SELECT f4, SUM(f2) FROM t1 WHERE f4 IN "
                                           "(SELECT t2.f0 FROM t2) GROUP BY f4")}},
    };

    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    const QByteArray payload = request().toUtf8();
    for (const Case &c : cases) {
        sum->total = c.totals ? 1 : 0;
        host.timedRequest(Enums::RC_ResultData, payload); // warm the page cache
        if (QString::fromUtf8(host.lastAnswer).split(Str::sepParts()).size() != 7) {
            std::fprintf(stderr, "%s: no answer (%s)\n", c.name, qPrintable(host.lastMessage));
            return 1;
        }
        QList<double> ours;
        for (int r = 0; r < Repeats; ++r)
            ours << host.timedRequest(Enums::RC_ResultData, payload);
        const double reference = shellTimer::median(shellTimer::runs(file, c.reference, Repeats));
        const double mine = shellTimer::median(ours);
        std::printf("%-18s %10.1f %14.1f %7.2f\n", c.name, mine, reference,
                    reference > 0 ? mine / reference : 0.0);
    }
    return 0;
}
