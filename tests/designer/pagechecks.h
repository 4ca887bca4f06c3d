#pragma once

// Checks the field page tests share: which members an edit changed, which
// buttons are on, what a combo box lists.
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace PageChecks {

// The keys of two member maps whose values differ.
inline QStringList changed(const QVariantMap &before, const QVariantMap &after)
{
    QStringList keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    return keys;
}

// The names of the checked push buttons of the page, in the order given.
inline QStringList checkedOf(const QWidget *page, const QStringList &names)
{
    QStringList on;
    for (const QString &name : names) {
        auto *b = page ? page->findChild<QPushButton *>(name) : nullptr;
        if (b && b->isChecked())
            on << name;
    }
    return on;
}

// "text=data" per item.
inline QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return texts;
}

} // namespace PageChecks
