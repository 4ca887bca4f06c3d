#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ExportHelper;
class MainHost;
class omFormRes;
class omObject;
struct documentState;

// The field map of a document, the same for every host: which columns of
// record data a template's markers can name, with the references the
// document requests send, and its trimming to the columns a template uses.
class documentFields
{
public:
    // Empties the field map, the record and list values, the result columns
    // and the object-link columns, then numbers the columns: the object's
    // fields (object links followed), each field link under its own name as
    // the column its caption names, each object link under its own name
    // with the reference of the link field itself, and last the result
    // fields and post-calculations of a result form.
    static void prepareFieldMap(documentState &state, MainHost *host, omObject *object,
                                const omFormRes *resultForm = nullptr);

    // The main columns that a record template's markers refer to: the names
    // of every marker, "String(" alternatives included, looked up by name.
    static QList<int> usedColumns(const ExportHelper &map, const QString &templateText);
    // The columns (child columns with child set) that the markers of a list
    // region name, in the markers' order: one per marker, with alternatives
    // also the two alternatives of a condition
    // (TemplateMarkers::regionFieldNames).
    static QList<int> regionColumns(const ExportHelper &map, const QStringList &markers, bool child,
                                    bool withAlternatives = false);

    // The main columns that the post-calculations of a result form work
    // with, each once: a rows request without them is refused.
    static QList<int> postCalcColumns(const ExportHelper &map, const omFormRes *resultForm);
    // Whether a marker names a result field or post-calculation of the
    // result form, which every rows request carries.
    static bool namesResultColumn(const documentState &state, const QStringList &markers);

    // Keeps the object-link columns and the listed ones of the main set.
    static void keepUsedMarkers(documentState &state, QList<int> used);
    // Keeps the listed child columns.
    static void keepUsedChildMarkers(documentState &state, const QList<int> &used);

private:
    static void addFieldLinkColumns(ExportHelper &map, MainHost *host, omObject *object);
    static void addObjectLinkColumns(documentState &state, MainHost *host, omObject *object);
    static void addResultColumns(documentState &state, const omFormRes *resultForm);
    static int addAlias(ExportHelper &map, int column, const QString &name, const QString &ref);
};
