#pragma once

#include <QPoint>

class QLayout;
class QPlainTextEdit;
class pageField;

// The wheel guard on every combo and spin box of the layout tree, and the
// look of its combo boxes: item texts elided at the right, room for ten
// characters, at most fifty items at a time.
void guardPageCombos(QLayout *layout);

// Opens the page's edit menu on the editor with the four basic entries, at
// the clicked point lowered by half the height of the text cursor.
void openBasicMenu(pageField *page, QPlainTextEdit *editor, QPoint pos);
