#pragma once

#include "app/framehittest.h"
#include "app/savedrecordcheck.h"
#include "core/enums.h"
#include "core/journalentry.h"
#include "core/settings.h"
#include "core/storageinfo.h"
#include "network/packetudp.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSqlDatabase>
#include <QVector>

#include <memory>

class AlignedMenu;
class FormWindowFactory;
struct CardSpec;
class ConturedLabel;
class ContextMenu;
class MainHost;
class MainWindowHost;
class MsgData;
class QJsonObject;
class omField;
class omForm;
class omObject;
class omOperation;
class PopUp;
class QDialog;
class escapeKeyEater;
class eventEater;
class fileTransfers;
class netClient;
class panelProgress;
class QAction;
class QLabel;
class QScreen;
class QToolButton;
class VekoStyle;
class WindowDragger;
class sdiBases;
class sdiObjects;
class sdiEmbedded;
class sdiResources;
class sdiPromo;
namespace Ui {
class MainWindow;
}

// The program's only main window: a frameless window with its own header bar,
// the left menu of the project's objects and forms, and the main area in which
// one pane or form window is shown at a time.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The second start-up stage, run once right after the window is shown.
    void initAfterShow(const QString &path);
    // An archive handed over by a second start of the program.
    void importArchive(const QString &path);

    void buildMenu();
    void checkMenuButton(int id);
    void uncheckMenu(const QString &objectName);
    void showProjectKind(int kind);
    void updateConstructorButton();
    void SetBg(const QString &bg);
    void applyIconStyle();
    void hidePanes();
    void openSdiForm(int objFormId, int rIdToSel, const QString &icon, bool warnOnNavFail);
    void saveMainSplitter();

    // The program's ini file, a project's folder ("Project" itself when the
    // name is empty, not a plain folder name, or missing and not created) and a
    // project's ini file (empty name: the current project; empty text when the
    // folder does not exist).
    static QString iniPath();
    QDir projectDir(const QString &projectName, bool create = false) const;
    QString projectIniPath(const QString &projectName = QString()) const;
    // The folder "Project" that holds every project folder.
    QString projectsFolder() const;

    // Remembered dialog sizes and splitter states of the current project.
    QSize dialogSize(const QString &name) const;
    void saveDialogSize(const QString &name, int width, int height);
    QByteArray splitterState(const QString &name) const;
    void saveSplitterState(const QString &name, const QByteArray &state);
    // Brings an older layout of the project's ini file up to date and loads
    // both tables from it.
    void restoreGeometries(const QString &projectName);
    // The left menu and the header follow the font and density settings.
    void applySizes();
    // Deletes every cached form window but the one of the given form.
    void clearUiCashed(int keepFormId);

    // Structure look-ups; null or empty when nothing matches.
    omObject *objById(int id) const;
    omForm *formById(int id) const;
    omObject *objByName(const QString &name, bool byFullName) const;
    omForm *formByName(const QString &name, bool byFullName) const;
    omOperation *macroById(int id) const;
    omObject *linkObjBetween(int a, int b) const;
    QList<omForm *> forms() const;
    QList<omOperation *> macros() const;
    QList<int> objectOrder() const;
    QList<int> macroOrder() const;
    QList<int> formsWithTemplates() const;
    QHash<QString, omObject *> embeddedObjects() const;
    QMap<QString, QString> *stringConstants() const;

    // Helpers that follow links through the loaded structure.
    omField *fieldByPath(omObject *obj, omField *field) const;
    QList<omField *> linkFieldsTo(omObject *obj, int targetObjId, bool withFieldLinks) const;
    QString columnRef(omObject *obj, omField *field, const QString &prefix) const;
    QString displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                         bool noGroupSeparator) const;
    QString fieldLinkCaption(omObject *obj, omField *field, const QString &prefix) const;
    QString objectLinkCaption(omField *field, const QString &prefix) const;
    Qt::Alignment fieldAlignment(omObject *obj, omField *field) const;

    // The file of a project image in "_resource": own is true for the image
    // itself, false for a downloaded copy (its name without the "~") or none.
    QString resourceFile(const QString &name, bool &own) const;

    // Project images of a remote project: the server's list from the login
    // answer, fetched one request at a time (12 while the window opens, 44
    // for a window that needs them at once).
    void setResourceList(const QString &list);
    void loadNextResource(bool now);
    void requestResources(const QStringList &names);
    void resourceArrived(const QByteArray &data, bool now);
    // True for a name the server may give an image: one file name with an
    // image suffix.
    static bool isResourceName(const QString &name);
    // image name -> modification time on the server
    QHash<QString, QDateTime> resourceTimes;
    QStringList resourceQueue;
    QString currentResource;
    QElapsedTimer resourceClock;

    // The SMS gateways by key: their parameters and parameter names, the
    // replacements in the message text and one built-in value each.
    void smsGateways();
    QStringList smsGatewayKeys;
    QMap<QString, QString> smsParamTemplates;
    QMap<QString, QString> smsBuiltinValues;
    QMultiMap<QString, QString> smsParams;
    QMap<QString, QString> smsRecipientParam;
    QMap<QString, QString> smsTextParam;
    QMap<QString, QString> smsLoginParam;
    QMap<QString, QString> smsPasswordParam;
    QMap<QString, QString> smsSignatureParam;
    QMap<QString, QString> smsApiKeyParam;
    QMap<QString, QMap<QString, QString>> smsReplacements;

    // Opening and closing a project by its folder name.
    void loadProject(const QString &name);
    // -1 no such folder, else "Type" of its properties (1 when missing).
    int projectType(const QString &name) const;
    // Prepares the connection "db" of a local project without opening it.
    bool openLocalProject(const QString &name, bool &prepared);
    // True when the project's database cannot be opened now; leaves no "db".
    bool checkDatabase(const QString &name);
    // Starts the network client for a project.
    void connectToDb(const QString &name);
    void closeProject();

    // With anyLocalKind: a single-user or multi-user project; otherwise a
    // project whose database this program holds.
    bool isLocal(bool anyLocalKind = false) const;
    // The open project connection "db", opened on the first call; on any
    // failure "db" is removed and the result is invalid.
    QSqlDatabase openDatabase(bool showMessages);
    // A clone of "db" named `name` for a pool task, opened with the same key
    // and start statements; false, with the clone removed, when that fails.
    // Runs on the task's thread: it only reads the settings.
    bool openTaskDatabase(const QString &name);
    // Ends the wait for an awaited answer, then hands on what was held back.
    void endWait();
    // Hands on held-back messages of the network client: at most one ordinary
    // answer per call.
    void otherAnswer();

    // The network client: stopping it (with a goodbye to the server when
    // `disconnect`), its signals, and the windows after the connection ended.
    void stopNetwork(bool disconnect);
    void connectNetSignals(bool connect);
    void clearUiAfterDisconnect();
    // True when a remote project is reached through the Internet relay.
    bool isInternetConnection() const;
    // Whether attached files can be used at all in the current project.
    bool filesAvailable() const;
    // A box with one button per text; the index of the one pressed, -1 when
    // the box was closed otherwise.
    // `defaultIndex` names the button Enter and Escape press.
    int askChoice(const QString &title, const QString &text, QMessageBox::Icon icon, const QStringList &buttons,
                  QWidget *parent = nullptr, int defaultIndex = -1);
    // Returns once the requests handed to the network client so far have
    // been written out (or the client is gone).
    void flushRequests();

    // The home pane: its content (a given page, or its own), and showing it.
    void showNews(bool setHtml, const QByteArray &html);
    void showHomePane();
    // The home pane with its own content: what a project without a pane of
    // its own to show opens on.
    void showStartPage();
    void updateErrorsButton();

    // The program font and the sizes derived from it.
    QFont programFont() const;
    QFontMetrics programFontMetrics() const;
    int textColumnWidth(const QString &sample) const;
    int menuBarHeight() const;

    // Message boxes, questions and notices; every box runs through the
    // interaction seam.
    void message(const QString &text, QWidget *parent = nullptr);
    void titledMessage(const QString &title, const QString &text, QWidget *parent = nullptr);
    void messageBox(const QString &text, int kind, QWidget *parent = nullptr);
    void warning(const QString &text);
    int showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent);
    int question(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                 bool defaultYes, QWidget *parent = nullptr);
    int askYesNo(const QString &title, const QString &text, bool defaultYes);
    void longMessage(const QString &title, const QString &text, bool html, QWidget *parent = nullptr);
    void showPopUp(const QString &text, int x, int y, int durationMs, bool alignRight);
    void hidePopUp();
    void trackDialog(QDialog *dialog);
    bool showServerMessage(int kind, const QString &title, const QString &text);
    bool serverMessageQueued(int kind) const;

    // The progress overlay over the main window.
    void showProgress(bool light, bool second, bool showCancel);
    void hideProgress();
    void setProgressText(const QString &text);
    void endProgress();
    void moveProgressTo(QWidget *host);
    bool checkProgressVisibility() const;
    // Overlay paints on a long task's road, at most one per this many ms.
    static const int progressPaintMs = 10;

    // Services other windows read.
    // The folder the file choosers start in: the last one used while it is
    // there, else the user's home folder.
    QString lastFolder() const;
    void setLastFolder(const QString &folder) { settings.lastPath = folder; }
    Qt::ToolButtonStyle toolButtonStyle() const;
    QSize toolIconSize() const;
    int pictureWait() const { return settings.writerPictureDelay; }
    bool debugLog() const { return settings.debugLog; }

    Ui::MainWindow *ui;
    Settings settings;
    QString projectsRoot;
    QString lastForm;
    int pageSize = 500;
    int projectKind = -1;
    bool localOpen = false;
    QSqlDatabase db;
    storageInfo fileStorage;
    QString login;
    QString password;
    int portR = 0;
    bool netStarted = false;
    // The lost connection's windows were kept ("Cancel"): a request of
    // theirs that waits makes the connection anew and goes after its login.
    bool offlineKept = false;
    // That request, while its connection is being made.
    struct KeptRequest {
        bool active = false;
        QPointer<QObject> window;
        int kind = 0;
        Enums::RCode code = Enums::RC_Login;
        QByteArray data;
    };
    KeptRequest keptRequest;
    // A card's save whose request had left when the connection was lost: the
    // server may hold it. Before it goes again the pane's list is read anew
    // and the user chooses.
    struct DoubtfulSave {
        QPointer<QObject> card;
        int kind = 0;
        Enums::RCode code = Enums::RC_Login;
        QByteArray data;
        // The pane whose list is being read again; the question follows.
        QPointer<QObject> pane;
        // The doubt came of a lost connection, not of an empty answer.
        bool connectionLost = true;
        // The records made since the save began, or the edited one, are
        // being read from the server; then what it answered.
        bool readingRecords = false;
        savedRecordCheck::readBack read;
    };
    DoubtfulSave doubtfulSave;
    // The last login's structure, allowed forms and templates: the windows
    // kept after a loss are built on them.
    QString loginTexts;
    // The main splitter shows a project's own layout, worth saving.
    bool mainSplitterShown = false;
    // The window whose request was remembered last, and its kind: 1 object
    // pane, 2 record picker, 3 record card, 4 form view.
    QPointer<QObject> requester;
    int requesterKind = 0;
    bool waiting = false;
    qint8 awaitedCode = -1;
    // Messages of the network client not handled yet.
    QList<packetUdp> answerQueue;
    // The logged-in user's data from the login answer.
    QHash<QString, QString> userData;
    // Enums::NetState: 1 online, 0 offline.
    int netState = 0;
    sdiBases *basesPane = nullptr;
    sdiObjects *structurePane = nullptr;
    sdiPromo *newsPane = nullptr;
    sdiResources *resourcesPane = nullptr;
    sdiEmbedded *embeddedPane = nullptr;
    ContextMenu *menu = nullptr;
    VekoStyle *style = nullptr;
    WindowDragger *dragger = nullptr;
    QLabel *headerTitle = nullptr;
    ConturedLabel *headerInfo = nullptr;
    PopUp *popUp = nullptr;
    panelProgress *progressPanel = nullptr;
    QElapsedTimer progressPainted; // since the overlay was last painted on a task's road
    eventEater *eater = nullptr;
    escapeKeyEater *escapeEater = nullptr;
    QPointer<netClient> net;
    QList<QPointer<QDialog>> trackedDialogs;
    QList<MsgData *> serverMessages;
    QAction *maximizeAction = nullptr;
    bool maximized = false;
    QRect normalGeometry;
    QSize lastSize = QSize(0, 0);
    bool closing = false;
    bool officeChecked = false;
    bool officeSuiteInstalled = false;
    int wordVersion = -1;
    int excelVersion = -1;
    int outlookVersion = -1;
    bool libreOffice = false;
    QHash<QString, QString> images; // lower-case image name -> file
    QHash<QString, QList<int>> groups; // group -> ids in display order
    QStringList groupOrder;
    bool firstBaseHint = false;
    QString captionIcons;
    QString captionCountries;
    QString captionSmsGateways;
    QString captionEmailGateways;
    int currentId = -1;
    int currentObjectId = -1;
    // Width of the widest left-menu button (0: the menu is empty; 1 until it
    // is measured) and the minimum width of the menu's scroll area.
    int menuButtonWidth = 1;
    int menuWidth = 50;
    // Object panes and form views kept for reuse, by object or form id.
    QHash<int, QPointer<QWidget>> formWindows;
    // The services lower layers reach through the host interface.
    MainWindowHost *host = nullptr;

    // Attached files of a remote project (the server's file store and the
    // cloud disk), reached by the record windows through the host.
    // The answer to request code 46; the wait for it ends here.
    void midFilesOperationResult(const QByteArray &json);
    // The cloud disk's account follows the project's file storage.
    void applyFileStorage();
    fileTransfers *transfers = nullptr;

signals:
    void ProgressCancel();

public slots:
    bool readProjectSettings(const QString &name);
    // A window's request; the form without the flag waits for its answer.
    void sendRequest(Enums::RCode rcode, const QByteArray &data);
    void sendRequest(Enums::RCode rcode, const QByteArray &data, bool wait);
    // A form view's request: views never wait for their answers.
    void sendViewRequest(Enums::RCode rcode, const QByteArray &data);
    void requestTimeout(const QString &msg = QString());
    // An answer to a request; it reaches the window that asked.
    void Response(int code, const QByteArray &data, int number = 0);
    void Response(int code, const QString &text, int number = 0);
    // A message of the network client, in order of arrival.
    void addToQueue(const packetUdp &p);
    void setNetStatus(Enums::NetState st, bool msgbox);
    void primaryScreenChanged(QScreen *screen);
    void screenAdded(QScreen *screen);
    void maximize();
    void ooCheckFinished(bool ooInstalled);
    void openStruct(bool operations = false);
    void openMacros();
    void openResources(bool strings = true);
    void openStringConstants();
    void openProjectImages();
    void openEmbedded();
    void openTest();
    void openBaseManager();
    void openOnlineHelp();
    void openSettings();
    void openFeedback();
    void openAbout();
    void openProjectErrors();
    void openWorkInfo();
    void baseMenuClicked();
    void formToolClicked(bool pressed);
    void groupedFormClicked();
    void groupContextMenu(const QPoint &pos);
    void groupContextMenu();
    void createUi();
    void updateMenuIcons();
    void closeClicked();
    void delayedOpenLastForm();
    void checkWordVer();
    void serverMsgClosed();
    void dlgFinished(int result);
    void progressCanceled();
    void updateSplitterWidth();
    void mainSplitterMoved(int pos, int index);
    // The server refused the credentials: ask again, retry or give up.
    void openAuthDialog();
    void reLogin(const QString &user, const QString &pass);
    void authCancel();

    // Form windows: the panes and views of the main area and the record cards
    // opened over them.
public:
    void closeTrackedDialogs();
    void closeFormWindows(bool keepSplitter);
    // The makers of the form windows; a test installs its own.
    FormWindowFactory &formFactory() { return *formMakers; }
    // SMS views opened since start, each once.
    QList<int> smsForms;
    // The windows that ask for data, the current form window at the bottom and
    // the record cards over it on top, with their kinds (1 object pane,
    // 2 record picker, 3 record card, 4 form view).
    QVector<QPointer<QObject>> windowStack;
    QVector<int> windowKinds;
public slots:
    void openSdi(int objFormId, int rIdToSel);
    void OpenSdi(const QString &ofName);
    void openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                   int mainObjId);
    void openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                   int mainObjId, int mainRecId);
    void openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                   int mainObjId, int mainRecId, bool autoSave);
    void openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                   int mainObjId, int mainRecId, bool autoSave, const QHash<int, QString> &fieldValues);
    void openModalSub(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                      int mainObjId, int mainRecId, bool isSingleFile);
    void openModalSubBatch(const QList<int> &childObjIds, int mainObjId, int mainRecId);
    void openModalConstructor(int objId, const QHash<int, QString> &fidsValues, int idx);
    void formWindowClosed(int formId);
private:
    QWidget *openFormWindow(int kind, int id, const QString &icon);
    QWidget *openObjectPane(int objId, int rIdToSel, bool warnOnNavFail);
    QWidget *openFormView(omForm *form, int rIdToSel, const QString &icon, bool warnOnNavFail);
    QWidget *openHtmlView(omForm *form, const QString &icon, bool ownWindow);
    void connectFormWindow(int kind, QWidget *window);
    QDialog *makeCard(const CardSpec &spec);
    void pushCard(QDialog *card);
    void runCard(QDialog *card);
    void forgetGoneWindows();
    bool stopForSendingSms();
    std::unique_ptr<FormWindowFactory> formMakers;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    void setupFileTransfers();
    void debugLine(const QString &text) const;
    void dropDatabase();
    bool openProjectOfKind(const QString &name, int kind, bool &prepared);
    void showOpenedProject(const QString &name, int kind);
    void showProjectLabel(const QString &name);
    void checkLooseFiles(const QString &name);
    void deliverAnswer(int kinds, int code, const QByteArray &data);
    void errorAnswer(int code, const QByteArray &data);
    void refusedConnection(int code, const QByteArray &data);
    void loginAnswer(const QByteArray &data);
    void resourceAnswer(const QByteArray &data, bool now);
    void finishResources(bool now);
    void serverMessage(const QByteArray &data);
    void changeNotice(const QByteArray &data);
    void connectionFailed(const QString &baseName, const QString &cause, bool msgbox);
    // The user's choice after a lost connection (saveNote: what became of a
    // card's save that was out), and the request of a kept window that found no
    // connection: it is kept while the connection is made anew.
    void askAfterLoss(const QString &baseName, const QString &saveNote);
    void requestWithoutConnection(Enums::RCode rcode, const QByteArray &data);
    void connectForKeptRequest();
    // The kept request's new login: true when the windows go on as they are.
    bool resumeAfterLogin(const QString &texts, const QJsonObject &json);
    // The kept request gets no answer: its window stops waiting.
    void dropKeptRequest();
    bool savePending() const;
    // A card's save that had left when the connection was lost is in doubt.
    void doubtLostSave();
    // What the loss box says of a card's save that was out: empty when none was.
    QString lostSaveNote() const;
    // A save of the doubtful card: the list is read again first. False when
    // the request is no such save.
    bool holdDoubtfulSave(Enums::RCode rcode, const QByteArray &data);
    // The object pane a card's record is listed in; null when none is open.
    QWidget *paneOfCard(QObject *card) const;
    // Asks the server for what the check compares; the question follows.
    void readDoubtfulRecords();
    bool doubtfulRecordsAnswer(int code, const QByteArray &data);
    savedRecordCheck::finding doubtFinding(const DoubtfulSave &doubt) const;
    QString namedValues(int objId, const savedRecordCheck::fieldValues &values) const;
    QString doubtReason(int objId, const savedRecordCheck::finding &found) const;
    QString saveAgainQuestion(const DoubtfulSave &doubt, const savedRecordCheck::finding &found) const;
    void askToSaveAgain();
    // The list read again for the doubtful save failed: its card stops waiting.
    void doubtfulListFailed();
    // A card's save answered with nothing: the server may hold the record,
    // so the card is kept in doubt as after a lost connection. True when
    // the answer was such one.
    bool emptySaveAnswer(int code, const QByteArray &data);
    void sendToServer(Enums::RCode rcode, const QByteArray &data, bool wait);
    void readUserData(const QJsonObject &json);
    // Whether leaving the windows may drop values typed into an open card:
    // true when there are none or the user agreed to lose them.
    bool typedValuesMayGo();
    // The home pane, made on first use.
    sdiPromo *homePane();
    // The journal dialog over the host's window, listing the given notices.
    static void runJournal(MainHost *host, const QMultiMap<QString, journalEntry> &notices);
    void placeWindow();
    void convertOldLayout(const QString &iniFile);
    QToolButton *makeMenuButton(const QString &text, const QString &iconPath, const QString &objectName);
    // The project's images by their name in lower case ("~" copies under
    // the plain name).
    QHash<QString, QString> projectImages() const;
    void updateMaximizeAction();
    QString currentProjectDir(bool create) const;
    QString imageFor(const QString &name) const;
    bool startFrameDrag(QWidget *receiver, QMouseEvent *event);
    bool continueFrameDrag(QMouseEvent *event);

    // A resize by mouse moves, where the window system does not take it over.
    FrameArea resizeArea = FrameArea::None;
    QPoint resizeStart;
    QRect resizeGeometry;
};
