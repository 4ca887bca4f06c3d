#pragma once

// Loading a stored form into a designer's name editors: its name (all of it
// selected), prefix and group; its own full name comes out of the taken
// names once and is returned, as the one a save may keep unchecked.
#include "designer/forms/formnamecheck.h"
#include "model/forms/omform.h"

#include <QLineEdit>
#include <QStringList>

inline QString loadNameFields(const omForm &form, QLineEdit *name, QLineEdit *prefix, QLineEdit *group,
                              QStringList &taken)
{
    const QString own = form.fullName();
    taken = formNameCheck::takenWithout(taken, own);
    name->setText(form.name);
    name->selectAll();
    prefix->setText(form.prefix);
    group->setText(form.group);
    return own;
}
