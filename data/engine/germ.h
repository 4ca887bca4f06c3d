#pragma once

#include "core/enums.h"
#include "data/engine/germanswer.h"
#include "data/lists/germclauses.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MainHost;
class QSqlQuery;

struct GermCode;

// The local request engine: answers the data requests of a local project from
// the project database, in the text form a server answers them. A sectioned
// request is handled section by section inside the constructor and answered
// once after its last section; every other code goes through process().
// Every answer reaches the host through deliver().
class Germ : public QObject, public GermClauses
{
    Q_OBJECT
public:
    Germ(MainHost *mainWindow, Enums::RCode code, QStringList sections, QStringList answers,
         int currentRecId);

    // The direct road: the payload goes whole to the handler of the code.
    static void process(MainHost *mainWindow, Enums::RCode code, QByteArray payload);

    // The engine's codes: how each is read and handled; null for a code the
    // local engine does not answer.
    static const GermCode *codeOf(Enums::RCode code);
    // The one place where an answer leaves the engine; nothing for none.
    static void deliver(MainHost *mainWindow, const GermAnswer &answer);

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

    // Direct handlers: each returns its answer (or none).
    static GermAnswer filterInit(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer tagList(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer smsGateways(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer calcSum(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer prevRecordData(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer exportCsv(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer docRecord(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer docRecords(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer docList(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer docSubList(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer resultDoc(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer resultTable(MainHost *mainWindow, const QByteArray &payload);
    static GermAnswer compositeCalc(MainHost *mainWindow, const QByteArray &payload);

    int currentRecordId() const { return currentRecId; }

private slots:
    void importProgressTimeout();
    void importProgressCanceled();

private:
    // The sections in order; the joined section answers, the answer a handler
    // closed the request with, or none.
    GermAnswer runSections();
    // One section through its checks and handler; false ends the request
    // without an answer.
    bool handleSection(const GermCode *entry, const QString &section);
    bool handleTagged(const QStringList &parts);
    bool failFormat(); // the "Wrong request format" box; always false

    MainHost *mainWindow = nullptr;
    Enums::RCode code;
    int objId = -1;
    int currentRecId = -1;
    QStringList pendingSections;
    QStringList answers;
    // Set by a handler that ends the request with an answer of its own (an
    // error code); later sections are not handled.
    GermAnswer closing;
    QString progressFormat;
    int progressDone = 0;
    QString progressTotal;
    bool importCanceled = false;
};
