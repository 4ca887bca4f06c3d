#pragma once

#include <QTextBrowser>
#include <QSize>

// A rich-text browser that never scrolls sideways, takes no drops and asks for
// two text rows only (the row height at its construction).
class SmartTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit SmartTextBrowser(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize hint;
    QSize minimumHint;
};
