#pragma once

#include "core/enums.h"
#include "runtime/detail/detailvaluekey.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class MainHost;
class QListWidget;
class detailCardCore;
class omForm;
class omObject;
namespace Ui {
class avDetail;
}

// The read-only card of the current record beside the list of a link or
// e-mail notification form. It is built once on the tabs the form selects;
// the host sets the record, sends the detail section built from the card's
// column lists and hands the answer's values to loadRecord. Group fields
// colour or fold their members; a tab whose fields are all folded leaves the
// card until one of them shows again.
class avDetail : public QWidget
{
    Q_OBJECT
    // First: the public lists below are the core's.
    std::unique_ptr<detailCardCore> core;

public:
    avDetail(MainHost *mainWindow, omForm *form, omObject *object);
    ~avDetail() override;

    // The tabs left after building; a host deletes a card that has none.
    int tabCount() const;
    // The tab number of the tab shown; -1 when none is.
    int currentTab() const;

    void setRecId(int id);
    // The data of a "D" answer section: one value per requested column,
    // joined by "||,".
    void loadRecord(const QByteArray &data);
    void clearCard();
    static QString linkifyText(const QString &text);

    // The columns of the "D" request in the order loadRecord reads them.
    QStringList requestColumns() const;
    // Tab numbers of the tabs on the card, ascending, and of those built.
    QList<int> keptTabs() const;
    QList<int> builtTabs() const;
    QList<int> hiddenFields() const;
    bool evaluateCondition(const QString &conditionText) const;

    // Record files: the rows of the record loaded, the thumbnails on disk onto
    // them after a thumbnail download, and the file asked for once it is here.
    void fillFiles();
    void refreshThumbnails();
    void clearFileLists();
    void OpenFileReady();
    // The files list of a designed tab (from 0); null when it has none.
    QListWidget *fileList(int tabIndex) const;
    // The file field of the row last renamed or deleted; -1 when none.
    int currentFileField() const;
    // The SMS dialog's answers and its end once the result is saved.
    void setSmsAnswer(const QString &answer);
    void closeSmsDialog();

    int &objId;
    int formId = -1;
    int &recId;
    QList<int> tabs;
    QList<int> gotoFields;
    QHash<int, int> gotoTargets;
    QMap<int, QString> &valueColumns;           // field id -> column reference
    QMap<int, QString> &linkColumns;            // object-link field id -> its record id column
    QList<QPair<int, QString>> &smsTextColumns; // text field id -> column reference
    QList<detailValueKey> &groupColumnKeys;
    QStringList &groupColumns;                  // references, in the order of the keys
    QHash<int, QString> &fileValues;            // file field id -> file name of the record
    QHash<int, int> &linkedRecordIds;

signals:
    // Declared for the hosts; the card opens no record card itself.
    void OpenModal(int formId, int objId, int recId, int tabCode, bool copy, int mainObjId);
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data, bool wait = true);
    void DownloadFiles(QStringList list, bool thumbs);
    void FileChanged(QString fileName, int recId = -1);
    void RenameFile(int fileFid, QString newName);
    void DelFile(int fileFid, QString fileName);
    void YandexRename(int objId, int recId, QString fileName, QString newName);
    void YandexDelete(int objId, int recId, QString fileName);
    void ExportToOffice(QString templateNameExt, bool printOrSend);

public slots:
    void gotoObjForm(int fid, int objId);
    void macroClicked(int id);
    void sendSMSClicked(int fid, QString text);
    void setSendResult(int fid, QString comment);
    void sendEmailClicked();
    // Renames the selected file; the files menu does not offer it.
    void renameFile();

private:
    void readFormTabs(omForm *form);
    int tabNumber(const QString &title) const;
    void removeUnlistedTabs();
    QList<int> tabNumbersOnCard() const;
    void addSendButton();
    void showEmailAccepted();

    std::unique_ptr<Ui::avDetail> ui;
    MainHost *mainWindow = nullptr;
    omForm *form = nullptr;
    omObject *object = nullptr;
};
