#pragma once

#include "core/enums.h"
#include "formula/textfunc.h"
#include "widgets/requesterwindow.h"
#include "widgets/sizesavingdialog.h"

#include <QDate>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class ExportHelper;
class MainHost;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class ctrlFile;
class ctrlObjSet;
class formModalPage;
class omField;
class omForm;
class omObject;
class omOperation;
class panelProgress;
namespace Ui {
class formModal;
}

// The record card: a modal dialog that shows one record of one object as tab
// pages of field editors, and saves it. The main window builds it, gives it
// the parent record, initialises and loads it, and runs it; the card deletes
// itself when it closes. Its state is public: the main window, the builders
// and the answer handlers read and write it.
class formModal : public sizeSavingDialog, public RequesterWindow
{
    Q_OBJECT
public:
    enum Mode { ModeAdd = 1, ModeEdit = 2, ModeCopy = 3 };

    // How a field's value is read back. The first five go to the control
    // reader; Formatted only shapes values the card holds without an editor.
    enum ReadFlag {
        LinkAsId = 0x1,        // an object link gives its record id, not its text
        DateRaw = 0x2,         // a date in its stored form (the day number)
        TimeRaw = 0x4,         // a time in its stored form ("HHmm")
        MultiDisplay = 0x8,    // a multiple choice as its display text
        NumberFormatted = 0x10, // a number in the locale's form with its decimals
        Formatted = 0x20,      // a held date, time or multiple choice shown for display
    };
    Q_DECLARE_FLAGS(ReadFlags, ReadFlag)

    formModal(MainHost *mw, int formId, int objId, QList<int> tabs, int activeTab, bool autoSave,
              bool constructorMode, bool singleFileMode);
    ~formModal() override;

    void Init(int recId, bool copy, bool showSelfLinks, bool applyInitial, QHash<int, QString> fieldValues);
    // Puts one field (caption and editor) into a row of a tab page.
    void addFieldToRow(QWidget *row, omField *field, int tabIndex, bool readOnly, bool newRow);
    // The scroll contents layout and the tab layout of a tab index (0 to 7;
    // any other index gives the first).
    QVBoxLayout *tabContentsLayout(int tabIndex) const;
    QVBoxLayout *tabLayout(int tabIndex) const;

    // The editor of a field, or null for kinds without one.
    QWidget *createEditor(omField *field, bool readOnly);
    QWidget *createLabelWidget(int fid, const QString &name, const QString &colour);
    // The value text of a field's editor.
    QString readControl(omField *field, QWidget *ctrl, ReadFlags flags) const;
    // The field a field link finally shows, or null when a step fails;
    // linkedObjId is left at the last linked object.
    static omField *resolveFieldLinkTarget(omObject *obj, int &linkedObjId, omField *field, MainHost *host);

    void setFieldValue(int fid, QString value, bool asRecordId, bool notify);
    QString fieldValue(int fid, ReadFlags flags = ReadFlags()) const;
    QString controlValue(int fid, ReadFlags flags = ReadFlags()) const;
    void setParentRecord(int objId, int recId);
    void setPresetValues(const QHash<int, QString> &values);
    void applyInitialValues(bool keepCurrent, const QHash<int, QString> &presetValues);
    // The awaited answer was lost (an error answer or a time-out).
    void requestFailed() override;
    // Stores the record; an auto-saving card starts it once, when loading ends.
    virtual void saveReally();
    // What Save sends of the fields the card shows, in the card's order of
    // tabs and rows: for an edit, the fields changed.
    QList<QPair<int, QString>> savedShownValues() const;
    // Every value Save sends, as the request carries it, by field id.
    QList<QPair<int, QString>> sentValues() const;
    // The save's answer was lost, but the record is stored as storedRecId:
    // the card goes on as after that answer.
    void takeSavedRecord(int code, int storedRecId);
    // The answer to the question for recordCeiling: the save goes on.
    void ceilingAnswer(const QString &nextNumber);
    // Single-file mode: one new record per file the user chooses.
    void chooseFiles();

    // Watches an editor of the card: Escape typed into it is swallowed, and
    // a password editor shows its text only while it has the focus.
    void watchEditor(QWidget *editor);

    // The numbering section of a number field; empty for a field without numbering.
    static QString autogenSection(int objId, const QString &tableName, const omField *field, bool *dependent);

    // Computed values on the card: each does nothing for a field of another type.
    void recalcCalculated(int fid, bool notify);
    void recalcPeriod(int fid);
    void applyTemplate(int fid, bool force);
    // The card's variables in place of their bracketed names.
    void replaceVariables(QString &text) const;
    void applyCondition(int fid);
    // bracketed: a set-value operation's condition (card variables may stand
    // for fields, but not while gathering).
    bool testCondition(QString text, bool bracketed, bool gather);
    void uCopy(int fid, bool gather, bool propagate);

    // Steps of one change: the dependents recomputed, the raw variable kept
    // for set-value operations, new numbers and the linked record's values
    // asked for (gathered into pendingRequests, or sent at once).
    void propagateChange(int fid, bool gather);
    void refreshFieldVariable(int fid);
    void requestDependentNumbers(int fid, bool gather);
    void requestLinkedValues(QList<int> linked, int fid, bool gather);
    // The overlay over the card while a remote answer is out.
    void beginBusy();
    void endBusy();
    // Runs the first queued operation; ends the busy state when none is left.
    void runNextQueuedOperation();
    void stopOperationLoop(omOperation *operation);
    void queueChainOperations();

    // Group fields: colour, block and collapse their members.
    void applyGroupConditions(int fid, bool relayout);
    // updateTabs, fitToContent, alignCaptions.
    void adjustLayout();
    void updateTabs();
    void fitToContent();
    void alignCaptions();
    void scrollTextsToStart();
    formModalPage *pageOf(int tab) const;
    QWidget *controlOf(int tab, const QString &key) const;
    QWidget *tabPageWidget(int tabNumber) const;
    QString recordTitle() const;

    Ui::formModal *ui;
    panelProgress *progressPanel = nullptr;
    MainHost *mainWindow;
    omForm *form = nullptr;
    omObject *object = nullptr;
    QString tableName;
    int recId = -1;
    int copySourceRecId = -1;
    bool autoSave;
    bool constructorMode;
    QList<int> valueFids;
    QList<int> linkFids;
    QList<int> clearedWithLink;
    QList<int> periodFids;
    QHash<int, QString> hiddenValueFields;
    QHash<int, QString> hiddenFields;
    QHash<int, QString> fieldColumnNames;
    QHash<int, QString> cardFieldVariables;
    QHash<int, QString> fieldVariables;
    QHash<int, bool> pendingFields;
    bool singleFileMode;
    int singleFileFieldId = -1;
    QStringList chosenFiles;
    QHash<int, QWidget *> controls;
    QMultiHash<int, QLabel *> rowLabelsByTab;
    QList<int> uniqueFids;
    QHash<int, int> linkRecordIds;
    QHash<int, int> loadedLinkIds;
    QHash<int, QString> displayTexts;
    QHash<int, QString> recordValues;
    QList<int> changedFields;
    QHash<int, ctrlObjSet *> linkControls;
    QHash<int, ctrlFile *> fileControls;
    QHash<int, QString> autogenRequests;
    QHash<int, QString> dependentAutogenRequests;
    QHash<int, QString> chainRequests;
    QHash<int, QString> distinctRequests;
    QHash<int, QString> lookupRequests;
    QHash<int, QString> chainLookupRequests;
    QHash<int, QStringList> linkLookupRequests;
    QHash<int, QStringList> linkRequests;
    QStringList sentLinkRequests;
    QMultiHash<int, int> tabFieldIds;
    QHash<int, QList<omField *>> fieldsByTab;
    QList<int> readOnlyFids;
    QList<int> calcOnTotals;
    QHash<int, formModalPage *> pages;
    QWidget *focusWidget = nullptr;
    bool loading = false;
    // The loading sequence is over: later changes follow the user's edits.
    bool loadEnded = false;
    // Edit mode: each field's value as the card showed the record, kept once;
    // a value still as loaded is no edit and is not sent again.
    bool loadedValuesKept = false;
    QHash<int, QString> loadedValues;
    QList<int> openingWrites;                   // fields the operations of opening wrote: saved all the same
    bool stepDone[6] = {false, false, false, false, false, false};
    bool awaitingLinkData = false;
    bool filesDone = false;
    bool uniqueChecked = false;
    int mode = ModeAdd;
    int loadStep = 0;
    bool computeDone = false;
    bool linkEdited = false;
    bool formulasApplied = false;
    QList<int> allowedTabs;
    QList<int> visibleTabs;
    QList<int> initialVisibleTabs;
    int parentObjId = -1;
    int parentRecId = -1;
    int parentLinkFid = -1;
    ExportHelper *exportHelper = nullptr;
    QHash<QString, QString> variables;
    QHash<QString, int> variableTypes;
    QHash<int, QStringList> fieldRefs;
    QHash<int, QStringList> operationRefs;      // set-value operation -> the names its condition uses
    QHash<int, QStringList> templateCalls;
    QHash<int, QString> copySources;
    QHash<int, QString> periodFormulas;
    QMultiHash<int, int> dependents;
    QMultiHash<int, int> linkedFields;
    QMultiHash<int, int> variableOnlyUsers;
    QMultiHash<int, int> operationLinks;
    QList<int> neededLinkFields;
    QMultiHash<int, int> groupMembers;
    QMultiHash<int, int> autogenDependents;
    QList<int> conditionFields;
    QList<int> groupFids;
    QList<int> collapsedFids;                   // members collapsed by a hiding condition
    bool rememberedSize = false;                // the card opened at a size kept from before
    QList<omField *> passFields;
    QHash<int, QString> hiddenLinkRequests;
    QMultiHash<int, QString> linkVariableFields;
    QList<int> deferredOperations;
    bool hasFileField = false;
    QStringList newFilePaths;
    QStringList uploadNames;
    QStringList replacedNames;
    bool filesPrepared = false;
    QStringList existingNames;
    QStringList failedUploads;
    bool hasAutoHeightRow = false;
    QStringList cloudUploadQueue;
    QStringList cloudUploaded;
    QStringList cloudFailed;
    QString cloudCurrentUpload;
    QString cloudCurrentDelete;
    int cloudPendingChecks = 0;
    QStringList cloudExisting;
    bool locked = false;
    bool awaitingLock = false;                  // a remote edit card's lock section is out
    bool lockAsked = false;                     // the lock section went out and was not refused
    // A remote card's record is on its way: the editors and Save take nothing
    // until it has come, so no field the card has not loaded is ever sent.
    bool recordPending = false;
    bool valuesArrived = false;                 // the record's values answer was read
    bool autoSaveStarted = false;               // an auto-saving card has started its save
    bool awaitingAnswer = false;
    bool saving = false;
    QStringList pendingRequests;
    QStringList pendingPrevRequests;
    bool prevRequestsFirst = false;
    bool modified = false;
    omOperation *currentOperation = nullptr;
    QHash<int, QWidget *> pageByTab;
    QHash<int, QString> tabTitles;
    QList<int> openOperations;
    QMultiHash<int, int> fieldOperations;
    QList<int> operationQueue;
    QList<int> queueRan;                        // queued operations run since the queue was last empty
    QList<int> chainOperations;                 // run-mode-6 operations met in the running chain
    int chainDepth = 0;                         // nested handleFieldChanging calls of one chain
    QMap<QString, QString> resourceImages;
    bool changing = false;
    TextFunc textFunc;
    QHash<int, QString> lookupTexts;            // object link -> the text its record is looked up by
    QHash<int, QWidget *> macroBars;            // tab number -> its bar of operation buttons

    // The object and the record of the card.
    int objId;

signals:
    void RequestData(Enums::RCode code, QByteArray data, bool wait);
    void RequestData(Enums::RCode code, QByteArray data);
    void ReturnValues(int idx, QStringList fieldsList);
    // Connected with three arguments or four; one emission reaches both.
    void UpdateCaller(bool afterAddMain, int objId, int recIdToSel, int subRecIdToSel = -1);
    void Cancel(int objId, int recId);

public slots:
    void LoadData();
    void LoadNext();
    void HandleAnswer(int code, const QByteArray &data) override;
    void CheckFilesExistReady(const QStringList &existFiles) override;
    void UploadFileReady(const QStringList &uploadedFiles, const QStringList &filesFailedToUpload) override;
    void saveClicked();
    void cancelClicked();
    void unlockIfNeeded();
    void setFocusDelayed();

    // Editor signals; the field id comes from the signal or the sender's name.
    void stringDirFileEdited(int sn);
    void combiChanged(QString value);
    void dateCalendarChanged(int sn, QDate date);
    void dateChanged(int sn, QString hint);
    void timeChanged(int sn);
    void switchValueChanged();
    void ctrlValueChangedAuto();
    void ctrlValueEditedAuto();
    void linkObjClicked();
    void linkObjCleared(int sn);
    void addFileClicked();
    void fileNameEdited();
    void ctrlValueEdited(int fid, int fType = -1);
    void linkObjSelect(int fid, int recId, QString displayName);
    // Propagation of one change; true when requests were sent.
    virtual bool handleFieldChanging(int fid, int fType, QList<int> processedFields = QList<int>());
    // An operation button of a tab was clicked.
    void macroClicked(int id);
    // Answers to operations: the declension and company-data clients'
    // Result signals, and the project's previous-record values.
    void macroMorpherResult(QString result, int remains);
    void macroDadataResult(QString result, QString status);
    void macroGermResult(QString result);

public:
    // Executes one operation by its type; with gather its project requests
    // are left in pendingRequests and pendingPrevRequests for the caller.
    void executeOperation(int id, bool gather);
    // The web-service clients the host made for the card, once an operation
    // needed them; null until then or when the host has none.
    QObject *morpher = nullptr;
    QObject *dadata = nullptr;
    // Above 0 while an operation or its answer is at work: the changes it
    // makes leave the queue to it.
    int operationDepth = 0;
    // True while an operation the field edits queued is at work.
    bool queuedRun = false;
    // Messages of operations that the user's typing started, the latest one
    // per operation, shown when that edit is done.
    QList<QPair<int, QString>> heldMessages;

private:
    struct OperationScope {
        explicit OperationScope(formModal *card);
        ~OperationScope();
        formModal *card;
    };
    QObject *morpherClient();
    QObject *dadataClient();
    // chain: the run-another operations that led here.
    void executeOperation(int id, bool gather, QList<int> chain);
    void setValueOperation(omOperation *operation, bool gather);
    void writeSetValue(omOperation *operation);
    QList<int> operationLinkFields(int id) const;
    void deferForLinkedRecords(int id, const QList<int> &links);
    bool runAnotherOperation(omOperation *operation, bool gather, QList<int> chain);
    // Each true when a request went out and its answer goes on with the queue.
    bool declensionOperation(omOperation *operation);
    bool companyOperation(omOperation *operation);
    bool prevRecordOperation(omOperation *operation, bool gather);
    void urlEncodeOperation(omOperation *operation);
    void continueQueue();
    // A set-value operation's message: at once, or held while the user types.
    void operationMessage(omOperation *operation, const QString &text);
    QWidget *typedEditor() const;
    void showHeldMessagesLater();
    void showHeldMessages();
    QStringList openingOperationSections();
    void runDeferredOperations();
    void writeDeclension(omOperation *operation, const QString &result, int remains);
    void writeCompanyData(omOperation *operation, const QString &result, const QString &status);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readResourceImages();
    void readTabTitles();
    void buildAutogenRequests();
    void sortFields();
    void keepTabs();
    QIcon tabIcon(const QString &title) const;
    void openOnTab(int activeTab);
    void setupButtons();

    // Card building
    void markChildTotals();
    void buildPage(int tabIndex, bool showSelfLinks);
    void recordHidden(omField *field);
    void recordRemovedTabFields();
    void buildColumnNames();
    bool fieldLinkIsWide(omField *field, bool *resolved, bool *autoHeight);
    int dateWidth(bool withButton) const;
    void addChanged(int fid);

    // Editors
    void tellIfCut(QLineEdit *edit);
    QWidget *createLineEdit(int fid, bool readOnly, const QString &mask, const QString &regex, bool password,
                            bool autoComplete, const QString &placeholder);
    QWidget *createTextEdit(int fid, bool readOnly, int lineCount);
    QWidget *createNumberEditor(int fid, int decimals, const QString &suffix, bool readOnly);
    QWidget *createDateEditor(int fid, bool calendar, bool readOnly, const QString &sideLabel);
    QWidget *createTimeEditor(int fid, omField *field);
    QWidget *createRadioEditor(int fid, omField *field);
    QWidget *createMultiChoiceEditor(int fid, const QStringList &items);
    QWidget *createCompositeEditor(int fid);
    QWidget *createObjectLinkEditor(int fid, bool readOnly);
    QWidget *createFileEditor(int fid);
    QWidget *createCalcEditor(int fid, omField *field);
    QWidget *createPeriodEditor(int fid);
    QWidget *createFolderEditor(int fid, const QString &text);
    QWidget *createFilePathEditor(int fid, const QString &text);
    QWidget *createFieldLinkEditor(int fid, omField *field);

    // Preparation tables, in the order Init runs them
    void prepareTables();
    void prepareCalcFields();
    void prepareComposites();
    void preparePeriods();
    void prepareHiddenLinkRequests();
    void prepareCopySources();
    void prepareFieldLinkRequests();
    void prepareChainRequests();
    void prepareGroups();
    void prepareConditions();
    void prepareOperations();
    void prepareLinkLookupRequests();
    void addMacroBars(const QMultiHash<int, omOperation *> &byTab);
    // Registers a variable name used by `key`: its starting text, and the
    // pair (key -> own field) in `own` or (key -> object link) in `links`.
    // False for a name that no export column has.
    bool registerReference(int key, const QString &name, QMultiHash<int, int> &own, QMultiHash<int, int> &links);
    int columnByName(const QString &name) const;
    int linkFieldOfName(const QString &name, const QHash<int, QString> &names) const;
    QString startingText(const omField *field) const;
    QList<omField *> fieldsInTabOrder() const;

    void logDebug(const QString &text) const;

    // Loading: the steps after the first request, its sending and its end.
    QStringList firstRequestSections();
    QStringList displayChainSections();
    QStringList dependentNumberSections();
    QStringList linkRecordSections(const QHash<int, QString> &prepared);
    QStringList linkRecordSections(const QHash<int, QStringList> &prepared);
    bool computeLoaded();
    void sendLoading(Enums::RCode code, const QStringList &sections);
    void endLoading();
    void loadingEnded();
    void setRecordPending(bool pending);
    // A loading answer stopped the sequence: the record shows as far as it came.
    void loadStopped();
    void keepLoadedValues();
    void startAutoSave();

    // Answers: each gives false when the rest of the answer is not handled.
    void readModalAnswer(const QString &text);
    bool readModalSection(int subKind, const QStringList &parts);
    bool lockAnswer(const QString &refusal);
    void valuesAnswer(const QString &data);
    void numberAnswer(const QStringList &parts);
    void hiddenValuesAnswer(const QString &data);
    bool lookupAnswer(const QString &data);
    void distinctAnswer(const QString &data);
    bool formulasAnswer(const QString &data);
    bool fieldLinkAnswer(const QString &data);
    void endWaitUnlessLoading();

    // Parent, preset and initial values
    QHash<int, QString> formInitialTexts() const;
    QString userValue(const QString &text, bool *named) const;
    bool prepareRecordLookup(int fid, const QString &text);
    void applyInitialText(omField *field, QString text);

    // Values
    QWidget *fieldControl(int fid) const;
    void setFileValue(ctrlFile *file, int fid, const QString &value);
    void setCalcFrameValue(QWidget *frame, omField *field, QString value);
    void setCalcDateValue(QWidget *ctrl, omField *field, const QString &value);
    void setPeriodValue(QWidget *ctrl, const QString &value, bool notify);
    void setLinkLabelValue(QWidget *ctrl, const QString &value);

    // Saving the record and storing its files (formmodalsave.cpp, formmodalfiles.cpp).
public:
    class CloudDisk *cloud = nullptr;   // the card's own cloud-disk client, only for storage kind 2
    class QTimer *cloudTimer = nullptr; // times the cloud requests, only with `cloud`
    int cloudTimeoutMs = 25000;         // per file asked about, and per file sent or deleted
    bool recordAdded = false;           // the add answer came: a later Save edits that record
    bool checkingFiles = false;         // the existence check is out
    bool uploadingFiles = false;        // the file store or the cloud disk is storing the files
    bool retryArmed = false;            // a save with returned values is about to run again
    // The highest record id of the object, asked of the server before the
    // first add: a record above it can only have been made after this save
    // began. -1 while not known.
    int recordCeiling = -1;
    bool ceilingAsked = false;          // asked and answered for this save
    bool awaitingCeiling = false;

public slots:
    void fileOperationResult(const QByteArray &result);
    void yandexReady(int statusCode, const QString &verb, const QString &fileName);
    void yandexTimeout();

private:
    QLineEdit *showFirstOffending(const std::function<QLineEdit *(omField *)> &offending, omField **found);
    bool checkPatterns();
    bool checkReadableValues();
    bool checkBlockingConditions();
    bool checkNotificationFields();
    void markRepeatedFiles();
    void collectValues();
    QString valueToSave(int fid) const;
    QHash<int, QString> valuesToSend() const;
    void saveUnchanged();
    QString valuesPart(const QHash<int, QString> &values) const;
    QString backLinksPart(const QHash<int, QString> &values) const;
    void sendUniqueCheck();
    void uniqueAnswer(const QString &fieldId);
    void saveAnswer(int code, const QString &text);
    bool applyReturnedValue(int fid, const QString &value);
    void saveFailed(const QString &text);
    void saveEnd();
    void setupCloud();
    void prepareFiles();
    bool needsExistenceCheck() const;
    void checkFilesExist();
    void checkLocalFiles();
    void replaceOrKeep(const QStringList &existing);
    void startFileUpload();
    void uploadFiles();
    bool storeLocally(const QString &path, const QString &name, const QString &folder);
    bool prepareCloudCopy(const QString &path, const QString &name, const QString &folder, QStringList &uploads);
    void startCloudUpload(const QStringList &paths);
    void cloudUploadNext();
    void cloudDeleteNext();
    void cloudFinish();
    void stopCloud();
    void setBusyText(const QString &text);
    void showFailedUploads();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(formModal::ReadFlags)
