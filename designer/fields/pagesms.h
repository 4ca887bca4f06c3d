#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageSMS;
}
class QComboBox;
class omField;
class omSMSField;

// The page of an SMS field: the common rows, where the phone number and the
// gateway come from, the field of the message text and the fields that
// receive the date, the time and the result of the sending.
class pageSMS : public pageField
{
    Q_OBJECT
public:
    explicit pageSMS(QWidget *parent);
    ~pageSMS() override;

    void setField(omField *field);

    Q_INVOKABLE void updateGroupBoxes();
    Q_INVOKABLE void updateSmsBoxes();

public slots:
    void prefixEdited(QString prefix);
    void smsPhoneEdited(QString phone);
    void smsGatewayEdited(QString gateway);
    void smsTextChanged(int idx);
    void smsDateChanged(int idx);
    void smsTimeChanged(int idx);
    void smsResultChanged(int idx);

private:
    void translateForm();
    void fillFieldBox(QComboBox *combo, const QList<int> &types);
    // The stored id's item, or the box's current one when none carries it.
    static void selectId(QComboBox *combo, int id);
    // The id of the item at idx; -1 for the empty item.
    static int idAt(const QComboBox *combo, int idx);
    omSMSField *sms() const;

    Ui::pageSMS *ui;
};
