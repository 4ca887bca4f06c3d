// The rows of a document's list region: answers 16 (a link form's list) and
// 29 (a result form's rows) of 1,000 and 10,000 records of 20 columns, read
// and converted into the document's lists and then filled row by row into
// the region's text, beside the engine answering the same request (the
// reference), in one run. Each figure is the median of the runs; the last
// column is the time per row, which should not grow with the rows.
// Run: bench_document_rows

#include "bench/engineproject.h"
#include "bench/projecthost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentfields.h"
#include "documents/documentrequests.h"
#include "documents/documentstate.h"
#include "documents/documentvalues.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "runtime/documenthost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
const int Repeats = 5;
const int FormId = 60;
const QString TemplatePath = QStringLiteral("/bench/Rows.dotx");

// The bench host with a result form on the records.
class RowsHost : public ProjectHost
{
public:
    using ProjectHost::ProjectHost;
    omForm *formById(int formId) override { return formId == FormId ? &form : nullptr; }
    omFormRes form{FormId, QStringLiteral("Rows"), EngineProject::RecordsObj};
};

// Every row of the lists pasted as one copy of the region with its markers
// replaced; the rows are read where they lie. The characters written.
qsizetype fillRows(const QMap<QString, QStringList> &lists, const QString &region)
{
    int rows = 0;
    for (const QStringList &values : lists)
        rows = qMax(rows, values.size());
    qsizetype written = 0;
    for (int row = 0; row < rows; ++row) {
        QString copy = region;
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            copy.replace(it.key(), it.value().value(row));
        written += copy.size();
    }
    return written;
}

struct Side
{
    double ms = -1;
    qsizetype written = 0;
};

// Reads the answer of `code` into the lists as its handler does, then fills.
Side ours(documentState &state, int code, const QByteArray &answer, const QString &region)
{
    const documentValueRules rules = documentValueRules::of(
        code, code == Enums::RC_DocList ? documentHost::linkHost : documentHost::resultHost);
    QElapsedTimer timer;
    timer.start();
    if (code == Enums::RC_DocList) {
        state.listValues.clear();
        documentRequests::fillLists(state.listValues, *state.fieldMap, false, QString::fromUtf8(answer), rules,
                                    state.templatePath);
    } else {
        documentRequests::readResultRows(state, answer, rules);
    }
    Side side;
    side.written = fillRows(state.listValues, region);
    side.ms = timer.nsecsElapsed() / 1e6;
    return side;
}

bool runSize(int records, QList<double> *perRow)
{
    QTemporaryDir dir;
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")), true);
    if (!project.generateReported(records, 20))
        return false;
    RowsHost host(project);
    omObject *object = host.objects.value(EngineProject::RecordsObj);

    documentState state;
    state.fieldMap = std::make_unique<ExportHelper>(&host);
    state.templatePath = TemplatePath;
    documentFields::prepareFieldMap(state, &host, object);
    QStringList markers;
    for (int column = 0; column < EngineProject::WideColumns; ++column)
        markers << QLatin1Char('[') + state.fieldMap->colNames.value(column) + QLatin1Char(']');
    documentFields::keepUsedMarkers(state, documentFields::regionColumns(*state.fieldMap, markers, false));
    const QString region = markers.join(QLatin1Char(' ')) + QLatin1Char('\n');

    documentRequests::resultParts parts;
    parts.formId = FormId;
    parts.objId = object->id;
    const QList<QPair<int, QByteArray>> requests{
        {Enums::RC_DocList, documentRequests::mainList(object->id, state.fieldMap->colRefs, QString(), QString())},
        {Enums::RC_ResultDoc, documentRequests::resultRows(state, parts)}};
    for (const auto &request : requests) {
        QList<double> engine, filled;
        qsizetype written = 0;
        for (int i = 0; i < Repeats; ++i) {
            const double ms = host.timedRequest(Enums::RCode(request.first), request.second);
            if (ms < 0) {
                std::fprintf(stderr, "%d/%d: no answer (%s)\n", records, request.first, qPrintable(host.lastMessage));
                return false;
            }
            engine << ms;
            const Side side = ours(state, request.first, host.lastAnswer, region);
            filled << side.ms;
            written = side.written;
        }
        const int rows = state.listValues.value(markers.first()).size();
        if (rows != records || state.listValues.size() < markers.size()) {
            std::fprintf(stderr, "%d/%d: %d rows of %d lists read\n", records, request.first, rows,
                         int(state.listValues.size()));
            return false;
        }
        const double mine = shellTimer::median(filled);
        const double reference = shellTimer::median(engine);
        perRow->append(1000.0 * mine / records);
        std::printf("%-16s %10.1f %14.1f %7.2f %12.2f   %lld chars\n",
                    qPrintable(QStringLiteral("%1_%2").arg(request.first).arg(records)), mine, reference,
                    reference > 0 ? mine / reference : 0.0, perRow->last(), static_cast<long long>(written));
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    std::printf("%-16s %10s %14s %7s %12s\n", "case", "ours_ms", "reference_ms", "ratio", "us_per_row");
    QList<double> small, large;
    if (!runSize(1000, &small) || !runSize(10000, &large))
        return 1;
    for (int i = 0; i < small.size() && i < large.size(); ++i)
        std::printf("%-16s per row at 10000 / at 1000: %.2f\n", i == 0 ? "16" : "29",
                    small.at(i) > 0 ? large.at(i) / small.at(i) : 0.0);
    return 0;
}
