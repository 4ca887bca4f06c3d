#include "core/programfolder.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

    void templateFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("object") << "Clients" << true;
        QTest::newRow("prefixed form") << "f_Mailing list" << true;
        QTest::newRow("files folder") << "_files" << false;
        QTest::newRow("files folder in capitals") << "_FILES" << false;
        QTest::newRow("resources") << "_Resource" << false;
        QTest::newRow("template store") << ".template" << false;
        QTest::newRow("resource store") << ".resource" << false;
        QTest::newRow("import folder is a name") << "_import" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("path") << "a/b" << false;
        QTest::newRow("back slash") << "a\\b" << false;
        QTest::newRow("drive") << "c:" << false;
        QTest::newRow("empty") << "" << false;
    }
    void templateFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(isTemplateFolderName(name), valid);
    }

    // Only a real folder directly in the project is a template folder; a
    // link there would lead the listing and the cache clean-up elsewhere.
    void templateFolderPaths()
    {
        QTemporaryDir project;
        QTemporaryDir outside;
        QVERIFY(project.isValid() && outside.isValid());
        const QDir dir(project.path());
        QVERIFY(dir.mkdir("Clients"));
        QVERIFY(QFile::link(outside.path(), dir.filePath("Linked")));
        QFile file(dir.filePath("Plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QCOMPARE(templateFolderPath(project.path(), "Clients", false), dir.absoluteFilePath("Clients"));
        QVERIFY(templateFolderPath(project.path(), "Linked", false).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "Linked", true).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "Plain", true).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "_files", true).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "../Clients", true).isEmpty());
        QVERIFY(templateFolderPath(QString(), "Clients", false).isEmpty());
        QVERIFY(!dir.exists("_files"));

        // A missing folder is made only when asked.
        QVERIFY(templateFolderPath(project.path(), "Orders", false).isEmpty());
        QVERIFY(!dir.exists("Orders"));
        QCOMPARE(templateFolderPath(project.path(), "Orders", true), dir.absoluteFilePath("Orders"));
        QVERIFY(QFileInfo(dir.filePath("Orders")).isDir());
        QVERIFY(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
