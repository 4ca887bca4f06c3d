#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageFieldLink;
}
class omField;
class omForm;

// The page of a field-link field: the object-link field to follow, the field
// of the linked object to show and the parameter passed from the form.
class pageFieldLink : public pageField
{
    Q_OBJECT
public:
    explicit pageFieldLink(QWidget *parent);
    ~pageFieldLink() override;

    void setField(omField *field);

    Q_INVOKABLE void updateGroupBoxes();
    Q_INVOKABLE void updateFieldLink();

    // The designed object's link or result forms show the field.
    static bool isShownByForm(const QList<omForm *> &forms, int objectId, int fieldId);

private slots:
    void prefixEdited(QString prefix);
    void linkFieldObjLinkChanged(int idx);
    void linkFieldFieldChanged(int idx);
    void linkFieldParamOutEdited(QString text);

private:
    void translateForm();
    void fillTargets(int linkFieldId);
    void nameAfterTarget();

    Ui::pageFieldLink *ui;
};
