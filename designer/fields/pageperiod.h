#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pagePeriod;
}
class omField;
class QComboBox;

// The page of a period field: the two dates, the display format and the text
// shown for a negative result.
class pagePeriod : public pageField
{
    Q_OBJECT
public:
    explicit pagePeriod(QWidget *parent);
    ~pagePeriod() override;

    void setField(omField *field);

    Q_INVOKABLE void updateDateBoxes();
    Q_INVOKABLE void updateGroupBoxes();

public slots:
    void prefixEdited(QString prefix);
    void periodDate1Changed(int idx);
    void periodDate2Changed(int idx);
    void periodDisplayChanged(int idx);
    void periodNegStringEdited(QString negString);

private:
    void translateForm();
    void datesChosen(const QVariant &first, const QVariant &second);
    static void selectDate(QComboBox *box, const QString &stored);

    Ui::pagePeriod *ui;
};
