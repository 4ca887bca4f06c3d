#pragma once

#include <QPlainTextEdit>
#include <QSize>

// A plain-text editor that never scrolls sideways, takes no drops and asks for
// two text rows only (the row height at its construction).
class SmartPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit SmartPlainTextEdit(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize hint;
    QSize minimumHint;
};
