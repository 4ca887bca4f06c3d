#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class MainHost;
class QObject;
class QWidget;

// The record-file operations a window has handed to the host (uploads,
// renames, deletions), oldest first. The host ends each with one report; a
// successful one that names a file field gets its new value written into the
// record with an edit request.
class recordFileOps
{
public:
    struct op
    {
        int objId = -1;
        int recId = -1;
        int fieldId = -1; // -1: nothing to write (an upload of a changed file)
        QString value;    // the new file name; empty for a deletion
    };

    void start(int objId, int recId, int fieldId, const QString &value);
    // The operation just started was not handed over after all.
    void dropLast();
    // Ends the oldest operation; true, with it in `done`, when it succeeded
    // and has a value to write.
    bool finish(bool ok, op *done);
    bool isEmpty() const { return pending.isEmpty(); }

    // A file of record recId changed on this machine: it goes to the project's
    // own store (remote projects) or to the cloud disk under that record,
    // with "Updating file %1" shown. Nothing is sent, and the progress goes,
    // where the folder is the store itself.
    void uploadChanged(MainHost *host, QObject *requester, int objId, int recId, const QString &path);
    // A file renamed on this machine: the new name holds at once where the
    // folder is the store, else the renamed copy is uploaded; a copy that is
    // not there is not an operation.
    void uploadRenamed(MainHost *host, QObject *requester, int objId, int recId, int fieldId, const QString &newName);

    // A file deleted on this machine: the store deletes its copy on its own
    // only over the Internet and reports back; elsewhere the record's value
    // is written at once (the requester's RenameDeleteFileReady runs now).
    void deleteStored(MainHost *host, QObject *requester, int objId, int recId, int fieldId, const QString &fileName);

    // Files of the store downloaded for `requester`: from the project's own
    // store or the cloud disk, by the project's setting; nothing otherwise.
    static void download(MainHost *host, QObject *requester, const QStringList &files, bool thumbs,
                         bool forTemplate);

    // The edit request of a finished operation: object, table, "field||,value",
    // an empty part, the row text naming the record, the record.
    static QByteArray editPayload(const op &done, const QString &table, const QString &rowText);

private:
    QList<op> pending;
};

// A record deletion handed to the engine, kept before the request: a local
// answer arrives inside it. The record's folder goes to the recycle bin only
// once the engine confirmed.
class recordDeletion
{
public:
    void start(int objId, int recId);
    // The deletion in flight, forgotten here.
    recordDeletion take();
    // The record's folder to the bin; one that stays is named in a warning
    // over `parent`.
    void trash(MainHost *host, QWidget *parent) const;

private:
    int objId = -1;
    QStringList recIds;
};
