#pragma once

#include "model/forms/omformemailnotify.h"
#include "designer/forms/modalformframe.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;
class omForm;
class omObject;
class propFormEmailNotify;
class sdiObjects;
namespace Ui {
class modalEmailNotifyForm;
}

// The designer of an e-mail notification form: its properties and mail
// server, record actions and tabs, the field list with the property panel of
// the selected entry, and the sending fields the server program uses (page
// "Service fields", in modalemailnotifysending.cpp). It works on its own copy
// `formEdit` (for an edit too, so Cancel leaves the stored form as it was)
// and hands it out with SaveForm; the opener owns and frees the dialog.
class modalEmailNotifyForm : public modalFormOn<omFormEmailNotify, modalEmailNotifyForm>
{
    Q_OBJECT
public:
    modalEmailNotifyForm(sdiObjects *parent, QStringList names, bool edit, bool copy);
    ~modalEmailNotifyForm() override;

    void setForm(omForm *form, const QString &lastFieldName);

    propFormEmailNotify *prop = nullptr;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

private slots:
    void recipientChanged();

protected:
    void connectOwn() override;
    RecordLists recordLists() override { return {&formEdit.buttons, &formEdit.tabs, &formEdit.editTabs}; }
    void objectChosen(omObject *object, bool fresh) override;
    void writeOwn() override { writeSending(); }

private:
    void translateTexts();
    void setupWidgets();
    void showEntry(int fieldId);

    // The sending settings.
    void fillMailServers();
    void fillSendingBoxes(omObject *object);
    void loadSending();
    void writeSending();
    // The sending boxes with the form's member each one writes, in load order.
    QList<QPair<QComboBox *, int *>> sendingBoxes();

    Ui::modalEmailNotifyForm *ui;
};
