// The connections of the result-form, balance-form and operations commands.
#include "designer/structure/sdiobjects.h"

#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>

// Wires the widgets of three command groups, result form, balance form and operations, to the
// slots of sdiObjects. Buttons and double clicks lead to the same edit slots, the first action of
// four context menus leads to the delete slots, and selection changes lead to the slots that
// follow the selected row. The buttons, the menus with their actions and the ui widgets must exist
// before this runs. It belongs in set-up and is called once, because a second call would add a
// second set of connections and run each command twice per click.
void sdiObjects::connectFormParts()
{
    connect(btnResFieldAdd, &QToolButton::clicked, this, &sdiObjects::addFormResultField);
    connect(btnResFieldEdit, &QToolButton::clicked, this, &sdiObjects::editFormResultField);
    connect(btnResFieldUp, &QToolButton::clicked, this, &sdiObjects::moveFormResultFieldUp);
    connect(btnResFieldDown, &QToolButton::clicked, this, &sdiObjects::moveFormResultFieldDown);
    connect(btnResCalcAdd, &QToolButton::clicked, this, &sdiObjects::addFormResultCalc);
    connect(btnResCalcEdit, &QToolButton::clicked, this, &sdiObjects::editFormResultCalc);
    connect(btnPostCalcAdd, &QToolButton::clicked, this, &sdiObjects::addFormResultPostCalc);
    connect(btnPostCalcEdit, &QToolButton::clicked, this, &sdiObjects::editFormResultPostCalc);
    connect(btnPostCalcUp, &QToolButton::clicked, this, &sdiObjects::moveFormResultPostCalcUp);
    connect(btnPostCalcDown, &QToolButton::clicked, this, &sdiObjects::moveFormResultPostCalcDown);
    connect(btnBalObjAdd, &QToolButton::clicked, this, &sdiObjects::addFormBalanceObj);
    connect(btnBalObjEdit, &QToolButton::clicked, this, &sdiObjects::editFormBalanceObj);
    connect(btnMacroCreate, &QToolButton::clicked, this, &sdiObjects::createMacroClicked);
    connect(btnMacroEdit, &QToolButton::clicked, this, &sdiObjects::editMacroClicked);
    connect(btnMacroCopy, &QToolButton::clicked, this, &sdiObjects::copyMacroClicked);

    // Pairs each menu with a slot that takes no arguments, so one loop can connect them all. The
    // entries are pointers to existing menus, and the list itself is needed only until the loop
    // ends.
    const QList<QPair<ContextMenu *, void (sdiObjects::*)()>> deletes{
        {menuResField, &sdiObjects::deleteFormResultField},
        {menuResCalc, &sdiObjects::deleteFormResultCalc},
        {menuBalObj, &sdiObjects::deleteFormBalanceObj},
        {menuMacro, &sdiObjects::deleteMacro}};
    // The delete command is taken by position, as the first action of its menu, so putting another
    // action in front of it would make that one delete. For a menu without actions value(0) gives
    // null and the menu is skipped.
    for (const auto &entry : deletes)
        if (QAction *remove = entry.first->actions().value(0))
            connect(remove, &QAction::triggered, this, entry.second);

    connect(ui->tbl_FormResultFieldsRes, &QTableWidget::itemSelectionChanged, this,
            &sdiObjects::selectedResultFieldChanged);
    connect(ui->tbl_FormResultFieldsCalc, &QTableWidget::itemSelectionChanged, this,
            &sdiObjects::selectedResultCalcChanged);
    connect(ui->listFormBal_ObjList, &QListWidget::itemSelectionChanged, this,
            &sdiObjects::selectedFormBalObjChanged);

    // The clicked item is not handed on: editMacroClicked, for one, takes no argument and works
    // from selectedMacroId. The selection therefore has to be up to date by the time a double
    // click arrives.
    connect(ui->tbl_FormResultFieldsRes, &QTableWidget::itemDoubleClicked, this, &sdiObjects::editFormResultField);
    connect(ui->tbl_FormResultFieldsCalc, &QTableWidget::itemDoubleClicked, this, &sdiObjects::editFormResultCalc);
    connect(ui->tbl_FormResultPostCalcs, &QTableWidget::itemDoubleClicked, this,
            &sdiObjects::editFormResultPostCalc);
    connect(ui->listFormBal_ObjList, &QListWidget::itemDoubleClicked, this, &sdiObjects::editFormBalanceObj);
    connect(ui->listMacros, &QListWidget::itemDoubleClicked, this, &sdiObjects::editMacroClicked);

    // Qt emits customContextMenuRequested only under this policy, so without the loop the four
    // connections below would stay silent. The casts give the braced list a single element type,
    // which tables and lists side by side would not have.
    for (QWidget *widget : {static_cast<QWidget *>(ui->tbl_FormResultFieldsRes),
                            static_cast<QWidget *>(ui->tbl_FormResultFieldsCalc),
                            static_cast<QWidget *>(ui->listFormBal_ObjList), static_cast<QWidget *>(ui->listMacros)})
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tbl_FormResultFieldsRes, &QTableWidget::customContextMenuRequested, this,
            &sdiObjects::formResultFieldContextMenu);
    connect(ui->tbl_FormResultFieldsCalc, &QTableWidget::customContextMenuRequested, this,
            &sdiObjects::formResultCalcContextMenu);
    connect(ui->listFormBal_ObjList, &QListWidget::customContextMenuRequested, this,
            &sdiObjects::formBalanceObjContextMenu);
    connect(ui->listMacros, &QListWidget::customContextMenuRequested, this, &sdiObjects::macroContextMenu);
}
