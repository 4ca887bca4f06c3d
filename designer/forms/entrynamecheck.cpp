/*
 * Reads the two boxes of an entry, trims both texts and leaves the verdict to formNameCheck, while
 * typing and again at Save.
 */
#include "designer/forms/entrynamecheck.h"

#include "designer/forms/formnamecheck.h"
#include "formula/usefulfunctions.h"

#include <QLineEdit>

namespace entryNameCheck {

void markTyped(const QLineEdit *prefix, QLineEdit *name, const QStringList &taken)
{
    formNameCheck::markTyped(name, prefix->text().trimmed() + name->text().trimmed(), taken);
}

bool refusedAtSave(const QLineEdit *prefix, QLineEdit *name, const QStringList &taken)
{
    if (!formNameCheck::saveRefused(prefix->text().trimmed(), name->text().trimmed(), QString(), taken))
        return false;
    // The name box gets mark and focus even when the prefix causes the clash.
    usefulFunctions::markInvalid(name, true);
    name->setFocus();
    return true;
}

} // namespace entryNameCheck
