/*
 * Copies each tab's text into its tip if that is empty; existing tips stay.
 */
#include "widgets/tabelision.h"

#include <QTabBar>
#include <QTabWidget>

void elideTabsWithTips(QTabWidget *tabs)
{
    tabs->setElideMode(Qt::ElideRight);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabToolTip(i).isEmpty())
            tabs->setTabToolTip(i, tabs->tabText(i));
}
