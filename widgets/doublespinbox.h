#pragma once

#include <QDoubleSpinBox>
#include <QRegExp>

class QRegExpValidator;

// A decimal spin box that takes "," or "." as the decimal separator, limits
// the typed decimals by a pattern on its line edit and cleans a pasted number
// of blanks and group separators.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);

    // Sets the decimals and the pattern that allows as many after the separator.
    void setDecimals(int decimals);

    // Only the line edit's pattern limits the input.
    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPattern(int decimals);
    bool pasteCleaned();

    QRegExp pattern;
    QRegExpValidator *validator = nullptr;
};
