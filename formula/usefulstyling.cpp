#include "formula/usefulfunctions.h"

#include "core/uiprefs.h"
#include "formula/painteater.h"
#include "formula/wheeleater.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLayout>
#include <QListView>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>

#include <cmath>
#include <functional>

namespace {

const QString InvalidSheet = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");
const QString WarningSheet = QStringLiteral(" QWidget { background: rgb(255, 248, 153);}");

void mark(QWidget *widget, const QString &sheet, bool on)
{
    if (!widget)
        return;
    QString current = widget->styleSheet();
    if (on)
        current += sheet;
    else if (current.contains(sheet))
        current.remove(sheet);
    else
        return;
    widget->setStyleSheet(current);
}

// Walks the layout tree in order: nested layouts first where they stand,
// then each widget and the layout of its own.
void walk(QLayout *layout, const std::function<bool(QWidget *)> &wanted, QList<QWidget *> &found)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *inner = item->layout()) {
            walk(inner, wanted, found);
        } else if (QWidget *widget = item->widget()) {
            if (wanted(widget))
                found << widget;
            walk(widget->layout(), wanted, found);
        }
    }
}

// A small icon drawn again, at full height, from the file the button names.
void growIcon(QToolButton *button, const QSize &iconSize)
{
    if (button->icon().actualSize(iconSize).height() >= iconSize.height())
        return;
    const QString source = button->property("iconSource").toString();
    if (source.isEmpty())
        return;
    const QPixmap picture(source);
    if (picture.isNull())
        return;
    button->setIcon(QIcon(picture.scaledToHeight(iconSize.height(), Qt::SmoothTransformation)));
}

int frameSpace(const QListView *view)
{
    return 2 * view->frameWidth();
}

int contentHeight(QListView *view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rows = view->model() ? view->model()->rowCount() : 0;
    return view->sizeHintForRow(0) * rows + frameSpace(view);
}

} // namespace

void usefulFunctions::styleToolButtons(QWidget *root, bool equalWidth)
{
    if (root)
        styleToolButtons(root->findChildren<QToolButton *>(), equalWidth);
}

void usefulFunctions::styleToolButtons(const QList<QToolButton *> &buttons, bool equalWidth)
{
    int widest = 0;
    for (QToolButton *button : buttons) {
        button->setToolButtonStyle(static_cast<Qt::ToolButtonStyle>(toolButtonStyle()));
        button->setIconSize(iconSize());
        growIcon(button, iconSize());
        if (equalWidth) {
            button->adjustSize();
            widest = qMax(widest, button->width());
        }
    }
    if (!equalWidth)
        return;
    for (QToolButton *button : buttons)
        button->setFixedWidth(widest);
}

void usefulFunctions::markInvalid(QWidget *widget, bool on)
{
    mark(widget, InvalidSheet, on);
}

void usefulFunctions::markWarning(QWidget *widget, bool on)
{
    mark(widget, WarningSheet, on);
}

void usefulFunctions::guardWheel(QLayout *layout)
{
    for (const char *name : {"QComboBox", "QSpinBox", "QDoubleSpinBox", "DoubleSpinBox", "MultiBox"}) {
        for (QWidget *widget : layoutWidgetsOfClass(layout, QLatin1String(name)))
            widget->installEventFilter(wheelGuard);
    }
}

void usefulFunctions::setupTabElision(QTabWidget *tabs)
{
    if (!tabs)
        return;
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabData(i, bar->tabText(i));
    tabs->installEventFilter(paintGuard);
}

QList<QWidget *> usefulFunctions::layoutWidgetsOfClass(QLayout *layout, const QString &className)
{
    QList<QWidget *> found;
    walk(layout, [&](QWidget *w) { return className == QLatin1String(w->metaObject()->className()); },
         found);
    return found;
}

QList<QWidget *> usefulFunctions::layoutWidgetsNamed(QLayout *layout, const QString &objectName)
{
    QList<QWidget *> found;
    walk(layout, [&](QWidget *w) { return w->objectName() == objectName; }, found);
    return found;
}

QList<QWidget *> usefulFunctions::layoutWidgetsDescribed(QLayout *layout, const QString &description)
{
    QList<QWidget *> found;
    walk(layout, [&](QWidget *w) { return w->accessibleDescription() == description; }, found);
    return found;
}

void usefulFunctions::clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        } else if (QWidget *widget = item->widget()) {
            layout->removeWidget(widget);
            delete widget;
        } else {
            // Spacers belong to nobody once they leave the layout.
            delete layout->takeAt(i);
        }
    }
}

QShortcut *usefulFunctions::addClickShortcut(QAbstractButton *button, const QKeySequence &keys)
{
    auto *shortcut = new QShortcut(keys, button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] { button->animateClick(100); });
    return shortcut;
}

void usefulFunctions::setupToolbox(QListView *view)
{
    view->setAccessibleName(QStringLiteral("toolbox"));
    view->setFrameShape(QFrame::NoFrame);
    view->setDragEnabled(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setMovement(QListView::Static);
    view->setViewMode(QListView::IconMode);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    const int side = 4 * rowHeight() + 6;
    view->setGridSize(QSize(side, side));
    view->setMinimumSize(side, side);
    view->setIconSize(QSize(94, 94));
    // The owner's menu of the files (open, open with, delete, location).
    view->setContextMenuPolicy(Qt::CustomContextMenu);
}

void usefulFunctions::styleListItems(QListView *view)
{
    const bool single = view->model() && view->model()->rowCount() == 1;
    view->setStyleSheet(single ? QStringLiteral("QListView::item {  border-radius: 2px;  border: 1px solid #66666666; }")
                               : QString());
}

void usefulFunctions::fitListToContents(QListView *view)
{
    const int height = contentHeight(view);
    view->setFixedSize(view->sizeHintForColumn(0) + frameSpace(view), height);
}

int usefulFunctions::listContentHeight(QListView *view)
{
    return contentHeight(view);
}

int usefulFunctions::dateEditWidth(const QString &family, int pointSize, bool withButton) const
{
    return uiPrefs::dateEditWidth(QFont(family, pointSize), withButton);
}
