#include "core/logger.h"
#include "formula/usefulfunctions.h"
#include "tests/support/fakesystemplatform.h"
#include "tests/support/filecontents.h"
#include "tests/support/temphome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage filled(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class tst_UsefulSystem : public QObject
{
    Q_OBJECT
private slots:
    void firewallRule();
    void firewallRuleLoggedWhereNone();
    void recycleBin();
    void removeFolder();
    void removeFolderDoesNotFollowLinks();
    void cachedIcons();
    void thumbnails();
    void imageSuffixes();
    void applyEffect();
    void localDrives();
    void setFileTime();
    void fileHash_data();
    void fileHash();
    void projectInfo();
    void projectInfoRemark_data();
    void projectInfoRemark();
    void rfc1123Date();
    void sortCaseInsensitive();
    void splitBytes_data();
    void splitBytes();
    void mapToJson();
};

void tst_UsefulSystem::firewallRule()
{
    fakeFirewall rules;
    QCoreApplication::setApplicationName("Veko Base");
    usefulFunctions::firewallRule();
    QCOMPARE(rules.ran.size(), 1);
    const QVector<firewall::command> commands = rules.ran.first();
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands[0].arguments.last(), QString("name=Veko Base"));
    QVERIFY(commands[1].arguments.contains(
        "program=" + QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
}

// This system's own stand-in runs nothing and logs what that means here,
// with no word of the other system's commands.
void tst_UsefulSystem::firewallRuleLoggedWhereNone()
{
    TempHome home;
    logger log;
    QCoreApplication::setApplicationName("Veko");
    usefulFunctions::firewallRule();
    const QString written = QString::fromUtf8(fileContents(log.logPath));
    QVERIFY2(written.endsWith("  Firewall: no rule set; on this system inbound traffic to the program is whatever "
                              "the system's own firewall allows\r\n"),
             qPrintable(written));
    QCOMPARE(written.count("\r\n"), 1);
    QVERIFY(!written.contains("netsh"));
}

void tst_UsefulSystem::recycleBin()
{
    fakeRecycleBin bin;
    QTemporaryDir work;
    const QString file = work.filePath("a.txt");
    QVERIFY(!usefulFunctions::recycleExistingFile(file));
    QVERIFY(bin.paths.isEmpty());
    QVERIFY(writeFile(file, "x"));
    QVERIFY(usefulFunctions::recycleExistingFile(file));
    QVERIFY(usefulFunctions::moveToRecycleBin(QDir(work.path())));
    QCOMPARE(bin.paths, QStringList({file, work.path()}));
    bin.succeeds = false;
    QVERIFY(!usefulFunctions::moveToRecycleBin(QDir(work.path())));
}

void tst_UsefulSystem::removeFolder()
{
    QTemporaryDir work;
    const QString root = work.filePath("Project");
    QVERIFY(QDir().mkpath(root + "/files/.hidden/deep"));
    QVERIFY(writeFile(root + "/base.db", "db"));
    QVERIFY(writeFile(root + "/.settings", "s"));
    QVERIFY(writeFile(root + "/files/.hidden/deep/readonly.txt", "r"));
    QFile::setPermissions(root + "/files/.hidden/deep/readonly.txt", QFileDevice::ReadOwner);
    QVERIFY(usefulFunctions::removeFolder(QDir(root)));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(!usefulFunctions::removeFolder(QDir(root)));
}

void tst_UsefulSystem::removeFolderDoesNotFollowLinks()
{
    QTemporaryDir work;
    const QString outside = work.filePath("outside");
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeFile(outside + "/keep.txt", "keep"));
    QFile::setPermissions(outside + "/keep.txt", QFileDevice::ReadOwner);
    const QString root = work.filePath("Project");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QFile::link(outside, root + "/linked-folder"));
    QVERIFY(QFile::link(outside + "/keep.txt", root + "/linked-file"));
    QVERIFY(QFile::link(outside, work.filePath("link-root")));

    QVERIFY(usefulFunctions::removeFolder(QDir(root)));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(usefulFunctions::removeFolder(QDir(work.filePath("link-root"))));
    QVERIFY(!QFileInfo(work.filePath("link-root")).isSymLink());
    QCOMPARE(fileContents(outside + "/keep.txt"), QByteArray("keep"));
    QCOMPARE(QFileInfo(outside + "/keep.txt").permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
}

void tst_UsefulSystem::cachedIcons()
{
    fakeFileTypeIcons icons;
    QPixmap pdf(16, 16);
    pdf.fill(Qt::red);
    icons.icons.insert("pdf", pdf);
    usefulFunctions uf;
    QCOMPARE(uf.cachedFileTypeIcon("pdf").cacheKey(), pdf.cacheKey());
    QCOMPARE(uf.cachedFileTypeIcon("pdf").cacheKey(), pdf.cacheKey());
    QVERIFY(uf.cachedFileTypeIcon("xyz").isNull());
    QVERIFY(uf.cachedFileTypeIcon("xyz").isNull());
    QCOMPARE(icons.asked, QStringList({"pdf", "xyz"}));
    QVERIFY(usefulFunctions::fileTypeIcon("pdf").cacheKey() == pdf.cacheKey());
}

void tst_UsefulSystem::thumbnails()
{
    QTemporaryDir work;
    const QString exact = work.filePath("exact.png");
    QVERIFY(filled(94, 94, Qt::green).save(exact));
    QVERIFY(usefulFunctions::makeThumbnail(exact, work.filePath("exact.jpg"), "JPG", 80));
    QCOMPARE(fileContents(work.filePath("exact.jpg")), fileContents(exact));

    const QString wide = work.filePath("wide.png");
    QVERIFY(filled(95, 10, Qt::green).save(wide));
    QVERIFY(usefulFunctions::makeThumbnail(wide, work.filePath("wide.jpg"), "JPG", 80));
    const QImage thumb(work.filePath("wide.jpg"));
    QCOMPARE(thumb.width(), 94);
    QVERIFY(thumb.height() <= 10);

    QVERIFY(writeFile(work.filePath("broken.png"), "not an image"));
    QVERIFY(!usefulFunctions::makeThumbnail(work.filePath("broken.png"), work.filePath("b.jpg"), "JPG", 80));
    QVERIFY(!QFile::exists(work.filePath("b.jpg")));
}

void tst_UsefulSystem::imageSuffixes()
{
    usefulFunctions uf;
    const QStringList suffixes = uf.imageSuffixes();
    QVERIFY(suffixes.contains("png"));
    QVERIFY(suffixes.contains("jpg"));
    for (const QString &suffix : suffixes)
        QCOMPARE(suffix, suffix.toLower());
    QCOMPARE(uf.imageSuffixCache, suffixes);
}

void tst_UsefulSystem::applyEffect()
{
    QVERIFY(usefulFunctions::applyEffect(QImage(), nullptr, 5).isNull());
    const QImage image = filled(20, 10, Qt::blue);
    QCOMPARE(usefulFunctions::applyEffect(image, nullptr, 5), image);

    QPointer<QGraphicsDropShadowEffect> shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(4, 4);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    const QImage drawn = usefulFunctions::applyEffect(image, shadow, 6);
    QVERIFY(!shadow); // taken over
    QCOMPARE(drawn.size(), QSize(32, 22));
    QCOMPARE(drawn.pixelColor(16, 11), QColor(Qt::blue));
    QCOMPARE(drawn.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(drawn.pixelColor(28, 18), QColor(Qt::black)); // the shadow, in the margin
}

void tst_UsefulSystem::localDrives()
{
    fakeStorageVolumes volumes;
    volumes.roots = QStringList({"/", "/media/usb"});
    QCOMPARE(usefulFunctions::localDrives(), volumes.roots);
    QVERIFY(usefulFunctions::isLocalPath("/media/usb/Veko"));
    volumes.roots = QStringList({"/home"});
    QVERIFY(!usefulFunctions::isLocalPath("/mnt/share/Veko"));
}

void tst_UsefulSystem::setFileTime()
{
    QTemporaryDir work;
    const QString file = work.filePath("a.txt");
    QVERIFY(writeFile(file, "x"));
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    QVERIFY(usefulFunctions::setFileTime(file, when));
    const QFileInfo info(file);
    QCOMPARE(info.lastModified().toUTC(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC));
    QCOMPARE(info.lastRead().toUTC(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC));
    QVERIFY(!usefulFunctions::setFileTime(file, QDateTime()));
    QVERIFY(!usefulFunctions::setFileTime(work.filePath("missing"), when));
}

void tst_UsefulSystem::fileHash_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("algorithm");
    QTest::newRow("empty md5") << 0 << int(QCryptographicHash::Md5);
    QTest::newRow("small sha1") << 1000 << int(QCryptographicHash::Sha1);
    QTest::newRow("large sha256") << 40 * 1024 * 1024 + 17 << int(QCryptographicHash::Sha256);
}

void tst_UsefulSystem::fileHash()
{
    QFETCH(int, size);
    QFETCH(int, algorithm);
    QTemporaryDir work;
    QByteArray content(size, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (int i = 0; i < size; ++i)
        content[i] = char(random.bounded(256));
    const QString file = work.filePath("data.bin");
    QVERIFY(writeFile(file, content));
    const auto kind = QCryptographicHash::Algorithm(algorithm);
    QCOMPARE(usefulFunctions::fileHash(file, kind),
             QString::fromLatin1(QCryptographicHash::hash(content, kind).toHex()));
    QVERIFY(usefulFunctions::fileHash(work.filePath("missing"), kind).isEmpty());
    QVERIFY(usefulFunctions::fileHash(work.path(), kind).isEmpty());
}

void tst_UsefulSystem::projectInfo()
{
    const QJsonObject structure{{"pname", "Shop"}, {"ver", "5.2"}, {"prem", "Old remark"}, {"VO", QJsonArray()}};
    const ::projectInfo info = usefulFunctions::projectInfoFromJson(structure);
    QCOMPARE(info.name, QString("Shop"));
    QCOMPARE(info.version, QString("5.2"));
    QCOMPARE(info.remark, QString("Old remark"));
    QVERIFY(info.path.isEmpty());
    const ::projectInfo none = usefulFunctions::projectInfoFromJson(QJsonObject{{"pname", 5}});
    QVERIFY(none.name.isEmpty() && none.version.isEmpty() && none.remark.isEmpty());

    QJsonObject written{{"VO", QJsonArray()}, {"ver", "5.2"}};
    ::projectInfo changed;
    changed.name = "Store";
    changed.remark = "U3RvcmU="; // written as it is
    changed.version = "7";
    usefulFunctions::writeProjectInfo(written, changed);
    QCOMPARE(written.value("ver").toString(), QString("6.0"));
    QCOMPARE(written.value("pname").toString(), QString("Store"));
    QCOMPARE(written.value("prem").toString(), QString("U3RvcmU="));
    QVERIFY(written.contains("VO"));
}

void tst_UsefulSystem::projectInfoRemark_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("read");
    QTest::newRow("eight Base64 characters") << QString::fromLatin1(QByteArray("Notes!").toBase64()) << "Notes!";
    QTest::newRow("three characters") << "abc" << "abc";
    QTest::newRow("with a blank") << "Tm90 ZXMh" << "Tm90 ZXMh";
    QTest::newRow("plain text") << "A shop" << "A shop";
}

void tst_UsefulSystem::projectInfoRemark()
{
    QFETCH(QString, remark);
    QFETCH(QString, read);
    const QJsonObject structure{{"pname", "Shop"}, {"prem", remark}};
    const QString text = QString::fromUtf8(QJsonDocument(structure).toJson());
    const ::projectInfo info = usefulFunctions::projectInfoFromText(text);
    QCOMPARE(info.remark, read);
    QCOMPARE(info.name, QString("Shop"));
}

void tst_UsefulSystem::rfc1123Date()
{
    const QDateTime time = usefulFunctions::parseRfc1123Date("Sun, 06 Nov 1994 08:49:37 GMT");
    QCOMPARE(time.timeSpec(), Qt::LocalTime);
    QCOMPARE(time.toUTC(), QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC));
    QVERIFY(!usefulFunctions::parseRfc1123Date("yesterday").isValid());
}

void tst_UsefulSystem::sortCaseInsensitive()
{
    QCOMPARE(usefulFunctions::sortCaseInsensitive({"b", "A", "a"}), QStringList({"a", "A", "b"}));
    QCOMPARE(usefulFunctions::sortCaseInsensitive({"Zed", "apple", "Mango", "APPLE"}),
             QStringList({"APPLE", "apple", "Mango", "Zed"}));
    QVERIFY(usefulFunctions::sortCaseInsensitive({}).isEmpty());
}

void tst_UsefulSystem::splitBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::newRow("empty piece between") << QByteArray("A;;B") << QByteArray(";") << QList<QByteArray>({"A", "", "B"});
    QTest::newRow("separator at the end") << QByteArray("A;") << QByteArray(";") << QList<QByteArray>({"A", ""});
    QTest::newRow("separator first") << QByteArray(";A") << QByteArray(";") << QList<QByteArray>({"", "A"});
    QTest::newRow("empty data") << QByteArray() << QByteArray(";") << QList<QByteArray>();
    QTest::newRow("longer separator") << QByteArray("A;B") << QByteArray(";;") << QList<QByteArray>({"A;B"});
    QTest::newRow("two separators at the end") << QByteArray("A;;") << QByteArray(";") << QList<QByteArray>({"A", "", ""});
    QTest::newRow("empty separator") << QByteArray("A;B") << QByteArray() << QList<QByteArray>();
    QTest::newRow("binary") << QByteArray("\x00\x01||\xff", 5) << QByteArray("||")
                            << QList<QByteArray>({QByteArray("\x00\x01", 2), "\xff"});
    QTest::newRow("part of a separator at the end") << QByteArray("AB|") << QByteArray("||")
                                                     << QList<QByteArray>({"AB|"});
}

void tst_UsefulSystem::splitBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, separator);
    QFETCH(QList<QByteArray>, pieces);
    QCOMPARE(usefulFunctions::splitBytes(data, separator), pieces);
    QCOMPARE(usefulFunctions::splitBytesRaw(data.constData(), data.size(), separator), pieces);
}

void tst_UsefulSystem::mapToJson()
{
    const QVariantMap map{{"name", "Shop"}, {"count", 3}, {"ok", true}, {"list", QVariantList{1, "a"}}};
    QCOMPARE(usefulFunctions::mapToJson(map), QString(R"({"count":3,"list":[1,"a"],"name":"Shop","ok":true})"));
    QCOMPARE(usefulFunctions::mapToJson({{"text", QString::fromUtf8("Привет")}}),
             QString::fromUtf8(R"({"text":"Привет"})"));
    QCOMPARE(usefulFunctions::mapToJson({}), QString("{}"));
}

QTEST_MAIN(tst_UsefulSystem)
#include "tst_usefulsystem.moc"
