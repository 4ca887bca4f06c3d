#pragma once

#include "core/enums.h"
#include "runtime/pane/splitterkeys.h"
#include "runtime/recordfiles/recordfileops.h"
#include "widgets/requesterwindow.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class ExportHelper;
class MainHost;
class QBoxLayout;
class QSplitter;
class avDetail;
class ctrlFilterLink;
class documentHost;
class filterPanelCore;
class omForm;
class omObject;
class tabFilter;

// The frame of the run-time form views: the form kind, the form and its main
// object (-1 until the view sets them), the operations and signals the main
// window connects by name (empty or plain here; each view overrides the
// ones it implements), and what the views share: the load's first step and
// the answers every view takes alike, the link form's card, filter panels
// and stored layout, the Ctrl keys, the card's record files, the deletion
// in flight and the documents' timer.
class viewForm : public QWidget, public RequesterWindow
{
    Q_OBJECT
public:
    // Placed over the host's main window.
    viewForm(MainHost *host, int formType);
    ~viewForm() override;

    // The main window; viewHost says whether it is still there.
    MainHost *mw = nullptr;
    int formType;
    int formId = -1;
    int mainObjId = -1;
    omObject *mainObj = nullptr;
    // Position in the view's load sequence; 1 while the filter lookups are out.
    int loadStep = 0;
    bool filterInitDone = false;
    bool warnOnNavFail = false;
    // A saved card loads the view again, on the record it saved.
    bool reloadAfterSave = false;
    // The list's current record, and the one before it, which the list
    // selects once the current one is deleted.
    int recId = -1;
    int prevRecId = -1;
    // The widget whose download runs; the downloaded files go back to it.
    QPointer<QObject> fileRequester;
    // The tabs of the filter area below the list; null while it is unused.
    tabFilter *filterTab = nullptr;
    // The columns and files of the view's documents, where it makes them.
    std::unique_ptr<ExportHelper> exportHelper;
    // Once a second while a document is made: stops once its engine is gone.
    QTimer progressTimer;

signals:
    // A record card asked for: the form, the object, the record, the card's
    // tabs and the one to show, a copy, the main object of a sub-record.
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId);
    void OpenSdi(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    virtual void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel = -1);
    virtual void LoadData(int rIdToSel = -1, bool warnOnNavFail = false);
    // The load's next step, once an answer is in.
    virtual void LoadNext();
    virtual void Clear();
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    // The load ends where it stood; a lost filter lookup is asked for again
    // by the next load.
    void requestFailed() override;

    // The card's files of the main object's current record: a changed one
    // uploaded, a rename or a deletion handed to the store.
    // A view's documents (a documentHost's): the one that waited for the
    // list handed to the engine.
    void exportToOffice();
    void documentProgressTimeout();

    void fileChanged(QString filePath, int rId);
    void renameFile(int fileFid, QString newName);
    void deleteFile(int fileFid, QString fileName);

protected:
    // The answers every view takes alike, ahead of its own: a load's data,
    // the change notice, the documents' list, a hint; each to the view's
    // own handler, which does nothing unless the view has it. False for any
    // other code.
    bool takeAnswer(int code, const QByteArray &data);
    // An answer while the view is hidden fills nothing, but the main
    // window's wait and overlay end. True when hidden.
    bool droppedWhileHidden();
    virtual void formDataAnswer(const QByteArray &data);
    virtual void changeNoticed();
    virtual void documentsListed(const QByteArray &data);
    virtual void hintAnswer(const QByteArray &data);

    // The view's form and main object taken from `form`.
    void takeForm(const omForm *form);
    // Ctrl+Right and Ctrl+Left on `keysSplitter`, when the view names one.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // On show, the filter area fits `fitPanel` (filterArea::fitShown).
    void showEvent(QShowEvent *event) override;
    QSplitter *keysSplitter = nullptr;
    splitterKeys mainKeys;
    QWidget *fitPanel = nullptr;
    QWidget *fitArea = nullptr;
    void setFrame(QSplitter *keys, QWidget *filterPanel, QWidget *filterArea);

    // A list filled with its announcement (`announce`) held back: one after
    // every section of the answer, not one per fill.
    static void fillQuietly(bool &announce, const std::function<void()> &fill);
    // A link form's panel changed (`from`): the other panel follows without
    // a notice of its own, the list goes back to its first page
    // (`resetPaging`), the card is emptied and the view loads again.
    void linkFilterChanged(QObject *from, filterPanelCore *main, filterPanelCore *list, avDetail *card,
                           const std::function<void()> &resetPaging);
    // Both panels' buttons styled for their items.
    static void styleFilterButtons(filterPanelCore *main, filterPanelCore *list);
    // After a list section: the panels' buttons styled, the card emptied
    // and set on the record the list settled on, whose card section the
    // same answer holds: no second request for it.
    static void listSectionFilled(filterPanelCore *main, filterPanelCore *list, avDetail *card, int settledRecId);

    // The answers a view with a link form's card takes alike: the filter
    // lookups, an edit's end, a deletion, the card's SMS values and their
    // save (then `reloadCard`), the tag lists. False for any other code.
    bool cardViewAnswer(int code, const QByteArray &data, avDetail *card, filterPanelCore *main,
                        filterPanelCore *list, const std::function<void()> &reloadCard);
    // The lower panel on the filter tabs in `layout` when it has editors
    // (`inUse`), in the program's font where asked, else hidden; the other
    // one on the list's filter tab when it has editors, else hidden.
    void placeFilterTabs(filterPanelCore *below, bool inUse, QBoxLayout *layout, bool programFont,
                         filterPanelCore *onTab, const std::function<void(QWidget *)> &addFilterTab);

    // After a load: the document that waited for the list, then it is
    // forgotten.
    void exportPending();
    // The view's own requests; RequestData sends them unless the view has a
    // road of its own.
    virtual void sendRequest(Enums::RCode code, const QByteArray &data);
    // The first steps of a load: the overlay shown, then the filter lookups
    // asked for once (false: their answer loads the view again), then step 2.
    // The record to select is `rIdToSel`.
    bool startLoad(int rIdToSel, bool warn, const filterPanelCore *main, const filterPanelCore *list);
    // The same for a list with a Refresh button and a journal: the button is
    // off and the journal read first.
    template <class List>
    bool startListLoad(List *list, int rIdToSel, bool warn, const filterPanelCore *main,
                       const filterPanelCore *listPanel)
    {
        list->setRefreshEnabled(false);
        list->markJournalRead();
        return startLoad(rIdToSel, warn, main, listPanel);
    }

    // The first load's filter lookups: the non-empty filter texts of both
    // panels joined by "|||"; empty when there is nothing to look up or the
    // lookups were made already. Marks them made.
    QString takeFilterInit(const filterPanelCore *main, const filterPanelCore *list);
    // The lookups' answer: every section to both panels, the main one applied
    // with its notice after each, which loads the view.
    void filterInitAnswer(const QByteArray &data, filterPanelCore *main, filterPanelCore *list);
    // Both panels applied again without the change signal, before a
    // document; true when either one's filter items changed.
    static bool reapplyFilters(filterPanelCore *main, filterPanelCore *list);

    // The document requests a view hands to its engine; without one, each is
    // logged and nothing starts.
    void handExportClick(documentHost &docs, const QString &templateNameExt, bool printOrSend,
                         const QString &subDir);
    void handPendingExport(documentHost &docs);
    // The wait ends, then the engine takes the answer.
    void handDocumentAnswer(documentHost &docs, int code, const QByteArray &data);
    // A link form's card placed into `layout`; null when it would show no tab.
    avDetail *placeDetail(omForm *form, omObject *object, QBoxLayout *layout, int stretch);
    // Where a link form's filter panels go (filterArea::placePanels), and
    // the list above them.
    struct filterPlace
    {
        QWidget *list = nullptr;
        QBoxLayout *listLayout = nullptr;
        std::function<void()> selectFirstRow;
        QSplitter *splitter = nullptr;
        QWidget *area = nullptr;
        QBoxLayout *layout = nullptr;
        tabFilter **tabs = nullptr;
        std::function<void(QWidget *)> addFilterTab;
    };
    // A link form's two panels, made on this view, each change to `changed`
    // (the panel is the sender) and each request to `request`, then placed,
    // the list taking the height. Without a main object there are none: the
    // list selects its first row and the area folds away. True when the
    // area below the list is in use.
    bool makeLinkFilters(omForm *form, ctrlFilterLink **main, ctrlFilterLink **list, const filterPlace &place,
                         const std::function<void()> &changed,
                         const std::function<void(Enums::RCode, const QByteArray &)> &request);
    // The layout of a link form's view, kept by form and splitter; the
    // e-mail notification view shares it. The filter area's only while it
    // is in use; `cardSub`, the card's beside the sub-lists, where given.
    // Nothing is saved once the main window closes.
    QString linkLayoutKey(const QString &name) const;
    void restoreLinkSplitters(QSplitter *listCard, QSplitter *listFilter, bool filterInUse,
                              QSplitter *cardSub = nullptr);
    void saveLinkSplitters(QSplitter *listCard, QSplitter *listFilter, bool filterInUse,
                           QSplitter *cardSub = nullptr);

    // The record files: the requester kept before the transfer starts, a
    // local one ends inside it; the card's finished download handed back to
    // it (false when another widget asked); the oldest file operation ended,
    // with the object whose file field gets its new value (null: nothing to
    // write).
    void downloadFor(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate);
    bool cardDownloadReady(avDetail *card, bool thumbs);
    const omObject *finishFileOp(bool ok, recordFileOps::op *done);
    // The engine's answer to the deletion in flight: an error ends the wait;
    // done, the record's folder goes to the bin, the card is emptied and the
    // list loads on the record before it.
    void deletionAnswer(const QByteArray &data, avDetail *card);

    // A debug line, written when the settings ask for them.
    void logLine(const QString &text) const;

    // Null once the main window is gone: it goes before its children.
    QPointer<MainHost> viewHost;
    // The deletion in flight, kept before its request: a local answer
    // arrives inside the emit.
    recordDeletion deletion;
    recordFileOps fileOps;
};
