#pragma once

#include "core/enums.h"
#include "runtime/lists/listcells.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/equalcolumns.h"
#include "runtime/sublists/equalpaint.h"

#include <QHash>
#include <QPixmap>

#include <memory>

class ContextMenu;
class ExportHelper;
class MainHost;
class QTableWidgetItem;
class QToolButton;
class omField;
class omForm;
class omObject;

namespace Ui {
class avSublistEqual;
}

// The records of the link object that tie the host's current record to
// records of another object: one row per link record, with the link object's
// own fields and the far record's fields as columns.
class avSublistEqual : public avSublist
{
    Q_OBJECT
public:
    // objId: the far object; gotoId: an object or form the menu goes to (-1
    // none); editable: Create, Edit and Delete are offered.
    avSublistEqual(MainHost *mainWindow, omForm *form, int objId, int gotoId, bool editable);
    ~avSublistEqual() override;

    void showHint(int code, QString text) override;
    void fillList(QString section, int recIdToSelect) override;
    bool isEmpty() override;
    void clearList() override;
    void setButtonsEnabled(bool enabled) override;
    QString currentRowText() override;
    QString pageWindow() override;
    QString sortOrder() override;
    void fillFiles() override;
    void openFileReady() override;

    MainHost *mainWindow = nullptr;
    omForm *form = nullptr;
    omObject *linkObject = nullptr;
    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    ContextMenu *listMenu = nullptr; // null when the list is not editable
    QList<omField *> columnFields;
    QHash<int, QString> imageColumns;
    QHash<int, int> columnWidths;
    std::unique_ptr<ExportHelper> exportHelper;
    QList<omField *> paintFields;
    QHash<int, QStringList> paintConditions;
    QList<QPair<int, int>> conditionColumns;
    QHash<QPair<int, int>, QStringList> conditionValues; // one value per row, in row order
    QList<int> rowRecIds;                               // -1 for a malformed row
    QHash<int, QHash<int, int>> gotoTargets;            // field -> link record -> record
    bool filling = false;

signals:
    void OpenModalEqual(int objId, int recId);
    void SelRecordChanged(int recId);
    void DeleteRecord(int objId, int recId);
    void Goto(int objFormId, int recId);
    void DownloadFiles(QStringList list, bool thumbs);
    void SendOne(int recId);
    void DoubleClick(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);

private slots:
    void btnAddClicked();
    void btnEditEqualClicked();
    void listContextMenu(QPoint pos);
    void listSelectionChanged();
    void listItemDoubleClicked(QTableWidgetItem *item);
    void deleteOne();
    void gotoActionTriggered();

private:
    void makeButtons();
    void styleButtons();
    void buildColumns();
    void buildHeaders();
    void prepareGoto();
    void wire(bool editable);
    bool fillRow(int row, const QStringList &cells, int recIdToSelect);
    QTableWidgetItem *cellItem(int column, const QString &cell, int recId, const QString &fill);
    void finishColumns();
    void updateRecCount();
    int rowHeight() const;
    int expectedCells() const;

    Ui::avSublistEqual *ui = nullptr;
    int gotoId = -1;
    omObject *gotoObject = nullptr;
    omForm *gotoForm = nullptr;
    equalColumns::Columns columns;
    equalPaint::Rules colours;
    QString background;                   // of a cell without a row colour
    QList<int> alignments;                // per column, per fill
    listCells::pictures pictures; // per fill
};
