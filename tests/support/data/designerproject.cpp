/*
 * Fills a FixtureProject with the objects A, B, their link object and object 0, then with forms
 * that stand on A. Most fields of A use their type code as id, and the form entries lean on that
 * by passing one number as both type and field id. The objects come first and the forms after
 * them, with rising ids, so that the last form leaves the shared id counter at 27. Only the
 * structure in memory is filled; making tables is left to the caller.
 */
#include "tests/support/data/designerproject.h"

#include "core/enums.h"
#include "core/str.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/emailentries/omformemailfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresfield.h"
#include "tests/support/data/fixtureproject.h"

namespace designerProject {

namespace {

// Gives the caption of a field of A by its type code. The results are string literals, so build()
// can wrap them in QLatin1String without a copy; a code not listed here is captioned "Field".
const char *kindName(int type)
{
    switch (type) {
    case Enums::FT_String: return "String";
    case Enums::FT_Number: return "Number";
    case Enums::FT_Date: return "Date";
    case Enums::FT_Text: return "Text";
    case Enums::FT_Time: return "Time";
    case Enums::FT_Radio: return "Radio";
    case Enums::FT_Composite: return "Composite";
    case Enums::FT_Object: return "Link";
    case Enums::FT_Label: return "Label";
    case Enums::FT_Combi: return "Choice";
    case Enums::FT_File: return "File";
    case Enums::FT_Paint: return "Picture";
    case Enums::FT_Calc: return "Calc";
    case Enums::FT_Period: return "Period";
    case Enums::FT_FieldLink: return "FieldLink";
    case Enums::FT_Sms: return "Sms";
    case Enums::FT_Execute: return "Execute";
    case Enums::FT_Hint: return "Hint";
    case Enums::FT_Condition: return "Condition";
    case Enums::FT_Group: return "Group";
    default: return "Field";
    }
}

// Adds a field link that goes through A's own link field. That field's id equals its type code, so
// FT_Object serves here as a field id. shown is a field id in the object at the other end, B: 1
// shows Title.
void fieldLink(FixtureProject &project, omObject *a, int id, const QString &name, int shown)
{
    auto *link = static_cast<omFieldLinkField *>(project.addField(a, Enums::FT_FieldLink, id, name));
    link->linkFieldId = Enums::FT_Object;
    link->shownFieldId = shown;
}

// Adds one side of a link object: an ordinary link field that is also marked as belonging to the
// link. The link object needs one for each object it joins.
omObjLinkField *inLink(FixtureProject &project, omObject *owner, int id, int target, const QString &name)
{
    omObjLinkField *link = project.addLink(owner, id, target, name);
    link->inLink = true;
    link->display = 1;
    return link;
}

} // namespace

QList<int> fieldTypesOfA()
{
    // Twenty kinds, then 1 and 26 for Password and LostLink, whose ids 41 and 42 are not type
    // codes. The order must match the order in which build() adds the fields.
    return {1, 2, 3, 4, 5, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1, 26};
}

void build(FixtureProject &project)
{
    omObject *a = project.addObject(A, QStringLiteral("A"));
    a->tabTitles = QStringLiteral("Main,Extra,Main");
    omObject *b = project.addObject(B, QStringLiteral("B"));
    project.addField(b, Enums::FT_String, 1, QStringLiteral("Title"));
    project.addField(b, Enums::FT_Number, 2, QStringLiteral("Amount"));

    const QList<int> types = fieldTypesOfA();
    // Stops before the two extras: of 22 entries, indexes 0 to 19 are handled here. The extras are
    // added below with their own ids, since ids 1 and 26 are taken by then.
    for (int i = 0; i < types.size() - 2; ++i) {
        const int type = types.at(i);
        // A link needs a target object, and a field link needs both the link to follow and the
        // field to show, so these two kinds cannot go through plain addField().
        if (type == Enums::FT_Object)
            project.addLink(a, type, B, QLatin1String(kindName(type)));
        else if (type == Enums::FT_FieldLink)
            fieldLink(project, a, type, QLatin1String(kindName(type)), 1);
        else
            project.addField(a, type, type, QLatin1String(kindName(type)));
    }
    static_cast<omStringField *>(project.addField(a, Enums::FT_String, Password, QStringLiteral("Password")))
        ->subtype = 6;
    // B has only fields 1 and 2, so 99 leads nowhere: the link itself resolves, the shown field
    // does not.
    fieldLink(project, a, LostLink, QStringLiteral("LostLink"), 99);

    omObject *ab = project.addObject(AB, QStringLiteral("A-B"));
    // These settings set the link object apart from A and B: its own type, the "~" before its
    // name, and no place in the menu.
    ab->type = 2;
    ab->prefix = QStringLiteral("~");
    ab->inMenu = false;
    inLink(project, ab, 1, A, QStringLiteral("A"));
    inLink(project, ab, 2, B, QStringLiteral("B"));

    // Id 0 is a special case in addObject(): the object joins the structure but not the display
    // sequence, and it does not move the id counter.
    omObject *zero = project.addObject(Zero, Str::objectsAndForms());
    project.addField(zero, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(zero, Enums::FT_Number, 2, QStringLiteral("Count"));

    auto *list = static_cast<omFormLink *>(project.addForm(Enums::Form_Link, LinkForm, QStringLiteral("List"), A));
    // One number serves as entry type and field id, which holds only for the fields of A whose id
    // is their type code.
    for (int type : {1, 2, 3})
        list->fields << omFormLinkField::Ptr(omFormLinkField::create(type, type));
    // A field link entry wraps a second entry for the value it shows. The outer one has the field
    // link type; the inner one is a string, because B's Title is a string, yet carries the id of
    // the field link (26) and not that of Title.
    auto *outer = new omFormLinkFLinkField(Enums::FT_FieldLink);
    outer->setInner(omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, Enums::FT_FieldLink)));
    list->fields << omFormLinkField::Ptr(outer);
    list->buttons = {1, 3, 4};
    list->tabs = {1, 2};
    list->editTabs = {1};

    auto *grid = static_cast<omFormLink *>(project.addForm(Enums::Form_Link, TableForm, QStringLiteral("Grid"), A));
    // The column, row and value fields are Date (3), Time (5) and Number (2), the same three that
    // are listed as entries below.
    grid->view = 2;
    grid->columnFieldId = Enums::FT_Date;
    grid->rowFieldId = Enums::FT_Time;
    grid->valueFieldId = Enums::FT_Number;
    for (int type : {2, 3, 5})
        grid->fields << omFormLinkField::Ptr(omFormLinkField::create(type, type));
    grid->buttons = {1, 3, 4};
    grid->tabs = {1};

    auto *totals = static_cast<omFormRes *>(project.addForm(Enums::Form_Result, ResultForm, QStringLiteral("Totals"), A));
    for (int type : {1, 2})
        totals->fields << omFormResField::Ptr(omFormResField::create(type, type));
    auto *balance = static_cast<omFormBal *>(project.addForm(Enums::Form_Balance, BalanceForm, QStringLiteral("Balance"), A));
    balance->filterFields << omFormBalField::Ptr(omFormBalField::create(Enums::FT_String, Enums::FT_String));
    project.addForm(Enums::Form_Html, HtmlForm, QStringLiteral("Page"), A);
    // Only the recipient object is set; everyWindowProject later names the phone, gateway and text
    // fields on this same form.
    static_cast<omFormSMS *>(project.addForm(Enums::Form_Sms, SmsForm, QStringLiteral("Notice"), A))->recipientObjId = B;
    auto *mail = static_cast<omFormEmailNotify *>(
        project.addForm(Enums::Form_EmailNotify, EmailForm, QStringLiteral("Mail"), A));
    for (int type : {1, 2})
        mail->fields << omFormEmailField::Ptr(omFormEmailField::create(type, type));
}

} // namespace designerProject
