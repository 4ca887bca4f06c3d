#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

// The base of the sub-record lists that the form views show under their
// current record: the child-record list (kind 1) and the equal-link list
// (kind 2). Hosts read the identity and column members when they build the
// list's request section and drive every kind through the virtual operations.
class avSublist : public QWidget
{
    Q_OBJECT
public:
    avSublist(QWidget *parent, int kind);
    ~avSublist() override;

    int kind;
    int rowObjId = -1;     // the object whose records are the rows
    int childObjId = -1;   // the child entry's object
    int currentRecId = -1; // record of rowObjId in the current row; -1 none
    QList<int> columnFieldIds;
    QStringList columnRefs;
    QList<QPair<int, int>> conditionKeys; // (object id, field id) read by the colour rules
    QStringList conditionRefs;
    QList<int> gotoFieldIds;
    QStringList gotoRefs;
    QList<QPair<int, int>> fileColumns; // (file field id, cell index after the record id)
    QStringList fileRefs;
    bool singleFileOnly = false;
    bool mixedFiles = false;

signals:
    void RenameFile(int subObjId, int subRecId, int fileFid, QString newName);
    void DelFile(int subObjId, int subRecId, int fileFid, QString fileName);
    void FileChanged(QString fileName);
    void YandexRename(int objId, int recId, int fileFid, QString fileName, QString newName);
    void YandexDelete(int objId, int recId, int fileFid, QString fileName);

public slots:
    // An answer addressed to the list other than its data.
    virtual void showHint(int code, QString text);
    // Fills the list from its answer section ("SL.<rowObjId>||;...").
    virtual void fillList(QString section, int recIdToSelect);
    virtual bool isEmpty();
    virtual void clearList();
    virtual void setButtonsEnabled(bool enabled);
    // The first non-empty cell text of the current row.
    virtual QString currentRowText();
    // Row limit and offset joined by "||,"; empty: one answer carries all rows.
    virtual QString pageWindow();
    virtual QString sortOrder();
    // Requested thumbnails have arrived.
    virtual void fillFiles();
    // A requested record file has arrived.
    virtual void openFileReady();
};
