#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

class ContextMenu;
class MainHost;
class QFileSystemWatcher;
class QListWidget;
class QListWidgetItem;
class QWidget;

// The record files of a detail card: one icon list per tab with a row per
// file field, thumbnails, opening, watching, renaming and deleting the files
// of the record shown. Both detail cards own one and pass its signals on to
// their hosts; the card keeps the file values, this reads and updates them.
class recordFileLists : public QObject
{
    Q_OBJECT
public:
    struct options
    {
        // After an open that followed a download the file is watched this
        // much later, once the program opening it has it.
        int watchDelayMs = 2000;
        // A double click on a present file of a remote or cloud project
        // throws the local copy away and asks for a fresh one.
        bool renewCopy = false;
    };

    // `values` (file field id -> file name), `objId` and `recId` are the
    // card's, read when needed.
    recordFileLists(MainHost *host, QWidget *card, QHash<int, QString> &values, const int &objId,
                    const int &recId, const options &settings);

    // Passes the signals on to a card that declares the same ones.
    template <class Card>
    void relayTo(Card *target)
    {
        connect(this, &recordFileLists::DownloadFiles, target, &Card::DownloadFiles);
        connect(this, &recordFileLists::FileChanged, target, &Card::FileChanged);
        connect(this, &recordFileLists::RenameFile, target, &Card::RenameFile);
        connect(this, &recordFileLists::DelFile, target, &Card::DelFile);
        connect(this, &recordFileLists::YandexRename, target, &Card::YandexRename);
        connect(this, &recordFileLists::YandexDelete, target, &Card::YandexDelete);
    }

    // Registers a file field of a tab (from 0); the tab's new list when the
    // field is the tab's first, which the card places, else null.
    QListWidget *addField(int fieldId, int tabIndex);
    bool hasField(int fieldId) const { return fieldIds.contains(fieldId); }
    bool isEmpty() const { return fieldIds.isEmpty(); }
    QListWidget *list(int tabIndex) const { return lists.value(tabIndex); }
    // The file field of the row last renamed or deleted; -1 when none.
    int activeField() const { return activeFieldId; }

    // One row per file field for the values; asks for missing thumbnails.
    void fill();
    // The thumbnails on disk onto the rows, after a thumbnail download.
    void refreshThumbnails();
    void clear();
    // The file asked for is on disk: it is opened as asked.
    void openFileReady();

public slots:
    void fileContextMenu(const QPoint &pos);
    void fileDoubleClicked(QListWidgetItem *item);
    void openFileClicked();
    void openFileWith();
    void openFileLocation();
    void deleteFile();
    void renameFile();
    void renameFileReally(const QString &newName, const QString &oldPath);
    void fileChanged(const QString &fileName);
    void delayAddFileWatch();

signals:
    void DownloadFiles(QStringList list, bool thumbs);
    void FileChanged(QString fileName, int recId);
    void RenameFile(int fileFid, QString newName);
    void DelFile(int fileFid, QString fileName);
    void YandexRename(int objId, int recId, QString fileName, QString newName);
    void YandexDelete(int objId, int recId, QString fileName);

private:
    QListWidget *makeList(int tabIndex);
    void makeMenu();
    void requestDownload();
    void openDefault(const QString &path);
    void openWith(const QString &path);
    void watchFile(const QString &path, int record);
    bool removeLocalCopy(const QString &path);
    QString recordFolder() const;
    bool locateRow(QListWidgetItem *item, int &fieldId) const;
    // The list that shows the field and the field's row in it; null when no
    // tab shows it.
    QListWidget *listOf(int fieldId, int &row) const;
    QListWidgetItem *selectedRow() const;
    bool ownLocalFiles() const;
    int storageKind() const;
    void debug(const QString &line) const;

    MainHost *host = nullptr;
    QWidget *card = nullptr;
    QHash<int, QString> &values;
    const int &objId;
    const int &recId;
    options settings;

    QList<int> fieldIds;
    QMap<int, QListWidget *> lists;      // tab index -> its list
    QMap<int, QList<int>> fieldsByTab;   // tab index -> its file fields, row order
    QString fileToOpen;
    bool openWithDefault = true;
    QString pathToWatch; // the file opened last, watched a little later
    int recordToWatch = -1;
    QHash<QString, int> watchedRecords; // watched path -> its record
    QPointer<QListWidget> activeList;
    int activeFieldId = -1;
    QFileSystemWatcher *watcher = nullptr;
    ContextMenu *menu = nullptr;
};
