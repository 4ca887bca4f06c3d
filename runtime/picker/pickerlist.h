#pragma once

#include "core/enums.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/paintcolumns.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QWidget>

class MainHost;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class omField;
class omObject;

// What the record picker's two lists share: the object's columns, one page of
// its records filled from the "L" section of a picker answer, paging, the
// selection and the record buttons. The picker builds the request from the
// list's parts; the list itself never asks for its page.
class pickerList : public QWidget
{
    Q_OBJECT
public:
    ~pickerList() override;

    QString pageLimit();
    QString sortOrder() const;
    void resetPaging();
    void fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    bool isEmpty() const;

    int currentPage() const { return paging.page.currentPage; }
    int currentRecordId() const { return currentRecId; }

    int objectId = -1;
    QList<int> listFieldIds;
    QStringList listColumnRefs;
    QList<int> otherFieldIds;
    QStringList otherColumnRefs;
    QStringList extraColumnRefs;

signals:
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Edit(int recId);
    void Click(int recId);
    void DoubleClick(int recId);
    void SelRecordChanged(int recId, int prevRecId, bool requestData);
    void PageChanged();
    void RequestData(Enums::RCode code, QByteArray data);

public slots:
    void activateFirstTab();

protected:
    // The widgets of the subclass's form.
    struct Form
    {
        QTabWidget *tabs = nullptr;
        QWidget *modalTop = nullptr;
        QToolButton *create = nullptr;
        QToolButton *edit = nullptr;
        QToolButton *copy = nullptr;
        QTableWidget *table = nullptr;
        QToolButton *prev = nullptr;
        QToolButton *next = nullptr;
        QLabel *count = nullptr;
    };

    // `multi`: a check column first, blank zeros, texts kept whole, no hints.
    pickerList(MainHost *mainWindow, omObject *object, bool editable, bool multi, QWidget *parent);
    // Builds the columns and the rules and wires the form; called once the
    // subclass has set its form up.
    void setUp(const Form &form);
    // The first column of the object's values: 1 behind the check column.
    int firstValueColumn() const { return multi ? 1 : 0; }
    int recIdOfRow(int row) const;
    QTableWidgetItem *valueItem(int row) const;

    MainHost *mainWindow = nullptr;
    omObject *object = nullptr;
    Form form;

protected slots:
    void btnCreateClicked();
    void btnEditClicked();
    void btnCopyClicked();
    void listSelectionChanged();
    void listItemClicked(QTableWidgetItem *item);
    void listItemDoubleClicked(QTableWidgetItem *item);
    void gotoNextPage();
    void gotoPreviousPage();

private:
    using Pair = QPair<int, int>;

    void styleButtons();
    void buildColumns();
    void wire();
    void fillRow(int row, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow);
    QTableWidgetItem *cellItem(int column, omField *field, const QString &text, int recId);
    void updateRecCount();

    bool editable = false;
    bool multi = false;
    listCore::pager paging;
    int currentRecId = -1;
    int prevRecId = -1;
    bool filling = false;

    listCore::objectColumns columns; // every table column but the check and the last, empty one
    listCells::pictures pictures;

    paintColumns paint;
    QMap<Pair, QStringList> rowValues;
};
