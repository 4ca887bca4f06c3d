#pragma once

#include "core/enums.h"
#include "runtime/detail/areadetailform.h"
#include "runtime/detail/detailvaluekey.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class MainHost;
class QListWidget;
class detailCardCore;
class omObject;

// The read-only card of one record beside an object's record list. It is
// built once from the object's record-card design on all eight designed tabs;
// the host sets the record, sends the detail section built from the card's
// column lists and hands the answer's values to loadRecord. The card never
// reads the database itself.
class areaDetail : public QWidget
{
    Q_OBJECT
    // First: the public lists below are the core's.
    std::unique_ptr<detailCardCore> core;

public:
    areaDetail(MainHost *mainWindow, omObject *object, QWidget *parent = nullptr);
    ~areaDetail() override;

    void setRecId(int id);
    // The values of the answer's "D" section, joined by "||,".
    void loadRecord(const QByteArray &values);
    void clearCard();
    // The tab number of the page now shown; 1 when none is shown.
    int currentTab() const;
    QString fieldEditorText(int fieldId) const;
    void setSmsAnswer(const QString &answer);
    void closeSmsDialog();

    // Record files: the thumbnails on disk onto the rows (after a thumbnail
    // download) and the file asked for opened once it is on disk.
    void fillFiles();
    void openFileReady();
    // The file field of the row last renamed or deleted; -1 when none.
    int activeFileField() const;
    // The files list of a tab (from 0); null when the tab has none.
    QListWidget *filesList(int tabIndex) const;

    bool conditionsHold(const QString &text) const;
    static QString linkifyText(const QString &text);

    // Fields folded away by a hide condition of their group.
    QList<int> hiddenFields() const;
    // The value keys of the extra condition columns, in request order.
    QList<detailValueKey> conditionValueKeys() const;

    int &objId;
    int &recId;
    QMap<int, QString> &valueColumns;  // field id -> column reference
    QMap<int, QString> &linkIdColumns; // object-link field id -> its own column
    QStringList &conditionColumns;

signals:
    // Declared for the host's wiring; the card opens no record card itself.
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void ExportToOffice(QString templateNameExt, bool printOrSend);
    // Record files, for the host to fetch, upload, rename and delete.
    void DownloadFiles(QStringList list, bool thumbs);
    void FileChanged(QString fileName, int recId);
    void RenameFile(int fileFid, QString newName);
    void DelFile(int fileFid, QString fileName);
    void YandexRename(int objId, int recId, QString fileName, QString newName);
    void YandexDelete(int objId, int recId, QString fileName);

public slots:
    void gotoObjForm(int ctrlNumber, int objId);
    void macroClicked(int id);
    void sendSMSClicked(int fid, QString text);
    void setSendResult(int fid, QString comment);
    // Renames the selected file; the files menu does not offer it.
    void renameFile();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each tab's scroll area is kept as wide as its page needs in the
    // program's font, so the list beside it gives way instead.
    void fitPagesWidth();

    Ui::areaDetail ui;
};
