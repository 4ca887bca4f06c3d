#pragma once

// Small readers for the tests of the field pages: which members an action
// changed, the invalid mark, and a combo box's items.
#include <QComboBox>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace FieldPageChecks {

// The keys whose values differ between two member maps.
inline QStringList changed(const QVariantMap &before, const QVariantMap &after)
{
    QStringList keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    return keys;
}

inline bool marked(const QWidget *w)
{
    return w && w->styleSheet().contains(QStringLiteral(" QWidget { background: rgb(255, 170, 170);}"));
}

// Each item as "text=data".
inline QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return texts;
}

} // namespace FieldPageChecks
