#pragma once

#include <QSize>
#include <QWidget>

#include <memory>

namespace Ui {
class tabFilter;
}

// The "Filter" tab that frames the filter panels of a run-time window; the
// window stacks its panels into the tab's page.
class tabFilter : public QWidget
{
    Q_OBJECT
public:
    // `iconSize` is the icon size of the owner's own buttons.
    explicit tabFilter(const QSize &iconSize, QWidget *parent = nullptr);
    ~tabFilter() override;

    // Appends a panel below those added before.
    void addWidget(QWidget *widget);
    // The tab bar's height as it is now; owners ask once they are shown.
    int barHeight() const;

private:
    std::unique_ptr<Ui::tabFilter> ui;
};
