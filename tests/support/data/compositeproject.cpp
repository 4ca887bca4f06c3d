/*
 * Declares Clients and Orders in a FixtureProject, keeps a pointer to the composite field, and
 * inserts rows with plain SQL. build() fills the in-memory structure and touches no table, so
 * create() has to run before addOrder() or addClient(). The ids chosen here return in the SQL: the
 * object id names the table (Orders is t1) and the field id the column (Phone is f3), with the
 * record id in f0.
 */
#include "tests/support/data/compositeproject.h"

#include "core/enums.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"

#include <QDate>

// Members are initialised in declaration order, so project must stay declared before label:
// build() already fills it here.
CompositeProject::CompositeProject() : label(build(project)) {}

omCompositeField *CompositeProject::build(FixtureProject &project)
{
    omObject *clients = project.addObject(2, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("City"));
    omObject *orders = project.addObject(1, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 1, QStringLiteral("Code"));
    project.addField(orders, Enums::FT_String, 2, QStringLiteral("Name"));
    project.addField(orders, Enums::FT_String, 3, QStringLiteral("Phone"));
    project.addField(orders, Enums::FT_Combi, 4, QStringLiteral("Tags"));
    project.addField(orders, Enums::FT_Date, 5, QStringLiteral("Born"));
    static_cast<omNumberField *>(project.addField(orders, Enums::FT_Number, 6, QStringLiteral("Sum")))->decimals = 2;
    project.addLink(orders, 7, 2, QStringLiteral("Client"));
    return static_cast<omCompositeField *>(project.addField(orders, Enums::FT_Composite, 9, QStringLiteral("Label")));
}

bool CompositeProject::create()
{
    // createTables() opens the database; the structure file is written only once that has
    // succeeded.
    return project.createTables() && project.writeStructure();
}

bool CompositeProject::addOrder(int id, const QString &code, const QString &name, const QString &phone,
                                const QString &tags, const QString &bornStored, const QString &sum, int client)
{
    // A client of 0 is bound as a null QVariant, so f7 holds NULL and not a link to a record 0.
    return FixtureProject::exec(project.db(),
                                QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3, f4, f5, f6, f7) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {id, code, name, phone, tags, bornStored, sum, client ? QVariant(client) : QVariant()});
}

bool CompositeProject::addClient(int id, const QString &city)
{
    return FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t2 (f0, f1) VALUES (?, ?)"), {id, city});
}

QString CompositeProject::day(const QString &isoDate)
{
    // 2024-03-05 becomes the text "2460375", its Julian day number.
    return QString::number(QDate::fromString(isoDate, Qt::ISODate).toJulianDay());
}
