#pragma once

#include "core/enums.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/recordtable.h"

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
class pickerList : public QWidget, public listCore::objectRequest
{
    Q_OBJECT
public:
    ~pickerList() override;

    QString pageLimit() { return records.paging.limit(mainWindow); }
    QString sortOrder() const;
    void resetPaging() { records.paging.reset(); }
    void fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    bool isEmpty() const { return records.isEmpty(); }

    int currentPage() const { return records.paging.page.currentPage; }
    int currentRecordId() const { return currentRecId; }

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

private:
    void styleButtons();
    void buildColumns();
    void wire();
    void fillRow(int row, int recId, const QStringList &cells);
    QTableWidgetItem *cellItem(int column, omField *field, const QString &text, int recId);
    void updateRecCount();

    bool editable = false;
    bool multi = false;
    recordTable records;
    int currentRecId = -1;
    int prevRecId = -1;

    listCore::objectColumns columns; // every table column but the check and the last, empty one
};
