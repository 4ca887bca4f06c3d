#pragma once

#include "ui_ctrlfilternumber.h"

#include <QString>
#include <QWidget>

class MainHost;

// Up to two comparisons of a number column with whole numbers, e.g. ">=10"
// and "<20"; a filter panel joins the two condition texts into its item.
class ctrlFilterNumber : public QWidget
{
    Q_OBJECT
public:
    ctrlFilterNumber(QWidget *parent, int fieldId, MainHost *mainWindow);
    ~ctrlFilterNumber() override;

    // A code not among the comparisons leaves that comparison as it was.
    void setConditions(int firstCode, int firstNumber, int secondCode, int secondNumber);
    void clear();
    // Request form: the comparison and the number (">=15"); text form: the
    // number alone. Empty without a comparison.
    QString firstCondition(bool requestForm) const;
    QString secondCondition(bool requestForm) const;

    Ui::ctrlFilterNumber ui;
    int fieldId = -1;
    MainHost *mainWindow = nullptr;
    int narrowWidth = 0;

private slots:
    void condFirstChanged(int idx);
    void condSecondChanged(int idx);
    void value1Changed(const QString &text);
    void value2Changed(const QString &text);

private:
    static void fillConditions(QComboBox *box);
    static bool selectCode(QComboBox *box, int code);
    static QString condition(const QComboBox *box, const QDoubleSpinBox *spin, bool requestForm);
    void fitWidth(QDoubleSpinBox *spin, const QString &text);
};
