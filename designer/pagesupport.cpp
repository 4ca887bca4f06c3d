/*
 * Opens a field page's edit menu over one of its editors, with the calculation and text submenus
 * hidden.
 */
#include "designer/pagesupport.h"

#include "designer/pagefield.h"
#include "formula/usefulfunctions.h"
#include "widgets/menus/contextmenu.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QPlainTextEdit>

void openBasicMenu(pageField *page, QPlainTextEdit *editor, QPoint pos)
{
    if (!editor)
        return;
    page->menuTarget = editor;
    page->todayEntry->setVisible(false);
    // A submenu is hidden through its menuAction, the entry that stands for it in the parent menu;
    // hiding the QMenu itself would leave that entry in place.
    for (QMenu *menu : {page->calcNumberMenu, page->calcDateMenu, page->textNumberMenu, page->textDateMenu,
                        page->textStringMenu})
        menu->menuAction()->setVisible(false);
    // With a text cursor 16 pixels high the menu opens 8 pixels below the click.
    page->editMenu->move(editor->mapToGlobal(pos) + QPoint(0, editor->cursorRect().height() / 2));
    page->editMenu->show();
}
