#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class FakeHost;

// The file store behind a test host: the own store or the cloud disk kept in
// a temporary folder ("<objId>/<recId>/<name>"), the project's "_files" folder
// as the local copy. Every transfer is recorded and queued; deliverAll copies
// the files and calls the requester back on the GUI thread as the main window
// does. A failing kind reports the host's message and false.
class FakeFileStore
{
public:
    // `host` shows the failure messages; `localFiles` is the project's "_files".
    FakeFileStore(FakeHost &host, const QString &localFiles);

    bool isValid() const { return store.isValid(); }
    // A file kept in the store.
    bool put(int objId, int recId, const QString &name, const QByteArray &bytes);
    bool has(int objId, int recId, const QString &name) const;
    QByteArray read(int objId, int recId, const QString &name) const;

    void download(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate, bool cloud);
    // The requester hears RenameDeleteFileReady and then UploadFileReady with
    // the paths stored and those refused.
    void upload(QObject *requester, int objId, int recId, const QStringList &paths, bool cloud);
    // The requester's CheckFilesExistReady gets the names the record holds.
    void check(QObject *requester, int objId, int recId, const QStringList &names);
    void remove(QObject *requester, int objId, int recId, const QString &name, bool cloud);
    void move(QObject *requester, int objId, int recId, const QString &name, const QString &newName);

    // Runs the queued transfers in order; returns how many.
    int deliverAll();
    int pending() const { return queue.size(); }

    // One line per transfer asked for: "download thumbs|file <entries joined by ','>",
    // "upload|cloudPut <objId> <recId> <file name>", "delete|cloudDelete <objId> <recId> <name>",
    // "cloudMove <objId> <recId> <name> <new name>", "check <objId> <recId> <names joined by ','>".
    QStringList calls;
    // Transfer kinds that fail: "download", "upload", "delete", "move".
    QSet<QString> failing;
    // File names the store refuses one by one, without a message.
    QSet<QString> refusedNames;
    QString failureText = QStringLiteral("The file store refused");

private:
    QString storePath(int objId, int recId, const QString &name) const;
    void report(QObject *requester, bool ok);

    FakeHost &host;
    QString local;
    QTemporaryDir store;
    QList<std::function<void()>> queue;
};
