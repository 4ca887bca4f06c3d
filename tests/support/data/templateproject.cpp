/*
 * Fills a FixtureProject with three linked objects and three forms on Invoice, then hands the
 * finished structure to a FakeHost. The small helpers build single form entries, and build()
 * strings them together; entries, links and children refer to their targets by number, so the ids
 * here have to agree with each other. Call build() before registerIn(), which passes on just the
 * forms that exist at that moment.
 */
#include "tests/support/data/templateproject.h"

#include "core/enums.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresnumberfield.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"

namespace templateProject {

namespace {

// The factory picks the entry class from the type, and only number and calculated entries have a
// total to set. For another type, such as a date, a true `total` is dropped without notice.
omFormLinkField::Ptr linkEntry(int type, int fieldId, int filter, bool total = false)
{
    omFormLinkField::Ptr entry(omFormLinkField::create(type, fieldId));
    entry->filter = filter;
    if (auto *number = dynamic_cast<omFormLinkNumberField *>(entry.data()))
        number->total = total;
    if (auto *calc = dynamic_cast<omFormLinkCalcField *>(entry.data()))
        calc->total = total;
    return entry;
}

// Here the total is an int kept inside `numbers`, and only a number entry takes it; a calculated
// entry gets none, unlike in linkEntry().
omFormResField::Ptr resultEntry(int type, int fieldId, int filter, int total = 0)
{
    omFormResField::Ptr entry(omFormResField::create(type, fieldId));
    entry->filter = filter;
    if (auto *number = dynamic_cast<omFormResNumberField *>(entry.data()))
        number->numbers.total = total;
    return entry;
}

// The object id is stored without a look-up, which is what lets build() name an object that does
// not exist.
omFormChild::Ptr child(const QString &name, int objId, int relation)
{
    omFormChild::Ptr entry(new omFormChild);
    entry->name = name;
    entry->childObjId = objId;
    entry->relation = relation;
    return entry;
}

omFormResResField::Ptr resultField(int id, const QString &name, const QString &prefix, int total)
{
    omFormResResField::Ptr field(new omFormResResField);
    field->id = id;
    field->name = name;
    field->prefix = prefix;
    field->total = total;
    return field;
}

} // namespace

// Links take the id of their target, so Invoice can point to Client before Client is added.
void build(FixtureProject &project)
{
    omObject *invoice = project.addObject(Invoice, QStringLiteral("Invoice"));
    project.addField(invoice, Enums::FT_Calc, 1, QStringLiteral("Total"));
    project.addField(invoice, Enums::FT_Number, 2, QStringLiteral("Sum"))->prefix = QStringLiteral("A");
    project.addField(invoice, Enums::FT_Number, 3, QStringLiteral("Sum2"));
    project.addField(invoice, Enums::FT_Date, 4, QStringLiteral("Day"));
    project.addLink(invoice, 5, Client, QStringLiteral("Client"));
    // The last two numbers are the link field to follow and the field to show at its target: 5 is
    // the Client link above, 1 is City of the Client object.
    project.addFieldLink(invoice, 6, QStringLiteral("ClientCity"), 5, 1);
    project.addField(invoice, Enums::FT_Label, 7, QStringLiteral("Note"));

    omObject *client = project.addObject(Client, QStringLiteral("Client"));
    project.addField(client, Enums::FT_String, 1, QStringLiteral("City"));
    // Closes a circle, Invoice to Client to Invoice, so code that follows links without a stop
    // would not come to an end here.
    project.addLink(client, 2, Invoice, QStringLiteral("Back"));
    project.addField(client, Enums::FT_String, 3, QStringLiteral("Phone"));

    omObject *line = project.addObject(Line, QStringLiteral("Line"));
    project.addLink(line, 1, Invoice, QStringLiteral("Invoice"))->inLink = true;
    project.addField(line, Enums::FT_String, 2, QStringLiteral("Item"));
    project.addField(line, Enums::FT_Number, 3, QStringLiteral("Qty"));
    project.addField(line, Enums::FT_Label, 4, QStringLiteral("Hint"));
    project.addField(line, Enums::FT_String, 5, QStringLiteral("Secret"))->display = 2;
    project.addLink(line, 6, Client, QStringLiteral("Client"));
    // The same pair as in Invoice under other ids: the link is field 6 here, not 5, so an id taken
    // from the wrong object shows up.
    project.addFieldLink(line, 7, QStringLiteral("ClientCity"), 6, 1);

    auto *invoices =
        static_cast<omFormLink *>(project.addForm(Enums::Form_Link, Invoices, QStringLiteral("Invoices"), Invoice));
    // Each entry repeats the type its Invoice field was added with. The order is 2, 3, 4, 5, 6, 1,
    // so a column's position is not its field id: Total is field 1 but the last column.
    invoices->fields << linkEntry(Enums::FT_Number, 2, 1, true) << linkEntry(Enums::FT_Number, 3, 0, true)
                     << linkEntry(Enums::FT_Date, 4, 1) << linkEntry(Enums::FT_Object, 5, 1)
                     << linkEntry(Enums::FT_FieldLink, 6, 0) << linkEntry(Enums::FT_Calc, 1, 0, true);
    // "Gone" stands first on purpose of order: code that stops at the unknown object 99 never
    // reaches "Lines".
    invoices->children << child(QStringLiteral("Gone"), GoneObject, 1) << child(QStringLiteral("Lines"), Line, 1);

    auto *report =
        static_cast<omFormRes *>(project.addForm(Enums::Form_Result, Report, QStringLiteral("Report"), Invoice));
    report->resultType = 3;
    // Client comes before Sum2 here, while the link form has Sum2 second, so column positions
    // cannot be carried over between the two forms.
    report->fields << resultEntry(Enums::FT_Number, 2, 1, 1) << resultEntry(Enums::FT_Date, 4, 1)
                   << resultEntry(Enums::FT_Object, 5, 0) << resultEntry(Enums::FT_Number, 3, 0, 1);
    report->resultFields << resultField(2, QStringLiteral("Paid"), QStringLiteral("r"), 1)
                         << resultField(3, QStringLiteral("Due"), QString(), 0);

    auto *ledger =
        static_cast<omFormBal *>(project.addForm(Enums::Form_Balance, Ledger, QStringLiteral("Ledger"), Invoice));
    ledger->operationVisible = false;
    ledger->extraFields << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_String, 1, QStringLiteral("Comment")))
                        << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_Number, 2, QStringLiteral("Tax")));
    // One above the highest extra field id in use, 2, so the next extra field does not repeat an
    // id.
    ledger->nextExtraFieldId = 3;
    ledger->filterFields << omFormBalField::Ptr(omFormBalField::create(Enums::FT_Object, 5));
}

void registerIn(const FixtureProject &project, FakeHost &host)
{
    project.registerIn(host);
    // The host gets pointers to the project's own forms, so the project has to live as long as the
    // host uses them.
    for (omForm *form : project.structure.forms)
        host.forms.insert(form->id, form);
    host.constants.insert(QStringLiteral("Firm"), QStringLiteral("Veko Ltd"));
    host.constants.insert(QStringLiteral("Bank"), QStringLiteral("First"));
}

} // namespace templateProject
