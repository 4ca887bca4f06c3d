#pragma once

#include "core/enums.h"
#include "runtime/detail/detaillayout.h"
#include "runtime/detail/detailvaluekey.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class ExportHelper;
class MainHost;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QSplitter;
class QUrl;
class QVBoxLayout;
class detailSmsSending;
class formModalPage;
class omField;
class omForm;
class omGroupField;
class omObject;
class recordFileLists;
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
    QList<int> keptTabs() const { return tabSet.kept; }
    QList<int> builtTabs() const { return tabSet.built; }
    QList<int> hiddenFields() const { return hiddenFieldIds; }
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

    int objId = -1;
    int formId = -1;
    int recId = -1;
    QList<int> tabs;
    QList<int> gotoFields;
    QHash<int, int> gotoTargets;
    QMap<int, QString> valueColumns;              // field id -> column reference
    QMap<int, QString> linkColumns;               // object-link field id -> its record id column
    QList<QPair<int, QString>> smsTextColumns;    // text field id -> column reference
    QList<detailValueKey> groupColumnKeys;
    QStringList groupColumns;                     // references, in the order of the keys
    QHash<int, QString> fileValues;               // file field id -> file name of the record
    QHash<int, int> linkedRecordIds;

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

private slots:
    void textLinkClicked(const QUrl &url);

private:
    struct TabParts {
        QWidget *tab = nullptr;
        QSplitter *splitter = nullptr;
        QVBoxLayout *inner = nullptr;
        QVBoxLayout *files = nullptr;
        QHBoxLayout *buttons = nullptr;
    };

    TabParts tabParts(int number) const;
    void readFormTabs(omForm *form);
    void makeHelpers();
    void makeFileLists();
    void makeSmsSending();
    void buildOperationButtons();
    void addSendButton();
    void showEmailAccepted();
    void readProjectImages();
    void setTabTitles();
    int tabNumber(const QString &title) const;
    void removeUnlistedTabs();
    void buildTab(QWidget *tab);
    bool placeFields(int number, formModalPage *page);
    void addFieldToRow(QWidget *row, omField *field, int tabIndex, bool newRow);
    void registerColumns(omField *field);
    void registerSmsField(omField *field);
    void addSmsTextColumns();
    QWidget *makeValueControl(omField *field);
    QWidget *makeNumberFrame(int fieldId, const QString &suffix, Qt::Alignment alignment);
    QWidget *makeTextControl(int fieldId, int lineCount);
    QWidget *makeGoto(int fieldId);
    QWidget *makeFieldLinkControl(omField *field);
    QLabel *makeLabelWidget(QWidget *parent, const QString &text, const QString &colour);
    void alignRowLabels();
    void setFilesColumnVisible(int tabIndex, bool visible);
    int dateWidth() const;

    void setValue(int fid, const QString &value);
    QWidget *controlOfField(int fid) const;
    QString displayText(int fid, const QString &value) const;

    // Group conditions.
    void registerMember(omField *field);
    void registerGroupColumns(int number);
    void updateGroups();
    bool foldMembers(const omGroupField *group, const QList<int> &members);
    void refreshTabs();

    std::unique_ptr<Ui::avDetail> ui;
    MainHost *mainWindow = nullptr;
    omForm *form = nullptr;
    omObject *object = nullptr;

    QHash<QString, QString> images;
    std::unique_ptr<ExportHelper> smsHelper;
    std::unique_ptr<ExportHelper> groupHelper;
    QList<int> mapServiceList;

    QMap<int, QList<omField *>> fieldsByTab;
    QHash<int, int> tabOfField;
    QMap<int, formModalPage *> pages;
    detailTabSet tabSet;
    QHash<int, detailTabRows> rows;
    QMap<int, QList<QLabel *>> rowCaptions;
    QMap<int, QList<int>> smsByTextField; // text field id -> the SMS fields it feeds
    recordFileLists *files = nullptr;
    detailSmsSending *smsSending = nullptr;

    QMap<int, omGroupField *> groups;
    QMap<int, QList<int>> groupMembers;
    QList<int> hiddenFieldIds;
    QHash<detailValueKey, QString> conditionValues;
};
