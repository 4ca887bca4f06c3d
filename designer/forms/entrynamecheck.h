#pragma once

// The name rule of the entries a result form refers to by "[full name]"
// (result fields, final calculations): the full name, the trimmed prefix
// followed by the trimmed name, may not be empty or one of the taken names.
#include <QStringList>

class QLineEdit;

namespace entryNameCheck {

// While typing: marks the name box when the full name is empty or taken.
void markTyped(const QLineEdit *prefix, QLineEdit *name, const QStringList &taken);
// At Save: true, with the name box marked and focused, for an empty name or
// a taken full name.
bool refusedAtSave(const QLineEdit *prefix, QLineEdit *name, const QStringList &taken);

} // namespace entryNameCheck
