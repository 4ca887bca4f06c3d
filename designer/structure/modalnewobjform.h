#pragma once

#include "widgets/sizesavingdialog.h"

#include <memory>

class MainHost;
class QListWidgetItem;
namespace Ui { class modalNewObjForm; }

// The chooser of what to create next in the structure: an object or one of
// the form kinds. It creates nothing; the caller reads the members after an
// accepted run.
class modalNewObjForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalNewObjForm(MainHost *mainWindow, bool noObjects);
    ~modalNewObjForm() override;

    int objType = -1;          // 1: "Object" was chosen
    int formType = -1;         // the chosen form entry's form type code
    bool fT_LinkTable = false; // "Form of table": a link form shown as a table
    bool noObjects = false;

private slots:
    void selectedToolItemChanged();
    void createClicked();

private:
    std::unique_ptr<Ui::modalNewObjForm> ui;
};
