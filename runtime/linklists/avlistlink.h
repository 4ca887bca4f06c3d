/*
 * Declares the widget that shows a link form's records either as a list or as a cross table. An
 * answer section enters through fillList or fillTable, which rebuild their view from it. For the
 * table, tableSelectionChanged then turns the selected cell into record ids, stores them in
 * selectedRecIds and curRecId, and reports them by signal. The field id lists fix how the cells of
 * a record are laid out, so they have to be complete before a table section is read.
 */
#pragma once

#include "core/enums.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/recordtable.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class MainHost;
class QAction;
class QMenu;
class QTableWidgetItem;
class QToolButton;
class ContextMenu;
class ctrlTotal;
class FlowLayout;
class linkDocumentsDialog;
class omField;
class omFormLink;
class omObject;
class smartContextMenu;

namespace Ui {
class avListLink;
}

// The record list of a link form: one page of the form's object with the
// form's columns, or, for a form on object 0, the project's objects and forms.
// The host builds the request from the list's parts and members and hands the
// answer's "L" section to fillList; the list never reads the database.
class avListLink : public QWidget, public listPaging::formPages
{
    Q_OBJECT
public:
    using Pair = QPair<int, int>;

    avListLink(MainHost *mainWindow, omFormLink *form, omObject *object);
    // Declared here and defined where Ui::avListLink is complete, because the unique_ptr member
    // cannot delete a type that is only forward declared.
    ~avListLink() override;

    // View mode and request parts.
    void applyViewMode();
    QString listMode() const;
    QString pageLimit() { return records.paging.limit(mainWindow); }
    QString sortOrder() const;
    QString linkSortOrder() const;
    QString totalsRequest() const;
    QHash<QString, QString> totalsSpec() const;
    void resetPaging() { records.paging.reset(); }

    void fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    // The section needs at least five parts; with fewer, the table is left without rows. rIdToSel
    // names the record whose cell should end up selected.
    void fillTable(const QByteArray &section, int rIdToSel, bool warnOnNavFail);
    void showHint(int code, const QString &text) { records.showHint(code, text); }
    void setDocuments(const QByteArray &answer);
    void addFilterTab(QWidget *panel);
    QString currentRowText() const { return records.currentRowText(); }
    void selectFirstRow() { records.selectFirstRow(); }
    void setDocumentsVisible(bool visible);
    void setRefreshEnabled(bool enabled);
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead() { records.markJournalRead(); }
    void resolveTemplateFolderField();
    QString templateSubDir() const;
    void clearList();
    void clearTable();
    bool isEmpty() const;

    int objId = -1;
    // -1 means no record. In the table it is the first id of the selected cell: ids 12 and 15 give
    // 12, while selectedRecIds keeps both.
    int curRecId = -1;
    int prevRecId = -1;
    QStringList selectedRecIds;
    QList<omField *> shownFields;
    QList<int> shownFieldIds;
    QStringList shownFieldRefs;
    // The order matters: the field at index i is read from cell i + 1 of a record, and the first
    // entry is the one compared with the form's column field to decide on date columns.
    QList<int> tableFieldIds;
    QStringList tableFieldRefs;
    QList<Pair> paintPairs;
    QList<Pair> paintRefPairs;
    QStringList paintRefs;
    QList<int> gotoFieldIds;
    QStringList gotoRefs;
    QHash<int, int> gotoTargets;
    QHash<int, QHash<int, int>> gotoRecIds;
    // -1 means no such field; any other value adds one cell to each table record, as
    // tableCellCount counts it.
    int templateFolderFieldId = -1;
    QString templateFolderRef;
    QHash<int, QString> recTemplateFolders;
    QList<QPair<int, ctrlTotal *>> bottomTotals;
    QHash<int, QString> imageColumns;
    QHash<int, int> columnWidths;
    bool tableNeedsRefresh = false;
    bool emitAfterFill = true;

signals:
    void OpenModal(int formId, int objId, int recId, int activeTab, bool copy, int mainObjId);
    void SelRecordChanged(int recId, int prevRecId, bool requestData);
    // requestData is true when tableSelectionChanged reports a selection and false when fillTable
    // reports the state after a fill.
    void SelRecordChanged(QStringList recIds, bool requestData);
    void Click(int recId);
    void Click(QStringList recIds);
    void DoubleClick(int recId);
    // The table's double click: both texts come from the headers of the clicked cell, and a date
    // column's title is converted to a day first.
    void DoubleClick(int recId, QString colText, QString rowText);
    void Edit(int recId);
    void DeleteRecord(int objId, int recId, bool confirmDel);
    void DeleteRecords(QString recList);
    void PageChanged();
    void RequestData(Enums::RCode code, QByteArray data);
    void ExportToOffice(QString templateNameExt, bool printOrSend, QString subDir);
    void Goto(int objFormId, int recId);
    void RefreshData(int rIdToSel);
    void TableGotoList(QStringList recIds);

public slots:
    void activateFirstTab();

private slots:
    void btnDocumentsClicked();
    void tableContextMenu(QPoint pos);
    void tableSelectionChanged();
    void tableItemClicked(QTableWidgetItem *item);
    void tableItemDoubleClicked(QTableWidgetItem *item);
    void deleteOne();
    void gotoActionTriggered();
    void btnJournalClicked() { records.runJournal(); }
    void tabClicked(int idx);

private:
    struct RecordButtons
    {
        QToolButton *create = nullptr;
        QToolButton *edit = nullptr;
        QToolButton *copy = nullptr;
        QToolButton *documents = nullptr;
    };

    RecordButtons makeRecordButtons(QWidget *bar, const QString &suffix);
    void setTabTitlesAndIcons();
    void styleButtons();
    void limitButtonWidths();
    void findTableFields();
    void walkEntries();
    void addGotoLink(omField *field, int target);
    void addColumns(const QList<omField *> &candidates);
    void noteColumnLooks();
    bool hasColumnsForView() const;
    bool isEditable() const;
    void wire();
    void wireRecordButtons(const RecordButtons &buttons, bool editable, bool tableTab);
    void makeMenus();
    void makeObjectsList();
    void updateBars();
    bool readSection(const QStringList &parts, QStringList *rows);
    QTableWidgetItem *cellItem(int column, omField *field, const QString &text, int recId);
    // firstExtra is the index of the first cell behind the field cells; fillTable passes it
    // because the table's field count sets it.
    void readExtraCells(int recId, const QStringList &cells, int firstExtra = -1);
    int tableCellCount() const;
    bool selectCell(int row, int column);
    QWidget *pictureCell(const QStringList &values, Qt::Orientation orientation, int *width);
    void readTotals(const QStringList &parts);
    void updateRecCount();
    int cellCount() const;
    QString templateFolder() const;

    std::unique_ptr<Ui::avListLink> ui;
    MainHost *mainWindow = nullptr;
    omFormLink *form = nullptr;
    omObject *object = nullptr;

    recordTable records;
    bool documentsShown = false;
    bool editable = false;
    // A QPointer turns null by itself when the dialog is destroyed, so test it before each use.
    QPointer<linkDocumentsDialog> documents;
    bool templatesReceived = false;

    QList<bool> hintColumns; // per shown column: a hint column

    // The cross table's fields: types, the value's decimals and alignment,
    // and the value field shown as pictures (empty for none).
    struct TableLook
    {
        int columnType = -1;
        int rowType = -1;
        int valueType = -1;
        int valueDecimals = 0;
        Qt::Alignment valueAlignment = Qt::AlignCenter;
        QString pictureField;
    };
    TableLook tableLook;

    // tableSelectionChanged and tableItemDoubleClicked use these pointers without a null test, so
    // the buttons must exist before the table can send signals.
    RecordButtons tableButtons;
    RecordButtons listButtons;
    smartContextMenu *listMenu = nullptr;
    ContextMenu *tableMenu = nullptr;
    QList<QAction *> gotoActions;
    FlowLayout *totalsLayout = nullptr;
};
