/*
 * Decides whether the name of an entry is refused, with one rule for typing and a stricter one for
 * saving, and shows the verdict on the edit.
 */
#include "designer/forms/resultentrynames.h"

#include "formula/usefulfunctions.h"

namespace resultEntryNames {

bool typedRefused(const QString &fullName, const QStringList &taken)
{
    return fullName.isEmpty() || taken.contains(fullName);
}

bool refused(const QString &fullName, const QString &name, const QStringList &taken)
{
    // A prefix "A" with an empty name gives the full name "A", which typedRefused accepts if it is
    // free but which is refused here.
    return name.isEmpty() || taken.contains(fullName);
}

void mark(QWidget *widget, bool on)
{
    usefulFunctions::markInvalid(widget, false);
    if (on)
        usefulFunctions::markInvalid(widget, true);
}

void mark(QWidget *nameEdit, const QString &fullName, const QStringList &taken)
{
    mark(nameEdit, typedRefused(fullName, taken));
}

} // namespace resultEntryNames
