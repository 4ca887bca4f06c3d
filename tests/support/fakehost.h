#pragma once

#include "core/mainhost.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSize>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

// A recording main-window host: boxes never block, answers are kept in order.
class FakeHost : public MainHost
{
    Q_OBJECT
public:
    struct Answer {
        int code;
        QByteArray data;
        int number;
    };

    FakeHost();
    ~FakeHost() override;

    void message(const QString &text, QWidget *parent = nullptr) override;
    void titledMessage(const QString &title, const QString &text, QWidget *parent = nullptr) override;
    void messageBox(const QString &text, int kind, QWidget *parent = nullptr) override;
    int question(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                 bool defaultYes, QWidget *parent = nullptr) override;
    int askYesNo(const QString &title, const QString &text, bool defaultYes) override;
    void longMessage(const QString &title, const QString &text, bool html, QWidget *parent = nullptr) override;

    void showPopUp(const QString &text, int x, int y, int durationMs, bool alignRight) override;
    void hidePopUp() override { popUps << QString(); }
    void trackDialog(QDialog *dialog) override { trackedDialogs << dialog; }

    void showProgress(bool light, bool second, bool showCancel) override;
    void setProgressText(const QString &text) override;
    void endProgress() override;
    void hideProgress() override;
    void moveProgressTo(QWidget *host) override { progressHosts << host; }
    bool checkProgressVisibility() override { return progressShown; }

    QString projectDir(const QString &projectName, bool create) override;
    QString iniPath() override;
    QString projectIniPath(const QString &projectName) override;
    QString currentProject() override { return project; }
    bool debugLog() override { return logOn; }
    bool isLocal() override { return local; }
    bool filesAvailable() override { return files; }
    bool isInternetConnection() override { return internet; }
    bool isAnyLocal() override { return anyLocal.value_or(local); }

    QSqlDatabase openDatabase(bool showErrors) override;
    bool openTaskDatabase(const QString &name) override;
    bool checkDatabase(const QString &projectName) override;
    void loadProject(const QString &projectName) override
    {
        loadedProjects << projectName;
        if (onLoadProject)
            onLoadProject(projectName);
    }

    QSize dialogSize(const QString &name) override { return dialogSizes.value(name, QSize(0, 0)); }
    void saveDialogSize(const QString &name, int width, int height) override;
    QByteArray splitterState(const QString &name) override { return splitterStates.value(name); }
    void saveSplitterState(const QString &name, const QByteArray &state) override;
    QWidget *mainWidget() override { return window; }
    int menuBarHeight() override { return headerHeight; }
    bool firstStart() override { return firstStartMode; }
    QFont programFont() override { return font ? *font : QFont(fontFamily, fontPoints); }

    omObject *objById(int objId) override { return objects.value(objId); }
    omForm *formById(int formId) override { return forms.value(formId); }
    // The forms by ascending id.
    QList<omForm *> projectForms() override;
    omObject *objByName(const QString &name, bool byFullName) override;
    omForm *formByName(const QString &name, bool byFullName) override;
    QHash<QString, QString> userData() override { return user; }
    QStringList smsGatewayKeys() override { return smsKeys; }
    QMap<QString, QString> smsGatewayParams() override { return smsTemplates; }
    QMultiMap<QString, QString> smsGatewayFields() override { return smsFields; }
    SmsGatewayInfo smsGateway(const QString &key) override { return smsGatewayTable.value(key); }
    SmsSender *makeSmsSender(QObject *parent) override { return smsSenderMaker ? smsSenderMaker(parent) : nullptr; }
    QHash<QString, omObject *> embeddedObjects() override { return embedded; }
    QList<int> objectOrder() override { return order; }
    void OpenSdi(const QString &name) override { openedNames << name; }
    QString displayValue(const QString &value, omObject *obj, omField *field, bool flag1,
                         bool flag2) override;
    QString stringConstants(const QString &name) override { return constants.value(name); }
    QMap<QString, QString> stringConstants() override;
    QString resourceFile(const QString &name, bool &own) override;

    void Response(int code, const QByteArray &data, int number = 0) override;
    using MainHost::Response;
    QObject *escapeFilter() override { return escapeEater; }
    void applySizes() override { lookCalls << QStringLiteral("applySizes"); }
    void applyIconStyle() override { lookCalls << QStringLiteral("applyIconStyle"); }
    void SetBg(const QString &bg) override { lookCalls << QStringLiteral("SetBg ") + bg; }
    QString lastFolder() override { return chooserFolder; }
    void setLastFolder(const QString &folder) override { chooserFolder = folder; }
    QString csvSeparator() override { return separator; }
    void showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent = nullptr) override;
    omField *fieldByPath(omObject *obj, omField *field) override { return path ? path(obj, field) : nullptr; }
    QList<omOperation *> macros() override { return operations; }
    omOperation *macroById(int id) override;
    QList<int> mapServices() override { return maps; }
    int dateEditWidth(bool withButton) override
    {
        return dateWidth > 0 ? dateWidth + (withButton ? 31 : 0) : MainHost::dateEditWidth(withButton);
    }
    bool closing() override { return windowClosing; }
    QList<int> macroOrder() override { return operationOrder; }
    // The link's name, "." and the linked object's first value field, on
    // through further object links.
    QString objectLinkCaption(omField *field, const QString &prefix) override;
    QString fieldLinkCaption(omObject *obj, omField *field, const QString &prefix) override
    {
        return fieldLinkTitle ? fieldLinkTitle(obj, field, prefix) : QString();
    }

    // The document engine's services: the print dialog setting, the link
    // objects by their two object ids (smaller first), the picture downloads
    // asked for, Word's version and the Writer picture wait.
    bool printerDialog() override { return printerDialogOn; }
    omObject *linkObjBetween(int objIdA, int objIdB) override
    {
        return linkObjects.value(qMakePair(qMin(objIdA, objIdB), qMax(objIdA, objIdB)));
    }
    void requestResources(const QStringList &names) override { requestedResources << names; }
    int wordVersion() override { return wordMajor; }
    int pictureWait() override { return pictureTenths; }
    int excelVersion() override { return excelMajor; }
    int outlookVersion() override { return outlookMajor; }
    bool officeSuiteInstalled() override { return officeSuite; }
    bool isLibreOffice() override { return libreOffice; }
    bool templateDialog() override { return templateDialogOn; }
    bool runTemplateMacro() override { return templateMacroOn; }
    bool printerDialogOn = false;
    bool templateMacroOn = true;            // the setting "RunTemplateMacro"
    QHash<QPair<int, int>, omObject *> linkObjects;
    QList<QStringList> requestedResources;
    int wordMajor = 0;
    int pictureTenths = 0;
    int excelMajor = 0;
    int outlookMajor = 0;
    bool officeSuite = false;
    bool libreOffice = false;
    bool templateDialogOn = false;          // the setting "TemplateDlg"

    // What the code under test asked for.
    QStringList messages;           // every box text, in order
    QList<int> messageKinds;        // kind of each box (0 for message(), -1 for a question)
    QList<QWidget *> messageParents; // parent of each box, in order
    QStringList titles;             // the title of each titled box and question, else empty
    QStringList popUps;             // each notice text; an empty text for each hidePopUp
    QList<QDialog *> trackedDialogs;
    QList<QWidget *> progressHosts;
    QStringList progressTexts;
    QStringList progressCalls;      // "show", "text", "end", "hide"
    QList<Answer> answers;
    // Off: requests and answers are handled but not kept, for runs long
    // enough that keeping them would be the memory measured.
    bool keepTraffic = true;
    QStringList savedDialogs;        // each saveDialogSize: "name=WxH"
    QStringList savedSplitters;      // each saveSplitterState: the name
    int questionsAsked = 0;
    QList<bool> questionDefaults;    // defaultYes of each question, in order
    QList<QStringList> questionButtons; // each question: its yes and no texts
    QStringList checkedDatabases;    // each checkDatabase: the project name
    QStringList loadedProjects;      // each loadProject: the project name
    QStringList taskConnections;     // each openTaskDatabase that succeeded: the name
    QStringList lookCalls;           // "applySizes", "applyIconStyle", "SetBg <name>", in order
    QStringList openedNames;         // each OpenSdi by name: the name

    // What the test tells it to answer.
    QString project = QStringLiteral("test");
    bool logOn = false;
    bool local = true;
    std::optional<bool> anyLocal;    // what isAnyLocal answers; unset: as isLocal
    bool files = true;               // what filesAvailable answers
    bool internet = false;           // what isInternetConnection answers
    bool questionAnswer = true;      // Yes; false answers No
    bool progressShown = false;      // between showProgress and hideProgress
    QString connectionName = QStringLiteral("db"); // openDatabase returns this one
    QStringList lockedDatabases;     // checkDatabase fails for these projects
    bool taskDatabaseFails = false;  // openTaskDatabase refuses
    QHash<int, omObject *> objects;
    QHash<int, omForm *> forms;
    QHash<QString, omObject *> embedded; // the built-in data sets by name
    QList<int> order;
    QHash<QString, QSize> dialogSizes;
    QHash<QString, QByteArray> splitterStates;
    QWidget *window = nullptr;       // the main window dialogs are placed over
    QObject *escapeEater = nullptr;  // the Escape filter of editors
    int headerHeight = 40;
    bool firstStartMode = false;    // what firstStart answers
    // The program font: the one a test sets, else one built when asked. A
    // QFont member would start the font system in every test and fuzz target.
    std::optional<QFont> font;
    QString fontFamily = QStringLiteral("Sans");
    int fontPoints = 10;
    QHash<QString, QString> constants;
    QList<omOperation *> operations;             // the project's operations, not owned
    QList<int> maps;                             // enabled map services
    int dateWidth = 0;                           // a date editor's width; 0 measures the font
    bool windowClosing = false;                  // what closing answers
    QString chooserFolder;                       // lastFolder, set by setLastFolder too
    QString separator = QStringLiteral(";");     // what csvSeparator answers
    QHash<QString, QString> user;                // the logged-in user's data by key
    QStringList smsKeys;                         // the SMS gateways: keys in order,
    QMap<QString, QString> smsTemplates;         // each key's parameter template
    QMultiMap<QString, QString> smsFields;       // and the parameters it processes
    QHash<QString, SmsGatewayInfo> smsGatewayTable; // what smsGateway answers, by key
    std::function<SmsSender *(QObject *parent)> smsSenderMaker; // what makeSmsSender makes; none when unset
    QHash<QString, QString> resources;           // own images: name -> file
    QHash<QString, QString> downloadedResources; // copies only: name -> file
    std::function<QString(const QString &, omObject *, omField *, bool, bool)> display;
    std::function<omField *(omObject *, omField *)> path; // what fieldByPath answers
    std::function<QString(omObject *, omField *, const QString &)> fieldLinkTitle; // what fieldLinkCaption answers
    QList<int> operationOrder;       // their display order
    std::function<void()> onEndProgress; // e.g. emit ProgressCancel() in a test
    std::function<void()> onBox;         // runs as a message box shows, e.g. to see the windows then
    std::function<void(const QString &)> onLoadProject; // e.g. opens the project's database
    QMutex taskLock;                     // pool tasks open their connections on their threads

private:
    // Every box goes through here, so the lists above stay aligned.
    void recordBox(const QString &title, const QString &text, int kind, QWidget *parent);
};
