#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
class QListWidgetItem;
namespace Ui { class modalList; }

// Asks for one entry of a list of texts; the chosen text leaves through
// Select. The opener's title is shown as it is.
class modalList : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `current` is preselected when it is one of the items.
    modalList(MainHost *mainWindow, const QString &title, const QStringList &items, const QString &current);
    ~modalList() override;

signals:
    void Select(QString item);

private slots:
    void listSelectionChanged();
    void save();
    void listRecordDblClicked(QListWidgetItem *item);

private:
    std::unique_ptr<Ui::modalList> ui;
};
