#include "platform/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

class tst_ProgramFiles : public QObject
{
    Q_OBJECT
private slots:
    // The build tree is told from an installed tree beside it by whole folder
    // names: "build-test-install" is not inside "build-test".
    void insideFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        QTest::newRow("the folder itself") << "/w/build" << "/w/build" << true;
        QTest::newRow("below it") << "/w/build/tests/core" << "/w/build" << true;
        QTest::newRow("folder with a trailing slash") << "/w/build/app" << "/w/build/" << true;
        QTest::newRow("a sibling sharing its name's start") << "/w/build-install/bin" << "/w/build" << false;
        QTest::newRow("its parent") << "/w" << "/w/build" << false;
        QTest::newRow("climbing out") << "/w/build/../other" << "/w/build" << false;
        QTest::newRow("everything below the root") << "/usr/bin" << "/" << true;
        QTest::newRow("relative folder") << "/w/build/app" << "build" << false;
        QTest::newRow("relative path") << "build/app" << "/w/build" << false;
        QTest::newRow("no folder") << "/w/build/app" << "" << false;
    }
    void insideFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        QCOMPARE(isInsideFolder(path, folder), inside);
    }

    // The tests run from the build tree, where the helpers are beside the
    // executables that use them.
    void helperBesideTheExecutableInTheBuildTree()
    {
        QVERIFY(runsFromBuildTree());
        QCOMPARE(helperFilePath("vekouno.py"), QDir(QCoreApplication::applicationDirPath()).filePath("vekouno.py"));
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFiles)
#include "tst_programfiles.moc"
