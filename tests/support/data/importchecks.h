#pragma once

#include <QStringList>

class FixtureProject;
class omObject;

// What the tests of the import's cell checks share.

// The fields whose cells an import reads by their kind, added to `object`
// after its Name (string, id 1) and Day (date, id 2): Qty (number, 3), At
// (time, 4), Kind (switch of "low" and "high", 5) and Tags (combination of
// "red", "green" and "blue", 6).
void addImportKinds(FixtureProject &project, omObject *object);

// The box a preview shows for the cells `named` ("Day in line 2: "x"", a
// list joined by ", "), its quotes as the box writes them; none for none.
QStringList unreadCellsBoxes(const QString &named);
