#pragma once

#include "core/enums.h"
#include "widgets/requesterwindow.h"
#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

// A stand-in run-time window: it carries the object name by which the main
// window tells the kinds apart ("formSdi_%1", "viewForm_%1", "formModal_%1",
// "formSelect_%1", "modalChat_%1"), the signals the main window connects, and
// records what it sends and what it gets back.
class TapWindow : public QWidget, public RequesterWindow
{
    Q_OBJECT
public:
    struct Request {
        Enums::RCode code;
        QByteArray data;
        bool wait;
    };
    struct Answer {
        int code;
        QByteArray data;
        QObject *requester; // where the main window routed answers at that moment
        int requesterKind;
    };

    // `kind` is the name's prefix, e.g. "formSdi"; the window is "<kind>_<id>".
    TapWindow(const QString &kind, int id, QWidget *parent = nullptr);

    // Sends a request the way the run-time windows do: the two-argument signal
    // when `wait` is true, the three-argument one otherwise.
    void request(Enums::RCode code, const QByteArray &data, bool wait = true);
    void requestWithFlag(Enums::RCode code, const QByteArray &data, bool wait);

    void HandleAnswer(int code, const QByteArray &data) override;
    void UploadFileReady(const QStringList &uploaded, const QStringList &refused) override;
    void CheckFilesExistReady(const QStringList &existing) override;
    void DownloadFilesReady(bool thumbs, bool forTemplate) override;
    void RenameDeleteFileReady(bool ok) override;
    void requestFailed() override;
    void resourcesLoaded() override;
    void startFileDownloads() override;

    // Reads the main window's routing when an answer arrives.
    std::function<QPair<QObject *, int>()> routing;

    QVector<Request> requests;
    QVector<Answer> answers;
    // The calls that reached the window's slots and completion calls, in order.
    QStringList calls;
    // When set, the calls are noted here too: it outlives the window.
    std::shared_ptr<QStringList> lastingCalls;
    // What an SMS view answers when asked whether it is sending.
    bool sending = false;
    // The id and menu icon it was made with, when a maker made it.
    int madeId = -1;
    QString madeIcon;

private:
    void note(const QString &call);

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId,
                   int mainRecId, bool autoSave, QHash<int, QString> fieldValues);
    void OpenModalSub(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId,
                      int mainRecId, bool isSingleFile);
    void OpenModalSubBatch(QList<int> childObjIds, int mainObjId, int mainRecId);
    void OpenSdi(int objFormId, int rIdToSel);
    void Close(int formId);
    void UpdateCaller(bool afterAddMain, int modalObjId, int rIdToSel);
    void UpdateCaller(bool afterAddMain, int modalObjId, int rIdToSel, int subRecId);
    void Cancel(int objId, int recId);

public slots:
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel);
    void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int subRecId);
    void LoadData(int rIdToSel, bool warnOnNavFail);
    void Clear();
    void cancelModal(int objId, int recId);
    void showHtml();
};

// A stand-in record card ("formModal_%1"): a dialog of the kit's base with the
// card's signals, recording the calls the main window makes on it. A test
// runs it through the scripted interaction's dialog answers.
class TapCard : public sizeSavingDialog, public RequesterWindow
{
    Q_OBJECT
public:
    TapCard(int formId, int objId, const QList<int> &tabs, int activeTab, bool autoSave, bool constructorMode,
            bool singleFile, QWidget *parent = nullptr);

    void request(Enums::RCode code, const QByteArray &data, bool wait = true);

    void HandleAnswer(int code, const QByteArray &data) override;
    void Init(int recId, bool copy, bool callerObject, bool initialValues, const QHash<int, QString> &presetValues);
    void setParentRecord(int mainObjId, int mainRecId);
    void setPresetValues(const QHash<int, QString> &values);
    void applyInitialValues(bool skipPreset, const QHash<int, QString> &presetFids);
    void LoadData();
    void addSingleFile();

    // Field values as "id=value" pairs in id order.
    static QString valuesText(const QHash<int, QString> &values);

    int formId;
    int objId;
    QList<int> tabs;
    int activeTab;
    bool autoSave;
    bool constructorMode;
    bool singleFile;
    // Runs when the card is told to load, e.g. to save and finish as an
    // auto-saving card does.
    std::function<void(TapCard *)> onLoad;
    std::function<QPair<QObject *, int>()> routing;
    QVector<TapWindow::Answer> answers;
    QStringList calls;

signals:
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    void UpdateCaller(bool afterAddMain, int modalObjId, int rIdToSel);
    void UpdateCaller(bool afterAddMain, int modalObjId, int rIdToSel, int subRecId);
    void Cancel(int objId, int recId);
    void ReturnValues(int idx, QStringList values);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId);
};
