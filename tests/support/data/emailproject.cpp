/*
 * Adds Contact, Order and a filled-in e-mail notification form to a project, and separately packs
 * mail servers into a settings value. The form refers to fields by bare id, some counted in Order
 * and some in Contact, so renumbering a field means changing the form as well. Its ids 27 to 29
 * follow on from the designer project, which has to be built first.
 */
#include "tests/support/data/emailproject.h"

#include "core/enums.h"
#include "model/emailentries/omformemailfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/fixtureproject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace emailProject {

namespace {

// Subtype 3 is what makes a string field an e-mail field. The cast needs FT_String to create an
// omStringField.
void mailField(FixtureProject &project, omObject *object, int id, const QString &name)
{
    static_cast<omStringField *>(project.addField(object, Enums::FT_String, id, name))->subtype = 3;
}

} // namespace

void addTo(FixtureProject &project)
{
    omObject *contact = project.addObject(Contact, QStringLiteral("Contact"));
    project.addField(contact, Enums::FT_String, 1, QStringLiteral("Name"));
    mailField(project, contact, 2, QStringLiteral("Mail"));
    mailField(project, contact, 3, QStringLiteral("Backup"));
    project.addField(contact, Enums::FT_Number, 4, QStringLiteral("Phone"));

    omObject *order = project.addObject(Order, QStringLiteral("Order"));
    project.addField(order, Enums::FT_String, 1, QStringLiteral("Title"));
    project.addLink(order, 2, Contact, QStringLiteral("Client"));
    project.addField(order, Enums::FT_Text, 3, QStringLiteral("Body"));
    project.addField(order, Enums::FT_Radio, 4, QStringLiteral("Sent"));
    project.addField(order, Enums::FT_Date, 5, QStringLiteral("When"));
    project.addField(order, Enums::FT_Time, 6, QStringLiteral("At"));
    project.addField(order, Enums::FT_String, 7, QStringLiteral("Status"));
    project.addField(order, Enums::FT_Composite, 8, QStringLiteral("Caption"));
    mailField(project, order, 9, QStringLiteral("Own mail"));
    // Goods points outside this pair of objects, to B of the designer project.
    project.addLink(order, 10, designerProject::B, QStringLiteral("Goods"));
    project.addField(order, Enums::FT_File, 11, QStringLiteral("Files"));
    project.addField(order, Enums::FT_Calc, 12, QStringLiteral("Total"));

    auto *notify = static_cast<omFormEmailNotify *>(
        project.addForm(Enums::Form_EmailNotify, NotifyForm, QStringLiteral("Notify"), Order));
    // The entry type must match the field: 1 is Title, a string, and 2 is Client, a link.
    for (int id : {1, 2})
        notify->fields << omFormEmailField::Ptr(
            omFormEmailField::create(id == 1 ? Enums::FT_String : Enums::FT_Object, id));
    notify->buttons = {1, 3};
    notify->tabs = {1};
    notify->editTabs = {1};
    notify->emailServer = QStringLiteral("desk@shop.test");
    // The same number in two objects: the recipient is field 2 of Order, the link Client, and the
    // address is field 2 of Contact, the string Mail, reached through that link.
    notify->recipientFieldId = 2;
    notify->emailFieldId = 2;
    notify->subjectFieldId = 1;
    notify->bodyFieldId = 3;
    notify->doneFieldId = 4;
    // The blanks belong to the value: it is five characters long and differs from "yes" unless the
    // reader trims it.
    notify->doneValue = QStringLiteral(" yes ");
    // Status (7) is the condition field and, below, the result field too, so both roles share one
    // column.
    notify->conditionFieldId = 7;
    notify->dateFieldId = 5;
    notify->timeFieldId = 6;
    notify->resultFieldId = 7;
    notify->doneResultValue = QStringLiteral("ok");
}

// Packs the servers as one JSON object with the array under "EE". An empty list still gives an
// object with an empty array. qCompress() puts the uncompressed length in four bytes before the
// zlib data, so the value has to be read with qUncompress().
QByteArray eaValue(const QList<MailServer> &servers)
{
    QJsonArray list;
    for (const MailServer &server : servers)
        list.append(QJsonObject{{"email", server.email}, {"smtp", server.smtp}, {"p", server.password},
                                {"port", server.port}});
    return qCompress(QJsonDocument(QJsonObject{{"EE", list}}).toJson(QJsonDocument::Compact));
}

} // namespace emailProject
