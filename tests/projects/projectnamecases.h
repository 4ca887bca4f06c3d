#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// The name check the project and the connection dialogs share. Taken are
// "Shop" and "Conn"; in edit mode "Shop" is the loaded entry. `marked` is the
// red mark after typing, `saved` the emitted name (empty: Save refused),
// `saysTaken` whether the refusal's box names another project's name.
inline QStringList takenProjectNames()
{
    return {QStringLiteral("Conn"), QStringLiteral("Shop")};
}

inline void addProjectNameCases()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("saysTaken");
    QTest::newRow("blanks only") << false << "   " << true << "" << false;
    QTest::newRow("taken, another case") << false << "sHOP" << true << "" << true;
    QTest::newRow("own name in edit") << true << "Shop" << false << "Shop" << false;
    QTest::newRow("own name in edit, another case") << true << "SHOP" << false << "SHOP" << false;
    QTest::newRow("another's name in edit") << true << "conn" << true << "" << true;
    QTest::newRow("taken plus a trailing blank") << false << "Shop " << false << "" << true;
    QTest::newRow("free name with outer blanks") << false << "  New one  " << false << "New one" << false;
    QTest::newRow("slash") << false << "a/b" << true << "" << false;
    QTest::newRow("backslash") << false << "a\\b" << true << "" << false;
    QTest::newRow("dot dot") << false << ".." << true << "" << false;
    QTest::newRow("dot dot in blanks") << false << " .. " << false << "" << false;
    QTest::newRow("import folder, another case") << false << "_Import" << true << "" << false;
}

// The boxes a refused Save showed, as `saysTaken` expects them.
inline QStringList takenNameBoxes(bool saysTaken)
{
    return saysTaken ? QStringList{QStringLiteral("Project with the same name already exists.")} : QStringList();
}
