#pragma once

// The project of the form designer tests, built into a FixtureProject (tables
// by the schema functions when the project is opened):
//   A (1): one field of every kind, its id the type code (1 String, 2 Number,
//     3 Date, 4 Text, 5 Time, 8 Radio, 9 Composite, 10 Link -> B, 20 Label,
//     21 Choice, 22 File, 23 Picture, 24 Calc, 25 Period, 26 FieldLink (B's
//     Title through Link), 27 Sms, 28 Execute, 29 Hint, 30 Condition,
//     31 Group), 41 Password (a password string), 42 LostLink (a field link
//     to a field B lacks); record-card tabs "Main,Extra,Main";
//   B (2): Title (1, string), Amount (2, number);
//   "~A-B" (3): the link object of A and B, table "t1_2";
//   object 0 "~Objects and forms": Name (1, string), Count (2, number);
//   forms on A: List (20, link form: String, Number, Date, FieldLink; all
//   actions, tabs 1 and 2, tab 1 editable), Grid (21, table form: column
//   Date, row Time, value Number), Totals (22, result: String, Number),
//   Balance (23, filter String), Page (24, HTML), Notice (25, SMS to B) and
//   Mail (26, e-mail notification: String, Number).
// The structure's id counter stands at 27.
#include <QList>

class FixtureProject;

namespace designerProject {

enum : int {
    A = 1, B = 2, AB = 3, Zero = 0,
    LinkForm = 20, TableForm = 21, ResultForm = 22, BalanceForm = 23, HtmlForm = 24, SmsForm = 25,
    EmailForm = 26,
    Password = 41, LostLink = 42,
};

// The type codes of A's fields in field order, the two extras last.
QList<int> fieldTypesOfA();
void build(FixtureProject &project);

} // namespace designerProject
