#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlTotal;
}

// One total line under a record list: a name, the total and a suffix.
class ctrlTotal : public QWidget
{
public:
    ctrlTotal(const QString &key, const QString &name, const QString &suffix, int decimals, int valueWidth,
              QWidget *parent = nullptr);
    ~ctrlTotal() override;

    // Shows the text as it is; `value` keeps it with the locale's decimal point.
    void setTotal(const QString &text);
    void clear();
    void setValueWidth(int width);

    QString key;
    int decimals = 0;
    QString value;
    std::unique_ptr<Ui::ctrlTotal> ui;
};
