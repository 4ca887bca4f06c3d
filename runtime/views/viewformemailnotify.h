#pragma once

#include "core/enums.h"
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
    omFormEmailNotify *form = nullptr;
    avListEmail *list = nullptr;
    avDetail *detail = nullptr;
    ctrlFilterLink *filterMain = nullptr;
    ctrlFilterLink *filterList = nullptr;
    bool hasFilterPane = false;
    bool formulasChecked = false;

signals:
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId,
                   int mainRecId = -1, bool autoSave = false, QHash<int, QString> fieldValues = QHash<int, QString>());
    void OpenModalSubBatch(QList<int> objIds, int mainObjId, int mainRecId);
    // Every request of the view goes here, its own with wait true.
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    // The shorter form other views send by; this view never does.
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext() override;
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

private:
    void buildList(const QString &openText);
    void buildDetail();
    void buildFilters();
    void restoreSplitters();
    void saveSplitters();
    // Requests the view waits for.
    void send(Enums::RCode code, const QString &text);
    void sendRequest(Enums::RCode code, const QByteArray &data) override;
    // The list's and the panels' requests: they go on without the wait.
    void forward(Enums::RCode code, const QByteArray &data);
    void formDataAnswer(const QByteArray &data) override;
    void hintAnswer(const QByteArray &data) override;
    void changeNoticed() override;
    void openCard(int recId);

};
