#pragma once

#include "model/forms/omformsms.h"
#include "designer/forms/modalformframe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class omField;
class omForm;
class omObject;
class sdiObjects;
namespace Ui {
class modalSMSForm;
}

// The designer of an SMS-mailing form: the message object with its text
// template field, the recipient object with its phone and gateway fields
// and, when editing, the service fields of the sending log (the link object
// between the two). It edits its own copy of the form and hands it out
// through SaveForm.
class modalSMSForm : public modalFormFrame
{
    Q_OBJECT
public:
    modalSMSForm(sdiObjects *pane, const QStringList &names, bool edit);
    ~modalSMSForm() override;

    // Loads a stored form for editing; once, after the constructor.
    void setForm(omForm *form);

    // The object-link fields of `recipient` that lead to a gateway object
    // (one with fields full-named "Name" and "Parameters", in English or in
    // the current language), plus `keptId` while it is one of its links.
    static QList<omField *> gatewayFields(sdiObjects *pane, const omObject *recipient, int keptId);

signals:
    // The working form, owned by the dialog; the receiver copies it.
    void SaveForm(omForm *formEdit);

private slots:
    void recipObjChanged(int idx);

protected:
    omForm &working() override { return form; }
    void objectChosen(omObject *object, bool fresh) override;
    bool checkOwn() override;
    void writeOwn() override;
    void handOut() override;

private:
    void translateTexts();
    void fillObjectBoxes();
    void fillServiceBoxes();
    omObject *chosenObject(QComboBox *box) const;

    std::unique_ptr<Ui::modalSMSForm> ui;
    omFormSMS form;
};
