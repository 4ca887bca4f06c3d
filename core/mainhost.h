#pragma once

#include "core/journalentry.h"
#include "core/smsgatewayinfo.h"
#include "core/uiprefs.h"
#include "core/usingleton.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSize>
#include <QObject>
#include <QString>
#include <QStringList>

class CloudDisk;
class SmsSender;
class QDialog;
class QSqlDatabase;
class QWidget;
class omObject;
class omField;
class omForm;
class omOperation;

// The main-window services that lower layers call: message boxes, progress,
// the project folder, the structure look-ups, the project connection and the
// answer road. The main window provides one; tests use a recording fake.
class MainHost : public QObject, public uSingleton<MainHost>
{
    Q_OBJECT
public:
    explicit MainHost(QObject *parent = nullptr) : QObject(parent) {}
    ~MainHost() override = default;

    // Message boxes: kind 0 error, 1 warning, 4 alert, other information.
    virtual void message(const QString &text, QWidget *parent = nullptr) = 0;
    virtual void titledMessage(const QString &title, const QString &text, QWidget *parent = nullptr) = 0;
    virtual void messageBox(const QString &text, int kind, QWidget *parent = nullptr) = 0;
    // The warning box without a parent.
    void warning(const QString &text) { messageBox(text, 1, nullptr); }
    // A yes/no question; the standard button pressed (QMessageBox::Yes or No).
    virtual int question(const QString &title, const QString &text, const QString &yesText,
                         const QString &noText, bool defaultYes, QWidget *parent = nullptr) = 0;
    virtual int askYesNo(const QString &title, const QString &text, bool defaultYes) = 0;
    // A long text the user can read, scroll and copy.
    virtual void longMessage(const QString &title, const QString &text, bool html, QWidget *parent = nullptr) = 0;

    // The pop-up notice and the dialogs the main window keeps track of.
    virtual void showPopUp(const QString &text, int x, int y, int durationMs, bool alignRight) = 0;
    virtual void hidePopUp() = 0;
    virtual void trackDialog(QDialog *dialog) = 0;

    // Progress overlay.
    virtual void showProgress(bool light, bool second, bool showCancel) = 0;
    virtual void setProgressText(const QString &text) = 0;
    virtual void endProgress() = 0;
    virtual void hideProgress() = 0;
    virtual void moveProgressTo(QWidget *host) = 0;
    virtual bool checkProgressVisibility() = 0;

    // Folders and settings of the current project.
    virtual QString projectDir(const QString &projectName, bool create) = 0;
    virtual QString iniPath() = 0;
    virtual QString projectIniPath(const QString &projectName) = 0;
    virtual QString currentProject() = 0;  // setting "DB"
    virtual bool debugLog() = 0;           // setting "log"
    virtual bool isLocal() = 0;
    // False only when record files cannot be reached (a remote project over
    // the relay keeping its files on the server).
    virtual bool filesAvailable() { return true; }
    // True for any project whose database lies on this computer (isLocal
    // also asks that this program opened it itself).
    virtual bool isAnyLocal() { return isLocal(); }
    // True when a remote project is reached through the Internet relay.
    virtual bool isInternetConnection() { return false; }

    // Record files: the project's file-storage kind (1 the own store, 2 the
    // cloud disk, 3 FTP) and the transfers. Each transfer ends on the GUI
    // thread by calling the requester's slot DownloadFilesReady(bool thumbs,
    // bool forTemplate) after downloads, else RenameDeleteFileReady(bool ok).
    // A download entry is "objId|||recId|||fileName".
    virtual int fileStorage() { return 1; }
    virtual void downloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
    {
        Q_UNUSED(requester) Q_UNUSED(files) Q_UNUSED(thumbs) Q_UNUSED(forTemplate)
    }
    virtual void cloudDownloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
    {
        Q_UNUSED(requester) Q_UNUSED(files) Q_UNUSED(thumbs) Q_UNUSED(forTemplate)
    }
    virtual void UploadFiles(QObject *requester, int objId, int recId, const QStringList &paths)
    {
        Q_UNUSED(requester) Q_UNUSED(objId) Q_UNUSED(recId) Q_UNUSED(paths)
    }
    // Asks the file store which of the names the record holds; the requester's
    // CheckFilesExistReady gets the answer.
    virtual void CheckFiles(QObject *requester, int objId, int recId, const QStringList &fileNames)
    {
        Q_UNUSED(requester) Q_UNUSED(objId) Q_UNUSED(recId) Q_UNUSED(fileNames)
    }
    // A cloud-disk client of its own for a window (owned by `parent`), on the
    // project's account; null when the project keeps no files on the cloud disk.
    virtual CloudDisk *makeCloudDisk(QObject *parent)
    {
        Q_UNUSED(parent)
        return nullptr;
    }
    virtual void DelFile(QObject *requester, int objId, int recId, const QString &fileName)
    {
        Q_UNUSED(requester) Q_UNUSED(objId) Q_UNUSED(recId) Q_UNUSED(fileName)
    }
    virtual void cloudPutFile(QObject *requester, int objId, int recId, const QString &path)
    {
        Q_UNUSED(requester) Q_UNUSED(objId) Q_UNUSED(recId) Q_UNUSED(path)
    }
    // Renames or deletes the file together with its "~~" thumbnail copy.
    virtual void cloudMoveFile(QObject *requester, int objId, int recId, const QString &fileName,
                               const QString &newName)
    {
        Q_UNUSED(requester) Q_UNUSED(objId) Q_UNUSED(recId) Q_UNUSED(fileName) Q_UNUSED(newName)
    }
    virtual void cloudDeleteFile(QObject *requester, int objId, int recId, const QString &fileName)
    {
        Q_UNUSED(requester) Q_UNUSED(objId) Q_UNUSED(recId) Q_UNUSED(fileName)
    }

    // Remembered dialog sizes (0 x 0 when none) and splitter states (empty
    // when none) of the current project; saving rewrites its ini file at once.
    virtual QSize dialogSize(const QString &name) = 0;
    virtual void saveDialogSize(const QString &name, int width, int height) = 0;
    virtual QByteArray splitterState(const QString &name) = 0;
    virtual void saveSplitterState(const QString &name, const QByteArray &state) = 0;
    // The main window's widget, over which dialogs are placed; null when none.
    virtual QWidget *mainWidget() = 0;
    // Height of the header bar: dialogs open just below it.
    virtual int menuBarHeight() = 0;
    // True while the program started without any project: dialogs show first-start hints.
    virtual bool firstStart() { return false; }
    // The program font of the settings and its metrics.
    virtual QFont programFont() = 0;
    QFontMetrics programFontMetrics() { return QFontMetrics(programFont()); }

    // The project connection "db"; an invalid connection when it cannot be opened.
    virtual QSqlDatabase openDatabase(bool showErrors) = 0;
    // Adds and opens the connection `name` for a pool task, opened like the
    // project's connection; may be called on the task's thread. False, with
    // nothing left behind, when that fails; the task removes it when done.
    virtual bool openTaskDatabase(const QString &name)
    {
        Q_UNUSED(name)
        return false;
    }
    // True when the project's database cannot be opened now; leaves no "db".
    // Without a main window nothing can be checked or opened.
    virtual bool checkDatabase(const QString &projectName)
    {
        Q_UNUSED(projectName)
        return true;
    }
    // Opens the project by its folder name and makes it the current one.
    virtual void loadProject(const QString &projectName) { Q_UNUSED(projectName) }

    // Structure look-ups.
    virtual omObject *objById(int objId) = 0;
    virtual omForm *formById(int formId) = 0;
    // Every form of the project, in its stored order.
    virtual QList<omForm *> projectForms() { return QList<omForm *>(); }
    // The object whose full name (byFullName) or name equals the text exactly; null when none.
    virtual omObject *objByName(const QString &name, bool byFullName) = 0;
    // The form whose full name (byFullName) or name equals the text exactly; null when none.
    virtual omForm *formByName(const QString &name, bool byFullName)
    {
        Q_UNUSED(name) Q_UNUSED(byFullName)
        return nullptr;
    }
    // The logged-in user's data by key (remote projects); empty when none.
    virtual QHash<QString, QString> userData() { return QHash<QString, QString>(); }
    // The SMS gateways the program sends through: the keys in their fixed
    // order, each key's parameter template and the parameters it processes
    // (several per key).
    virtual QStringList smsGatewayKeys() { return QStringList(); }
    virtual QMap<QString, QString> smsGatewayParams() { return QMap<QString, QString>(); }
    virtual QMultiMap<QString, QString> smsGatewayFields() { return QMultiMap<QString, QString>(); }

    // One gateway of the table (not valid for an unknown key), and a sender
    // of its own for a window (owned by `parent`); null where none.
    virtual SmsGatewayInfo smsGateway(const QString &key)
    {
        Q_UNUSED(key)
        return SmsGatewayInfo();
    }
    virtual SmsSender *makeSmsSender(QObject *parent)
    {
        Q_UNUSED(parent)
        return nullptr;
    }

    // The built-in data sets by name: each definition's fields describe its set.
    virtual QHash<QString, omObject *> embeddedObjects() = 0;
    // Display order of objects and forms.
    virtual QList<int> objectOrder() = 0;
    // Opens the object, else the form, of that name in the main area.
    virtual void OpenSdi(const QString &name) { Q_UNUSED(name) }
    virtual QString displayValue(const QString &value, omObject *obj, omField *field,
                                 bool flag1, bool flag2) = 0;
    virtual QString stringConstants(const QString &name) = 0;
    // All string constants of the project, by name.
    virtual QMap<QString, QString> stringConstants() = 0;
    // The file of a project image inside the "_resource" folder: own is true for
    // the image itself, false for a downloaded copy or when there is none.
    virtual QString resourceFile(const QString &name, bool &own) = 0;

    // Record lists: records per page, the request column reference of a field,
    // the field a field link shows, a column's alignment, the ids of the
    // objects and forms with document templates, and the end of a wait.
    virtual int pageSize() { return 500; }
    virtual QString columnRef(omObject *obj, omField *field, const QString &prefix)
    {
        Q_UNUSED(obj) Q_UNUSED(field) Q_UNUSED(prefix)
        return QString();
    }
    virtual omField *fieldByPath(omObject *obj, omField *field)
    {
        Q_UNUSED(obj) Q_UNUSED(field)
        return nullptr;
    }
    virtual Qt::Alignment fieldAlignment(omObject *obj, omField *field)
    {
        Q_UNUSED(obj) Q_UNUSED(field)
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    virtual QList<int> formsWithTemplates() { return QList<int>(); }
    // The project's operations in their stored order, and one by id (null when none).
    virtual QList<omOperation *> macros() { return QList<omOperation *>(); }
    virtual omOperation *macroById(int id)
    {
        Q_UNUSED(id)
        return nullptr;
    }
    // The map services the user enabled, in the settings' order.
    virtual QList<int> mapServices() { return QList<int>(); }
    // Pixel width of a date editor in the program font, with room for its
    // button when asked.
    virtual int dateEditWidth(bool withButton)
    {
        return uiPrefs::dateEditWidth(programFont(), withButton);
    }
    // The operations' display order.
    virtual QList<int> macroOrder() { return QList<int>(); }
    // The column caption an object link or a field link shows ("Link.Field"),
    // as export columns name it; empty when a step is missing.
    virtual QString objectLinkCaption(omField *field, const QString &prefix)
    {
        Q_UNUSED(field) Q_UNUSED(prefix)
        return QString();
    }
    virtual QString fieldLinkCaption(omObject *obj, omField *field, const QString &prefix)
    {
        Q_UNUSED(obj) Q_UNUSED(field) Q_UNUSED(prefix)
        return QString();
    }
    virtual void endWait() {}
    // Returns once the requests sent so far have been written out to the
    // server, for a window that goes right after its last request.
    virtual void flushRequests() {}
    // The web-service clients of a record card, new ones as children of the
    // main window: the declension client (invokable TrySend(QString, int,
    // QString, int), signal Result(QString, int)) and the company-data client
    // (invokable findByInn(QString, QString, QString, int), signal
    // Result(QString, QString)). Null where the program has none.
    virtual QObject *newMorpherHelper() { return nullptr; }
    virtual QObject *newDadataHelper() { return nullptr; }
    // True while the main window closes: windows then keep their stored layout.
    virtual bool closing() { return false; }
    // The icon size of the main window's tool buttons.
    virtual QSize toolIconSize() { return QSize(24, 24); }
    // The shared filter that swallows Escape in editors; null when none.
    virtual QObject *escapeFilter() { return nullptr; }

    // The main window's look after the program options changed: sizes and
    // button style, the program style, the background picture of "wp".
    virtual void applySizes() {}
    virtual void applyIconStyle() {}
    virtual void SetBg(const QString &bg) { Q_UNUSED(bg) }
    // The start folder of the file choosers, following every chosen file.
    virtual QString lastFolder() { return QString(); }
    virtual void setLastFolder(const QString &folder) { Q_UNUSED(folder) }
    // The separator of CSV files, setting "Se".
    virtual QString csvSeparator() { return QStringLiteral(";"); }
    // A box with a title of the caller's: kind 2 information, otherwise as
    // messageBox.
    virtual void showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent = nullptr)
    {
        Q_UNUSED(kind)
        titledMessage(title, text, parent);
    }

    // What the document engine asks of the main window: the setting
    // "PrinterDlg" (a print dialog before printing), the link object between
    // two objects (null when none), the download of project pictures, the
    // installed Word's major version (0 when none) and the wait in tenths of
    // a second before a picture goes into a Writer document.
    virtual bool printerDialog() { return false; }
    virtual omObject *linkObjBetween(int objIdA, int objIdB)
    {
        Q_UNUSED(objIdA) Q_UNUSED(objIdB)
        return nullptr;
    }
    virtual void requestResources(const QStringList &names) { Q_UNUSED(names) }
    virtual int wordVersion() { return 0; }
    virtual int pictureWait() { return 0; }
    // The other office programs, as read at start-up (0 when none): Excel's
    // and Outlook's major versions, whether LibreOffice or OpenOffice was
    // found, and whether the suite found is LibreOffice.
    virtual int excelVersion() { return 0; }
    virtual int outlookVersion() { return 0; }
    virtual bool officeSuiteInstalled() { return false; }
    virtual bool isLibreOffice() { return false; }
    // The setting "TemplateDlg": the documents dialog stays open after a
    // document was asked for.
    virtual bool templateDialog() { return false; }
    // The setting "RunTemplateMacro": a Word or Excel document runs its
    // template's macro "veko" at its end.
    virtual bool runTemplateMacro() { return true; }

    // The change notices of remote projects, shown by the network journal.
    changeJournal journal;

    // The answer road back to the asking window.
    virtual void Response(int code, const QByteArray &data, int number = 0) = 0;
    void Response(int code, const QString &text, int number = 0)
    {
        Response(code, text.toUtf8(), number);
    }

signals:
    void ProgressCancel();
};
