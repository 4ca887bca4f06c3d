/*
 * Works out which record-card tabs an object has and what they are called, and moves such numbered
 * choices in and out of a check box list. The maps built here are keyed by tab number or action
 * code, fill stores each key as item data, and check and checked translate between those keys and
 * row positions. The box therefore has to be filled before check is called.
 */
#include "designer/forms/formtabs.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "widgets/multibox.h"

namespace formTabs {

QMap<int, QString> tabNames(const omObject *object)
{
    const QStringList names = object ? object->tabNames() : QStringList();
    QMap<int, QString> tabs;
    for (int n = 1; n <= 8; ++n)
        tabs.insert(n, tabName(names, n));
    return tabs;
}

QMap<int, QString> cardTabNames(const omObject *object)
{
    const QStringList names = object ? object->tabNames() : QStringList();
    QMap<int, QString> tabs;
    for (int n : objectTabs(object))
        tabs.insert(n, tabName(names, n));
    return tabs;
}

QList<int> objectTabs(const omObject *object)
{
    const int named = object ? int(object->tabNames().size()) : 0;
    QList<int> tabs;
    for (int n = 1; n <= 8; ++n) {
        // An empty name still counts by its position. With three names and a field on tab 6 the
        // result is 1, 2, 3, 6.
        bool used = n == 1 || n <= named;
        for (int i = 0; object && !used && i < object->fields.size(); ++i)
            used = object->fields.at(i) && object->fields.at(i)->tab == n;
        if (used)
            tabs << n;
    }
    return tabs;
}

QString objectTabsText(const omObject *object, const QList<int> &tabs)
{
    const QList<int> existing = objectTabs(object);
    const QStringList names = object ? object->tabNames() : QStringList();
    QStringList texts;
    // Without the object there is nothing to tell its tabs by.
    for (int n : tabs)
        if (!object || existing.contains(n))
            texts << tabName(names, n);
    return texts.join(QStringLiteral(", "));
}

QString tabName(const QStringList &names, int number)
{
    // A position past the end yields an empty string, so names "Main" and "" give "Main", "2" and
    // "3" for tabs 1 to 3.
    const QString name = number >= 1 ? names.value(number - 1) : QString();
    return name.isEmpty() ? QString::number(number) : name;
}

QMap<int, QString> actionNames()
{
    QMap<int, QString> actions;
    for (int code : {1, 3, 4})
        actions.insert(code, Enums::recordActionName(code));
    return actions;
}

void fill(MultiBox *box, const QMap<int, QString> &items)
{
    box->clear();
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        box->addItem(it.value(), it.key());
}

void check(MultiBox *box, const QList<int> &numbers)
{
    QList<int> rows;
    // Rows and numbers differ: the action codes 1, 3 and 4 sit in rows 0, 1 and 2, so code 3
    // checks row 1. A number without an item checks nothing.
    for (int row = 0; row < box->count(); ++row)
        if (numbers.contains(box->itemData(row).toInt()))
            rows << row;
    box->setCheckedRows(rows);
}

QList<int> checked(const MultiBox *box)
{
    QList<int> numbers;
    for (int row : box->checkedRows())
        numbers << box->itemData(row).toInt();
    return numbers;
}

} // namespace formTabs
