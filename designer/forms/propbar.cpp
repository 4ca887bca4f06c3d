/*
 * Sets and reads the checked state of a button bar by position, lifting auto-exclusivity for a
 * moment so that a bar can end up with nothing checked.
 */
#include "designer/forms/propbar.h"

#include <QAbstractButton>

namespace propBar {

void check(const QList<QAbstractButton *> &bar, int index)
{
    QList<bool> exclusive;
    for (QAbstractButton *button : bar) {
        // A null button gets an entry too, so the positions match the bar's below.
        exclusive << (button && button->autoExclusive());
        if (button)
            button->setAutoExclusive(false);
    }
    for (int i = 0; i < bar.size(); ++i)
        if (QAbstractButton *button = bar.at(i))
            button->setChecked(i == index);
    for (int i = 0; i < bar.size(); ++i)
        if (QAbstractButton *button = bar.at(i))
            button->setAutoExclusive(exclusive.at(i));
}

int checkedIndex(const QList<QAbstractButton *> &bar)
{
    for (int i = 0; i < bar.size(); ++i)
        if (bar.at(i) && bar.at(i)->isChecked())
            return i;
    return -1;
}

} // namespace propBar
