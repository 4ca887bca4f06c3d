/*
 * Checks where the program keeps its files and which names and paths are accepted as template
 * folders. The folder depends on environment variables, so each of those tests sets or clears
 * VEKO_HOME and VEKO_PER_USER_HOME before calling programFolder(). That call also creates the
 * per-user folder, which is why permissions are checked after it. The template tests first try
 * names alone, then real folders, links and files in a temporary project.
 */
#include "core/programfolder.h"
#include "tests/support/envvalue.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Gives the permission bits together with the set-user, set-group and sticky bits, or -1 when stat
// fails, so a missing path can never equal an expected mode.
static int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void homeOverridesExecutableFolder()
    {
        TempHome home;
        QVERIFY(home.isValid());
        // The per-user request is set as well, to show that VEKO_HOME wins over it.
        const EnvValue perUser("VEKO_PER_USER_HOME", "1", true);
        QCOMPARE(programFolder(), QDir(home.path()).absolutePath());
        QCOMPARE(programPath("Veko6_0.ini"), QDir(home.path()).filePath("Veko6_0.ini"));
    }
    void executableFolderWithoutHome()
    {
        // Both variables are cleared because either one, left over from the shell that runs the
        // tests, would lead the program elsewhere.
        const EnvValue home("VEKO_HOME", QByteArray(), false);
        const EnvValue perUser("VEKO_PER_USER_HOME", QByteArray(), false);
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
    }

    // The folder ./run.sh asks for: this user's, made for the owner alone,
    // unless VEKO_HOME names one.
    void perUserFolder_data()
    {
        QTest::addColumn<QString>("dataHome"); // "<tmp>" stands for a temporary folder
        QTest::addColumn<QString>("expected"); // under the user's home ("~") or that folder
        QTest::newRow("data home unset") << QString() << "~/.local/share/VekoBase";
        QTest::newRow("data home set") << "<tmp>" << "<tmp>/VekoBase";
        // The XDG base directory rules call for absolute paths, so a relative value is treated as
        // if the variable were not set.
        QTest::newRow("relative data home ignored") << "data" << "~/.local/share/VekoBase";
    }
    void perUserFolder()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, expected);
        // HOME points to a temporary folder, so the folders made on the way do not land in the
        // real home.
        TempEnvFolder userHome("HOME");
        QTemporaryDir data;
        QVERIFY(userHome.isValid() && data.isValid());
        const bool dataSet = !dataHome.isEmpty();
        const EnvValue xdg("XDG_DATA_HOME", dataHome.replace("<tmp>", data.path()).toLocal8Bit(), dataSet);
        const EnvValue home("VEKO_HOME", QByteArray(), false);
        const EnvValue perUser("VEKO_PER_USER_HOME", "1", true);
        // Turns the row's pattern into a real path: "~/.local/share/VekoBase" becomes that path
        // below the temporary home. A placeholder the row does not use changes nothing.
        expected.replace("~", userHome.path()).replace("<tmp>", data.path());

        // QTemporaryDir makes its folder for the owner alone. With 0755 instead, the check further
        // down can tell a folder left as it was from one narrowed to 0700.
        QVERIFY(::chmod(QFile::encodeName(userHome.path()).constData(), 0755) == 0);

        QCOMPARE(programFolder(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(modeOf(expected), 0700);
        QCOMPARE(programPath("Veko6_0.ini"), expected + "/Veko6_0.ini");
        // Folders made on the way are the owner's alone too; those there stay as they were.
        if (!dataSet)
            QCOMPARE(modeOf(userHome.filePath(".local")), 0700);
        QCOMPARE(modeOf(userHome.path()), 0755); // there before: left as it was

        // The per-user request still stands here, so this shows the order of precedence once more;
        // only the path is compared, as nothing has made the folder.
        const EnvValue named("VEKO_HOME", data.filePath("named").toLocal8Bit(), true);
        QCOMPARE(programFolder(), data.filePath("named"));
    }

    // Reserved names are matched without regard to case ("_FILES" fails like "_files"), and
    // separators, a colon, ".." and an empty name are refused. A leading underscore alone does not
    // rule a name out: "_import" passes.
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
        // Being allowed to create a folder changes nothing for a name already taken by a link or a
        // plain file.
        QVERIFY(templateFolderPath(project.path(), "Linked", true).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "Plain", true).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "_files", true).isEmpty());
        QVERIFY(templateFolderPath(project.path(), "../Clients", true).isEmpty());
        // Without a project there is no folder to look in, so the answer is empty, not a path
        // relative to the working directory.
        QVERIFY(templateFolderPath(QString(), "Clients", false).isEmpty());
        // The refused name was asked for with creation allowed, so this shows that the name is
        // checked before anything is made.
        QVERIFY(!dir.exists("_files"));

        // A missing folder is made only when asked.
        QVERIFY(templateFolderPath(project.path(), "Orders", false).isEmpty());
        QVERIFY(!dir.exists("Orders"));
        QCOMPARE(templateFolderPath(project.path(), "Orders", true), dir.absoluteFilePath("Orders"));
        QVERIFY(QFileInfo(dir.filePath("Orders")).isDir());
        // Nothing was written through the link into the folder it points to.
        QVERIFY(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
