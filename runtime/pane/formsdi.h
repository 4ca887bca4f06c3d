#pragma once

#include "core/enums.h"
#include "runtime/documenthost.h"
#include "runtime/pane/splitterkeys.h"
#include "runtime/recordfiles/recordfileops.h"
#include "ui_formsdi.h"
#include "widgets/requesterwindow.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class MainHost;
class areaDetail;
class areaList;
class ctrlFilter;
class omObject;
class tabFilter;

// The run-time pane of one object: its record list with the filter panels
// below it and on a tab of it, and the card of the selected record beside it.
// The pane builds the list-page and card requests, relays its widgets'
// requests through RequestData and hands each answer to the widget it is for.
class formSdi : public QWidget, public RequesterWindow, public documentHost
{
    Q_OBJECT
public:
    formSdi(MainHost *mainWindow, omObject *object, QWidget *parent = nullptr);
    ~formSdi() override;

    void Clear();

    areaList *list() const { return listArea; }
    areaDetail *card() const { return detail; }
    ctrlFilter *belowFilter() const { return filterBelow; }
    ctrlFilter *tabFilterPanel() const { return filterOnTab; }
    int currentRecordId() const { return currentRecId; }
    int neighbourRecordId() const { return neighbourRecId; }
    QString tableName() const { return table; }

    // What its documents are made of: the object, the card's record, the
    // list's current row; its requests go down the pane's road.
    int documentHostKind() const override { return paneHost; }
    omObject *documentObject() const override { return object; }
    int documentRecordId() const override { return currentRecId; }
    QWidget *documentWidget() override { return this; }
    QString currentRowText() const override;
    void sendDocumentRequest(int code, const QByteArray &data) override;
    void downloadDocumentFiles(const QStringList &files) override;

signals:
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId);
    void OpenSdi(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false);
    // Reads the list's last page in its own order and makes its last row
    // current: where a record just added lands in the default order.
    void LoadLastPage();
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    void requestFailed() override;
    void AfterAddEdit(bool afterAdd, int objId, int rIdToSel);
    // The host's reports of file transfers this pane asked for.
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;
    void RenameDeleteFileReady(bool ok) override;
    // Record files: downloads, the upload of a changed file, a rename and a
    // deletion in the store, and the cloud disk's rename and deletion.
    void downloadFiles(QStringList files, bool thumbs, bool forTemplate = false);
    void fileChanged(QString filePath, int recId);
    void renameFile(int fileFid, QString newName);
    void deleteFile(int fileFid, QString fileName);
    void renameFileYandex(int objId, int recId, QString fileName, QString newName);
    void deleteFileYandex(int objId, int recId, QString fileName);
    // CSV export: the file chosen and the rows asked for; the answer written.
    void exportToCSV();
    void writeCsvAnswer(const QByteArray &data);
    // Import: the file chosen and shown in its import dialog; the confirmed
    // import sent to the engine.
    void importClicked();
    void importData(Enums::ImportMode mode, QString fileCodec, int linesCount, QString csvFilePath);
    // Documents: a template chosen in the list's chooser or by a card
    // operation; the document going on after its downloads or pictures.
    void exportToOffice(QString templateNameExt, bool printOrSend);
    void continueDocument();
    void resourcesLoaded() override;
    void startFileDownloads() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void openModal(int objId, int recId, int tabCode, bool copy);
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void editClicked(int recId);
    void applyFilter(bool changed);
    void deleteRecord(int recId, bool confirmDel);
    void deleteVisibleRecords(QString recList);
    void exportProgressTimeout();

private:
    void wireList();
    void wireCard();
    void wireCardFiles();
    void wireDocuments();
    void documentAnswer(int code, const QByteArray &data);
    void abandonDocument();
    void startFileOperation(int recId, int fieldId, const QString &value);
    ctrlFilter *makePanel(int placement, bool belowList);
    void setFilterAreaShown(bool shown);
    void restoreSplitters();
    void saveSplitters();
    QString splitterKey(const QString &name) const;
    QString filterPart(int rIdToSel) const;
    QString detailSection(int recId) const;
    void formDataAnswer(const QByteArray &data);
    // True when the last page was filled but is not yet shown as asked:
    // the next read has gone.
    bool lastPageReadOn();
    void filterInitAnswer(const QByteArray &data);
    void deleteAnswer(const QByteArray &data);
    void removeRecordFiles(const QStringList &recIds);
    void checkCompositeFormulas();
    void logLine(const QString &text) const;
    QList<int> exportFieldIds() const;
    bool exportHeader(QString *header) const;
    bool writeCsvRows(const QByteArray &data, QString *path, QList<QByteArray> *failed, QString *error);
    void reportFailedRows(const QString &path, const QList<QByteArray> &failed);
    void showSaveError(const QString &path, const QString &error);

    Ui::formSdi ui;
    MainHost *mainWindow = nullptr;
    // The host goes before its children when the main window is deleted.
    QPointer<MainHost> hostAlive;
    omObject *object = nullptr;
    int objId = -1;
    QString table;
    areaList *listArea = nullptr;
    areaDetail *detail = nullptr;
    ctrlFilter *filterBelow = nullptr;
    ctrlFilter *filterOnTab = nullptr;
    tabFilter *filterTabs = nullptr;

    int currentRecId = -1;
    int neighbourRecId = -1;
    bool warnOnNavFail = false;
    bool filtersLookedUp = false;
    bool firstLoadPending = true;
    bool formulaCheckDone = false;
    bool noTableLogged = false;
    // LoadLastPage is under way: the page read may not be the last yet, or
    // its last row not yet current.
    bool lastPageWanted = false;
    int lastPageMoves = 0;
    static constexpr int maxLastPageMoves = 2;
    splitterKeys mainKeys;
    QList<int> cardTabs{1, 2, 3, 4, 5, 6, 7, 8};
    // The records of the deletion in flight; their folders go to the bin
    // once the engine confirms it.
    QStringList deletingIds;
    // The file operations in flight; each report of the host ends the oldest.
    recordFileOps fileOperations;
    // The export's progress: the text pattern (empty outside an export), the
    // row being written and the row count, shown every 10 ms.
    QString progressPattern;
    int progressIndex = 0;
    QString progressCount;
    QTimer exportTimer;
};
