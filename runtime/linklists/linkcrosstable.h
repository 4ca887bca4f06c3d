#pragma once

#include "runtime/lists/paintrules.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The cross table of a link form without widgets: the records of a "T"
// answer laid out as days (columns) by row values (rows), the titles of the
// days and their reading back, and the cell colours.
namespace linkCrossTable {

// With empty columns, a longer span from the first to the last day is laid
// out from the days that hold records only.
constexpr qint64 spanLimit = 3660;

// The dash column: records without a date.
QString noDateTitle();

// "HHmm" as "HH:mm"; other texts (an empty one too) stay as they are.
QString timeText(const QString &hhmm);

// A cell value as the table shows it: a time "HHmm" as "HH:mm", a
// multiple choice "#a##b#" as "a, b"; other values unchanged.
QString valueText(const QString &raw, int valueType);

// Two values read as numbers, added and written with `decimals` in fixed
// notation with "." as decimal point.
QString sumText(const QString &first, const QString &second, int decimals);

// A day's column title: day-and-month in `currentYear`, else the full date.
QString dayTitle(qint64 day, int currentYear, const QString &dayMonthFormat, const QString &fullFormat);

// A title read back for a double click: a day-and-month title is that day
// in `year`, a full date its own day, both as Julian day numbers in text;
// any other title (the dash) comes back unchanged.
QString titleToDay(const QString &title, int year, const QString &dayMonthFormat, const QString &fullFormat);

struct Options
{
    bool columnIsDate = true;
    bool groupValues = false;
    bool ascending = true;    // "sc"
    bool emptyColumns = false; // "ec"
    bool emptyRows = false;    // "er"
    bool timeRows = false;     // the row field is a time field
    bool hasValue = false;     // a value field is requested
    int valueType = -1;
    int valueDecimals = 0;
    int cellCount = 0; // cells a record must have
    int rowCell = 2;   // cell of the row value, -1 none
    int valueCell = 3; // cell of the value, -1 none
    int currentYear = 0;
    QString dayMonthFormat;
    QString fullFormat;
};

// One usable record of the answer.
struct Record
{
    int index = -1;    // position among the answer's records
    QString id;
    qint64 day = 0;
    QString row;       // the row title
    QString value;     // as shown
    QStringList cells; // all cells, for the paint, goto and folder cells
};

struct Grid
{
    QList<qint64> columnDays;  // per titled column
    QStringList columnTitles;  // the same, as titles
    QStringList rowTitles;     // with duplicates without group values
    QVector<QVector<QStringList>> ids;    // [row][column]
    QVector<QVector<QStringList>> values; // [row][column]
    QList<Record> records;     // the usable records, in answer order
    QStringList unplaced;
    QList<int> placed;         // indexes into records that got a cell, in answer order
    bool spanCut = false;      // "ec" fell back to the days with records
};

// The records of the answer's records part that have the expected cell
// count and a numeric day (a non-date column field keeps day 0).
QList<Record> readRecords(const QStringList &items, const Options &options);

// The grid of the usable records; no titled column or no row leaves both
// lists of titles and the grids empty.
Grid build(const QList<Record> &records, const QStringList &rowValues, const Options &options);

struct Position
{
    int row = -1;
    int column = -1;
};

// Without group values: each cell's record id -> its position.
QHash<QString, Position> positions(const Grid &grid);

// The colour of each placed record's cell, in placed order: the record's
// value of each paint column is the next unused value of that column; when
// a column runs out colouring stops. `named` maps the rules' column names to
// keys of `values`. A numeric left value is read in the locale only.
template <typename Key>
QList<QPair<QString, QString>> cellColours(const QList<paintRules::Rule> &rules,
                                           const QHash<QString, Key> &named,
                                           QMap<Key, QStringList> values, const QStringList &placedIds);

// One condition as the cross table tests it (see cellColours).
bool conditionHolds(const paintRules::Condition &condition, const QHash<QString, QString> &row);
int firstHoldingRule(const QList<paintRules::Rule> &rules, const QHash<QString, QString> &row);

template <typename Key>
QList<QPair<QString, QString>> cellColours(const QList<paintRules::Rule> &rules,
                                           const QHash<QString, Key> &named,
                                           QMap<Key, QStringList> values, const QStringList &placedIds)
{
    QList<QPair<QString, QString>> coloured;
    if (values.isEmpty() || rules.isEmpty())
        return coloured;
    for (const QString &id : placedIds) {
        QMap<Key, QString> taken;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (it.value().isEmpty())
                return coloured;
            taken.insert(it.key(), it.value().takeFirst());
        }
        QHash<QString, QString> row;
        for (auto it = named.constBegin(); it != named.constEnd(); ++it) {
            if (taken.contains(it.value()))
                row.insert(it.key(), taken.value(it.value()));
        }
        const int rule = linkCrossTable::firstHoldingRule(rules, row);
        if (rule >= 0 && !rules.at(rule).colour.isEmpty())
            coloured << qMakePair(id, rules.at(rule).colour);
    }
    return coloured;
}

} // namespace linkCrossTable
