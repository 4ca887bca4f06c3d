/*
 * Translates the title of the first tab and passes added panels to the layout of its page.
 */
#include "widgets/tabfilter.h"

#include "ui_tabfilter.h"

#include "core/trtext.h"

#include <QTabBar>

tabFilter::tabFilter(const QSize &iconSize, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::tabFilter>())
{
    ui->setupUi(this);
    ui->tabWidget->setTabText(0, trText(QStringLiteral("Filter")));
    ui->tabWidget->tabBar()->setIconSize(iconSize);
}

// Defined here, where Ui::tabFilter is complete for unique_ptr to delete.
tabFilter::~tabFilter() = default;

void tabFilter::addWidget(QWidget *widget)
{
    ui->tabLayout->addWidget(widget);
}

int tabFilter::barHeight() const
{
    return ui->tabWidget->tabBar()->height();
}
