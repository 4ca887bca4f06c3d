/*
 * Gives code that only knows the MainHost interface a way to reach the main window without
 * including its header. A dialog or pane holds a MainHost pointer and calls a virtual method; the
 * override here hands the call to the one MainWindow kept in the private pointer. Structure
 * look-ups return pointers to objects that the loaded structure keeps, while lists and maps come
 * back by value. Since that one pointer serves the whole interface, the host is usable only while
 * the window exists.
 */
#pragma once

#include "core/mainhost.h"

class MainWindow;

// The main window's services behind the host interface that lower layers
// call; every call goes to the window.
class MainWindowHost : public MainHost
{
    Q_OBJECT
public:
    // Explicit, so a MainWindow pointer does not turn into a host by implicit conversion.
    explicit MainWindowHost(MainWindow *window);

    // A default argument is picked by the static type of the pointer used for the call, not by the
    // override that runs. The nullptr written here therefore counts only for calls made through
    // MainWindowHost itself; keep it equal to the default in the base class.
    void message(const QString &text, QWidget *parent = nullptr) override;
    void titledMessage(const QString &title, const QString &text, QWidget *parent = nullptr) override;
    void messageBox(const QString &text, int kind, QWidget *parent = nullptr) override;
    int question(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                 bool defaultYes, QWidget *parent = nullptr) override;
    int askYesNo(const QString &title, const QString &text, bool defaultYes) override;
    void longMessage(const QString &title, const QString &text, bool html, QWidget *parent = nullptr) override;
    void showPopUp(const QString &text, int x, int y, int durationMs, bool alignRight) override;
    void hidePopUp() override;
    // Openers of dialogs call this before styledExec, so the dialog is already registered while it
    // runs. Code without access to the window, such as MainWindow::runJournal, does it through the
    // host.
    void trackDialog(QDialog *dialog) override;

    void showProgress(bool light, bool second, bool showCancel) override;
    void setProgressText(const QString &text) override;
    void endProgress() override;
    void hideProgress() override;
    void moveProgressTo(QWidget *host) override;
    bool checkProgressVisibility() override;

    QString projectDir(const QString &projectName, bool create) override;
    QString iniPath() override;
    QString projectIniPath(const QString &projectName) override;
    QString currentProject() override;
    bool debugLog() override;
    bool isLocal() override;
    bool filesAvailable() override;
    bool isAnyLocal() override;
    bool isInternetConnection() override;
    int fileStorage() override;
    void downloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate) override;
    void cloudDownloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate) override;
    void UploadFiles(QObject *requester, int objId, int recId, const QStringList &paths) override;
    void CheckFiles(QObject *requester, int objId, int recId, const QStringList &fileNames) override;
    CloudDisk *makeCloudDisk(QObject *parent) override;
    void DelFile(QObject *requester, int objId, int recId, const QString &fileName) override;
    void cloudPutFile(QObject *requester, int objId, int recId, const QString &path) override;
    void cloudMoveFile(QObject *requester, int objId, int recId, const QString &fileName,
                       const QString &newName) override;
    void cloudDeleteFile(QObject *requester, int objId, int recId, const QString &fileName) override;
    QList<omOperation *> macros() override;
    omOperation *macroById(int id) override;
    QList<int> mapServices() override;

    QSize dialogSize(const QString &name) override;
    void saveDialogSize(const QString &name, int width, int height) override;
    QByteArray splitterState(const QString &name) override;
    void saveSplitterState(const QString &name, const QByteArray &state) override;
    QWidget *mainWidget() override;
    int menuBarHeight() override;
    bool firstStart() override;
    QFont programFont() override;

    QSqlDatabase openDatabase(bool showErrors) override;
    bool openTaskDatabase(const QString &name) override;
    bool checkDatabase(const QString &projectName) override;
    void loadProject(const QString &projectName) override;

    // The result can be null, both for an unknown id and while no structure is loaded, so callers
    // test it before use.
    omObject *objById(int objId) override;
    omForm *formById(int formId) override;
    QList<omForm *> projectForms() override;
    omObject *objByName(const QString &name, bool byFullName) override;
    omForm *formByName(const QString &name, bool byFullName) override;
    QHash<QString, QString> userData() override;
    QStringList smsGatewayKeys() override;
    QMap<QString, QString> smsGatewayParams() override;
    QMultiMap<QString, QString> smsGatewayFields() override;
    SmsGatewayInfo smsGateway(const QString &key) override;
    SmsSender *makeSmsSender(QObject *parent) override;
    QHash<QString, omObject *> embeddedObjects() override;
    QList<int> objectOrder() override;
    void OpenSdi(const QString &name) override;
    // While no structure is loaded the window returns the value unformatted.
    QString displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                         bool noGroupSeparator) override;
    QString stringConstants(const QString &name) override;
    // Returns the map by value, whereas MainWindow::stringConstants gives a pointer to the live
    // map. Changing this copy does not change the project's constants.
    QMap<QString, QString> stringConstants() override;
    // The answer comes back in two parts, the returned string and the flag written through the
    // reference, so the caller has to pass a bool variable.
    QString resourceFile(const QString &name, bool &own) override;
    int pageSize() override;
    QString columnRef(omObject *obj, omField *field, const QString &prefix) override;
    omField *fieldByPath(omObject *obj, omField *field) override;
    Qt::Alignment fieldAlignment(omObject *obj, omField *field) override;
    QList<int> formsWithTemplates() override;
    QList<int> macroOrder() override;
    QString lastFolder() override;
    void setLastFolder(const QString &folder) override;
    QString csvSeparator() override;
    QString objectLinkCaption(omField *field, const QString &prefix) override;
    QString fieldLinkCaption(omObject *obj, omField *field, const QString &prefix) override;
    void endWait() override;
    void flushRequests() override;
    // No parent is passed here, unlike makeCloudDisk and makeSmsSender, which take one.
    QObject *newMorpherHelper() override;
    QObject *newDadataHelper() override;
    bool closing() override;
    QSize toolIconSize() override;
    QObject *escapeFilter() override;
    void applySizes() override;
    void applyIconStyle() override;
    void SetBg(const QString &bg) override;
    void showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent = nullptr) override;

    // The document engine's services.
    bool printerDialog() override;
    omObject *linkObjBetween(int objIdA, int objIdB) override;
    void requestResources(const QStringList &names) override;
    int wordVersion() override;
    int excelVersion() override;
    int outlookVersion() override;
    bool officeSuiteInstalled() override;
    bool isLibreOffice() override;
    bool templateDialog() override;
    bool runTemplateMacro() override;
    int pictureWait() override;

    // Declaring Response in this class hides the other base overloads of the same name. The using
    // declaration that follows makes them callable again on a MainWindowHost.
    void Response(int code, const QByteArray &data, int number = 0) override;
    using MainHost::Response;

    MainWindow *mainWindow() const { return window; }

private:
    // A plain pointer with no destructor declared to delete it: the host does not own the window.
    MainWindow *window;
};
