// The sending settings of the e-mail notification form designer: the mail
// server and the fields of the page "Service fields".
#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "designer/forms/mailservers.h"
#include "designer/forms/modalemailnotifyform.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "ui_modalemailnotifyform.h"

#include <QComboBox>
#include <functional>

namespace {

using FieldTest = std::function<bool(const omField *)>;

bool stringOfSubtype(const omField *field, int subtype)
{
    return field->type == Enums::FT_String && static_cast<const omStringField *>(field)->subtype == subtype;
}

// Clears the box and fills it behind the empty entry (-1) with the fields
// that pass, in field order.
void fillFieldBox(QComboBox *box, const omObject *object, const FieldTest &offered)
{
    box->clear();
    box->addItem(QString(), -1);
    for (const omField *field : object ? object->fields : QList<omField *>())
        if (offered(field))
            box->addItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName(), field->id);
}

// The field id of the current entry; -1 for the empty entry and for a box
// without entries (0 would name the record-id column).
int currentFieldId(const QComboBox *box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? data.toInt() : -1;
}

} // namespace

void modalEmailNotifyForm::fillMailServers()
{
    ui->boxEmailServer->clear();
    const QStringList servers = mailServers::read(MainHost::instance() ? MainHost::instance()->iniPath() : QString());
    if (servers.isEmpty())
        return;
    ui->boxEmailServer->addItems(servers);
    // The empty entry on top means none; the first server stays current.
    ui->boxEmailServer->insertItem(0, QString());
}

QList<QPair<QComboBox *, int *>> modalEmailNotifyForm::sendingBoxes()
{
    return {{ui->boxRecipient, &formEdit.recipientFieldId}, {ui->boxRecipEmail, &formEdit.emailFieldId},
            {ui->boxSubject, &formEdit.subjectFieldId},     {ui->boxContent, &formEdit.bodyFieldId},
            {ui->boxDone, &formEdit.doneFieldId},           {ui->boxCondition, &formEdit.conditionFieldId},
            {ui->boxDate, &formEdit.dateFieldId},           {ui->boxTime, &formEdit.timeFieldId},
            {ui->boxResult, &formEdit.resultFieldId}};
}

void modalEmailNotifyForm::fillSendingBoxes(omObject *object)
{
    auto ofType = [](int type) { return [type](const omField *field) { return field->type == type; }; };
    auto plainString = [](const omField *field) { return stringOfSubtype(field, 1); };
    fillFieldBox(ui->boxRecipient, object, ofType(Enums::FT_Object));
    // Strings first, then composites, each in field order.
    fillFieldBox(ui->boxSubject, object, plainString);
    for (const omField *field : object->fields)
        if (field->type == Enums::FT_Composite)
            ui->boxSubject->addItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName(), field->id);
    fillFieldBox(ui->boxContent, object, ofType(Enums::FT_Text));
    fillFieldBox(ui->boxDone, object, ofType(Enums::FT_Radio));
    fillFieldBox(ui->boxCondition, object, plainString);
    fillFieldBox(ui->boxDate, object, ofType(Enums::FT_Date));
    fillFieldBox(ui->boxTime, object, ofType(Enums::FT_Time));
    fillFieldBox(ui->boxResult, object, plainString);
}

void modalEmailNotifyForm::recipientChanged()
{
    ui->boxRecipEmail->clear();
    const int linkId = currentFieldId(ui->boxRecipient);
    if (linkId == -1 || !structurePane())
        return;
    omObject *object = structurePane()->objById(ui->boxObj->currentData().toInt());
    const omField *link = omObject::fieldById(object, linkId);
    if (!link || link->type != Enums::FT_Object)
        return;
    const omObject *target = structurePane()->objById(static_cast<const omObjLinkField *>(link)->linkedObjectId);
    if (!target)
        return;
    fillFieldBox(ui->boxRecipEmail, target, [](const omField *field) { return stringOfSubtype(field, 3); });
}

void modalEmailNotifyForm::loadSending()
{
    QComboBox *servers = ui->boxEmailServer;
    int server = servers->findText(formEdit.emailServer);
    // A server this machine does not list stays the form's: it is added,
    // so that a save does not erase it.
    if (server < 0 && !formEdit.emailServer.isEmpty()) {
        if (servers->count() == 0)
            servers->addItem(QString());
        servers->addItem(formEdit.emailServer);
        server = servers->count() - 1;
    }
    if (servers->count() > 0)
        servers->setCurrentIndex(qMax(server, 0));

    // The recipient first: its change refills the e-mail box.
    for (const auto &box : sendingBoxes())
        if (box.first->count() > 0)
            box.first->setCurrentIndex(qMax(box.first->findData(*box.second), 0));
    ui->editDoneValue->setText(formEdit.doneValue);
}

void modalEmailNotifyForm::writeSending()
{
    formEdit.emailServer = ui->boxEmailServer->currentText().trimmed();
    for (const auto &box : sendingBoxes())
        *box.second = currentFieldId(box.first);
    formEdit.doneValue = ui->editDoneValue->text();
}
