// The template-text operations of usefulFunctions: the marker scanner and the
// two fillers, kept in classes of their own.

#include "formula/usefulfunctions.h"

#include "formula/templatefiller.h"
#include "formula/templatemarkers.h"

QStringList usefulFunctions::templateFieldNames(const QString &text, bool withBranches)
{
    return TemplateMarkers::fieldNames(text, withBranches);
}

// Applies nothing to the text: for the same arguments it gives the same list as
// templateFieldNames(), and so does templateNames().
QStringList usefulFunctions::applyTextFunctions(const QString &text, bool withBranches)
{
    return TemplateMarkers::fieldNames(text, withBranches);
}

QStringList usefulFunctions::templateNames(const QString &text, bool withBranches)
{
    return TemplateMarkers::fieldNames(text, withBranches);
}

QStringList usefulFunctions::templateFunctionMarkers(const QString &text)
{
    return TemplateMarkers::functionMarkers(text);
}

// texts, images and fileInserts are replaced, while imagesToFetch is only added to, so a caller
// can gather the fetch list over several calls. rowValues is both input and output: the filler
// gets it at construction, and consumeRows() gets it again once the filling is done.
void usefulFunctions::fillTemplate(const QStringList &markers, bool rowMode,
                                   bool digitApostrophe, MainHost *mainWindow,
                                   const QHash<int, QString> &fieldNames,
                                   const QHash<int, omField *> &fields,
                                   const QMap<QString, QString> &recordValues,
                                   QMap<QString, QStringList> &rowValues,
                                   QHash<QString, QString> &texts,
                                   QHash<QString, QString> &images,
                                   QHash<QString, QString> &fileInserts,
                                   QStringList &imagesToFetch)
{
    // Cleared before the filler starts, so nothing from an earlier fill is left in them while it
    // works.
    texts.clear();
    images.clear();
    fileInserts.clear();
    // The filler copies what it reads now; the caller's maps are written only
    // after the last round of events.
    TemplateFiller filler(textFunc, mainWindow,
                          rowMode ? TemplateFiller::RowMode : TemplateFiller::RecordMode,
                          digitApostrophe, dateFormat(), dateSeparator(), fieldNames, fields,
                          recordValues, rowValues);
    // The temporary is a list of its own, so a change to the caller's list while fill() runs does
    // not reach the markers being worked on.
    filler.fill(QStringList(markers));
    texts = filler.texts;
    images = filler.images;
    fileInserts = filler.fileInserts;
    imagesToFetch += filler.imagesToFetch;
    filler.consumeRows(rowValues);
}

// Works like fillTemplate() with the mode fixed to ChildMode, no digit apostrophe and an empty
// record map. It has no parameter for a fetch list, so whatever the filler holds in imagesToFetch
// goes away with the filler.
void usefulFunctions::fillChildTemplate(const QStringList &markers, MainHost *mainWindow,
                                        const QHash<int, QString> &fieldNames,
                                        const QHash<int, omField *> &fields,
                                        QMap<QString, QStringList> &rowValues,
                                        QHash<QString, QString> &texts,
                                        QHash<QString, QString> &images,
                                        QHash<QString, QString> &fileInserts)
{
    texts.clear();
    images.clear();
    fileInserts.clear();
    TemplateFiller filler(textFunc, mainWindow, TemplateFiller::ChildMode, false, dateFormat(),
                          dateSeparator(), fieldNames, fields, {}, rowValues);
    filler.fill(QStringList(markers));
    texts = filler.texts;
    images = filler.images;
    fileInserts = filler.fileInserts;
    filler.consumeRows(rowValues);
}
