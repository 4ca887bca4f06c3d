/*
 * Builds three objects whose links form circles, and teaches a FakeHost the constants and field
 * link captions that go with them. Orders point to customers, customers to cities and back to
 * orders, and cities to orders again, so code that follows links without a limit would not end.
 * buildDocumentsProject() does everything in order: structure, host lookups, then tables and
 * registration through EngineFixture::build().
 */
#include "tests/support/data/documentsproject.h"

#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "tests/support/data/enginefixture.h"

omObject *addDocumentsObjects(FixtureProject &project)
{
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 3, QStringLiteral("Note"));
    project.addField(orders, Enums::FT_Number, 4, QStringLiteral("Sum"));
    project.addField(orders, Enums::FT_Date, 6, QStringLiteral("Day"));
    project.addField(orders, Enums::FT_String, 9, QStringLiteral("Code"));
    // Object 20 does not exist yet. A link stores just the id of its target, so the objects may be
    // added in any order.
    project.addLink(orders, 5, 20, QStringLiteral("Customer"));
    auto *buyer = static_cast<omFieldLinkField *>(project.addField(orders, Enums::FT_FieldLink, 10, QStringLiteral("Buyer")));
    // Two ids from two objects: 5 is Customer here in orders, 7 is Name in customers.
    buyer->linkFieldId = 5;
    buyer->shownFieldId = 7;
    const struct {
        int type;
        const char *name;
    } unexported[] = {{Enums::FT_Label, "Label"}, {Enums::FT_Paint, "Photo"},         {Enums::FT_Sms, "Sms"},
                      {Enums::FT_Hint, "Hint"},   {Enums::FT_Condition, "Condition"}, {Enums::FT_Group, "Group"}};
    // Ids run on after Buyer (10) in array order: Label gets 11, Photo 12, and so on to Group with
    // 16.
    int id = 11;
    for (const auto &field : unexported)
        project.addField(orders, field.type, id++, QString::fromLatin1(field.name));

    omObject *customers = project.addObject(20, QStringLiteral("Customers"));
    project.addField(customers, Enums::FT_String, 7, QStringLiteral("Name"));
    project.addLink(customers, 8, 30, QStringLiteral("City"));
    project.addField(customers, Enums::FT_File, 9, QStringLiteral("Scan"));
    project.addLink(customers, 10, 12, QStringLiteral("LastOrder"));

    omObject *cities = project.addObject(30, QStringLiteral("Cities"));
    project.addField(cities, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addLink(cities, 2, 12, QStringLiteral("Order"));
    return orders;
}

void addDocumentsLookups(FakeHost &host)
{
    host.constants.insert(QStringLiteral("Sum"), QStringLiteral("constant sum"));
    host.constants.insert(QStringLiteral("Shop"), QStringLiteral("Corner shop"));
    // host.objects is read when the caption is asked for and not now, so this may be installed
    // before the objects are registered. The host is captured by reference and must outlive the
    // function.
    host.fieldLinkTitle = [&host](omObject *obj, omField *field, const QString &prefix) {
        // For Buyer: field 5 is the link Customer, its target is object 20, and field 7 there is
        // Name, so the caption is the prefix, then the full names of Customer and Name joined by a
        // dot. A field of another class, or a step that finds nothing, gives an empty string.
        const auto *shown = dynamic_cast<omFieldLinkField *>(field);
        omField *link = shown ? omObject::fieldById(obj, shown->linkFieldId) : nullptr;
        const auto *linkField = dynamic_cast<omObjLinkField *>(link);
        omField *target = linkField ? omObject::fieldById(host.objects.value(linkField->linkedObjectId), shown->shownFieldId)
                                    : nullptr;
        return target ? prefix + link->fullName() + QLatin1Char('.') + target->fullName() : QString();
    };
}

bool buildDocumentsProject(EngineFixture &f)
{
    addDocumentsObjects(f.project);
    addDocumentsLookups(f.host);
    return f.build();
}
