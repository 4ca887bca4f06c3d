/*
 * Adds fields of four kinds with fixed ids to an object and builds the message expected for
 * unreadable cells.
 */
#include "tests/support/data/importchecks.h"

#include "core/enums.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omradiofield.h"
#include "tests/support/data/fixtureproject.h"

void addImportKinds(FixtureProject &project, omObject *object)
{
    project.addField(object, Enums::FT_Number, 3, QStringLiteral("Qty"));
    project.addField(object, Enums::FT_Time, 4, QStringLiteral("At"));
    // The cast is unchecked: it relies on addField making an omRadioField for FT_Radio, as the
    // next one relies on omCombiField for FT_Combi.
    static_cast<omRadioField *>(project.addField(object, Enums::FT_Radio, 5, QStringLiteral("Kind")))->variants =
        QStringList{QStringLiteral("low"), QStringLiteral("high")};
    static_cast<omCombiField *>(project.addField(object, Enums::FT_Combi, 6, QStringLiteral("Tags")))->variants =
        QStringList{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
}

QStringList unreadCellsBoxes(const QString &named)
{
    if (named.isEmpty())
        return QStringList();
    // Quotes are replaced in a copy, as `named` is const: "x" becomes &quot;x&quot;.
    return {QStringLiteral("Cells that cannot be read: %1 - data will not be imported")
                .arg(QString(named).replace(QLatin1String("\""), QLatin1String("&quot;")))};
}
