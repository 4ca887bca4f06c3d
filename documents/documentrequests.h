#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class ExportHelper;
class MainHost;
class omField;
class omFormChild;
class omObject;
struct documentState;
struct documentValueRules;

// The texts of the document requests (record 15, list 16, child list 17,
// linked records 18, result rows 29 and 33) and the reading of their
// answers into the document's value maps.
class documentRequests
{
public:
    // "column||,path" of every column with a path, in column order,
    // joined by "||:".
    static QString columnItems(const QHash<int, QString> &refs);
    // The record id column of an object: "-1||,objId||+0".
    static QString idItem(int objId);

    static QByteArray record(int objId, int recId, const QString &templatePath, const QHash<int, QString> &refs);
    static QByteArray mainList(int objId, const QHash<int, QString> &refs, const QString &listPart,
                               const QString &sort);
    // The condition of a child list: the child's link field to the main
    // object (for an equal link 1 when the main object has the smaller id,
    // else 2) and the main record's id; empty when the child has no link.
    static QString childCondition(MainHost *host, int mainObjId, const omFormChild &child, int recId);
    static QByteArray childList(int id, const QString &table, int childObjId, const QHash<int, QString> &childRefs,
                                const QString &condition, const QString &sort);

    // Request 18: one section per link field of `linkFields` (object-link
    // fields of the main object) with the record picked in its filter. The
    // field map is emptied once and numbered on across the sections, so
    // that the one map reads every section's answer.
    static QByteArray linkedRecords(ExportHelper &map, MainHost *host, const QList<omField *> &linkFields,
                                    const QMap<int, QString> &filterTexts);

    // The parts of a result form's rows request (29, or 33 with the keys).
    struct resultParts
    {
        int formId = -1;
        int objId = -1;
        QStringList dynamicKeys, dynamicRefs;
        QString listPart, sort, dateText, periodText;
        bool columnField = false;
    };
    static QByteArray resultRows(const documentState &state, const resultParts &parts);

    // The items of an answer: (column, value) for each item that splits on
    // "||," into two parts with a whole number first.
    static QList<QPair<int, QString>> answerItems(const QString &text);
    // An answer of list rows whose every column is empty: the list has no
    // row (an empty list's answer still names its columns).
    static bool withoutRows(const QList<QPair<int, QString>> &items);
    // Fills `values` ("[name]" -> converted value) from an answer's items
    // against the main columns of `map`.
    static void fillRecord(QMap<QString, QString> &values, const ExportHelper &map, const QString &items,
                           const documentValueRules &rules, const QString &templatePath);
    // Answer 15: the path sent with the request, "||;", the items. False
    // (nothing filled) for fewer than two parts or another path.
    static bool readRecordAnswer(documentState &state, const QByteArray &data, const documentValueRules &rules);
    // Answer 18: its sections' items, all read against the one map.
    static void readLinkedRecords(documentState &state, const QByteArray &data, const documentValueRules &rules);
    // Lists ("[name]" -> one value per row) from the main (or child) columns.
    static void fillLists(QMap<QString, QStringList> &lists, const ExportHelper &map, bool child,
                          const QString &items, const documentValueRules &rules, const QString &templatePath);
    // Answers 29 and 33: the field columns as lists, the result columns and
    // post-calculations as numbers with their decimals.
    static void readResultRows(documentState &state, const QByteArray &data, const documentValueRules &rules);
};
