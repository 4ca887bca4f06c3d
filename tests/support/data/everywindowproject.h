#pragma once

// The project on which every window a user opens has something to show: the
// sales project (salesproject.h) with Orders (30), Items (31), Clients (40)
// and the link form Sales (12), the result form Report (13) on Orders with
// the filtered columns Name and Sum, the result field Total (Items' Amount
// summed through Order) and the final calculation Share; beside them the
// designer project (designerproject.h: A with a field of every kind, B and
// a form of every kind on A), and Pay (6): ToA (1, link -> A), Day (2, date),
// Sum (3, number), Sms (4, the SMS field A had), the balance object
// of the form Balance (23) through ToA. The SMS form Notice (25) is complete:
// B gets Phone (3, string) and Gateway (4, link -> Gateways), Gateways (7)
// has Name (1) and Parameters (2), named as the language in use names them
// (nameGatewayFields), and the link object of A and B keeps Body (3), Date
// (4), Time (5) and Result (6). One record in Clients, Orders, Items, A, B,
// Gateways, Pay and the link of A and B (insertRecords).
#include <QString>

class FixtureProject;

namespace everyWindowProject {

enum : int { Orders = 30, Items = 31, SalesForm = 12, Report = 13, Pay = 6, Gateways = 7 };

void build(FixtureProject &project);
// After createTables: the records the lists and views show.
bool insertRecords(FixtureProject &project);
// Before the structure is written again for a start in another language:
// the gateways' fields named as the SMS view looks for them in that language,
// and the balance forms' captions the defaults of the language in use, so
// that none of them is stored and each shows in the next language's words.
void prepareForLanguage(FixtureProject &project, const QString &name, const QString &parameters);

} // namespace everyWindowProject
