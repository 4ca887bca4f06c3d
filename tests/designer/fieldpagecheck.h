#pragma once

// Small readers for the field page tests: what changed between two member
// maps, the items of a combo box, the checked buttons among a set.
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QVariantMap>

namespace FieldPageCheck {

// The keys whose values differ between the two maps.
inline QStringList changed(const QVariantMap &before, const QVariantMap &after)
{
    QStringList keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    return keys;
}

// "text=data" for every item.
inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return out;
}

} // namespace FieldPageCheck
