#pragma once

#include <QObject>

class QTabWidget;

// Elides the tab texts of a tab widget to the tab widths whenever the widget
// is resized. A tab takes part when its full text is stored as its tab data.
class paintEater : public QObject
{
    Q_OBJECT
public:
    explicit paintEater(QObject *parent);

    // Shortens every participating tab of the widget to its current width.
    static void elideTabs(QTabWidget *tabs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
