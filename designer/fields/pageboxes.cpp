/*
 * Loads the rows the pages have in common from a field into their buttons, and finds combo box
 * items by the id they carry.
 */
#include "designer/fields/pageboxes.h"

#include "model/fields/omfield.h"

#include <QComboBox>
#include <QPushButton>

namespace pageBoxes {

void showCommonRows(const omField *field, QPushButton *displayList, QPushButton *displayTab,
                    const QList<QPushButton *> &tabs, QPushButton *newLineYes, QPushButton *newLineNo)
{
    // An auto-exclusive button cannot be switched off alone: only a match is set.
    if (field->display == 1 && displayList)
        displayList->setChecked(true);
    else if (field->display == 2 && displayTab)
        displayTab->setChecked(true);
    // Tabs count from 1: tab 3 checks tabs.at(2), while 0, or 9 with eight buttons, checks none.
    if (field->tab >= 1 && field->tab <= tabs.size())
        tabs.at(field->tab - 1)->setChecked(true);
    (field->sameLine ? newLineNo : newLineYes)->setChecked(true);
}

int findIntData(const QComboBox *combo, int id)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        // The type test matters: an item without data converts to 0 and would otherwise match id
        // 0.
        if (data.userType() == QMetaType::Int && data.toInt() == id)
            return i;
    }
    return -1;
}

} // namespace pageBoxes
