/*
 * Checks how file paths are turned into their stored form and back. A path inside the program
 * folder is stored with two leading dots and backslashes, any other path in these rows as it
 * stands. Each test creates its TempHome first and then reads the program folder from VEKO_HOME,
 * so the expected paths are put together at run time.
 */
#include "runtime/controls/programpath.h"

#include "tests/support/temphome.h"

#include <QDir>
#include <QtTest>

class TestProgramPath : public QObject
{
    Q_OBJECT
private slots:
    void storedForms_data();
    void storedForms();
    void resolvesBelowTheFolder_data();
    void resolvesBelowTheFolder();
};

void TestProgramPath::storedForms_data()
{
    QTest::addColumn<QString>("below");   // path below the program folder, or absolute when it starts with "/"
    QTest::addColumn<QString>("stored");

    QTest::newRow("file inside") << "docs/a.txt" << "..\\docs\\a.txt";
    QTest::newRow("folder inside") << "Project/shop" << "..\\Project\\shop";
    QTest::newRow("outside") << "/etc/hosts" << "/etc/hosts";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a sibling with the same start") << "/SIBLING" << "/SIBLING";
}

void TestProgramPath::storedForms()
{
    TempHome home;
    QFETCH(QString, below);
    QFETCH(QString, stored);
    const QString home_ = qEnvironmentVariable("VEKO_HOME");
    // A neighbour whose name merely begins like the program folder: for /tmp/h the path is
    // /tmp/h2/a.txt. A plain comparison of the beginnings would take it for a path inside.
    if (below == QLatin1String("/SIBLING"))
        below = home_ + QStringLiteral("2/a.txt"), stored = below;
    const QString path = below.startsWith(QLatin1Char('/')) ? below
                         : below.isEmpty()                  ? QString()
                                                            : home_ + QLatin1Char('/') + below;
    QCOMPARE(ProgramPath::toStored(path), stored);
    if (ProgramPath::isRelative(stored))
        QCOMPARE(ProgramPath::resolve(stored), QDir::cleanPath(path));
}

void TestProgramPath::resolvesBelowTheFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("below");

    QTest::newRow("backslashes") << "..\\docs\\a.txt" << "docs/a.txt";
    QTest::newRow("forward slashes") << "../docs/a.txt" << "docs/a.txt";
    QTest::newRow("no leading separator") << "..docs\\a.txt" << "docs/a.txt";
    // The leading dots stand for the program folder, later ones go up a level as usual: docs is
    // entered and left again, which leaves b.txt.
    QTest::newRow("dots inside keep their meaning") << "..\\docs\\..\\b.txt" << "b.txt";
}

void TestProgramPath::resolvesBelowTheFolder()
{
    TempHome home;
    QFETCH(QString, stored);
    QFETCH(QString, below);
    QCOMPARE(ProgramPath::resolve(stored), qEnvironmentVariable("VEKO_HOME") + QLatin1Char('/') + below);
}


QTEST_GUILESS_MAIN(TestProgramPath)
#include "tst_programpath.moc"
