#pragma once

// Adds to the designer project (designerProject::build) the objects of the
// balance form designers; the structure's id counter then stands at 35:
//   M (30): Name (1, string), Kind (2, radio), Total (3, calculated),
//     Amount (4, number), Opened (5, date);
//   Pay (31): ToM (1, link -> M), Day (2, date), Sum (3, number), Calc (4,
//     calculated), Note (5, composite), Text (6, string), MAmount (7, field
//     link to M's Amount), MTotal (8, field link to M's Total), MOpened (9,
//     field link to M's Opened), Ref (10, link -> B);
//   Stock (32): ToM (1, link -> M), Other (2, link -> M), When (3, date),
//     Qty (4, number);
//   NoDate (33): ToM (1, link -> M), Sum (2, number), no date field;
//   Ledger (34): balance form on M with the extra columns Comment (1,
//     string) and Tax (2, number), next extra id 3, the filter field Name
//     and one balance object: Pay through ToM, date Day, income Sum, Comment
//     from Text, colour "#112233".
class FixtureProject;

namespace balanceProject {

enum : int { M = 30, Pay = 31, Stock = 32, NoDate = 33, Ledger = 34 };

void build(FixtureProject &project);

} // namespace balanceProject
