/*
 * Builds the replacement texts that come from filter values instead of from a record. collect()
 * uses the main object's columns to find marker names, then reuses the same field map for the
 * linked objects whose filters are empty, and leaves it cleared. collectWithConditions() runs
 * collect() first and evaluates the template's conditions against its results. addResultPeriod()
 * only adds to the replacements, so it must follow collect(), which empties them.
 */
#include "documents/documentfinalmarkers.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentfields.h"
#include "documents/documentstate.h"
#include "formula/templatefiller.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

namespace {

QString marker(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString part(const QString &name, const QString &which)
{
    // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside a name is
    // left as it stands.
    return QStringLiteral("[%1.%2]").arg(name, which);
}

// The lowest column whose value is the object's own field; -1 when none.
int columnOf(const ExportHelper &map, int objId, int fieldId)
{
    // Keeping the smallest number makes the result independent of the order in which `colIds` is
    // walked. A column without a name is passed over, because the caller needs that name for its
    // marker.
    int found = -1;
    for (auto it = map.colIds.cbegin(); it != map.colIds.cend(); ++it) {
        if (it.value() == qMakePair(objId, fieldId) && map.colNames.contains(it.key())
            && (found < 0 || it.key() < found))
            found = it.key();
    }
    return found;
}

} // namespace

QList<int> documentFinalMarkers::collect(documentState &state, MainHost *host, omObject *object,
                                         const QMap<int, QString> &filterValues, const omFormRes *resultForm,
                                         dayMonth dayMonthMarkers)
{
    const QString dayMonthFormat =
        dayMonthMarkers == dayMonthPlain ? QStringLiteral("[%1%2]") : QStringLiteral("[%1.%2]");
    QList<int> links;
    state.replacements.clear();
    documentFields::prepareFieldMap(state, host, object, resultForm);
    ExportHelper &map = *state.fieldMap;
    if (!object)
        return links;
    for (auto it = filterValues.cbegin(); it != filterValues.cend(); ++it) {
        omField *field = omObject::fieldById(object, it.key());
        if (!field)
            continue;
        // Link fields get no text of their own here; their ids are gathered for the second loop
        // and for the caller.
        if (field->type == Enums::FT_Object) {
            links << field->id;
            continue;
        }
        const int column = columnOf(map, object->id, field->id);
        if (column < 0)
            continue;
        const QString name = map.colNames.value(column);
        // Empty parts keep their place: the position says which bound it is.
        QStringList parts = it.value().split(QLatin1Char(';'));
        if (field->type == Enums::FT_Number) {
            // A lone value is the first bound with an empty second one: "5" gives "[n.1]" = "5"
            // and "[n.2]" = "". With ";10" the first is empty and the second "10". Three or more
            // parts write nothing.
            if (parts.size() == 1)
                parts << QString();
            if (parts.size() == 2) {
                state.replacements.insert(part(name, QStringLiteral("1")), parts.at(0));
                state.replacements.insert(part(name, QStringLiteral("2")), parts.at(1));
            }
        } else if (field->type == Enums::FT_Date) {
            // The order is first date, second date, day, month. Any other count, including the
            // single part of an empty text, leaves the date's markers without a replacement.
            if (parts.size() == 4) {
                state.replacements.insert(part(name, QStringLiteral("1")), parts.at(0));
                state.replacements.insert(part(name, QStringLiteral("2")), parts.at(1));
                state.replacements.insert(dayMonthFormat.arg(name, QStringLiteral("D")), parts.at(2));
                state.replacements.insert(dayMonthFormat.arg(name, QStringLiteral("M")), parts.at(3));
            }
        } else {
            state.replacements.insert(marker(name), it.value());
        }
    }
    // The main object's columns have served their purpose in columnOf(); cleared now, they cannot
    // be blanked along with the linked fields.
    map.clear();
    for (const int id : qAsConst(links)) {
        // A link with a picked record is left alone, so its markers are not replaced by empty
        // text.
        if (!filterValues.value(id).isEmpty())
            continue;
        const auto *link = dynamic_cast<const omObjLinkField *>(omObject::fieldById(object, id));
        omObject *linked = link && host ? host->objById(link->linkedObjectId) : nullptr;
        if (!linked)
            continue;
        // Names of the previous link are dropped so that the loop below covers the current link's
        // fields only.
        map.colNames.clear();
        for (omField *linkedField : linked->fields)
            map.columns(linked->id, linked->fullName(), linkedField, link->fullName(), QString(), -1, true, false);
        // This follows the filter values, so if a name occurs in both, the empty text replaces the
        // earlier one.
        for (const QString &name : qAsConst(map.colNames))
            state.replacements.insert(marker(name), QString());
    }
    map.clear();
    return links;
}

QString documentFinalMarkers::unquoted(const QString &text)
{
    static const QList<QPair<QChar, QChar>> pairs{{QLatin1Char('"'), QLatin1Char('"')},
                                                  {QChar(0x00AB), QChar(0x00BB)},
                                                  {QChar(0x201C), QChar(0x201D)}};
    // A single quote character would match as both start and end, so it needs this guard. Two
    // quotes with nothing between them give an empty text.
    if (text.size() < 2)
        return text;
    for (const auto &quote : pairs) {
        if (text.startsWith(quote.first) && text.endsWith(quote.second))
            return text.mid(1, text.size() - 2);
    }
    return text;
}

QList<int> documentFinalMarkers::collectWithConditions(documentState &state, MainHost *host, omObject *object,
                                                       const QMap<int, QString> &filterValues)
{
    const QList<int> links = collect(state, host, object, filterValues);
    // Conditions read this copy, so a result inserted for one marker cannot become the input of
    // another.
    const QHash<QString, QString> values = state.replacements;
    for (const QString &text : qAsConst(state.templateMarkers)) {
        const int open = text.indexOf(QLatin1Char('('));
        const int close = text.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            continue;
        // `open` characters from position 1 take in the bracket itself: "[String(" has it at 7,
        // and mid(1, 7) is "String(".
        const QString function = text.mid(1, open);
        const QString argument = text.mid(open + 1, close - open - 1);
        if (function != QLatin1String("String(") || !argument.contains(QLatin1Char('?')))
            continue;
        // The first "=", ">" or "<" ends the field name. In "Qty.1>5?"many":"few"" that is
        // position 5, so the name is "Qty.1" and the rest starts at "5". A number or date field
        // must be named with its part, as only "[Qty.1]" and the like are stored.
        int op = -1;
        for (int i = 0; i < argument.size() && op < 0; ++i) {
            if (QStringLiteral("=><").contains(argument.at(i)))
                op = i;
        }
        if (op < 0)
            continue;
        // The example splits into "5" and ""many":"few"", and the first colon then parts the two
        // alternatives. A second "?" makes three pieces and the marker is skipped.
        const QStringList pieces = argument.mid(op + 1).split(QLatin1Char('?'));
        const int colon = pieces.value(1).indexOf(QLatin1Char(':'));
        const QString key = marker(argument.left(op));
        if (pieces.size() != 2 || colon < 0 || !values.contains(key))
            continue;
        bool chosen = false;
        const QString branch = TemplateFiller::chooseBranch(argument.at(op), pieces.at(0), values.value(key),
                                                            pieces.at(1).left(colon), pieces.at(1).mid(colon + 1),
                                                            chosen);
        // The whole marker text is the key. When chooseBranch() reports no choice, the marker is
        // replaced by an empty text instead of staying in the document.
        state.replacements.insert(text, chosen ? unquoted(branch) : QString());
    }
    return links;
}

void documentFinalMarkers::addResultPeriod(documentState &state, int resultType, const QString &dateText,
                                           const QStringList &periodTexts)
{
    if (resultType == 2) {
        state.replacements.insert(marker(trText(QStringLiteral("Date"))), dateText);
    } else if (resultType == 3) {
        // value() gives an empty text for a missing entry, so a short list still replaces both
        // markers. Other result types add nothing.
        state.replacements.insert(marker(trText(QStringLiteral("Start"))), periodTexts.value(0));
        state.replacements.insert(marker(trText(QStringLiteral("End"))), periodTexts.value(1));
    }
}
