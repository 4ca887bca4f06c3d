/*
 * Forwards a menu request to the page, ignoring it when editor is null.
 */
#include "designer/fields/pagesupport.h"

#include "designer/fields/pagefield.h"

#include <QPlainTextEdit>

void openBasicMenu(pageField *page, QPlainTextEdit *editor, QPoint pos)
{
    if (editor)
        page->showEditMenu(editor, pageField::belowCursor(editor, pos), false, {});
}
