#pragma once

#include <QList>

class QComboBox;
class QLayout;
class QPushButton;
class omField;

// Set-up and filling shared by the pages with combo boxes and the common
// display, tab and new-line rows.
namespace pageBoxes {

// Selects the display, tab and new-line buttons that match the field; a value
// no button matches leaves the form's button on.
void showCommonRows(const omField *field, QPushButton *displayList, QPushButton *displayTab,
                    const QList<QPushButton *> &tabs, QPushButton *newLineYes, QPushButton *newLineNo);

// The item whose data is an int equal to `id`, or -1.
int findIntData(const QComboBox *combo, int id);

} // namespace pageBoxes
