#include "app/savedrecordcheck.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

namespace savedRecordCheck {

namespace {
// Types whose list cell is the value as stored, in the form the card sends
// it; a link shows its text, a file may be renamed on upload.
bool comparable(int type)
{
    switch (type) {
    case Enums::FT_String:
    case Enums::FT_Number:
    case Enums::FT_Date:
    case Enums::FT_Text:
    case Enums::FT_Time:
    case Enums::FT_Radio:
    case Enums::FT_Combi:
    case Enums::FT_Calc:
        return true;
    default:
        return false;
    }
}

int typeOf(const omObject *object, int fid)
{
    const omField *field = omObject::fieldById(object, fid);
    return field ? field->type : -1;
}

fieldValues comparedFields(const omObject *object, const QList<pageRow> &rows, const fieldValues &sent)
{
    fieldValues compared;
    const QHash<int, QString> shown = rows.isEmpty() ? QHash<int, QString>() : rows.first().values;
    for (const auto &value : sent)
        if (comparable(typeOf(object, value.first)) && shown.contains(value.first))
            compared << value;
    return compared;
}

bool holds(const omObject *object, const pageRow &row, const fieldValues &compared)
{
    for (const auto &value : compared)
        if (!sameValue(typeOf(object, value.first), value.second, row.values.value(value.first)))
            return false;
    return true;
}

fieldValues storedOf(const pageRow &row, const fieldValues &compared)
{
    fieldValues stored;
    for (const auto &value : compared)
        stored << qMakePair(value.first, row.values.value(value.first));
    return stored;
}
} // namespace

bool sameValue(int fieldType, const QString &sent, const QString &stored)
{
    if (fieldType == Enums::FT_Number || fieldType == Enums::FT_Calc) {
        bool sentOk = false;
        bool storedOk = false;
        const double a = sent.trimmed().toDouble(&sentOk);
        const double b = stored.trimmed().toDouble(&storedOk);
        if (sentOk && storedOk)
            return a == b;
        // An empty number is stored as nothing or as zero.
        if (sent.trimmed().isEmpty() || stored.trimmed().isEmpty())
            return (sentOk ? a : 0.0) == (storedOk ? b : 0.0);
    }
    return sent == stored;
}

finding findNewRecord(const omObject *object, const QList<pageRow> &rows, const fieldValues &sent,
                      const QSet<int> &listedBefore)
{
    finding found;
    found.compared = comparedFields(object, rows, sent);
    if (found.compared.isEmpty())
        return found;
    for (const pageRow &row : rows) {
        if (row.recId <= found.matchedRecId || listedBefore.contains(row.recId)
            || !holds(object, row, found.compared))
            continue;
        found.matchedRecId = row.recId;
        found.stored = storedOf(row, found.compared);
        found.rowShown = true;
    }
    return found;
}

finding findEdit(const omObject *object, const QList<pageRow> &rows, int recId, const fieldValues &sent)
{
    finding found;
    found.newRecord = false;
    found.editedRecId = recId;
    found.compared = comparedFields(object, rows, sent);
    if (found.compared.isEmpty())
        return found;
    for (const pageRow &row : rows) {
        if (row.recId != recId)
            continue;
        found.rowShown = true;
        found.stored = storedOf(row, found.compared);
        if (holds(object, row, found.compared))
            found.matchedRecId = recId;
    }
    return found;
}

} // namespace savedRecordCheck
