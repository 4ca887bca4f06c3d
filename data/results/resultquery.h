#pragma once

#include "data/lists/linkpathcolumns.h"
#include "data/sql/boundsql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class MainHost;
class omFormRes;
class omFormResPostCalc;
class omFormResResField;
class usefulFunctions;

// What one result handler does differently; the four result requests share
// every step below and differ only in these switches.
struct ResultOptions {
    // Column paths: steps joined by stepSep, object and field id by innerSep.
    QString stepSep;
    QString innerSep;
    bool pageWindow = false;    // the limit and offset reach SQL
    bool emptyItemFails = true; // an item without references is an error
    bool linkCondition = true;  // grouped sums restricted by the rows' ids
    bool ownDecimals = true;    // post-calculations substitute with their own decimals
};

// Why a result step stopped; each handler turns it into its own text and
// decides between a box and an error answer.
enum class ResultFailure {
    None,
    Format,        // request or form malformed
    PlainColumn,     // a plain column that is no object and field pair
    PathStep,      // a link-path step that is no object and field pair
    EmptyItem,     // a column item without references
    CalcStructure, // calculation object, link field or its target missing
    CalcCondition, // value or date condition unusable
    Period,        // period without two halves
    Lookup,        // the field-link look-up query failed
    PostCalc,      // a formula reference or full name not among the column names
    PostCondition, // a bracketed condition value on a post-calculation not found
    Condition,     // a condition on the computed columns unusable
};

// The ids of the rows a pass works on: a literal list or, for all filtered
// records, a sub-select over the filter.
struct ResultIds {
    QList<int> ids;
    BoundSql subSelect; // "SELECT t.f0 FROM t WHERE …"; used when not empty
    // "column IN (…)" pieces, one per chunk of literal ids.
    QList<BoundSql> inClauses(const QString &column) const;
};

// One request column after parsing: a plain column of the main table or a
// path of object links.
struct ResultColumn {
    QString name;
    linkPathColumns::Path steps;
    bool plain() const { return steps.size() == 1; }
};

// The table of cell texts of a result form, the column names that go with
// it, and the steps of the shared result core that fill it.
class ResultQuery
{
public:
    ResultQuery(MainHost *host, const ResultOptions &options);
    ~ResultQuery();

    // The form named by the id text, if it is a result form.
    bool loadForm(const QString &formId);
    // The list filter and sort: the where part and the list tail.
    void setClauses(const QString &filter, const QString &sort);
    // Column items: paths in the options' notation, names given by `names`
    // (empty for the list requests, which name columns by position).
    bool planColumns(const QStringList &items, const QStringList &itemNames = QStringList());
    // Takes parsed columns and finds their record-id column.
    void useColumns(const QList<ResultColumn> &parsed);
    // Reads the plain columns of the filtered records (with the page window
    // when the options take one) into the matrix; false when the query failed.
    bool readRows(int limit = -1, int offset = 0);
    // Fills the link-path columns from the record ids.
    bool resolvePaths();
    // The record-id texts of the rows and the same ids as integers.
    QStringList rowIds() const;
    QList<int> rowIdNumbers() const;

    // Result fields into columns firstColumn + k; with totals the column
    // totals of the fields with `tot`.
    bool computeResultFields(const ResultIds &ids, int firstColumn, QStringList *totals);
    // Post-calculations over the matrix with `names`, substituting values
    // with `decimals` (-1: each one's own); with totals the sums of the
    // ones with `tot`; raw, when asked, gets each one's results per row.
    bool computePostCalcs(const QStringList &names, int decimals, QStringList *totals,
                          QVector<QVector<double>> *raw = nullptr);

    // The form's conditions on result fields: rows that fail get false in
    // keep. conditionNames name the last request columns.
    bool applyResultFieldConditions(const QStringList &conditionNames, QVector<bool> *keep);
    // The form's conditions on post-calculations; a value that is no number
    // reads as 0 or, with skipNonNumbers, passes the condition over.
    bool applyPostCalcConditions(const QStringList &names, bool skipNonNumbers,
                                 QVector<bool> *keep);
    // Drops the rows whose keep is false, from raw too.
    void removeRows(const QVector<bool> &keep, QVector<QVector<double>> *raw = nullptr);
    // The first position of the name among `names` inside the matrix, or -1.
    int columnOf(const QStringList &names, const QString &name) const;

    // The decimals with which the page's post-calculations substitute values.
    int pageDecimals() const { return options.ownDecimals ? -1 : 9; }
    int width() const { return columnCount; }
    int requestColumns() const { return columns.size(); }
    int recordIdColumn() const { return idColumn; }
    static double readNumber(const QString &text);
    static bool readLocaleNumber(const QString &text, double *value);

    MainHost *host;
    ResultOptions options;
    QSqlDatabase db;
    omFormRes *form = nullptr;
    QString table;      // "t<object id>"
    int objectId = -1;
    BoundSql where;     // " WHERE …" or empty
    BoundSql tail;      // joins, where and ORDER BY
    int selectFlag = -1;
    int selectId = -1;
    int dateValue = 0;
    bool dateGiven = false;
    int periodFrom = 0;
    int periodTo = 0;
    bool periodGiven = false;
    QList<ResultColumn> columns;
    QVector<QStringList> rows;
    QVector<bool> filled;
    ResultFailure failure = ResultFailure::None;
    QString lastSqlError;

    // The date value and period of the request, parsed; Format when either
    // is given but malformed.
    bool setDates(const QString &date, const QString &periodText);
    // The selected record after readRows: the asked one if on the page, the
    // first row's otherwise, -1 without rows.
    int selectedRecord() const;
    // A fresh matrix of `rowCount` rows of the current width.
    void resetMatrix(int rowCount);
    void setWidth(int requestCount);

    // A statement run to its end; failures go to the log and leave no rows.
    bool run(const BoundSql &sql, QList<QVariantList> *out);

private:
    bool fail(ResultFailure kind);
    bool resultField(const omFormResResField &field, int column, const ResultIds &ids,
                     QString *total);
    usefulFunctions *formulas();

    int columnCount = 0;
    int idColumn = 0;
    usefulFunctions *ownFormulas = nullptr;
    friend class ResultCalc;
};
