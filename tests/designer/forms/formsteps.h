#pragma once

// What a user does in the field lists of a form designer, on the dialog's
// real widgets: adds a field by double-clicking its tool item and selects a
// used field, whose entry the property panel then shows.
#include <QListWidget>
#include <QString>
#include <QWidget>

namespace formSteps {

inline QListWidget *list(const QWidget *dialog, const char *name)
{
    return dialog ? dialog->findChild<QListWidget *>(QLatin1String(name)) : nullptr;
}

// Double-clicks the tool item carrying the field id; false when there is none.
inline bool add(const QWidget *dialog, int fieldId)
{
    QListWidget *tools = list(dialog, "listFields");
    for (int row = 0; tools && row < tools->count(); ++row)
        if (tools->item(row)->data(Qt::UserRole).toInt() == fieldId) {
            tools->clearSelection();
            tools->item(row)->setSelected(true);
            emit tools->itemDoubleClicked(tools->item(row));
            return true;
        }
    return false;
}

// Selects the first used field of that text; false when there is none.
inline bool selectUsed(const QWidget *dialog, const QString &text)
{
    QListWidget *used = list(dialog, "listUsedFields");
    for (int row = 0; used && row < used->count(); ++row)
        if (used->item(row)->text() == text) {
            used->clearSelection();
            used->item(row)->setSelected(true);
            return true;
        }
    return false;
}

} // namespace formSteps
