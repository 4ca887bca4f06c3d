#include "formula/painteater.h"

#include "core/uiprefs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

paintEater::paintEater(QObject *parent)
    : QObject(parent)
{
}

bool paintEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (auto *tabs = qobject_cast<QTabWidget *>(watched))
            elideTabs(tabs);
    }
    return QObject::eventFilter(watched, event);
}

void paintEater::elideTabs(QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        const QString full = bar->tabData(i).toString();
        if (full.isEmpty())
            continue;
        const int width = bar->tabRect(i).width() - 6 * uiPrefs::density - 23;
        QString shown = metrics.elidedText(full, Qt::ElideRight, width);
        if (shown == QString(QChar(0x2026)))
            shown.clear();
        bar->setTabText(i, shown);
    }
}
