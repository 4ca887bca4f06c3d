#include "designer/modalframe.h"

#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "widgets/listdelegate.h"

#include <QKeySequence>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

namespace modalFrame {

namespace {

void setIcon(QToolButton *button, const QString &icon)
{
    button->setIcon(QIcon(icon));
    button->setProperty("iconSource", icon);
}

} // namespace

void styleButtons(QToolButton *confirm, const QString &confirmIcon, QToolButton *cancel)
{
    setIcon(confirm, confirmIcon);
    setIcon(cancel, Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{confirm, cancel}, true);
}

void addEnterKeys(QAbstractButton *button)
{
    usefulFunctions::addClickShortcut(button, QKeySequence(Qt::Key_Enter));
    usefulFunctions::addClickShortcut(button, QKeySequence(Qt::Key_Return));
}

void styleTabs(QTabWidget *tabs)
{
    if (usefulFunctions *functions = usefulFunctions::instance())
        tabs->setIconSize(functions->iconSize());
}

void useListDelegate(QListWidget *list)
{
    list->setItemDelegate(new ListDelegate(list));
}

} // namespace modalFrame
