/*
 * Turns a folder into a project record and judges the names typed for projects. The reading
 * depends on whether the ini and the database file exist and on the ini's type; a result left at
 * its defaults means "no project". Reading can also write: a folder with a database but no type
 * gets type 1 stored, so the next read finds it. The name checks keep no state and work on the
 * list of taken names they are given.
 */
#include "projects/projectrecords.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>

namespace {
const QString databaseFile = QStringLiteral("Veko6_0.vdb");

void debugLine(bool debugLog, const QString &text)
{
    if (debugLog && logger::instance())
        logger::instance()->write(text);
}

// A value that is not a number reads as 0.
int intValue(const QSettings &ini, const QString &key, int missing)
{
    // An absent "PageSize" gives the caller's 500, a present but empty one gives 0.
    return ini.contains(key) ? ini.value(key).toInt() : missing;
}
} // namespace

projectFolder readProjectFolder(const QString &path, bool debugLog)
{
    projectFolder folder;
    const QDir dir(path);
    const QString name = QFileInfo(path).fileName();
    // Tested first, so that no ini is ever created in the import's working folder.
    if (name == Str::importSuffix())
        return folder;
    const QString iniFile = dir.filePath(Enums::iniFileName());
    const bool hasDb = QFileInfo(dir.filePath(databaseFile)).isFile();
    const QString typeKey = QString(Str::keyType());

    if (!QFileInfo(iniFile).isFile()) {
        if (!hasDb) {
            debugLine(debugLog, QStringLiteral(" No INI, no DB"));
            return folder;
        }
        QSettings ini(iniFile, QSettings::IniFormat);
        ini.beginGroup(Str::groupProperties());
        ini.setValue(typeKey, 1);
        ini.endGroup();
        ini.sync();
        // Page size, archive period and port keep the struct's defaults (500, 0, 0), which are
        // also what the full read below gives for missing keys.
        folder.isProject = true;
        folder.kind = 1;
        folder.own.name = name;
        folder.own.type = 1;
        return folder;
    }

    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(Str::groupProperties());
    int kind = 1;
    if (ini.contains(typeKey)) {
        kind = ini.value(typeKey).toInt();
    } else if (!hasDb) {
        // Without a database the folder is no project: leave its ini alone.
        debugLine(debugLog, QStringLiteral(" Has INI, no DB"));
        return folder;
    } else {
        ini.setValue(typeKey, 1);
        ini.sync();
    }

    // Settled before the database test below, because a connection is valid without a database
    // file.
    if (kind == 3) {
        folder.isProject = true;
        folder.kind = 3;
        folder.remote.name = name;
        folder.remote.login = ini.value(QStringLiteral("Login")).toString();
        folder.remote.password = Settings::projectPassword(ini.value(Str::keyDw()).toByteArray());
        folder.remote.port = intValue(ini, Str::keyPortR(), 0);
        return folder;
    }
    if (!hasDb) {
        debugLine(debugLog, QStringLiteral(" Has INI, no DB"));
        return folder;
    }
    folder.isProject = true;
    folder.kind = kind;
    folder.own.name = name;
    folder.own.type = kind;
    folder.own.pageSize = intValue(ini, QStringLiteral("PageSize"), 500);
    folder.own.autoArchive = intValue(ini, QStringLiteral("AutoArchive"), 0);
    folder.own.port = intValue(ini, Str::keyPortR(), 0);
    return folder;
}

bool unsafeProjectName(const QString &name)
{
    return !isPlainFolderName(name) || name.compare(Str::importSuffix(), Qt::CaseInsensitive) == 0;
}

bool projectNameRefused(const QString &typed, const QStringList &takenNames)
{
    return typed.trimmed().isEmpty() || unsafeProjectName(typed) || projectNameTaken(typed, takenNames);
}

bool projectNameTaken(const QString &name, const QStringList &takenNames)
{
    return takenNames.contains(name, Qt::CaseInsensitive);
}

void refuseProjectName(QDialog *dialog, QLineEdit *field, bool taken, MainHost *host)
{
    usefulFunctions::markInvalid(field, true);
    if (taken && host) {
        // The dialog can be destroyed while the box is open; the pointer then reads null and the
        // field must not be touched.
        QPointer<QDialog> self(dialog);
        host->messageBox(trText(QStringLiteral("Project with the same name already exists.")), 1, dialog);
        if (!self)
            return;
    }
    field->setFocus();
}
