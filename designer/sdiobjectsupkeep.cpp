// Upkeep of a local project's record files.
#include "designer/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/schema/projectschema.h"
#include "data/sql/sqlident.h"
#include "model/omobject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>

// Gathers the columns of the type 22 fields, gets from the database which records name which
// files, and copies each wanted file to "object id/record id/name" inside the files folder. The
// originals are removed in a second pass, so a file named by several records can be copied for
// each of them. The result counts file names, not copies.
int sdiObjects::moveFilesToFieldFolders(const QString &projectName, const QStringList &fileNames)
{
    if (!mw || fileNames.isEmpty())
        return 0;
    QMultiMap<QPair<QString, QString>, QString> columns;
    for (const omObject *object : qAsConst(objects)) {
        const QString table = object->tableName();
        if (table.isEmpty())
            continue;
        // Fields 7 and 9 of one object give two entries under the same key, f7 and f9, which is
        // why this is a multimap.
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
        // A name with a folder part fails the comparison with its own fileName(): "a/b.txt" is not
        // "b.txt".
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
        // QFile::copy does not overwrite, so an existing target counts as a failure. A name enters
        // the set after at least one successful copy, and only such names lose their original.
        if (QFile::copy(files.filePath(name), files.filePath(folder + QLatin1Char('/') + name)))
            copied.insert(name);
    }
    for (const QString &name : qAsConst(copied))
        QFile::remove(files.filePath(name));
    return copied.size();
}
