#include "app/mainwindowhost.h"

#include "app/mainwindow.h"
#include "network/dadatahelper.h"
#include "network/filetransfers.h"
#include "network/morpherhelper.h"
#include "network/smshelper.h"
#include "network/yandex.h"
#include "network/yandexdisk.h"
#include "widgets/escapekeyeater.h"

#include <QSqlDatabase>

MainWindowHost::MainWindowHost(MainWindow *window) : MainHost(window), window(window)
{
    connect(window, &MainWindow::ProgressCancel, this, &MainHost::ProgressCancel);
}

void MainWindowHost::message(const QString &text, QWidget *parent)
{
    window->message(text, parent);
}

void MainWindowHost::titledMessage(const QString &title, const QString &text, QWidget *parent)
{
    window->titledMessage(title, text, parent);
}

void MainWindowHost::messageBox(const QString &text, int kind, QWidget *parent)
{
    window->messageBox(text, kind, parent);
}

int MainWindowHost::question(const QString &title, const QString &text, const QString &yesText,
                             const QString &noText, bool defaultYes, QWidget *parent)
{
    return window->question(title, text, yesText, noText, defaultYes, parent);
}

int MainWindowHost::askYesNo(const QString &title, const QString &text, bool defaultYes)
{
    return window->askYesNo(title, text, defaultYes);
}

void MainWindowHost::longMessage(const QString &title, const QString &text, bool html, QWidget *parent)
{
    window->longMessage(title, text, html, parent);
}

void MainWindowHost::showPopUp(const QString &text, int x, int y, int durationMs, bool alignRight)
{
    window->showPopUp(text, x, y, durationMs, alignRight);
}

void MainWindowHost::hidePopUp()
{
    window->hidePopUp();
}

void MainWindowHost::trackDialog(QDialog *dialog)
{
    window->trackDialog(dialog);
}

void MainWindowHost::showProgress(bool light, bool second, bool showCancel)
{
    window->showProgress(light, second, showCancel);
}

void MainWindowHost::setProgressText(const QString &text)
{
    window->setProgressText(text);
}

void MainWindowHost::endProgress()
{
    window->endProgress();
}

void MainWindowHost::hideProgress()
{
    window->hideProgress();
}

void MainWindowHost::moveProgressTo(QWidget *host)
{
    window->moveProgressTo(host);
}

bool MainWindowHost::checkProgressVisibility()
{
    return window->checkProgressVisibility();
}

QString MainWindowHost::projectDir(const QString &projectName, bool create)
{
    return window->projectDir(projectName, create).path();
}

QString MainWindowHost::iniPath()
{
    return MainWindow::iniPath();
}

QString MainWindowHost::projectIniPath(const QString &projectName)
{
    return window->projectIniPath(projectName);
}

QString MainWindowHost::currentProject()
{
    return window->settings.lastProject;
}

bool MainWindowHost::debugLog()
{
    return window->debugLog();
}

bool MainWindowHost::isLocal()
{
    return window->isLocal(false);
}

bool MainWindowHost::filesAvailable()
{
    return window->filesAvailable();
}

bool MainWindowHost::isAnyLocal()
{
    return window->isLocal(true);
}

bool MainWindowHost::isInternetConnection()
{
    return window->isInternetConnection();
}

QList<omForm *> MainWindowHost::projectForms()
{
    return window->forms();
}

int MainWindowHost::fileStorage()
{
    return window->fileStorage.kind;
}

void MainWindowHost::downloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
{
    window->transfers->downloadFile(requester, files, thumbs, forTemplate);
}

void MainWindowHost::cloudDownloadFile(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
{
    window->transfers->YandexDF(requester, files, thumbs, forTemplate);
}

void MainWindowHost::UploadFiles(QObject *requester, int objId, int recId, const QStringList &paths)
{
    window->transfers->UploadFiles(requester, objId, recId, paths);
}

void MainWindowHost::CheckFiles(QObject *requester, int objId, int recId, const QStringList &fileNames)
{
    window->transfers->CheckFiles(requester, objId, recId, fileNames);
}

CloudDisk *MainWindowHost::makeCloudDisk(QObject *parent)
{
    const storageInfo &storage = window->fileStorage;
    if (storage.kind != 2)
        return nullptr;
    return new yandexDisk(Yandex::serviceAddress(), Yandex::basicAuthorization(storage.user, storage.password),
                          storage.folder, debugLog(), parent);
}

void MainWindowHost::DelFile(QObject *requester, int objId, int recId, const QString &fileName)
{
    window->transfers->DelFile(requester, objId, recId, fileName);
}

// The cloud disk's puts report to no window.
void MainWindowHost::cloudPutFile(QObject *requester, int objId, int recId, const QString &path)
{
    Q_UNUSED(requester)
    window->transfers->cloudPutFile(objId, recId, path);
}

void MainWindowHost::cloudMoveFile(QObject *requester, int objId, int recId, const QString &fileName,
                                   const QString &newName)
{
    window->transfers->cloudMoveFile(requester, objId, recId, fileName, newName);
}

void MainWindowHost::cloudDeleteFile(QObject *requester, int objId, int recId, const QString &fileName)
{
    window->transfers->cloudDeleteFile(requester, objId, recId, fileName);
}

QList<omOperation *> MainWindowHost::macros()
{
    return window->macros();
}

omOperation *MainWindowHost::macroById(int id)
{
    return window->macroById(id);
}

QList<int> MainWindowHost::mapServices()
{
    return window->settings.mapServices;
}

QSize MainWindowHost::dialogSize(const QString &name)
{
    return window->dialogSize(name);
}

void MainWindowHost::saveDialogSize(const QString &name, int width, int height)
{
    window->saveDialogSize(name, width, height);
}

QByteArray MainWindowHost::splitterState(const QString &name)
{
    return window->splitterState(name);
}

void MainWindowHost::saveSplitterState(const QString &name, const QByteArray &state)
{
    window->saveSplitterState(name, state);
}

QWidget *MainWindowHost::mainWidget()
{
    return window;
}

int MainWindowHost::menuBarHeight()
{
    return window->menuBarHeight();
}

bool MainWindowHost::firstStart()
{
    return window->firstBaseHint;
}

QFont MainWindowHost::programFont()
{
    return window->programFont();
}

QSqlDatabase MainWindowHost::openDatabase(bool showErrors)
{
    return window->openDatabase(showErrors);
}

bool MainWindowHost::openTaskDatabase(const QString &name)
{
    return window->openTaskDatabase(name);
}

bool MainWindowHost::checkDatabase(const QString &projectName)
{
    return window->checkDatabase(projectName);
}

void MainWindowHost::loadProject(const QString &projectName)
{
    window->loadProject(projectName);
}

omObject *MainWindowHost::objById(int objId)
{
    return window->objById(objId);
}

omForm *MainWindowHost::formById(int formId)
{
    return window->formById(formId);
}

omForm *MainWindowHost::formByName(const QString &name, bool byFullName)
{
    return window->formByName(name, byFullName);
}

omObject *MainWindowHost::objByName(const QString &name, bool byFullName)
{
    return window->objByName(name, byFullName);
}

QHash<QString, QString> MainWindowHost::userData()
{
    return window->userData;
}

QStringList MainWindowHost::smsGatewayKeys()
{
    return window->smsGatewayKeys;
}

QMap<QString, QString> MainWindowHost::smsGatewayParams()
{
    return window->smsParamTemplates;
}

QMultiMap<QString, QString> MainWindowHost::smsGatewayFields()
{
    return window->smsParams;
}

SmsGatewayInfo MainWindowHost::smsGateway(const QString &key)
{
    SmsGatewayInfo info;
    if (!window->smsGatewayKeys.contains(key))
        return info;
    info.key = key;
    info.parameterTemplate = window->smsParamTemplates.value(key);
    info.address = window->smsBuiltinValues.value(key);
    info.allowedParameters = window->smsParams.values(key);
    info.phoneParameter = window->smsRecipientParam.value(key);
    info.textParameter = window->smsTextParam.value(key);
    info.passwordParameter = window->smsPasswordParam.value(key);
    info.signatureParameter = window->smsSignatureParam.value(key);
    info.textReplacements = window->smsReplacements.value(key);
    info.loginParameter = window->smsLoginParam.value(key);
    info.apiKeyParameter = window->smsApiKeyParam.value(key);
    return info;
}

SmsSender *MainWindowHost::makeSmsSender(QObject *parent)
{
    return new SMSHelper(this, parent);
}

QHash<QString, omObject *> MainWindowHost::embeddedObjects()
{
    return window->embeddedObjects();
}

QList<int> MainWindowHost::objectOrder()
{
    return window->objectOrder();
}

void MainWindowHost::OpenSdi(const QString &name)
{
    window->OpenSdi(name);
}

QString MainWindowHost::displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                                     bool noGroupSeparator)
{
    return window->displayValue(value, obj, field, hideZero, noGroupSeparator);
}

QString MainWindowHost::stringConstants(const QString &name)
{
    const QMap<QString, QString> *constants = window->stringConstants();
    return constants ? constants->value(name) : QString();
}

QMap<QString, QString> MainWindowHost::stringConstants()
{
    const QMap<QString, QString> *constants = window->stringConstants();
    return constants ? *constants : QMap<QString, QString>();
}

QString MainWindowHost::resourceFile(const QString &name, bool &own)
{
    return window->resourceFile(name, own);
}

void MainWindowHost::Response(int code, const QByteArray &data, int number)
{
    window->Response(code, data, number);
}

int MainWindowHost::pageSize()
{
    // The lists divide by it.
    return window->pageSize < 1 ? 500 : window->pageSize;
}

QString MainWindowHost::columnRef(omObject *obj, omField *field, const QString &prefix)
{
    return window->columnRef(obj, field, prefix);
}

omField *MainWindowHost::fieldByPath(omObject *obj, omField *field)
{
    return window->fieldByPath(obj, field);
}

Qt::Alignment MainWindowHost::fieldAlignment(omObject *obj, omField *field)
{
    return window->fieldAlignment(obj, field);
}

QList<int> MainWindowHost::formsWithTemplates()
{
    return window->formsWithTemplates();
}

void MainWindowHost::endWait()
{
    window->endWait();
}

void MainWindowHost::flushRequests()
{
    window->flushRequests();
}

QObject *MainWindowHost::newMorpherHelper()
{
    return new MorpherHelper(window);
}

QObject *MainWindowHost::newDadataHelper()
{
    return new DadataHelper(window);
}

bool MainWindowHost::closing()
{
    return window->closing;
}

QSize MainWindowHost::toolIconSize()
{
    return window->toolIconSize();
}

QObject *MainWindowHost::escapeFilter()
{
    return window->escapeEater;
}

QList<int> MainWindowHost::macroOrder()
{
    return window->macroOrder();
}

QString MainWindowHost::lastFolder()
{
    return window->lastFolder();
}

void MainWindowHost::setLastFolder(const QString &folder)
{
    window->setLastFolder(folder);
}

QString MainWindowHost::csvSeparator()
{
    return window->settings.csvSeparator;
}

QString MainWindowHost::objectLinkCaption(omField *field, const QString &prefix)
{
    return window->objectLinkCaption(field, prefix);
}

QString MainWindowHost::fieldLinkCaption(omObject *obj, omField *field, const QString &prefix)
{
    return window->fieldLinkCaption(obj, field, prefix);
}

void MainWindowHost::applySizes()
{
    window->applySizes();
}

void MainWindowHost::applyIconStyle()
{
    window->applyIconStyle();
}

void MainWindowHost::SetBg(const QString &bg)
{
    window->SetBg(bg);
}


void MainWindowHost::showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent)
{
    window->showMessageBox(title, text, kind, parent);
}

// --- the document engine's services

bool MainWindowHost::printerDialog()
{
    return window->settings.printerDialog;
}

omObject *MainWindowHost::linkObjBetween(int objIdA, int objIdB)
{
    return window->linkObjBetween(objIdA, objIdB);
}

void MainWindowHost::requestResources(const QStringList &names)
{
    window->requestResources(names);
}

int MainWindowHost::wordVersion()
{
    return window->wordVersion;
}

int MainWindowHost::excelVersion()
{
    return window->excelVersion;
}

int MainWindowHost::outlookVersion()
{
    return window->outlookVersion;
}

bool MainWindowHost::officeSuiteInstalled()
{
    return window->officeSuiteInstalled;
}

bool MainWindowHost::isLibreOffice()
{
    return window->libreOffice;
}

bool MainWindowHost::templateDialog()
{
    return window->settings.templateDialog;
}

bool MainWindowHost::runTemplateMacro()
{
    return window->settings.runTemplateMacro;
}

int MainWindowHost::pictureWait()
{
    return window->pictureWait();
}
