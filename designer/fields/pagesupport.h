#pragma once

#include <QPoint>

class QPlainTextEdit;
class pageField;

// Opens the page's edit menu on the editor with the four basic entries, at
// the clicked point lowered by half the height of the text cursor.
void openBasicMenu(pageField *page, QPlainTextEdit *editor, QPoint pos);
