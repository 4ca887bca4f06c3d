#pragma once

#include "core/enums.h"
#include "runtime/pane/splitterkeys.h"
#include "runtime/recordfiles/recordfileops.h"
#include "runtime/views/viewform.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
class avDetail;
class avListEmail;
class ctrlFilterLink;
class omFormEmailNotify;
class omObject;
class tabFilter;

namespace Ui {
class viewFormEmailNotify;
}

// The run-time window of an e-mail notification form: the notifications in
// their list, the link form's two filter panels and the card of the current
// record, whose button has the server send the mail. It loads as the link
// view's list mode does, but its own requests wait for their answers.
// Attached files go as on the link view's card.
class viewFormEmailNotify : public viewForm
{
    Q_OBJECT
public:
    viewFormEmailNotify(MainHost *mainWindow, omFormEmailNotify *form, const QString &openText = QString());
    ~viewFormEmailNotify() override;

    // The condition part of the list section: both panels' items, then the
    // record to select.
    QString buildListRequest(int rIdToSel) const;
    // The card section; an empty record id loads the record the list part of
    // the same request settles on.
    QString buildDetailRequest(bool withRecord) const;

    std::unique_ptr<Ui::viewFormEmailNotify> ui;
    MainHost *mw = nullptr;
    omFormEmailNotify *form = nullptr;
    omObject *mainObj = nullptr;
    avListEmail *list = nullptr;
    avDetail *detail = nullptr;
    ctrlFilterLink *filterMain = nullptr;
    ctrlFilterLink *filterList = nullptr;
    tabFilter *filterTab = nullptr;
    bool hasFilterPane = false;
    int recId = -1;
    int prevRecId = -1;
    bool formulasChecked = false;
    // The widget whose download runs; the downloaded files go back to it.
    QPointer<QObject> fileRequester;

signals:
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId,
                   int mainRecId = -1, bool autoSave = false, QHash<int, QString> fieldValues = QHash<int, QString>());
    void OpenModalSubBatch(QList<int> objIds, int mainObjId, int mainRecId);
    void OpenSdi(int objId, int recId);
    // Every request of the view goes here, its own with wait true.
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    // The shorter form other views send by; this view never does.
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel = -1) override;
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext();
    void Clear() override;
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;
    void RenameDeleteFileReady(bool ok) override;

    void openModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void editClicked(int recId);
    void listRecordDblClicked(int recId);
    void deleteRecord(int objId, int recId, bool confirmDel);
    void applyFilter();

    void downloadFiles(QStringList files, bool thumbs, bool forTemplate = false);
    void fileChanged(QString filePath, int recId);
    void renameFile(int fileFid, QString newName);
    void deleteFile(int fileFid, QString fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildList(const QString &openText);
    void buildDetail();
    void buildFilters();
    void restoreSplitters();
    void saveSplitters();
    QString splitterKey(const QString &name) const;
    // Requests the view waits for.
    void send(Enums::RCode code, const QString &text);
    // The list's and the panels' requests: they go on without the wait.
    void forward(Enums::RCode code, const QByteArray &data);
    void formDataAnswer(const QByteArray &data);
    void deleteAnswer(const QByteArray &data);
    void hintAnswer(const QByteArray &data);
    void openCard(int recId);

    // The main window goes before its children when it is deleted.
    QPointer<MainHost> hostAlive;
    splitterKeys mainKeys;
    // The deletion in flight: its record's folder goes to the bin only once
    // the engine confirms it. Kept before the request: a local answer
    // arrives inside the emit.
    recordDeletion deletion;
    recordFileOps fileOps;
};
