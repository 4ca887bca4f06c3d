// The cross table of a link form: records over one year by 20 row values,
// with and without group values, empty columns on. The table's fill of the
// "T" answer beside the engine alone answering the same request without
// widgets. Each figure is the median of the runs.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_cross_table

#include "bench/engineproject.h"
#include "bench/projecthost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/linklists/avlistlink.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Compares the time a link list needs to fill its table widget with the time the engine needs to
// answer the request behind it. runSize() generates a project, spreads its dates and groups, and
// then builds a form and a list for the plain and the grouped variant. request() turns the list's
// settings into the payload, and tableSection() cuts out of the answer the part that fillTable()
// receives.
const int Repeats = 5;

// The "T" section the link form view sends for the list.
QByteArray request(avListLink &list)
{
    // The object's own reference comes first, followed by the table, paint and goto references in
    // this order. They form a single part of the request, joined by the list separator.
    QStringList columns{QString::number(list.objId) + Str::sepRef() + QStringLiteral("0")};
    columns << list.tableFieldRefs << list.paintRefs << list.gotoRefs;
    return QStringList{QString::number(list.objId), QStringLiteral("T"), QStringLiteral("t%1").arg(list.objId),
                       columns.join(Str::sepList()), QString(), list.sortOrder(), list.linkSortOrder(),
                       list.totalsRequest()}
        .join(Str::sepParts())
        .toUtf8();
}

QByteArray tableSection(const QByteArray &answer)
{
    for (const QString &section : QString::fromUtf8(answer).split(Str::sepSections(), Qt::SkipEmptyParts)) {
        // The separator belongs to the comparison, so a section whose name merely begins with T
        // does not match. If none matches, the empty result makes runSize() fail.
        if (section.startsWith(QLatin1String("T") + Str::sepParts()))
            return section.toUtf8();
    }
    return QByteArray();
}

bool runSize(int records)
{
    // Declared before the project, so the directory is removed only after the project has been
    // destroyed.
    QTemporaryDir dir;
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generateReported(records, 20))
        return false;
    // One year of dates, every record in one of the 20 groups.
    const qint64 first = QDate(QDate::currentDate().year(), 1, 1).toJulianDay();
    // 7919 and 365 share no factor, so consecutive ids visit all 365 days before one repeats: id 1
    // lands 254 days after 1 January and in group 2. As 365 and 20 share the factor 5, a day meets
    // only 4 of the 20 groups. That gives at most 1460 day and group pairs, so more records mean
    // fuller pairs, not more of them.
    QSqlQuery spread(project.db());
    if (!spread.exec(QStringLiteral("UPDATE t1 SET f3 = %1 + (f0 * 7919) % 365, f4 = 1 + f0 % 20").arg(first))) {
        std::fprintf(stderr, "%d: dates not spread\n", records);
        return false;
    }
    ProjectHost host(project);
    omObject *object = host.objects.value(EngineProject::RecordsObj);
    object->sortField = -1;

    for (bool grouped : {false, true}) {
        // Form and list are created anew for each variant, and the list, declared later, is
        // destroyed before the form it points to.
        omFormLink form(70, QStringLiteral("Plan"), EngineProject::RecordsObj);
        form.view = 2;
        form.columnFieldId = 3;
        form.rowFieldId = 4;
        form.valueFieldId = 2;
        form.emptyColumnsShown = true;
        form.emptyRowsShown = false;
        form.valuesGrouped = grouped;
        avListLink list(&host, &form, object);
        list.resize(1000, 700);
        const QByteArray payload = request(list);
        QList<double> engine;
        QList<double> fills;
        for (int i = 0; i < Repeats; ++i) {
            const double ms = host.timedRequest(Enums::RC_FormData, payload);
            const QByteArray section = tableSection(host.lastAnswer);
            if (ms < 0 || section.isEmpty()) {
                std::fprintf(stderr, "%d: no table answer (%s)\n", records, qPrintable(host.lastMessage));
                return false;
            }
            engine << ms;
            // Starts after the section has been cut out, so neither the engine's work nor the
            // splitting counts as filling.
            QElapsedTimer timer;
            timer.start();
            list.fillTable(section, -1, false);
            fills << timer.nsecsElapsed() / 1e6;
        }
        auto *table = list.findChild<QTableWidget *>(QStringLiteral("tbl_Table"));
        // A table without rows would give a fast but meaningless figure, so it ends the run as a
        // failure.
        if (!table || table->rowCount() == 0) {
            std::fprintf(stderr, "%d: the table did not fill\n", records);
            return false;
        }
        const double ours = shellTimer::median(fills);
        const double reference = shellTimer::median(engine);
        std::printf("%-22s %10.2f %14.2f %7.2f   %d x %d\n",
                    qPrintable(QStringLiteral("%1_%2").arg(records).arg(grouped ? "gv" : "plain")), ours,
                    reference, reference > 0 ? ours / reference : 0.0, table->rowCount(), table->columnCount());
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%-22s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    for (int records : {5000, 50000})
        if (!runSize(records))
            return 1;
    return 0;
}
