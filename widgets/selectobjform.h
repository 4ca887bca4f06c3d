#pragma once

#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class MainHost;
class QTableWidgetItem;

namespace Ui {
class selectObjForm;
}

// Picks objects and forms of the open project: every form and every ordinary
// object in a check list, forms first, each group by full name. The checked
// rows, or the one row double-clicked, come back through SelectMulti. The
// dialog deletes itself when it closes.
class selectObjForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `objIdOrFID` is the caller's own key (the asking field or object),
    // handed back unchanged; it also names the remembered size.
    selectObjForm(MainHost *host, int objIdOrFID, QWidget *parent = nullptr);
    ~selectObjForm() override;

signals:
    // The chosen ids top to bottom, and the full name shown for each.
    void SelectMulti(int objIdOrFID, QList<int> orderedIds, QHash<int, QString> ofIds);

public slots:
    void listSelectionChanged();
    void save();
    void listRecordDblClicked(QTableWidgetItem *item);
    void toggleHeaderCheckbox(bool checked);

private:
    void setupTexts();
    void setupTable(MainHost *host);
    void fillRows(MainHost *host);

    std::unique_ptr<Ui::selectObjForm> ui;
    int objIdOrFID;
};
