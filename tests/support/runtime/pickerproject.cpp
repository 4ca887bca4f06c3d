/*
 * Fills a ListFixture with two objects, first the model, then the tables, then the rows and one
 * picture. Field settings have to be complete before build(), and the inserts need the tables it
 * makes. A failed build ends the process, so a constructed fixture has its tables.
 */
#include "tests/support/runtime/pickerproject.h"

#include "model/fields/omnumberfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/omobject.h"

#include <QColor>

PickerProject::PickerProject()
{
    orders = f.project.addObject(12, QStringLiteral("Orders"));
    f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"))->filter = 1;
    static_cast<omNumberField *>(f.project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Sum")))->decimals = 2;
    f.project.addField(orders, Enums::FT_Text, 5, QStringLiteral("Note"));
    f.project.addField(orders, Enums::FT_Number, 3, QStringLiteral("Limit"));
    // A value naming a column and a literal one.
    auto *over = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 9, QStringLiteral("Over")));
    over->color = QStringLiteral("#00ff00");
    // Limit is 100 in each row, so the sum 12.5 of record 57 fails the rule and 340 meets it.
    over->formula = QStringLiteral("[Sum]>Limit");
    auto *big = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 10, QStringLiteral("Big")));
    big->color = QStringLiteral("#ff0000");
    // 346 stays below the bound while 347 and 348 exceed it; those two meet the Over rule as well.
    big->formula = QStringLiteral("[Sum]>346.5");
    for (omField *field : orders->fields)
        field->display = field->id == 3 ? 2 : 1;
    orders->sortField = -1;

    marks = f.project.addObject(30, QStringLiteral("Marks"));
    static_cast<omRadioField *>(f.project.addField(marks, Enums::FT_Radio, 1, QStringLiteral("Colour")))->style = 1;
    f.project.addField(marks, Enums::FT_String, 2, QStringLiteral("Label"));
    for (omField *field : marks->fields)
        field->display = 1;
    marks->sortField = -1;

    // Ten orders at four to a page give pages of 4, 4 and 2.
    f.host.pages = 4;
    if (!f.build())
        qFatal("picker fixture tables");
    QList<QVariantList> rows{{57, QStringLiteral("First"), 12.5, QStringLiteral("first"), 100}};
    for (int id = 340; id <= 348; ++id)
        rows << QVariantList{id, QStringLiteral("Order %1").arg(id), id == 345 ? 0 : id,
                             id == 341 ? QStringLiteral("one\ntwo") : QStringLiteral("note"), 100};
    // f5 stands before f3 because the value lists above give the note before the limit.
    f.insertRows(12, {"f0", "f1", "f2", "f5", "f3"}, rows);
    f.insertRows(30, {"f0", "f1", "f2"}, {{1, "red", "A"}, {2, "", "B"}});
    f.drawImage(QStringLiteral("red.png"), Qt::red);
}
