#pragma once

// The structures new templates are written for, on a FixtureProject:
//   Invoice (1): Total (1, calculated), Sum (2, number, prefix "A", so
//     "ASum"), Sum2 (3, number), Day (4, date), Client (5, link -> Client),
//     ClientCity (6, field link showing Client.City), Note (7, label);
//   Client (2): City (1, string), Back (2, link -> Invoice, a link back),
//     Phone (3, string);
//   Line (3), a child of Invoice: Invoice (1, in_link -> Invoice), Item (2,
//     string), Qty (3, number), Hint (4, label), Secret (5, string, on the
//     card only), Client (6, link -> Client), ClientCity (7, field link
//     showing Client.City).
//   Invoices (10): link form on Invoice with the columns Sum (filter,
//     total), Sum2 (total), Day (filter), Client (filter), ClientCity and
//     Total (total); the children "Gone" (object 99, which does not exist)
//     and "Lines" (Line, relation 1); no record-card tabs.
//   Report (11): result form on Invoice for a period ("rt" 3) with the
//     columns Sum (filter, total), Day (filter), Client and Sum2 (total), the
//     result fields Paid (prefix "r", total) and Due.
//   Ledger (12): balance form on Invoice, the operation column hidden, the
//     extra columns Comment and Tax, the filter field Client.
// The string constants "Firm" and "Bank".
class FakeHost;
class FixtureProject;

namespace templateProject {

enum : int { Invoice = 1, Client = 2, Line = 3, Invoices = 10, Report = 11, Ledger = 12, GoneObject = 99 };

void build(FixtureProject &project);
// The objects, forms and constants become the host's look-ups.
void registerIn(const FixtureProject &project, FakeHost &host);

} // namespace templateProject
