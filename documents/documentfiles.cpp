/*
 * Turns a document's file markers into paths on disk, held inside the program folder or a record's
 * folder. locate() does the work for both callers: a value with ".." goes to programFile(), while
 * for other values the marker text tells which record's folder holds the file. resolve() keeps the
 * paths found, and missingDownloads() lists the record files still to be fetched. An empty path is
 * the shared sign that no file may be used, so callers test it first.
 */
#include "documents/documentfiles.h"

#include "core/mainhost.h"
#include "core/programfolder.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfilerules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool inside(const QString &folder, const QString &path)
{
    // The added "/" keeps a sibling apart: with folder "/app", the path "/app2/x" is not inside,
    // and neither is "/app" itself.
    return path.startsWith(folder + QLatin1Char('/'));
}

// The path unless an existing file, links followed, lies outside `folder`.
QString keptInside(const QString &folder, const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so isSymLink() sends that link on to
    // the check below, where its empty canonical path rejects it. A file not yet downloaded passes
    // here by its name alone.
    if (!info.exists() && !info.isSymLink())
        return path;
    // Both sides are resolved, since a folder that is itself reached through a link would not
    // match the file's resolved path.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonical.isEmpty() || !inside(canonicalFolder, canonical))
        return QString();
    return path;
}

int strictId(const QString &text)
{
    // Nine digits at most keep toInt() in range, as 999999999 fits a 32-bit int. A sign or an
    // inner space fails, "007" gives 7 and "0" gives -1.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return -1;
    const int id = text.toInt();
    return id > 0 ? id : -1;
}

} // namespace

QString documentFiles::programFile(const QString &value)
{
    QString relative = value;
    // With the dots gone first, "..\docs\a.txt" becomes "/docs/a.txt" and then "docs/a.txt", a
    // path below the folder instead of beside it.
    relative.remove(QStringLiteral(".."));
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty() || relative.contains(QLatin1Char(':')))
        return QString();
    const QString folder = QDir::cleanPath(QDir(programFolder()).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    if (!inside(folder, path))
        return QString();
    return keptInside(folder, path);
}

documentFiles::place documentFiles::locate(MainHost *host, const omObject *object, int recId,
                                           const QMap<QString, QString> &values, const QString &marker,
                                           const QString &value)
{
    place found;
    if (value.contains(QLatin1String(".."))) {
        found.path = programFile(value);
        return found;
    }
    const int open = marker.indexOf(QLatin1Char('('));
    const int close = open < 0 ? -1 : marker.indexOf(QLatin1Char(')'), open);
    // A missing object, a marker without brackets or a refused name gives the default place with
    // its empty path.
    if (!object || close < 0 || !recordFileRules::isSafeName(value))
        return found;
    const QString reference = marker.mid(open + 1, close - open - 1);
    // The link field of the main object ends at the first point: a two-step
    // reference's file lies in the record of that first link.
    const int dot = reference.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        found.objId = object->id;
        found.recId = recId;
    } else {
        // "[File(Link.Field)]" gives the link name "Link", and the record id is then read from the
        // value stored under "[Link]".
        const QString linkName = reference.left(dot);
        const auto *link = dynamic_cast<const omObjLinkField *>(omObject::fieldByFullName(object, linkName));
        if (!link || !host || !host->objById(link->linkedObjectId))
            return found;
        found.objId = link->linkedObjectId;
        found.recId = strictId(values.value(QLatin1Char('[') + linkName + QLatin1Char(']')).trimmed());
    }
    // `found` already carries an object id here, so a fresh place is returned to leave no
    // half-filled result.
    if (found.recId < 0)
        return place();
    const QString folder = recordFileRules::folderOf(host, found.objId, found.recId);
    found.path = keptInside(folder, recordFileRules::pathIn(folder, value));
    if (found.path.isEmpty())
        return place();
    found.name = value;
    return found;
}

QStringList documentFiles::missingDownloads(MainHost *host, const omObject *object, int recId,
                                            const QMap<QString, QString> &values,
                                            const QMap<QString, QString> &fileMarkers)
{
    QStringList entries;
    for (auto it = fileMarkers.cbegin(); it != fileMarkers.cend(); ++it) {
        const place file = locate(host, object, recId, values, it.key(), it.value());
        if (file.path.isEmpty() || file.objId < 0)
            continue; // program files are never fetched
        // The folder is made before the existence test, so it is there even when no download
        // follows.
        QDir().mkpath(QFileInfo(file.path).path());
        const QString entry = recordFileRules::downloadEntry(file.objId, file.recId, file.name);
        // Two markers can name the same file, which must be asked for once.
        if (!QFileInfo::exists(file.path) && !entries.contains(entry))
            entries << entry;
    }
    return entries;
}

QMap<QString, QString> documentFiles::resolve(MainHost *host, const omObject *object, int recId,
                                              const QMap<QString, QString> &values,
                                              const QMap<QString, QString> &fileMarkers)
{
    QMap<QString, QString> paths;
    for (auto it = fileMarkers.cbegin(); it != fileMarkers.cend(); ++it) {
        const QString path = locate(host, object, recId, values, it.key(), it.value()).path;
        if (!path.isEmpty())
            paths.insert(it.key(), path);
    }
    return paths;
}
