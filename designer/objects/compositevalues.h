#pragma once

#include "data/lists/linkpathcolumns.h"

#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlQuery;

class ExportHelper;
class TextFunc;
class omField;
class omObject;

// The text of a composite field for one stored record: which columns the
// formula needs, reading them for a record (own columns in one query, linked
// ones hop by hop), their display texts and the formula's substitutions and
// text functions. Definitions are read only; one instance serves one run.
class compositeValues
{
public:
    // Registers the object's columns in `registry` and keeps what it needs of
    // those `formula` names: the registry is not read afterwards.
    void prepare(const omObject *object, const QString &formula, ExportHelper *registry);

    // The stored values of the record by column index; false with `error`
    // set when a path is malformed or the query fails.
    bool readRecordValues(const QSqlDatabase &db, int recordId, QMap<int, QString> *values,
                          QString *error) const;
    // recordValues from stored values: dates, times and choices as shown.
    // Lets go of the statement kept for the connection; before it closes.
    void finishReading() const
    {
        ownQuery.reset();
        linkedCells.reset();
    }
    void setDisplayValues(const QMap<int, QString> &values);
    QString calcComposite(TextFunc &words) const;

    QString compositeFormula;
    QStringList referencedNames;
    QStringList functionItems;
    QStringList columnPaths;          // "index||,path" per referenced column
    QMap<int, int> columnDecimals;    // position in columnPaths -> decimals
    QMap<QString, QString> recordValues;
    QMap<QString, QString> stringConstants;
    QString dateFormat;
    QString dateSeparator;

private:
    struct OwnColumn {
        int position;
        int index;
        int fieldId;
    };
    // How readRecordValues reads the columns of columnPaths.
    struct ReadPlan {
        bool planned = false;
        bool malformed = false;
        QStringList paths;
        QList<OwnColumn> own; // by field id
        QString ownStatement;
        QList<QPair<int, linkPathColumns::Path>> linked; // column index, path
    };
    const ReadPlan &readPlan() const;

    struct Kind {
        int type = -1;
        int resultKind = 0;
        bool isDate() const { return type == 3 || (type == 24 && resultKind == 2); }
    };
    bool evaluate(const QString &item, TextFunc &words, QString *result) const;
    bool evaluateCondition(const QString &args, QString *result) const;
    bool evaluateSplit(const QString &args, QString *result) const;
    bool evaluateWeek(const QString &call, const QString &args, QString *result) const;
    bool evaluateOnField(const QString &call, const QString &args, TextFunc &words,
                         QString *result) const;
    bool evaluateOnDate(const QString &call, const QString &value, TextFunc &words,
                        QString *result) const;

    int objectId = -1;
    mutable std::shared_ptr<QSqlQuery> ownQuery;
    mutable QString ownQueryConnection;
    mutable std::shared_ptr<linkPathColumns::RecordCells> linkedCells;
    mutable ReadPlan plan;
    QString wrongFormat; // translated when prepared, on the GUI thread
    QHash<int, Kind> columnKinds;     // column index -> field kind
    QHash<int, QString> columnNames;  // column index -> reference name
    QHash<QString, Kind> nameKinds;   // reference name -> field kind
};
