/*
 * Adds four objects and a filled balance form to a project for tests of the balance form
 * designers. Objects, fields and links carry fixed ids, and the later steps refer to earlier ones
 * by these numbers, so changing an id here means changing the references to it as well.
 */
#include "tests/support/data/balanceproject.h"

#include "core/enums.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/fixtureproject.h"

namespace balanceProject {

void build(FixtureProject &project)
{
    omObject *m = project.addObject(M, QStringLiteral("M"));
    project.addField(m, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(m, Enums::FT_Radio, 2, QStringLiteral("Kind"));
    project.addField(m, Enums::FT_Calc, 3, QStringLiteral("Total"));
    project.addField(m, Enums::FT_Number, 4, QStringLiteral("Amount"));
    project.addField(m, Enums::FT_Date, 5, QStringLiteral("Opened"));

    omObject *pay = project.addObject(Pay, QStringLiteral("Pay"));
    project.addLink(pay, 1, M, QStringLiteral("ToM"));
    project.addField(pay, Enums::FT_Date, 2, QStringLiteral("Day"));
    project.addField(pay, Enums::FT_Number, 3, QStringLiteral("Sum"));
    project.addField(pay, Enums::FT_Calc, 4, QStringLiteral("Calc"));
    project.addField(pay, Enums::FT_Composite, 5, QStringLiteral("Note"));
    project.addField(pay, Enums::FT_String, 6, QStringLiteral("Text"));
    // The last two numbers are the link field of this object to follow and the field to show from
    // its target: link 1 leads to M, whose field 4 is Amount.
    project.addFieldLink(pay, 7, QStringLiteral("MAmount"), 1, 4);
    project.addFieldLink(pay, 8, QStringLiteral("MTotal"), 1, 3);
    project.addFieldLink(pay, 9, QStringLiteral("MOpened"), 1, 5);
    project.addLink(pay, 10, designerProject::B, QStringLiteral("Ref"));

    omObject *stock = project.addObject(Stock, QStringLiteral("Stock"));
    project.addLink(stock, 1, M, QStringLiteral("ToM"));
    // A second link to the same object, so the target alone does not tell which link is meant.
    project.addLink(stock, 2, M, QStringLiteral("Other"));
    project.addField(stock, Enums::FT_Date, 3, QStringLiteral("When"));
    project.addField(stock, Enums::FT_Number, 4, QStringLiteral("Qty"));

    omObject *noDate = project.addObject(NoDate, QStringLiteral("NoDate"));
    project.addLink(noDate, 1, M, QStringLiteral("ToM"));
    project.addField(noDate, Enums::FT_Number, 2, QStringLiteral("Sum"));

    // The cast is unchecked and relies on the form kind asked for in the same call; the two must
    // change together.
    auto *ledger = static_cast<omFormBal *>(project.addForm(Enums::Form_Balance, Ledger, QStringLiteral("Ledger"), M));
    ledger->extraFields << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_String, 1, QStringLiteral("Comment")))
                        << omFormBalExtraField::Ptr(new omFormBalExtraField(Enums::FT_Number, 2, QStringLiteral("Tax")));
    // The extra columns above are appended with ids set by hand, so the counter has to be moved
    // past the highest, 2.
    ledger->nextExtraFieldId = 3;
    ledger->filterFields << omFormBalField::Ptr(omFormBalField::create(Enums::FT_String, 1));
    omFormBalObj::Ptr entry(new omFormBalObj);
    entry->objId = Pay;
    entry->linkFieldId = 1;
    entry->dateFieldId = 2;
    entry->incomeFieldId = 3;
    // Maps the extra column 1, Comment, to field 6 of Pay, Text. Column 2, Tax, stays without a
    // source field.
    entry->extraFieldMap.insert(1, 6);
    entry->colour = QStringLiteral("#112233");
    ledger->balObjs << entry;
}

} // namespace balanceProject
