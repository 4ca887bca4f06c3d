#pragma once

#include <QList>

class QComboBox;
class QPushButton;
class omField;

// Filling shared by the pages: the common display, tab and new-line rows and
// the lookup of combo box items.
namespace pageBoxes {

// Selects the display, tab and new-line buttons that match the field; a value
// no button matches leaves the form's button on. Pages without a display row
// pass null display buttons.
void showCommonRows(const omField *field, QPushButton *displayList, QPushButton *displayTab,
                    const QList<QPushButton *> &tabs, QPushButton *newLineYes, QPushButton *newLineNo);

// The item whose data is an int equal to `id`, or -1.
int findIntData(const QComboBox *combo, int id);

} // namespace pageBoxes
