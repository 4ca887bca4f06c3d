#include "core/programfolder.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QtTest>

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void homeOverridesExecutableFolder()
    {
        TempHome home;
        QVERIFY(home.isValid());
        QCOMPARE(programFolder(), QDir(home.path()).absolutePath());
        QCOMPARE(programPath("Veko6_0.ini"), QDir(home.path()).filePath("Veko6_0.ini"));
    }
    void executableFolderWithoutHome()
    {
        qunsetenv("VEKO_HOME");
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
