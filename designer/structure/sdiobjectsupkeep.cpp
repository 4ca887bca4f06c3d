// Upkeep of a local project: its automatic archive, the record files left at
// the top of "_files", and the check of the composite formulas.
#include "designer/structure/sdiobjects.h"

#include "archive/vekozip.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "data/sql/sqlident.h"
#include "data/transfer/exporthelper.h"
#include "designer/upkeep/errorlist.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");
const QString archiveSuffix = QStringLiteral("vbase");

void log(const QString &text)
{
    if (logger *out = logger::instance())
        out->write(text);
}

} // namespace

QString sdiObjects::existingProjectFolder(const QString &projectName) const
{
    if (!mw || !isPlainFolderName(projectName))
        return QString();
    const QDir projects(mw->projectDir(QString(), false));
    return projects.exists(projectName) ? projects.absoluteFilePath(projectName) : QString();
}

int sdiObjects::moveFilesToFieldFolders(const QString &projectName, const QStringList &fileNames)
{
    if (!mw || fileNames.isEmpty())
        return 0;
    QMultiMap<QPair<QString, QString>, QString> columns;
    for (const omObject *object : qAsConst(objects)) {
        const QString table = object->tableName();
        if (table.isEmpty())
            continue;
        for (int fieldId : omObject::fieldIdsOfType(object, 22))
            columns.insert({QString::number(object->id), table}, QStringLiteral("f%1").arg(fieldId));
    }
    if (columns.isEmpty())
        return 0;
    const QMultiMap<QString, QPair<QString, QString>> named =
        projectSchema::selectColumns(mw->openDatabase(true), columns);

    QDir files(mw->projectDir(projectName, true));
    if (!files.cd(Str::filesSuffix()))
        return 0;
    const QSet<QString> wanted(fileNames.cbegin(), fileNames.cend());
    QSet<QString> copied;
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QString &name = it.key();
        int objId = 0;
        int recId = 0;
        // Only plain names listed at the top of "_files" are moved.
        if (!wanted.contains(name) || QFileInfo(name).fileName() != name || !sqlIdent::parseId(it.value().first, &objId)
            || !sqlIdent::parseId(it.value().second, &recId))
            continue;
        const QString folder = QStringLiteral("%1/%2").arg(objId).arg(recId);
        if (!files.mkpath(folder))
            continue;
        if (QFile::copy(files.filePath(name), files.filePath(folder + QLatin1Char('/') + name)))
            copied.insert(name);
    }
    for (const QString &name : qAsConst(copied))
        QFile::remove(files.filePath(name));
    return copied.size();
}

void sdiObjects::autoArchive(const QString &projectName)
{
    const QString folder = existingProjectFolder(projectName);
    if (folder.isEmpty())
        return;
    const QSettings ini(QDir(folder).filePath(QStringLiteral("Veko6_0.ini")), QSettings::IniFormat);
    const int period = ini.value(QStringLiteral("Properties/AutoArchive"), 0).toInt();
    if (period == 0)
        return;
    const QDir backup(programPath(QStringLiteral("Backup")));
    if (!backup.exists() && !QDir().mkpath(backup.path()))
        return;

    QDate newest(2000, 1, 1);
    const QString head = projectName + QLatin1Char('_');
    const QString tail = QLatin1Char('.') + archiveSuffix;
    for (const QFileInfo &file : backup.entryInfoList(QDir::Files)) {
        const QString name = file.fileName();
        if (name.size() <= head.size() + tail.size() || !name.startsWith(head) || !name.endsWith(tail))
            continue;
        const QDate date = QDate::fromString(name.mid(head.size(), name.size() - head.size() - tail.size()), dayFormat);
        if (date.isValid() && date > newest)
            newest = date;
    }
    const QDate day = now().date();
    const qint64 age = newest.daysTo(day);
    const bool due = (period == 1 && age > 0) || (period == 2 && age > 6) || (period == 3 && age > 29);
    if (!due)
        return;

    const QString path = backup.filePath(QStringLiteral("%1_%2.%3").arg(projectName, day.toString(dayFormat), archiveSuffix));
    if (mw->debugLog())
        log(path);
    if (QFileInfo::exists(path))
        return;
    // An unreadable structure file is packed as it is, never replaced by an empty one.
    const QByteArray text = projectSchema::readStructureFile(projectName);
    if (!text.isEmpty() && !vekoZip::writeCompressedBytes(structureFilePath(projectName), text))
        return;
    vekoZip zip;
    QString error;
    if (!zip.pack(folder, path, projectName, &error) && !error.isEmpty())
        log(QStringLiteral("Auto backup failed: %1").arg(error));
}

void sdiObjects::checkCompositeFormulas(const QString &projectName)
{
    const QString folder = existingProjectFolder(projectName);
    if (folder.isEmpty())
        return;
    const QFileInfo list(QDir(folder).filePath(errorList::fileName()));
    // A report written a moment ago (or dated in the future) is not repeated.
    if (list.exists() && list.lastModified().secsTo(now()) <= 1439)
        return;
    const QStringList constantNames = constants.keys();
    QStringList lines;
    for (omObject *object : qAsConst(objects)) {
        const QList<omField *> composites = omObject::fieldsOfType(object, Enums::FT_Composite);
        if (composites.isEmpty())
            continue;
        exportHelper->clear();
        for (omField *field : object->fields) {
            if (field->type == Enums::FT_String && static_cast<const omStringField *>(field)->subtype == 6)
                continue;
            exportHelper->columns(object->id, object->fullName(), field, QString(), QString(), -1, true, false);
        }
        const QList<QString> columnNames = exportHelper->colNames.values();
        const QSet<QString> known(columnNames.cbegin(), columnNames.cend());
        for (const omField *field : composites) {
            const QString formula = static_cast<const omCompositeField *>(field)->formula;
            for (const QString &name : usefulFunctions::applyTextFunctions(formula, true)) {
                if (name.isEmpty() || name == Str::today() || constantNames.contains(name) || known.contains(name))
                    continue;
                lines << trText(QStringLiteral("Object %1: composite field \"%2\" formula contains an unknown "
                                               "field \"%3\""))
                             .arg(object->fullName(), field->fullName(), name);
            }
        }
    }
    if (!lines.isEmpty())
        errorList::append(folder, now(), lines);
}
