/*
 * Imitates asynchronous file transfers on top of a temporary folder. Each request adds its line to
 * calls at once and puts the real work into a queue, so nothing is copied or answered until
 * deliverAll runs. The sets failing and refusedNames are read at delivery, which lets a test
 * change them after the request. Requesters are held weakly and may be destroyed while their
 * transfer waits.
 */
#include "tests/support/runtime/fakefilestore.h"

#include "core/str.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "tests/support/fakehost.h"
#include "widgets/requesterwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FakeFileStore::FakeFileStore(FakeHost &h, const QString &localFiles)
    : host(h), local(localFiles)
{
}

// The path can come back empty; put, has, download and move test for that before they touch the
// disk.
QString FakeFileStore::storePath(int objId, int recId, const QString &name) const
{
    return recordFileRules::pathIn(QDir(store.path()).filePath(QStringLiteral("%1/%2").arg(objId).arg(recId)), name);
}

bool FakeFileStore::put(int objId, int recId, const QString &name, const QByteArray &bytes)
{
    const QString path = storePath(objId, recId, name);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // A short write counts as a failure, not only a file that can't be opened.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool FakeFileStore::has(int objId, int recId, const QString &name) const
{
    const QString path = storePath(objId, recId, name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

QByteArray FakeFileStore::read(int objId, int recId, const QString &name) const
{
    QFile file(storePath(objId, recId, name));
    // A missing file and an empty one both give an empty array; has tells them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FakeFileStore::report(QObject *requester, bool ok)
{
    // The message comes before the requester's slot, and it is shown even when the requester is
    // already gone.
    if (!ok)
        host.messageBox(failureText, 0, nullptr);
    // The slot is found by its name, so the requester must declare it as a slot or invokable. On
    // the same thread it runs directly, inside deliverAll.
    if (requester)
        QMetaObject::invokeMethod(requester, "RenameDeleteFileReady", Q_ARG(bool, ok));
}

void FakeFileStore::download(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate,
                             bool cloud)
{
    calls << QStringLiteral("%1%2 %3")
                 .arg(cloud ? QStringLiteral("cloudDownload ") : QStringLiteral("download "),
                      thumbs ? QStringLiteral("thumbs") : QStringLiteral("file"), files.join(QLatin1Char(',')));
    // QPointer turns null if the requester is destroyed before delivery; the files are still
    // copied then.
    QPointer<QObject> to(requester);
    queue << [this, to, files, thumbs, forTemplate] {
        if (failing.contains(QStringLiteral("download"))) {
            host.messageBox(failureText, 0, nullptr);
        } else {
            for (const QString &entry : files) {
                const QStringList parts = entry.split(Str::sepSections());
                bool okObj = false;
                bool okRec = false;
                const int objId = parts.value(0).toInt(&okObj, 10);
                const int recId = parts.value(1).toInt(&okRec, 10);
                // An entry is object id, record id and file name joined by sepSections: "12", "3"
                // and "a.png" copy 12/3/a.png. Entries with another number of parts or a
                // non-numeric id are passed over without a message.
                if (parts.size() != 3 || !okObj || !okRec)
                    continue;
                const QString name = thumbs ? recordFileRules::thumbnailName(parts.at(2)) : parts.at(2);
                const QString from = storePath(objId, recId, name);
                const QString folder = QDir(local).filePath(QStringLiteral("%1/%2").arg(objId).arg(recId));
                const QString target = recordFileRules::pathIn(folder, name);
                if (from.isEmpty() || target.isEmpty() || !QFileInfo::exists(from))
                    continue;
                QDir().mkpath(folder);
                // QFile::copy doesn't overwrite, so an older local copy has to go first.
                QFile::remove(target);
                QFile::copy(from, target);
            }
        }
        // The requester is called after a failure too; this slot carries no success flag.
        if (to)
            QMetaObject::invokeMethod(to, "DownloadFilesReady", Q_ARG(bool, thumbs), Q_ARG(bool, forTemplate));
    };
}

void FakeFileStore::upload(QObject *requester, int objId, int recId, const QStringList &paths, bool cloud)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    calls << QStringLiteral("%1 %2 %3 %4")
                 .arg(cloud ? QStringLiteral("cloudPut") : QStringLiteral("upload"))
                 .arg(objId)
                 .arg(recId)
                 .arg(names.join(QLatin1Char(',')));
    QPointer<QObject> to(requester);
    queue << [this, to, objId, recId, paths] {
        bool ok = !failing.contains(QStringLiteral("upload"));
        QStringList stored;
        QStringList refused;
        for (const QString &path : paths) {
            const QString name = QFileInfo(path).fileName();
            // A refused name leaves ok untouched, so the report can still say true while the path
            // is listed as refused.
            if (refusedNames.contains(name)) {
                refused << path;
                continue;
            }
            QFile file(path);
            // Once a path fails, ok stays false and the paths after it are refused without being
            // opened. If b of a, b, c can't be read, a is stored and b and c are refused.
            ok = ok && file.open(QIODevice::ReadOnly) && put(objId, recId, name, file.readAll());
            (ok ? stored : refused) << path;
        }
        report(to, ok);
        // The pointer is read again here, because the slot called by report may have destroyed the
        // requester.
        if (RequesterWindow *window = requesterWindow(to.data()))
            window->UploadFileReady(stored, refused);
    };
}

void FakeFileStore::check(QObject *requester, int objId, int recId, const QStringList &names)
{
    calls << QStringLiteral("check %1 %2 %3").arg(objId).arg(recId).arg(names.join(QLatin1Char(',')));
    QPointer<QObject> to(requester);
    queue << [this, to, objId, recId, names] {
        QStringList existing;
        // Existence is looked up at delivery, so an upload queued before this check already
        // counts.
        for (const QString &name : names)
            if (has(objId, recId, name))
                existing << name;
        if (RequesterWindow *window = requesterWindow(to.data()))
            window->CheckFilesExistReady(existing);
    };
}

void FakeFileStore::remove(QObject *requester, int objId, int recId, const QString &name, bool cloud)
{
    calls << QStringLiteral("%1 %2 %3 %4")
                 .arg(cloud ? QStringLiteral("cloudDelete") : QStringLiteral("delete"))
                 .arg(objId)
                 .arg(recId)
                 .arg(name);
    QPointer<QObject> to(requester);
    queue << [this, to, objId, recId, name] {
        // Only the failing set decides the result; deleting a file that isn't there still reports
        // success.
        const bool ok = !failing.contains(QStringLiteral("delete"));
        if (ok) {
            QFile::remove(storePath(objId, recId, name));
            QFile::remove(storePath(objId, recId, recordFileRules::thumbnailName(name)));
        }
        report(to, ok);
    };
}

void FakeFileStore::move(QObject *requester, int objId, int recId, const QString &name, const QString &newName)
{
    calls << QStringLiteral("cloudMove %1 %2 %3 %4").arg(objId).arg(recId).arg(name, newName);
    QPointer<QObject> to(requester);
    queue << [this, to, objId, recId, name, newName] {
        const QString from = storePath(objId, recId, name);
        const QString target = storePath(objId, recId, newName);
        // QFile::rename doesn't replace an existing file, so a new name that is already taken ends
        // as a failure with the host's message.
        bool ok = !failing.contains(QStringLiteral("move")) && !from.isEmpty() && !target.isEmpty()
            && QFile::rename(from, target);
        if (ok) {
            const QString thumb = storePath(objId, recId, recordFileRules::thumbnailName(name));
            // Many files have no thumbnail, so a missing one is no error, and the outcome of this
            // second rename doesn't change ok.
            if (QFileInfo::exists(thumb))
                QFile::rename(thumb, storePath(objId, recId, recordFileRules::thumbnailName(newName)));
        }
        report(to, ok);
    };
}

int FakeFileStore::deliverAll()
{
    int count = 0;
    while (!queue.isEmpty()) {
        // The transfer leaves the queue before it runs, so pending counts just the ones still
        // waiting. Transfers that a callback asks for are run and counted by the same loop.
        const std::function<void()> next = queue.takeFirst();
        next();
        ++count;
    }
    return count;
}
