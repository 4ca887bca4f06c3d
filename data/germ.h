#pragma once

#include "core/enums.h"
#include "data/boundsql.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MainHost;
class QSqlQuery;

// The local request engine: answers the data requests of a local project from
// the project database, in the text form a server answers them. A sectioned
// request is handled section by section inside the constructor and answered
// once after its last section; every other code goes through process().
class Germ : public QObject
{
    Q_OBJECT
public:
    Germ(MainHost *mainWindow, Enums::RCode code, QStringList sections, QStringList answers,
         int currentRecId);

    // The direct road: the payload goes whole to the handler of the code.
    static void process(MainHost *mainWindow, Enums::RCode code, QByteArray payload);

    // Sectioned handlers: each returns the answer text of its section.
    // Lists and reports.
    QString listPage(const QString &tag, const QStringList &parts);
    QString tableList(const QString &tag, const QStringList &parts);
    QString balanceCard(const QString &tag, const QStringList &parts);
    QString resultRows(const QStringList &parts);
    QString resultRowsPost(const QStringList &parts);
    // Detail card and record-card reads.
    QString detailCard(const QString &tag, const QString &columns);
    QString valueQuery(int subKind, const QString &part1, const QString &payload);
    QString readValues(const QString &table, const QString &payload);
    QString autogenValue(const QString &table, const QString &payload);
    QString readLinkValue(const QString &payload);
    QString readLinkRecord(const QString &table, const QString &payload);
    QString lookupValue(const QString &payload);
    QString distinctValues(const QString &payload);
    QString checkUnique(const QString &payload);
    QString formulaInputs(int subKind, const QString &payload);
    QString pathValue(int subKind, const QString &payload);
    QString pathLookup(const QString &payload);
    QString hintValues(const QStringList &parts);
    // Record writes.
    QString addRecord(const QString &table, const QString &values, const QString &reverseLinks);
    QString editRecord(const QString &table, int recId, const QString &values,
                       const QString &reverseLinks);
    QString saveValues(const QString &table, const QString &recId, const QString &values);
    QString deleteRecords(const QString &table, const QString &recIds,
                          const QString &backReferences, const QString &dependents);
    QString deleteSubRecord(int objId, const QString &table, int recId);
    void deleteRecordFiles(int recId);
    // Data import.
    QString importData(const QStringList &parts);

    // Direct handlers: each sends its own answer (or none).
    static void filterInit(MainHost *mainWindow, const QByteArray &payload);
    static void tagList(MainHost *mainWindow, QByteArray payload);
    static void smsGateways(MainHost *mainWindow, QByteArray payload);
    static void calcSum(MainHost *mainWindow, QByteArray payload);
    static void prevRecordData(MainHost *mainWindow, QByteArray payload);
    static void exportCsv(MainHost *mainWindow, QByteArray payload);
    static void docRecord(MainHost *mainWindow, QByteArray payload);
    static void docRecords(MainHost *mainWindow, QByteArray payload);
    static void docList(MainHost *mainWindow, QByteArray payload);
    static void docSubList(MainHost *mainWindow, QByteArray payload);
    static void resultDoc(MainHost *mainWindow, QByteArray payload);
    static void resultTable(MainHost *mainWindow, QByteArray payload);
    static void compositeCalc(MainHost *mainWindow, QByteArray payload);

    // Filter and sort clauses of list queries over the table named `table`
    // ("t<object id>"). whereClause: the conditions of all filter items joined
    // by " AND " (the caller puts " WHERE " in front of a non-empty one); a
    // record-to-select item sets selectFlag to 0 and selectId to its record.
    static BoundSql whereClause(const QString &filter, int &selectFlag, int &selectId,
                                const QString &table);
    static BoundSql conditionClause(int type, const QString &column, const QString &value,
                                    const QString &table);
    // The query tail after "FROM <table>": the joins a sort through links
    // needs, the WHERE part and ORDER BY, whose last key is always the record
    // id so that pages keep one order.
    static BoundSql orderClause(const QString &table, const QString &sort, const BoundSql &where);

    int currentRecordId() const { return currentRecId; }

private slots:
    void importProgressTimeout();
    void importProgressCanceled();

private:
    // One section through its checks and handler; false ends the request
    // without an answer.
    bool handleSection(const QString &section);
    bool handleTagged(const QStringList &parts);
    bool failFormat(); // the "Wrong request format" box; always false

    // Handlers whose work arrives in a later step log that they were asked; a
    // direct one also sends its error code with "Wrong request format".
    static void notBuilt(const char *handler);
    static void notBuilt(MainHost *mainWindow, const char *handler, Enums::RCode errorCode);

    MainHost *mainWindow = nullptr;
    Enums::RCode code;
    int objId = -1;
    int currentRecId = -1;
    QStringList pendingSections;
    QStringList answers;
    QString progressFormat;
    int progressDone = 0;
    QString progressTotal;
    bool importCanceled = false;
};
