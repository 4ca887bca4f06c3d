#pragma once

#include "core/enums.h"
#include "runtime/detail/areadetailform.h"
#include "runtime/detail/detaillayout.h"
#include "runtime/detail/detailvaluekey.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QMultiMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class ExportHelper;
class MainHost;
class QBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QSplitter;
class QUrl;
class QVBoxLayout;
class detailSmsSending;
class formModalPage;
class omField;
class omGroupField;
class omObject;
class recordFileLists;

// The read-only card of one record beside an object's record list. It is
// built once from the object's record-card design; the host sets the record,
// sends the detail section built from the card's column lists and hands the
// answer's values to loadRecord. The card never reads the database itself.
class areaDetail : public QWidget
{
    Q_OBJECT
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
    QList<int> hiddenFields() const { return hiddenFieldIds; }
    // The value keys of the extra condition columns, in request order.
    QList<detailValueKey> conditionValueKeys() const { return conditionKeys; }

    int objId = -1;
    int recId = -1;
    QMap<int, QString> valueColumns;  // field id -> column reference
    QMap<int, QString> linkIdColumns; // object-link field id -> its own column
    QStringList conditionColumns;

signals:
    // Declared for the host's wiring; the card opens no record card itself.
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Goto(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void ExportToOffice(QString templateNameExt, bool printOrSend);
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

private slots:
    void textLinkClicked(const QUrl &url);

private:
    struct TabParts {
        QSplitter *splitter = nullptr;
        QVBoxLayout *left = nullptr;
        QVBoxLayout *inner = nullptr;
        QVBoxLayout *files = nullptr;
    };
    using TabRows = detailTabRows;

    TabParts tabParts(int number) const;
    void makeHelpers();
    void readProjectImages();
    void setTabTitles();
    QIcon tabIcon(const QString &title, bool fallback) const;
    void buildOperationButtons();
    void buildTabs();
    bool layoutTab(int index);
    void showFilesPane(int number, bool shown);
    void addFieldRow(QWidget *row, omField *field, int tabIndex, bool alignCaption);
    QWidget *createControl(omField *field);
    QWidget *makeNumberFrame(int fieldId, const QString &suffix, Qt::Alignment alignment);
    QWidget *makeTextView(int fieldId, int lineCount);
    QWidget *makeGoto(int fieldId);
    QWidget *makeFieldLinkControl(omField *field);
    QLabel *makeLabel(omField *field);
    void checkSmsField(omField *field);
    void makeSmsSending();
    // Record files.
    void makeFileLists();
    void registerFileField(omField *field, int tabIndex);
    void alignCaptions();
    void showValue(int fieldId, const QString &value);
    QString shownObjectOrForm(const QString &value) const;
    QWidget *controlOf(int fieldId) const;
    int dateWidth() const;

    // Group conditions.
    void registerMember(omField *field);
    void collectConditionColumns(int number);
    void addConditionColumn(const QString &name);
    void applyGroupConditions();
    void applyBackground(const omGroupField *group, const QList<int> &members);
    bool applyHiding(const omGroupField *group, const QList<int> &members);
    void updateTabVisibility();

    Ui::areaDetail ui;
    MainHost *mainWindow = nullptr;
    omObject *object = nullptr;

    QList<int> valueFieldIds;
    QHash<int, int> linkedRecordIds;
    QList<detailValueKey> conditionKeys;
    QHash<detailValueKey, QString> recordValues;
    QHash<QString, QString> projectImages;
    std::unique_ptr<ExportHelper> smsHelper;
    std::unique_ptr<ExportHelper> conditionHelper;
    QList<int> mapServiceList;

    QMap<int, QList<omField *>> fieldsByTab;
    QHash<int, int> fieldTab;
    QMap<int, formModalPage *> pages;
    detailTabSet tabSet; // keyed by tab index
    QHash<int, TabRows> rows;
    QMultiMap<int, QLabel *> captions;
    QMap<int, omGroupField *> groups;
    QMultiHash<int, int> groupMembers;
    QList<int> hiddenFieldIds;
    QMultiHash<int, int> smsByTextField;
    detailSmsSending *smsSending = nullptr;

    QHash<int, QString> recordFiles; // file field id -> file name of the shown record
    recordFileLists *files = nullptr;
};
