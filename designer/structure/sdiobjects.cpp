#include "designer/structure/sdiobjects.h"

#include "archive/vekozip.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "data/transfer/exporthelper.h"
#include "designer/upkeep/recalcengine.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "sqlite/databasesnapshot.h"
#include "ui_sdiobjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace {
const QString structureFileName = QStringLiteral("Veko6_0.vst");

// The copy appears under its name whole or not at all, as the structure file
// does; a copy through a temporary of its own would outlive a killed save.
bool copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    return source.error() == QFileDevice::NoError && vekoZip::writeWholeFile(to, bytes);
}
} // namespace

sdiObjects::sdiObjects(MainHost *host, QWidget *mainWindow)
    : QWidget(mainWindow),
      nextObjId(model.nextObjId),
      objects(model.objects),
      templateIds(model.templateIds),
      constants(model.constants),
      forms(model.forms),
      objSeq(model.objSeq),
      macroSeq(model.macroSeq),
      nextMacroId(model.nextMacroId),
      macros(model.macros),
      mw(host),
      ui(new Ui::sdiObjects)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("sdiObjects"));
    restoreSplitters();
    createToolButtons();
    translateForm();
    createMenus();
    setupLists();
    alignToolButtons();
    createSystemObjects();

    nextObjId = 1;
    nextMacroId = 1;
    selectedId = -1;
    selectedMacroId = -1;
    selectedFieldName.clear();
    inDailyCheck = false;
    dialogOpen = false;
    today = QDate::currentDate();
    exportHelper = new ExportHelper(host);
    exportHelper->setParent(this); // it takes no parent of its own

    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &sdiObjects::progressTimeout);
    progressFormat.clear();
    progressTotal.clear();
    progressCurrent.storeRelease(0);
    recalc.reset(new recalcEngine);
    connectSignals();
    // An empty list sends no selection signal: the pane starts with nothing chosen.
    showNoSelection();
}

sdiObjects::~sdiObjects()
{
    // A recalculation still running reads the pane.
    recalcFuture.waitForFinished();
    delete ui;
    qDeleteAll(systemObjects);
}

void sdiObjects::progressTimeout()
{
    if (!mw)
        return;
    if (progressFormat.isEmpty())
        mw->endProgress();
    else
        mw->setProgressText(progressFormat.arg(progressCurrent.loadAcquire()).arg(progressTotal));
}

void sdiObjects::showError(const QString &text)
{
    if (mw)
        mw->message(text, this);
}

omObject *sdiObjects::objById(int id) const
{
    for (omObject *object : objects)
        if (object->id == id)
            return object;
    return nullptr;
}

omForm *sdiObjects::formById(int id) const
{
    for (omForm *form : forms)
        if (form->id == id)
            return form;
    return nullptr;
}

projectInfo sdiObjects::projInfo() const
{
    projectInfo info;
    info.name = model.projectName;
    info.version = model.version;
    info.remark = model.remark;
    return info;
}

void sdiObjects::setProjInfo(const projectInfo &info)
{
    model.projectName = info.name;
    model.version = info.version;
    model.remark = info.remark;
}

QString sdiObjects::structureFilePath(const QString &projectName) const
{
    if (!mw)
        return QString();
    return QDir(mw->projectDir(projectName, false)).filePath(structureFileName);
}

void sdiObjects::clearStructure()
{
    model.clear();
}

void sdiObjects::updatePaintConditions()
{
    model.updatePaintConditions();
}

bool sdiObjects::openStructure(const QString &projectName, bool &structureRead, bool showDatabaseMessages)
{
    clearStructure();
    structureRead = false;
    if (!mw)
        return false;
    const QSqlDatabase db = mw->openDatabase(showDatabaseMessages);
    if (!db.isValid() || !db.isOpen())
        return false;
    databaseSnapshot::removeStaleJournal(db);

    const QString backup = structureFilePath(projectName) + QStringLiteral(".bak");
    // What saves killed midway left: their temporaries go, a finished backup
    // stays until the structure is known to read.
    vekoZip::removeSaveTemporaries(structureFilePath(projectName));
    vekoZip::removeSaveTemporaries(backup);
    const QByteArray text = projectSchema::readStructureFile(projectName);
    if (text.isEmpty()) {
        if (QFileInfo::exists(backup)) {
            showError(trText(QStringLiteral("The structure is broken. A copy is in the file %1"))
                          .arg(structureFileName + QStringLiteral(".bak")));
            return false;
        }
        return true;
    }
    // An unreadable text gives an empty document, which the model refuses as broken.
    const QJsonObject document = QJsonDocument::fromJson(text).object();
    const omStructure::ReadStatus status = model.readDocument(document);
    if (status == omStructure::ReadStatus::OlderVersion) {
        QString version;
        omStructure::checkVersion(document, &version);
        showError(omStructure::upgradeMessage(projectName, version));
        return false;
    }
    if (status != omStructure::ReadStatus::Ok) {
        if (status != omStructure::ReadStatus::Failed)
            showError(model.lastError);
        return false;
    }
    // A save killed before it removed its backup: the structure reads, so
    // the copy of the one before it is not needed.
    QFile::remove(backup);
    if (!checkObjectTables()) {
        showError(trText(QStringLiteral("The data structure in the database is broken. Perhaps the working "
                                        "directory used by third-party programs or (cloud) services.")));
        clearStructure();
        return false;
    }
    repairFieldLinkEntries();
    collectTemplateForms(projectName);
    inDailyCheck = true;
    dailyCheck(projectName);
    inDailyCheck = false;
    checkCompositeFormulas(projectName);
    structureRead = true;
    return true;
}

bool sdiObjects::readStructure(const QString &structureText, const QString &allowedIds,
                               const QString &templateIdsText)
{
    clearStructure();
    if (!model.readRemote(structureText, allowedIds, templateIdsText))
        return false;
    repairFieldLinkEntries();
    return true;
}

bool sdiObjects::checkObjectTables()
{
    if (!mw)
        return false;
    const QSqlDatabase db = mw->openDatabase(true);
    for (int id : qAsConst(objSeq)) {
        omObject *object = objById(id);
        if (!object)
            continue;
        // The table name is built from the integer id alone.
        const QString table = object->tableName();
        if (table.isEmpty())
            continue;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            continue;
        // A table that does not exist answers without a single column.
        if (query.record().indexOf(QStringLiteral("name")) < 0 || !query.next())
            return false;
    }
    return true;
}

bool sdiObjects::writeStructure()
{
    if (!mw)
        return false;
    QJsonObject document;
    if (!model.writeStructure(document))
        return false;
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Compact);
    if (mw->debugLog() && logger::instance())
        logger::instance()->write(QStringLiteral("SAVE structure"));

    if (projectsFolderCrowded(mw->projectDir(QString(), false))) {
        showError(Str::cloudViolation());
        return false;
    }
    return vekoZip::writeCompressedBytes(structureFilePath(mw->currentProject()), text);
}

bool sdiObjects::structureFileValid()
{
    if (!mw)
        return false;
    const QByteArray text = projectSchema::readStructureFile(mw->currentProject());
    return !QJsonDocument::fromJson(text).object().isEmpty();
}

bool sdiObjects::saveStructure()
{
    if (!mw)
        return false;
    const QString path = structureFilePath(mw->currentProject());
    const QString backup = path + QStringLiteral(".bak");
    QFile::remove(backup);
    // Without a backup copy of an existing file nothing could be restored: the
    // save is refused and the file stays as it is.
    if (QFileInfo::exists(path) && !copyWhole(path, backup))
        return false;
    if (writeStructure() && structureFileValid()) {
        QFile::remove(backup);
        emit StructChanged();
        return true;
    }
    if (!QFileInfo::exists(backup)) {
        QFile::remove(path);
        return false;
    }
    // Written over the failed file rather than after removing it: a kill in
    // between would leave no structure at all.
    if (copyWhole(backup, path))
        QFile::remove(backup);
    return false;
}
