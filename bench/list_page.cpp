// List pages of a 1,000,000-record object through the request engine, beside
// the same statements run by the plain sqlite3 shell on the same file
// ("NOCASE" in place of the program's "LOCALE" collation there, timed with the
// shell's own ".timer on" figures).

#include "bench/benchhost.h"
#include "bench/engineproject.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "data/lists/germclauses.h"
#include "model/omobject.h"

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
const QString Columns = QStringLiteral("1||.0||:1||.1||:1||.2||:1||.3||:1||.4");

struct Case {
    const char *name;
    QString filter;
    QString window;
    QString sort;
    QString totals; // empty: no totals part
};

// A statement with its bound values written in as literals, for the shell.
QString literal(const BoundSql &sql)
{
    QString text;
    int next = 0;
    for (const QChar c : sql.text) {
        if (c != QLatin1Char('?') || next >= sql.values.size()) {
            text += c;
            continue;
        }
        const QVariant value = sql.values.at(next++);
        if (value.type() == QVariant::String)
            text += QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                    + QLatin1Char('\'');
        else
            text += value.toString();
    }
    return text.replace(QStringLiteral("COLLATE LOCALE"), QStringLiteral("COLLATE NOCASE"));
}

// The statements the list page runs for the case, in its order.
QStringList statements(const Case &c, int limit, int offset)
{
    const QString table = QStringLiteral("t1");
    int flag = -1;
    int selectId = -1;
    BoundSql where = GermClauses::whereClause(c.filter, flag, selectId, table);
    if (!where.isEmpty())
        where = QStringLiteral(" WHERE ") + where;
    const BoundSql tail = GermClauses::orderClause(table, c.sort, where);
    QStringList list{QStringLiteral("SELECT COUNT(*) FROM t1")};
    if (flag != -1)
        list << literal(QStringLiteral("SELECT t1.f0 FROM t1") + tail);
    list << literal(QStringLiteral("SELECT t1.f0, t1.f1, t1.f2, t1.f3, t1.f4 FROM t1") + tail)
                + QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit).arg(offset)
         << literal(QStringLiteral("SELECT COUNT(*) FROM t1") + where);
    if (!c.totals.isEmpty())
        list << literal(QStringLiteral("SELECT SUM(t1.f2), SUM(t1.f3) FROM t1") + where);
    return list;
}

QString request(const Case &c)
{
    QStringList parts{QStringLiteral("1"), QStringLiteral("L"), QStringLiteral("t1"), Columns,
                      c.filter, c.window, c.sort};
    if (!c.totals.isEmpty())
        parts << c.totals;
    return parts.join(Str::sepParts());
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
    // The shell has no "LOCALE": its statements sort by "NOCASE", with an index of its own.
    QSqlQuery(project.db()).exec(QStringLiteral("CREATE INDEX ref_1_1 ON t1(f1 COLLATE NOCASE)"));

    QSqlQuery nearEnd(project.db());
    nearEnd.exec(QStringLiteral("SELECT f0 FROM t1 ORDER BY f1 COLLATE LOCALE, f0 LIMIT 1 OFFSET %1")
                     .arg(Records - 700));
    const QString lateId = nearEnd.next() ? nearEnd.value(0).toString() : QStringLiteral("1");

    BenchHost host;
    host.connectionName = project.connectionName();
    for (omObject *object : project.objects())
        host.objects.insert(object->id, object);

    const QList<Case> cases{
        {"page1_text_sort", QString(), QStringLiteral("500||,0"), QStringLiteral("0:1:ASC"), QString()},
        {"select_near_end", QStringLiteral("100||,%1||.-1").arg(lateId), QStringLiteral("500||,0"),
         QStringLiteral("0:1:ASC"), QString()},
        {"filtered_totals", QStringLiteral("2||,2||.>=1000;<=3000||:1||,1||.ab"),
         QStringLiteral("500||,0"), QStringLiteral("1:2:DESC"), QStringLiteral("2:1||:3:1")},
        {"link_sort", QString(), QStringLiteral("500||,0"), QStringLiteral("0:4:ASC:2:1"), QString()},
    };

    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    for (const Case &c : cases) {
        const QByteArray payload = request(c).toUtf8();
        host.timedRequest(Enums::RC_FormData, payload); // warm the page cache
        const QString answer = QString::fromUtf8(host.lastAnswer);
        const QStringList parts = answer.split(Str::sepParts());
        if (parts.size() < 5) {
            std::fprintf(stderr, "%s: no answer (%s)\n", c.name, qPrintable(host.lastMessage));
            return 1;
        }
        // The reference reads the window the engine found.
        const int page = parts.at(3).toInt();
        QList<double> ours;
        for (int r = 0; r < Repeats; ++r)
            ours << host.timedRequest(Enums::RC_FormData, payload);
        const double reference =
            shellTimer::best(shellTimer::runs(file, statements(c, 500, (page - 1) * 500), Repeats));
        const double mine = shellTimer::best(ours);
        std::printf("%-18s %10.1f %14.1f %7.2f\n", c.name, mine, reference,
                    reference > 0 ? mine / reference : 0.0);
    }
    return 0;
}
