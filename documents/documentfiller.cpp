/*
 * Refills the per-fill maps of a document state through the shared usefulFunctions instance, once
 * for a single record or once for each list row. Both entry points first empty the maps, then let
 * the filler write texts straight into the state, while pictures and files pass through local
 * hashes to keepFilled(). The field map must be set beforehand, as it is dereferenced unchecked.
 * Only `madeBarcodes` grows from one fill to the next.
 */
#include "documents/documentfiller.h"

#include "data/transfer/exporthelper.h"
#include "documents/documentstate.h"
#include "formula/templateimages.h"
#include "formula/usefulfunctions.h"

namespace {

QMap<QString, QString> toMap(const QHash<QString, QString> &hash)
{
    // QMap gives a fixed key order, which QHash does not.
    QMap<QString, QString> map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// The pictures and files of a fill; its barcodes are remembered for the
// document's end, as the next row's fill replaces the pictures.
void keepFilled(documentState &state, const QHash<QString, QString> &pictures, const QHash<QString, QString> &files)
{
    state.pictures = toMap(pictures);
    state.fileMarkers = toMap(files);
    for (const QString &path : pictures)
        if (TemplateImages::isBarcodePicture(path))
            state.madeBarcodes.insert(path);
}

} // namespace

void documentFiller::fillTemplate(documentState &state, MainHost *host, const QStringList &markers,
                                  bool spreadsheet)
{
    state.replacements.clear();
    state.pictures.clear();
    state.fileMarkers.clear();
    state.missingImages.clear();
    usefulFunctions *functions = usefulFunctions::instance();
    // Without the instance the maps stay empty, so no texts from an earlier fill remain.
    if (!functions)
        return;
    // One record: no list rows are read or used up.
    QMap<QString, QStringList> noRows;
    QHash<QString, QString> pictures, files;
    functions->fillTemplate(markers, false, spreadsheet, host, state.fieldMap->colNames, state.fieldMap->colFields,
                            state.recordValues, noRows, state.replacements, pictures, files, state.missingImages);
    keepFilled(state, pictures, files);
}

void documentFiller::fillRow(documentState &state, MainHost *host, const QStringList &markers, bool child)
{
    state.replacements.clear();
    state.pictures.clear();
    state.fileMarkers.clear();
    state.missingImages.clear();
    usefulFunctions *functions = usefulFunctions::instance();
    if (!functions)
        return;
    const ExportHelper &map = *state.fieldMap;
    QHash<QString, QString> pictures, files;
    // The child call is not given `missingImages`, so that list stays empty after a child row.
    if (child)
        functions->fillChildTemplate(markers, host, map.childNames, map.childFields, state.childValues,
                                     state.replacements, pictures, files);
    else
        functions->fillTemplate(markers, true, false, host, map.colNames, map.colFields, state.recordValues,
                                state.listValues, state.replacements, pictures, files, state.missingImages);
    // Runs after either call, so barcodes made for child rows are remembered too.
    keepFilled(state, pictures, files);
}
