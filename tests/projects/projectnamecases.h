#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// The name check the project and the connection dialogs share. Taken are
// "Shop" and "Conn"; in edit mode "Shop" is the loaded entry. `marked` is the
// red mark after typing, `saved` the emitted name (empty: Save refused).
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
    QTest::newRow("blanks only") << false << "   " << true << "";
    QTest::newRow("taken, another case") << false << "sHOP" << true << "";
    QTest::newRow("own name in edit") << true << "Shop" << false << "Shop";
    QTest::newRow("own name in edit, another case") << true << "SHOP" << false << "SHOP";
    QTest::newRow("another's name in edit") << true << "conn" << true << "";
    QTest::newRow("taken plus a trailing blank") << false << "Shop " << false << "";
    QTest::newRow("free name with outer blanks") << false << "  New one  " << false << "New one";
    QTest::newRow("slash") << false << "a/b" << true << "";
    QTest::newRow("backslash") << false << "a\\b" << true << "";
    QTest::newRow("dot dot") << false << ".." << true << "";
    QTest::newRow("dot dot in blanks") << false << " .. " << false << "";
    QTest::newRow("import folder, another case") << false << "_Import" << true << "";
}
