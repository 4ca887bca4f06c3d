#include "widgets/sizesavingdialog.h"

#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "widgets/interaction/interaction.h"


#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace {

const int smallestWidth = 400;
const int smallestHeight = 300;
const int otherModeSide = 500;
const int fullHeightGap = 63;
const int fullHeightTop = 9;
const int areaMargin = 18;

// A share of a side in per cent, truncated toward zero without a trip
// through floating point.
int percentOf(int side, int percent)
{
    return int(qint64(side) * percent / 100);
}

} // namespace

sizeSavingDialog::sizeSavingDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    connect(this, &QDialog::finished, this, &sizeSavingDialog::writeSize);
}

void sizeSavingDialog::setMainWindow(MainHost *host)
{
    mainWindow = host;
}

QWidget *sizeSavingDialog::mainWidget() const
{
    return mainWindow ? mainWindow->mainWidget() : nullptr;
}

void sizeSavingDialog::setupSize(const QSize &remembered, int mode)
{
    keptMinimum = QSize(smallestWidth, smallestHeight);
    setMinimumSize(keptMinimum);
    QWidget *main = mainWidget();
    if (!main)
        return;
    const QRect m = main->geometry();

    int top = mode == 3 ? m.top() + fullHeightTop : m.top() + mainWindow->menuBarHeight();
    // Only the size is remembered: the place is the main window's, else the
    // window manager would put the dialog anywhere.
    if (remembered.width() > 0 && remembered.height() > 0) {
        resize(std::min(remembered.width(), m.width()), std::min(remembered.height(), m.height()));
        centreOver(m, top);
        return;
    }

    switch (mode) {
    case 1:
        // Sized here, not from a queued step: flushing the queue while a
        // window is built would run other windows' deferred deletions.
        adjustSlot();
        break;
    case 2:
        resize(percentOf(m.width(), 60), percentOf(m.height(), 70));
        break;
    case 3:
        resize(percentOf(m.width(), 75), m.height() - fullHeightGap);
        break;
    default:
        resize(otherModeSide, otherModeSide);
        break;
    }

    centreOver(m, top);
}

bool sizeSavingDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The layout has just taken the request; the floor set in setupSize is an
    // explicit minimum, which the layout never raises by itself.
    if (event->type() == QEvent::LayoutRequest)
        keepLayoutRoom();
    return handled;
}

void sizeSavingDialog::keepLayoutRoom()
{
    if (!layout())
        return;
    QSize need = layout()->totalMinimumSize().expandedTo(QSize(smallestWidth, smallestHeight));
    // The dialog stays over the main window, as setupSize placed it.
    const QWidget *main = mainWidget();
    const QRect room = main ? main->geometry() : QRect();
    if (room.isValid())
        need = need.boundedTo(room.size());
    // A minimum set by someone else (a busy overlay freezing the size) that
    // already covers the need is theirs.
    const QSize current = minimumSize();
    if (current == need || (current != keptMinimum && current.expandedTo(need) == current))
        return;
    keptMinimum = need;
    setMinimumSize(need);
    if (room.isValid() && x() + width() > room.right() + 1)
        move(std::max(room.left(), room.right() + 1 - width()), y());
}

void sizeSavingDialog::centreOver(const QRect &main, int top)
{
    const qint64 left = main.left();
    const qint64 right = left + main.width() - 1;
    move(int((left + right) / 2 - width() / 2), top);
}

void sizeSavingDialog::setupHeightShare(QWidget *area, QWidget *content, int extraHeight, bool fullShare)
{
    QWidget *main = mainWidget();
    if (!main)
        return;
    const int maxHeight = percentOf(main->geometry().height(), 80);
    if (fullShare) {
        resize(width(), maxHeight);
        return;
    }
    if (!area || !content)
        return;

    // Showing once sets up the layouts, so that the widgets have real sizes.
    show();
    hide();

    area->setUpdatesEnabled(false);
    content->setUpdatesEnabled(false);
    const int areaWidth = area->width();
    const int contentWidth = content->width();
    content->adjustSize();
    area->resize(areaWidth, content->height());
    content->resize(contentWidth, content->height());
    resize(width(), std::min(extraHeight + area->height() + areaMargin, maxHeight));
    area->setUpdatesEnabled(true);
    content->setUpdatesEnabled(true);
}

int sizeSavingDialog::styledExec()
{
    usefulFunctions *functions = usefulFunctions::instance();
    setStyleSheet(functions ? functions->styleSheet() : QString());
    return Interaction::current().runDialog(this);
}

void sizeSavingDialog::adjustSlot()
{
    adjustSize();
}

void sizeSavingDialog::writeSize()
{
    // Without a host there is nowhere to keep the size.
    if (!mainWindow)
        return;
    if (projectsFolderCrowded(mainWindow->projectDir(QString(), false))) {
        mainWindow->messageBox(Str::cloudViolation(), 0, mainWidget());
        return;
    }
    mainWindow->saveDialogSize(objectName(), width(), height());
}
