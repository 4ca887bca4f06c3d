#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class ExportHelper;
class QSqlQuery;
class QVariant;
class omObject;
class usefulFunctions;

// The recalculation of one object's stored calculated fields and of its
// period fields that use "~today": the evaluation order, the argument columns
// of every field, and the writing of one field for all records in one
// transaction on the connection it is given. It reads definitions only and
// touches no widget, so a pool thread may run it; one run at a time.
class recalcEngine
{
public:
    struct Argument {
        int key = -1;  // the export column
        QString name;  // the name formulas write in brackets
        QString path;  // steps "objId||+fieldId" joined by "||."
        int type = 0;  // type of the field the value comes from
    };

    // Forgets the previous object's state; the run settings stay.
    void clear();
    // Order, formulas, period expressions and argument columns of the object,
    // whose records are in `recordKeys` already. False with `failure` set to
    // the text to show (an unknown argument or a circular reference).
    bool prepare(const omObject *object, ExportHelper *registry, QString *failure);

    // One field's new values for every record, in one transaction. False when
    // an argument path is malformed (`shownError` gets the text to show), the
    // evaluation reports an error (in `objectErrors`) or a statement fails.
    bool recalcCalcField(QSqlDatabase db, int fieldId, QString *shownError);
    bool recalcPeriodField(QSqlDatabase db, int fieldId, QString *shownError);

    // The argument values of one record, converted by type, by name; the
    // error text ("Wrong request format" or the database's), empty on success.
    QString readFormulaValues(QSqlDatabase db, int objectId, int recordId, const QList<Argument> &columns,
                              bool forPeriod, QHash<QString, QString> *values);
    // One record's new value; `error` set when the evaluator reports one.
    QString calcFieldValue(int fieldId, const QHash<QString, QString> &values, const QString &context,
                           bool &error);
    QString periodValue(int fieldId, const QHash<QString, QString> &values, const QString &context,
                        bool &error);
    // The argument columns a field reads.
    QList<Argument> calcColumns(int fieldId) const;
    QList<Argument> periodArguments(int fieldId) const;
    // Lets go of the statements kept for the connection; before it closes.
    void finish();

    // Run settings, taken on the GUI thread before the run.
    QDate today;                // what "~today" stands for
    QString dateFormat;         // the program's date format
    QString formulaDateFormat;  // the same with "/" turned into "\"
    bool logQueries = false;    // debug logging on
    usefulFunctions *evaluator = nullptr;

    // The object's state.
    int objId = -1;
    QString objectName;
    QMap<int, QString> recordKeys; // record id -> first value text
    QList<int> calcOrder;
    QHash<int, QString> calcFormulas;
    QHash<int, QStringList> calcRefs;
    QHash<int, int> calcDecimals;
    QList<int> periodOrder;                // period fields that take part, in field order
    QHash<int, QString> periodExpressions; // "[start]-[end]"
    QHash<int, QString> periodColumns;     // the column of the end that is not "~today"
    QHash<int, int> periodKinds;
    QHash<int, QString> periodFallbacks;
    QList<Argument> arguments;
    QHash<QString, int> valueTypes; // the current record's arguments: name -> field type
    QStringList objectErrors;
    QString incomplete;  // the link columns that could not be resolved, as one text
    int changedRows = 0; // rows written over the whole run

private:
    bool writeField(QSqlDatabase db, int fieldId, bool period, QString *shownError);
    QSqlQuery *cachedQuery(QSqlDatabase db, const QString &statement, QString *error);
    QString argumentText(const QVariant &value, int type, bool forPeriod) const;

    QHash<QString, std::shared_ptr<QSqlQuery>> queries;
    QString queriesConnection;
};
