/*
 * Exercises the Linux side of four system services: firewall rules, the recycle bin, file-type
 * icons and storage volumes. Firewall commands are only built and compared, and the trash tests
 * point HOME and XDG_DATA_HOME at temporary places so that the user's trash stays out of it.
 * Environment, working folder and icon theme belong to the whole process, so a test that changes
 * them has to put them back for those that follow. The slots are independent and can run singly.
 */
#include "platform/firewall.h"
#include "platform/linuxfiletypeicons.h"
#include "platform/linuxfirewall.h"
#include "platform/linuxrecyclebin.h"
#include "platform/linuxstoragevolumes.h"
#include "tests/support/envvalue.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempenvfolder.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QStorageInfo>
#include <QtTest>

namespace {

// True only if the whole content was accepted; a short write counts as a failure. The file is
// closed on return.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A home and an XDG data folder of their own, so that the trash is a
// temporary one, and a work folder beside them.
struct TrashHome
{
    // Each TrashHome starts with an empty trash, so a moved item keeps its own name there and
    // trashed() can find it.
    TempEnvFolder home{"HOME"};
    TempEnvFolder data{"XDG_DATA_HOME"};
    QTemporaryDir work;

    // For "report.txt" this is Trash/files/report.txt below the data folder. The matching record
    // is in Trash/info with ".trashinfo" added.
    QString trashed(const QString &name) const { return data.filePath("Trash/files/" + name); }
};

} // namespace

// The Linux implementations of the firewall, recycle bin, file-type icons and
// storage volumes.
class tst_SystemServices : public QObject
{
    Q_OBJECT
private slots:
    void firewallCommands();
    void linuxFirewallRunsNothing();
    void trashFileAndFolder();
    void trashRefusesLongPaths();
    void trashMissingPath();
    void trashMadeInANewHome();
    void trashThatCannotBeMade();
    void iconFromTheme();
    void iconOfUnknownType();
    void networkFileSystems_data();
    void networkFileSystems();
    void localVolumes();
};

void tst_SystemServices::firewallCommands()
{
    // Spaces and quotes in the path would split or end an argument if the command were put
    // together as one string.
    const QString program = "C:\\Program Files\\Veko \"x\"\\veko.exe";
    const QVector<firewall::command> commands = firewall::inboundRuleCommands("Veko Base", program);
    // Checked before the list is indexed below. The delete command comes first because netsh adds
    // a second rule of the same name rather than replacing the old one.
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands[0].program, QString("netsh"));
    QCOMPARE(commands[0].arguments,
             QStringList({"advfirewall", "firewall", "delete", "rule", "name=Veko Base"}));
    QCOMPARE(commands[1].program, QString("netsh"));
    // The path stays one argument whatever it holds.
    QCOMPARE(commands[1].arguments, QStringList({"advfirewall", "firewall", "add", "rule", "name=Veko Base",
                                                 "dir=in", "program=" + program, "action=allow"}));
    // text() joins program and arguments with spaces and adds no quotes, so it does not show where
    // an argument ends.
    QCOMPARE(commands[0].text(), QString("netsh advfirewall firewall delete rule name=Veko Base"));
}

void tst_SystemServices::linuxFirewallRunsNothing()
{
    linuxFirewall rules;
    // Real commands are passed in, so the false result is not owed to an empty list.
    QVERIFY(!rules.run(firewall::inboundRuleCommands("Veko", "/usr/bin/veko")));
    QCOMPARE(firewall::current(), firewall::system());
}

void tst_SystemServices::trashFileAndFolder()
{
    TrashHome at;
    const QString file = at.work.filePath("report.txt");
    QVERIFY(writeFile(file, "content"));
    const QString folder = at.work.filePath("Project");
    // The inner folder is called "files" like the trash's own, which shows that the tree is moved
    // whole and its names are not mixed up.
    QVERIFY(QDir().mkpath(folder + "/files"));
    QVERIFY(writeFile(folder + "/files/a.bin", "abc"));

    linuxRecycleBin bin;
    QVERIFY(bin.moveToBin(file));
    QVERIFY(bin.moveToBin(folder));
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(folder));
    QCOMPARE(fileContents(at.trashed("report.txt")), QByteArray("content"));
    QCOMPARE(fileContents(at.trashed("Project/files/a.bin")), QByteArray("abc"));
    QVERIFY(QFile::exists(at.data.filePath("Trash/info/report.txt.trashinfo")));
}

void tst_SystemServices::trashRefusesLongPaths()
{
    TrashHome at;
    const QString file = at.work.filePath("a-name-that-is-long.txt");
    QVERIFY(writeFile(file, "x"));
    // The limit counts encoded bytes, not characters, and includes its own value: one below the
    // path's size refuses the move, and exactly the size lets it through at the end of this test.
    linuxRecycleBin bin(QFile::encodeName(file).size() - 1);
    QVERIFY(!bin.moveToBin(file));
    QVERIFY(QFile::exists(file));
    QVERIFY(!QFile::exists(at.trashed("a-name-that-is-long.txt")));
    QVERIFY(linuxRecycleBin(QFile::encodeName(file).size()).moveToBin(file));
}

void tst_SystemServices::trashMissingPath()
{
    TrashHome at;
    linuxRecycleBin bin;
    QVERIFY(!bin.moveToBin(at.work.filePath("missing.txt")));
    // An empty path must be refused too, not taken for the current folder.
    QVERIFY(!bin.moveToBin(QString()));
}

// A new account: no ".local/share", no XDG_DATA_HOME. The trash is made
// there, owner-only, and nothing lands in the working folder.
void tst_SystemServices::trashMadeInANewHome()
{
    TempEnvFolder home{"HOME"};
    // Unset, so the data folder falls back to .local/share below HOME.
    EnvValue data("XDG_DATA_HOME", QByteArray(), false);
    QTemporaryDir work;
    const QString started = QDir::currentPath();
    // The working folder is an empty one of the test's own, so that anything made there through a
    // relative path can be noticed.
    QVERIFY(QDir::setCurrent(work.path()));
    const QString folder = work.filePath("Record");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(folder + "/a.bin", "abc"));

    linuxRecycleBin bin;
    const bool moved = bin.moveToBin(folder);
    // Put back before the result is checked: a failing QVERIFY returns at once and would leave the
    // process in a folder that is about to be removed.
    QDir::setCurrent(started);
    QVERIFY(moved);
    const QString trash = home.filePath(".local/share/Trash");
    QCOMPARE(linuxRecycleBin::homeTrash(), trash);
    QCOMPARE(fileContents(trash + "/files/Record/a.bin"), QByteArray("abc"));
    QVERIFY(QFile::exists(trash + "/info/Record.trashinfo"));
    // Owner-only; the "user" bits are the owner's seen as the current user.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    // All three levels are checked, since each folder is made with a mode of its own.
    for (const QString &made : {trash, trash + "/files", trash + "/info"}) {
        QVERIFY(QFileInfo(made).permissions() & QFileDevice::WriteOwner);
        QCOMPARE(QFileInfo(made).permissions() & others, QFileDevice::Permissions());
    }
    // The record has left and no visible entry has taken its place.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A home where no trash can be made: nothing moves.
void tst_SystemServices::trashThatCannotBeMade()
{
    QTemporaryDir work;
    // HOME names a plain file, so no folder can be made below it, not even by root, whom a
    // read-only folder would not stop.
    const QString notAFolder = work.filePath("home");
    QVERIFY(writeFile(notAFolder, "x"));
    EnvValue home("HOME", notAFolder.toUtf8(), true);
    EnvValue data("XDG_DATA_HOME", QByteArray(), false);
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const QString file = work.filePath("report.txt");
    QVERIFY(writeFile(file, "content"));
    const bool moved = linuxRecycleBin().moveToBin(file);
    QDir::setCurrent(started);
    QVERIFY(!moved);
    QCOMPARE(fileContents(file), QByteArray("content"));
    // Just the two files written above, in name order.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"home", "report.txt"}));
}

void tst_SystemServices::iconFromTheme()
{
    QTemporaryDir themes;
    const QString theme = themes.filePath("vekotest");
    QVERIFY(QDir().mkpath(theme + "/32x32/mimetypes"));
    // The smallest theme Qt can read: an index that lists one folder, and that folder's section
    // with a fixed size of 32.
    QVERIFY(writeFile(theme + "/index.theme",
                      "[Icon Theme]\nName=vekotest\nDirectories=32x32/mimetypes\n\n"
                      "[32x32/mimetypes]\nSize=32\nType=Fixed\n"));
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Theme icons are named after the MIME type with a dash for the slash, so "txt" leads through
    // text/plain to text-plain.
    QVERIFY(picture.save(theme + "/32x32/mimetypes/text-plain.png"));
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QString savedName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("vekotest");

    linuxFileTypeIcons icons;
    const QPixmap icon = icons.icon("txt");
    // The pixmap is already drawn, so the theme can go back before the checks, where a failure
    // would skip this.
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedName);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    // The colour proves that the picture came from this theme and not from another with a text
    // icon. PNG keeps it exactly.
    QCOMPARE(icon.toImage().pixelColor(10, 10), QColor(Qt::red));
}

void tst_SystemServices::iconOfUnknownType()
{
    linuxFileTypeIcons icons;
    // No icon gives a null pixmap, which a caller can test for.
    QVERIFY(icons.icon("no-such-suffix-here").isNull());
    QVERIFY(icons.icon(QString()).isNull());
}

void tst_SystemServices::networkFileSystems_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("network");
    for (const char *type : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "9p"})
        QTest::newRow(type) << QByteArray(type) << true;
    // sshfs is a network type and ntfs-3g is not, so the "fuse." prefix alone must not decide.
    for (const char *type : {"ext4", "btrfs", "xfs", "overlay", "tmpfs", "vfat", "fuse.ntfs-3g"})
        QTest::newRow(type) << QByteArray(type) << false;
}

void tst_SystemServices::networkFileSystems()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, network);
    QCOMPARE(linuxStorageVolumes::isNetworkFileSystem(type), network);
}

void tst_SystemServices::localVolumes()
{
    QTemporaryDir work;
    linuxStorageVolumes volumes;
    // Needs the temporary folder to be on a local disk; with it on a network share this check
    // fails.
    QVERIFY(volumes.isLocal(work.path()));
    QVERIFY(volumes.localRoots().contains(QStorageInfo(work.path()).rootPath()));
    // A path that does not exist is on no volume and counts as not local.
    QVERIFY(!volumes.isLocal(work.filePath("no/such/folder")));
}

// Icons and pixmaps need a GUI application, so a core application would not do here.
QTEST_MAIN(tst_SystemServices)
#include "tst_systemservices.moc"
