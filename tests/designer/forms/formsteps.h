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

// Selects the item carrying that data and double-clicks it; false when there
// is none.
inline bool doubleClick(QListWidget *list, int data)
{
    for (int row = 0; list && row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == data) {
            list->clearSelection();
            list->item(row)->setSelected(true);
            emit list->itemDoubleClicked(list->item(row));
            return true;
        }
    return false;
}

// Double-clicks the tool item carrying the field id, as a user adds it.
inline bool add(const QWidget *dialog, int fieldId)
{
    return doubleClick(list(dialog, "listFields"), fieldId);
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
