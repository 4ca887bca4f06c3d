#pragma once

#include "core/enums.h"
#include "tests/support/fakehost.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class FakeFileStore;
class RequesterWindow;
class areaDetail;
class avDetail;
class omForm;
class omObject;
class areaList;
class formSdi;
class formSelect;
class viewForm;
class omStructure;

// A recording host that hosts a record list as its window does: it builds the
// list-page section from the list's parts, sends it down the real local road
// (or hands it to `remote`, which answers later), and gives the "L" section of
// the answer back to the list. Look-ups follow the fixture's structure.
class TestFormHost : public FakeHost
{
    Q_OBJECT
public:
    explicit TestFormHost(const omStructure *structure);
    ~TestFormHost() override;

    int pageSize() override { return pages; }
    QString columnRef(omObject *obj, omField *field, const QString &prefix) override;
    omField *fieldByPath(omObject *obj, omField *field) override;
    Qt::Alignment fieldAlignment(omObject *obj, omField *field) override;
    QList<int> formsWithTemplates() override { return templateIds; }
    void endWait() override { ++waitsEnded; }
    QString displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                         bool noGroupSeparator) override;
    void Response(int code, const QByteArray &data, int number = 0) override;
    using MainHost::Response;

    // Record files go to `fileStore` when one is set.
    int fileStorage() override { return storage; }
    void downloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate) override;
    void cloudDownloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate) override;
    void UploadFiles(QObject *requester, int objId, int recId, const QStringList &paths) override;
    void CheckFiles(QObject *requester, int objId, int recId, const QStringList &fileNames) override;
    // The maker of a window's own cloud-disk client, when set.
    CloudDisk *makeCloudDisk(QObject *parent) override { return cloudMaker ? cloudMaker(parent) : nullptr; }
    void DelFile(QObject *requester, int objId, int recId, const QString &fileName) override;
    void cloudPutFile(QObject *requester, int objId, int recId, const QString &path) override;
    void cloudMoveFile(QObject *requester, int objId, int recId, const QString &fileName,
                       const QString &newName) override;
    void cloudDeleteFile(QObject *requester, int objId, int recId, const QString &fileName) override;

    // The list-page section of the object pane's request.
    static QString listSection(areaList &list, const QString &filter = QString());

    // Connects the list's requests to the road and its answers back to it.
    void host(areaList &list);
    // A load as the object pane does it: Refresh and Journal off, the journal
    // read, parts, RC_FormData, fill.
    void load(areaList &list, int rIdToSel = -1, int fallbackRecId = -1, bool warnOnNavFail = false);
    // The detail section of the object pane's request for the card's record.
    static QString detailSection(areaDetail &card);
    // Connects the card's requests to the road; its "D" answers go back to
    // it, and after a saved SMS result the dialog closes and the card reloads.
    void host(areaDetail &card);
    // The card's load as the pane does it: the record set, RC_FormData, fill.
    void loadDetail(areaDetail &card, int recId);
    // The link and e-mail views' card as those views make it: none for a form
    // without tabs, and none (deleted) when no tab is left after building;
    // else hosted. The caller owns it.
    avDetail *openDetail(omForm *form, omObject *object);
    // The "D" section of the link views' request for the card's record.
    static QString detailSection(avDetail &card);
    // Its "D" answers go back to it, a list answer clears it, the SMS
    // dialog's answers reach it, and a saved SMS result closes the dialog and
    // loads the record again.
    void host(avDetail &card);
    void loadDetail(avDetail &card, int recId);
    // Hosts an object pane as the main window does: its requests go down the
    // road, its answers come back to HandleAnswer; error answers (negative
    // codes) end the progress and become a message instead.
    void host(formSdi &pane);
    // Hosts a record picker as the main window does while it is the asking
    // window: its requests go down the road, every answer to HandleAnswer, an
    // error answer ends the progress, becomes a message and tells the picker.
    void host(formSelect &picker);
    // Hosts a form view as the main window does while it is the asking
    // window: its requests go down the road, its answers to HandleAnswer, an
    // error answer ends the progress, tells the view and becomes a message.
    void host(viewForm &view);
    // A request's answer never came: the network client's time-out.
    void requestTimeout();
    // A request failed with an error text, as the main window ends one: the
    // progress hidden, the asking window told, the text in a box.
    void requestFailed(const QString &text);
    // The payloads of the requests of one code sent since request `from`.
    QStringList sentPayloads(Enums::RCode code, int from = 0) const;
    // Sends a request: to the engine in a local project, else to `remote`.
    void sendRequest(Enums::RCode code, const QByteArray &payload);

    int pages = 500;
    QList<int> templateIds;
    int waitsEnded = 0;
    int storage = 1;                    // what fileStorage answers
    FakeFileStore *fileStore = nullptr; // not owned
    std::function<CloudDisk *(QObject *parent)> cloudMaker;
    QList<QPair<int, QByteArray>> requests; // every request sent, in order
    QList<bool> linkCardWaits;              // the wait flag of each request of the link views' card
    QList<QPair<int, bool>> viewWaits;      // a hosted view's requests with a wait flag: code, flag
    // A remote road: it is given each request and answers through Response.
    std::function<void(Enums::RCode, const QByteArray &)> remote;
    // Sees every answer first, for hosts of other lists than areaList.
    std::function<void(int, const QByteArray &)> answerTap;

private slots:
    void sendViewRequest(Enums::RCode code, const QByteArray &payload);
    void sendViewRequest(Enums::RCode code, const QByteArray &payload, bool wait);

private:
    void handleAnswer(int code, const QByteArray &data);
    RequesterWindow *askingWindow() const;

    const omStructure *structure;
    areaList *hosted = nullptr;
    areaDetail *hostedCard = nullptr;
    QPointer<avDetail> hostedLinkCard;
    formSdi *hostedPane = nullptr;
    QPointer<formSelect> hostedPicker;
    QPointer<viewForm> hostedView;
    int selectOnAnswer = -1;
    int fallbackOnAnswer = -1;
    bool warnOnAnswer = false;
};
