/*
 * Gives every field of an object a column number in the shared field map, then turns the names
 * found in template markers into those numbers. The lookups and the trimming both work on the map
 * that prepareFieldMap fills, so it runs first. Trimming comes last, since a name removed from the
 * map can no longer be found. Result fields and post-calculations are numbered after the map's
 * columns but kept in the state, outside the map's names.
 */
#include "documents/documentfields.h"

#include "model/resultentries/omformrespostcalc.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/childregion.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentstate.h"
#include "formula/templatemarkers.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrespostcalc.h"

#include <algorithm>

namespace {

// The lowest numbered column of that name; -1 when none.
int columnNamed(const QHash<int, QString> &names, const QString &name)
{
    // Hash order is unspecified, so the whole map is scanned: a name held by columns 7 and 3 gives
    // 3 on every run.
    int found = -1;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name && (found < 0 || it.key() < found))
            found = it.key();
    }
    return found;
}

} // namespace

void documentFields::prepareFieldMap(documentState &state, MainHost *host, omObject *object,
                                     const omFormRes *resultForm)
{
    ExportHelper &map = *state.fieldMap;
    map.clear();
    state.recordValues.clear();
    state.listValues.clear();
    state.resultColumns.clear();
    state.postCalcColumns.clear();
    state.objectLinkColumns.clear();
    // Without an object the map stays empty, and a result form passed along adds no columns
    // either.
    if (!object)
        return;
    for (omField *field : object->fields)
        map.columns(object->id, object->fullName(), field, QString(), QString(), -1, true, false);
    // The aliases are found by caption among the names entered just above, so this step has to
    // follow the field loop.
    if (host) {
        addFieldLinkColumns(map, host, object);
        addObjectLinkColumns(state, host, object);
    }
    addResultColumns(state, resultForm);
}

void documentFields::addFieldLinkColumns(ExportHelper &map, MainHost *host, omObject *object)
{
    for (omField *field : omObject::fieldsOfType(object, Enums::FT_FieldLink)) {
        const int shown = columnNamed(map.colNames, host->fieldLinkCaption(object, field, QString()));
        if (shown < 0)
            continue;
        // The alias repeats the reference and ids of the column shown, so both names lead to the
        // same data.
        const int column = addAlias(map, shown, field->fullName(), map.colRefs.value(shown));
        map.colIds.insert(column, map.colIds.value(shown));
        map.objColumns.insert(object->id, qMakePair(field->id, column));
    }
}

void documentFields::addObjectLinkColumns(documentState &state, MainHost *host, omObject *object)
{
    ExportHelper &map = *state.fieldMap;
    for (omField *field : omObject::fieldsOfType(object, Enums::FT_Object)) {
        const int caption = columnNamed(map.colNames, host->objectLinkCaption(field, QString()));
        const QStringList steps = map.colRefs.value(caption).split(Str::sepRef());
        // A missing caption yields an empty reference, which splits into a single step. A one-step
        // reference follows no link, so it gets no alias.
        if (caption < 0 || steps.size() < 2)
            continue;
        // The first step is the link field itself, whatever follows it: a
        // caption reached through a further link must not give that link's id.
        const int column = addAlias(map, caption, field->fullName(), steps.first());
        map.colIds.insert(column, qMakePair(object->id, field->id));
        state.objectLinkColumns << column;
    }
}

// A column with the field of another, numbered one past the count of those
// present as the hosts number it; its number.
int documentFields::addAlias(ExportHelper &map, int column, const QString &name, const QString &ref)
{
    // The number is free only while the columns run from 1 without gaps, hence before any
    // trimming. With only columns 1 and 3 left, the next number would be 3 and overwrite an entry.
    const int index = map.colNames.size() + 1;
    map.colNames.insert(index, name);
    map.colFields.insert(index, map.colFields.value(column));
    map.colRefs.insert(index, ref);
    return index;
}

void documentFields::addResultColumns(documentState &state, const omFormRes *resultForm)
{
    if (!resultForm)
        return;
    // With 12 names in the map, two result fields and one post-calculation get 13, 14 and 15. Null
    // entries use up no number.
    int next = state.fieldMap->colNames.size();
    for (const auto &result : resultForm->resultFields)
        if (result)
            state.resultColumns.insert(++next, qMakePair(result->fullName(), result->decimals));
    for (const auto &calc : resultForm->postCalcs)
        if (calc)
            state.postCalcColumns.insert(++next, qMakePair(calc->fullName(), calc->decimals));
}

QList<int> documentFields::usedColumns(const ExportHelper &map, const QString &templateText)
{
    const QStringList names = usefulFunctions::applyTextFunctions(templateText, true);
    QList<int> used;
    // Unlike columnNamed, this takes every column bearing a used name, so duplicates at 4 and 9
    // are both returned.
    for (auto it = map.colNames.cbegin(); it != map.colNames.cend(); ++it) {
        if (names.contains(it.value()))
            used << it.key();
    }
    std::sort(used.begin(), used.end());
    return used;
}

QList<int> documentFields::regionColumns(const ExportHelper &map, const QStringList &markers, bool child,
                                         bool withAlternatives)
{
    QList<int> used;
    for (const QString &marker : markers) {
        for (const QString &name : TemplateMarkers::regionFieldNames(marker, withAlternatives)) {
            const int column = name.isEmpty() ? -1 : columnNamed(child ? map.childNames : map.colNames, name);
            // Markers leading to columns 7, 3 and 7 give 7, 3: the first mention sets the place.
            if (column >= 0 && !used.contains(column))
                used << column;
        }
    }
    return used;
}

QList<int> documentFields::postCalcColumns(const ExportHelper &map, const omFormRes *resultForm)
{
    QList<int> used;
    if (!resultForm)
        return used;
    for (const omFormResPostCalc::Ptr &post : resultForm->postCalcs) {
        if (!post)
            continue;
        for (const QString &name : post->formulaRefs()) {
            // A reference to another result field finds nothing here, because those names are not
            // in the map.
            const int column = columnNamed(map.colNames, name);
            if (column >= 0 && !used.contains(column))
                used << column;
        }
    }
    return used;
}

bool documentFields::namesResultColumn(const documentState &state, const QStringList &markers)
{
    for (const QString &marker : markers) {
        const QString name = TemplateMarkers::regionFieldName(marker);
        for (const auto *columns : {&state.resultColumns, &state.postCalcColumns}) {
            for (const auto &column : *columns) {
                if (!name.isEmpty() && column.first == name)
                    return true;
            }
        }
    }
    return false;
}

void documentFields::keepUsedMarkers(documentState &state, QList<int> used)
{
    // The list is taken by value, so adding the link columns leaves the caller's copy unchanged.
    used += state.objectLinkColumns;
    ExportHelper &map = *state.fieldMap;
    // keys() returns a separate list, so entries can be removed during the loop. The remaining
    // columns keep their numbers, and those of the result columns stay valid too.
    for (const int column : map.colNames.keys()) {
        if (used.contains(column))
            continue;
        map.colRefs.remove(column);
        map.colNames.remove(column);
        map.colFields.remove(column);
    }
}

void documentFields::keepUsedChildMarkers(documentState &state, const QList<int> &used)
{
    childRegion::keepUsedChildMarkers(*state.fieldMap, used);
}
