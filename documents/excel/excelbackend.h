#pragma once

#include "documents/documentbackend.h"
#include "documents/excel/exceldeletions.h"
#include "documents/excel/excelfinish.h"
#include "documents/excel/excelrecordfill.h"
#include "documents/excel/excelregions.h"
#include "documents/excel/excelsearch.h"
#include "documents/excel/exceltotals.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class MainHost;
class documentDriver;
class omFormChild;
struct documentState;

// The Excel back end of the four hosts (link view L, result view R,
// balance view B, object pane S): Excel started invisibly with a workbook
// made from the template, its texts and markers read, the filling set on
// its way by the host's kind, and the workbook finished, shown or printed.
// Every step that gives the document up goes through the engine's one
// abandon, which quits Excel; no step calls Excel after it.
class excelBackEnd : public documentBackEnd
{
public:
    explicit excelBackEnd(documentDriver &engine);
    ~excelBackEnd() override;

    bool start(const QString &templatePath, QString *stopMessage) override;
    // excel_quit_destroy: Excel quit and its objects released.
    void abandon() override;

    void processMainRecord() override;
    void processMainList() override;
    void processMainObjList() override;
    QStringList mainRegionMarkers() override;
    void replaceTotals() override;
    QStringList childRegionMarkers(const QString &childName) override;
    void processChildList() override;
    void finishDocument() override;

    documentDriver &engine() const { return driver; }
    documentState &exportState() const;
    MainHost *mainWindow() const;
    excelSearch &layer() { return search; }
    excelFinish &finisher() { return finish; }
    int hostKind() const;
    // A document still being made: Excel and its workbook held.
    bool alive() const;
    // Gives the document up through the engine.
    void giveUp();
    void deleteConditional() { deletions.excel_deleteConditional(); }

    // The child entries whose region a cell of the link view's workbook
    // holds as its whole text.
    const QList<QSharedPointer<omFormChild>> &childRegions() const { return children; }
    // The texts that hold the list region "[name...]" (letter case counts).
    static int countRegions(const QStringList &texts, const QString &name);
    static QString regionText(const QString &name);

private:
    bool openExcel(const QString &templatePath, QString *stopMessage);
    void readLink();
    void readResult();
    void readBalance();
    void readPane();
    void quitExcel();
    QString formName() const;

    documentDriver &driver;
    excelSearch search;
    excelFinish finish;
    excelRecordFill fill;
    excelDeletions deletions;
    excelRegions regions;
    excelTotals totals;
    int remainingRegions = 0; // the form's main regions not yet taken
    QList<QSharedPointer<omFormChild>> children;
};
