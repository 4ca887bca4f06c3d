#pragma once

// The name rule of the entries a result form refers to by "[full name]"
// (result fields and final calculations): the full name is the trimmed
// prefix followed by the trimmed name; it must not be empty or taken by a
// field of the form's object, a result field or a final calculation.
#include <QString>
#include <QStringList>

class QWidget;

namespace resultEntryNames {

// Refused while typing: an empty or taken full name.
bool typedRefused(const QString &fullName, const QStringList &taken);
// Refused at Save: an empty name or a taken full name.
bool refused(const QString &fullName, const QString &name, const QStringList &taken);
// Sets or removes the invalid mark once (never stacked).
void mark(QWidget *widget, bool on);
void mark(QWidget *nameEdit, const QString &fullName, const QStringList &taken);

} // namespace resultEntryNames
