/*
 * Packs small folders with vekoZip, unpacks the archives elsewhere and compares the two file
 * trees; then feeds unpack damaged, oversized and path-climbing archives and checks what reaches
 * the disk. An archive of the own format is the text "Veko600", an info text and then pairs of
 * path and compressed content, each behind a four-byte length. ownArchive writes these bytes
 * without vekoZip, so the reader is tested apart from the packer and can be given entries the
 * packer would not write. ZipBuilder does the same for ordinary zip files, which go through the
 * same unpack call. Options such as keepEveryFile or the memory file are set on the object before
 * pack, while unpack and readHeader are static and take all they need as arguments.
 */
#include "archive/vekozip.h"

#include "tests/support/filecontents.h"
#include "tests/support/folderevents.h"
#include "tests/support/foldertree.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/vsqliteconnection.h"
#include "tests/support/zipbuilder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Lengths are written low byte first whatever the machine's own order: 10 becomes 0a 00 00 00. The
// value is signed so that tests can also write negative lengths.
QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// The length counts bytes, not characters, and an empty text is four zero bytes with nothing after
// them.
QByteArray sized(const QByteArray &bytes) { return le32(bytes.size()) + bytes; }

// An archive of the own format built byte by byte.
QByteArray ownArchive(const QList<QPair<QByteArray, QByteArray>> &files,
                      const QByteArray &info = "Demo")
{
    // Paths go in exactly as given, with no check and no change of separators, so callers write
    // the backslashes of the format themselves and can also put in paths that unpack has to
    // refuse. No entry count and no end mark are written: the entries run to the end of the file.
    QByteArray out = "Veko600" + sized(info);
    for (const auto &file : files)
        out += sized(file.first) + sized(qCompress(file.second, 9));
    return out;
}

} // namespace

class tst_vekoZipPack : public QObject
{
    Q_OBJECT
private slots:
    void roundTripWithExclusions();
    void everyFileKept();
    void layoutByteByByte();
    void readHeaderAndInfo();
    void emptyFolder();
    void memoryFile_data();
    void memoryFile();
    void infoLength_data();
    void infoLength();
    void longInfoIsCutAtACharacter();
    void replacesOldArchiveOnlyWhenComplete();
    void blockedFolder();
    void openDatabaseIsPackedFromACopy();
    void encryptedDatabaseStaysEncrypted();
    void hostileOwn_data();
    void hostileOwn();
    void entryBeforeFailureStays();
    void linksInTargetAreNotFollowed();
    void sizeLimits();
    void readWholeEntries_data();
    void readWholeEntries();
    void zipExtracts();
    void hostileZip_data();
    void hostileZip();

private:
    // Unpacks `bytes` into a fresh out/t; true when unpacking succeeded or
    // anything appeared outside t.
    bool unpackHostile(const QByteArray &bytes, QString *error, const unpackLimits &limits = {});
    // Holds the numbered folders of unpackHostile. They share this one object, so they stay until
    // the test object goes, unlike the folders the tests make for themselves.
    QTemporaryDir base;
};

void tst_vekoZipPack::roundTripWithExclusions()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("project");
    QByteArray binary;
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero
    // included, before it repeats. Content treated as text anywhere on the way would come back
    // changed.
    for (int i = 0; i < 70000; ++i)
        binary += char(i * 7 % 256);
    // Most of these names come close to a rule that leaves files out without meeting it, so a rule
    // that grows too wide shows up as a missing file.
    const FolderTree kept {
        {"Veko6_0.vdb", binary},
        {"Veko6_0.vst", "structure"},
        {".hidden", "h"},
        {"b.TMP", "upper-case suffix is packed"},
        {"_resource/logo.png", "png"},
        {"Шаблоны/Договор.dotx", "template"},
        {"deep/er/still/x.bin", binary.left(123)},
        {"backup/keep.txt", "other files of a backup folder stay"},
        {"notbackup/a.vbase", "archives outside a backup folder stay"},
        {"Backupx/a.vpr", "only a folder named Backup counts"},
    };
    // Everything added from here on has to stay out of the archive. Letter case counts differently
    // by rule: "BACKUP/old.vpr" is left out like "backup/old.vbase", while "b.TMP" above is packed
    // although "a.tmp" is not.
    FolderTree all = kept;
    all.insert("_files/1/2/file.txt", "attached");
    all.insert("Veko6_0.ini", "ini");
    all.insert("sub/Veko6_0.ini", "ini at depth");
    all.insert("Veko6_0.log", "log");
    all.insert("Veko6_0.vdb-journal", "journal");
    all.insert("sub/Thumbs.db", "thumbs");
    all.insert("sub/_files/x", "files folder at depth");
    all.insert("empty.txt", "");
    all.insert("~$lock.docx", "lock");
    all.insert("a.tmp", "temporary");
    all.insert("backup/old.vbase", "archive");
    all.insert("BACKUP/old.vpr", "archive");
    QVERIFY(writeTree(source, all));

    const QString archive = dir.filePath("p.vbase");
    vekoZip zip;
    QString error;
    QVERIFY2(zip.pack(source, archive, "Проект", &error), qPrintable(error));
    QVERIFY(error.isEmpty());

    const QString target = dir.filePath("unpacked");
    QVERIFY2(vekoZip::unpack(archive, target, &error), qPrintable(error));
    QCOMPARE(readTree(target), kept);
}

// The records' attached files: names and sizes a project folder leaves out
// travel, and so does every name a record may hold; a linked folder, which is
// never walked, a broken link and a name no record holds are named.
void tst_vekoZipPack::everyFileKept()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("_files");
    const FolderTree attached {
        {"1/1/att1.txt", "attached"},
        {"1/1/empty.txt", ""},
        {"1/1/notes.tmp", "notes"},
        {"1/1/~$lock.txt", "lock"},
        {"1/2/Thumbs.db", "a user's own"},
        {"1/2/Veko6_0.ini", "a user's own"},
        {"2/1/old.vbase", "an attached archive"},
        {"2/1/_files/inner.txt", "inner"},
    };
    QVERIFY(writeTree(source, attached));
    QVERIFY(writeTree(dir.filePath("outside"), {{"far.txt", "far"}}));
    QVERIFY(QFile::link(dir.filePath("outside"), source + "/2/linked"));
    QVERIFY(QFile::link(dir.filePath("nowhere"), source + "/2/1/gone.txt"));
    // A colon inside a name travels; a backslash would split the name into folders.
    QVERIFY(writeTree(source, {{"1/2/a\\b.txt", "slashed"}}));
    // The name with the backslash is written to disk but not added here, as it is expected in
    // leftOut and not in the unpacked tree.
    FolderTree travelling = attached;
    travelling.insert("1/2/meeting 10:30.txt", "at half past");
    QVERIFY(writeTree(source, travelling));

    const QString archive = dir.filePath("p.vfiles");
    vekoZip zip;
    zip.keepEveryFile = true;
    QString error;
    QVERIFY2(zip.pack(source, archive, "Files", &error), qPrintable(error));
    // Sorted before comparing, since the order in which a folder is walked is not part of what is
    // tested. A folder in the list ends in a slash, which tells it from a file.
    QStringList leftOut = zip.leftOut;
    leftOut.sort();
    QCOMPARE(leftOut, QStringList({"1/2/a\\b.txt", "2/1/gone.txt", "2/linked/"}));
    const QString target = dir.filePath("unpacked");
    QVERIFY2(vekoZip::unpack(archive, target, &error), qPrintable(error));
    QCOMPARE(readTree(target), travelling);

    // Packed again as a project folder, the leftover rules hold.
    QVERIFY(QFile::remove(source + "/1/2/a\\b.txt"));
    // A new object has keepEveryFile at its default. Both links are still in the source, yet
    // leftOut is expected to be empty: without that option, neither links nor files skipped by a
    // rule are listed.
    vekoZip project;
    QVERIFY(project.pack(source, archive, "Files", &error));
    QVERIFY(project.leftOut.isEmpty());
    // Files left from the first unpacking would otherwise stand among those of the second and
    // spoil the comparison.
    QVERIFY(QDir(target).removeRecursively());
    QVERIFY2(vekoZip::unpack(archive, target, &error), qPrintable(error));
    // The attached archive stays because its folder is "2/1" and not a backup folder. The empty
    // file, the .tmp and lock files, Thumbs.db, the ini file and the inner _files folder are gone
    // again.
    QCOMPARE(readTree(target),
             (FolderTree {{"1/1/att1.txt", "attached"},
                          {"1/2/meeting 10:30.txt", "at half past"},
                          {"2/1/old.vbase", "an attached archive"}}));
}

void tst_vekoZipPack::layoutByteByByte()
{
    QTemporaryDir dir;
    const QByteArray content = "The contents of the one packed file.";
    QVERIFY(writeTree(dir.filePath("src"), {{"_resource/pic.png", content}}));
    const QString archive = dir.filePath("a.vbase");
    vekoZip zip;
    QVERIFY(zip.pack(dir.filePath("src"), archive, "Склад"));

    const QByteArray info = QString("Склад").toUtf8();
    const QByteArray compressed = qCompress(content, 9);
    // The first lengths are spelled out in hex so that a mistake in le32 could not hide on both
    // sides. Comparing the whole file also shows that nothing follows the last entry.
    QByteArray expected = "Veko600";
    expected += QByteArray::fromHex("0a000000") + info;           // 10 bytes of UTF-8
    expected += QByteArray::fromHex("11000000") + "_resource\\pic.png"; // 17 bytes
    expected += le32(compressed.size()) + compressed;
    QCOMPARE(fileContents(archive), expected);
    // The list gives the path as stored, with a backslash, and not as it stands on disk.
    QCOMPARE(zip.fileList, QStringList {"_resource\\pic.png"});
    // The block is Qt's: big-endian length, then a zlib stream.
    QCOMPARE(qFromBigEndian<quint32>(compressed.constData()), quint32(content.size()));
    // 0x78 is the usual first byte of a zlib stream, found right after the four length bytes.
    QCOMPARE(uchar(compressed.at(4)), uchar(0x78));

    // The reader takes the same bytes from any writer.
    const QString hand = dir.filePath("hand.vbase");
    // The backslashes turn into folders, which unpack creates as needed. An empty file in an
    // archive is restored, even though pack leaves empty files out of a project.
    QVERIFY(writeFile(hand, ownArchive({{"a\\b\\c.txt", "abc"}, {"top", "t"}, {"empty", ""}})));
    QVERIFY(vekoZip::unpack(hand, dir.filePath("out")));
    QCOMPARE(readTree(dir.filePath("out")), (FolderTree {{"a/b/c.txt", "abc"}, {"top", "t"}, {"empty", ""}}));
    // An empty file is the block qCompress writes for it: a zero length alone.
    QCOMPARE(qCompress(QByteArray(), 9), QByteArray(4, '\0'));
}

void tst_vekoZipPack::readHeaderAndInfo()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("h.vbase");
    QVERIFY(writeFile(archive, ownArchive({}, "Имя проекта")));
    QString info;
    QCOMPARE(vekoZip::readHeader(archive, &info), QByteArray("Veko600"));
    QCOMPARE(info, QString("Имя проекта"));

    const QString shortFile = dir.filePath("short");
    QVERIFY(writeFile(shortFile, "Vek"));
    // A file shorter than the mark gives back the bytes it has. info still held the text of the
    // call before, so finding it empty shows that it is reset even when there is nothing to read.
    QCOMPARE(vekoZip::readHeader(shortFile, &info), QByteArray("Vek"));
    QVERIFY(info.isEmpty());
    QCOMPARE(vekoZip::readHeader(dir.filePath("missing")), QByteArray());
}

void tst_vekoZipPack::emptyFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("empty/sub")));
    const QString archive = dir.filePath("e.vbase");
    vekoZip zip;
    QVERIFY(zip.pack(dir.filePath("empty"), archive, "E"));
    // 7 + 4 + 1 = 12 bytes and no entry: the folder "sub" leaves no trace, because folders exist
    // in the format only as parts of file paths. Unpacking such an archive still succeeds.
    QCOMPARE(fileContents(archive), QByteArray("Veko600") + le32(1) + "E");
    QVERIFY(vekoZip::unpack(archive, dir.filePath("out")));
    QVERIFY(readTree(dir.filePath("out")).isEmpty());
}

// The content from memory is packed in place of the file, which stays as
// it was; a path with no file on disk is packed too.
void tst_vekoZipPack::memoryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("unpackedAs");
    // The path is given the way the archive stores it, with backslashes, so the second column
    // holds the same file as it appears on disk after unpacking.
    QTest::newRow("file on disk") << "Veko6_0.vst" << "Veko6_0.vst";
    QTest::newRow("in a sub-folder") << "sub\\a.txt" << "sub/a.txt";
    QTest::newRow("not on disk") << "new.txt" << "new.txt";
}

void tst_vekoZipPack::memoryFile()
{
    QFETCH(QString, path);
    QFETCH(QString, unpackedAs);
    QTemporaryDir dir;
    const FolderTree source {{"Veko6_0.vst", "on disk"}, {"sub/a.txt", "a on disk"}, {"b.txt", "b"}};
    QVERIFY(writeTree(dir.filePath("p"), source));
    vekoZip zip;
    zip.memoryFilePath = path;
    zip.memoryFileContent = "from memory";
    const QString archive = dir.filePath("m.vbase");
    QVERIFY(zip.pack(dir.filePath("p"), archive, "M"));
    // Checked before unpacking: pack reads the content from memory and must not write it into the
    // source folder.
    QCOMPARE(readTree(dir.filePath("p")), source);
    QVERIFY(vekoZip::unpack(archive, dir.filePath("out")));
    FolderTree expected = source;
    // Replaces the content of a file already in the tree or adds the new one, so the same line
    // serves all three rows.
    expected.insert(unpackedAs, "from memory");
    QCOMPARE(readTree(dir.filePath("out")), expected);
}

void tst_vekoZipPack::infoLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // The limit includes 1000 itself. At 1001 the whole archive is refused before its first entry,
    // so "f" must not appear.
    QTest::newRow("1000 bytes") << 1000 << true;
    QTest::newRow("1001 bytes") << 1001 << false;
}

void tst_vekoZipPack::infoLength()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString archive = dir.filePath("i.vbase");
    QVERIFY(writeFile(archive, ownArchive({{"f", "data"}}, QByteArray(length, 'n'))));
    QString error;
    QCOMPARE(vekoZip::unpack(archive, dir.filePath("out"), &error), accepted);
    QCOMPARE(QFile::exists(dir.filePath("out/f")), accepted);
    QCOMPARE(error.isEmpty(), accepted);
}

void tst_vekoZipPack::longInfoIsCutAtACharacter()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("src")));
    const QString archive = dir.filePath("l.vbase");
    vekoZip zip;
    // "Ж" is two bytes: 501 of them would need 1002.
    QVERIFY(zip.pack(dir.filePath("src"), archive, QString(501, QChar(0x416))));
    QString info;
    vekoZip::readHeader(archive, &info);
    // The packer shortens where the reader would refuse: 500 letters of two bytes are exactly 1000
    // bytes, the longest info unpack takes.
    QCOMPARE(info, QString(500, QChar(0x416)));
}

void tst_vekoZipPack::replacesOldArchiveOnlyWhenComplete()
{
    QTemporaryDir dir;
    QVERIFY(writeTree(dir.filePath("src"), {{"f.txt", "new"}}));
    const QString archive = dir.filePath("old.vbase");
    QVERIFY(writeFile(archive, "old archive"));
    // Without write permission the old file cannot simply be opened and overwritten by an ordinary
    // user. On Unix, putting a finished file in its place needs rights on the folder only.
    QFile::setPermissions(archive, QFileDevice::ReadOwner);
    vekoZip zip;
    QVERIFY(zip.pack(dir.filePath("src"), archive, "P"));
    QVERIFY(vekoZip::unpack(archive, dir.filePath("out")));
    QCOMPARE(readTree(dir.filePath("out")), (FolderTree {{"f.txt", "new"}}));
    // No temporary file is left beside the archive.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"old.vbase"});

    // An archive inside the packed folder is not packed into itself.
    const QString inside = dir.filePath("src/self.vbase");
    QVERIFY(writeFile(inside, "older self"));
    // A .vbase file outside a backup folder is normally packed, so its name alone would not keep
    // this one out. pack has to know the file it is about to replace.
    QVERIFY(zip.pack(dir.filePath("src"), inside, "P"));
    QVERIFY(vekoZip::unpack(inside, dir.filePath("out2")));
    QCOMPARE(readTree(dir.filePath("out2")), (FolderTree {{"f.txt", "new"}}));
}

void tst_vekoZipPack::blockedFolder()
{
    QTemporaryDir dir;
    QVERIFY(writeTree(dir.filePath("src"), {{"f", "x"}}));
    vekoZip zip;
    QString error;
    // The parent folders do not exist and pack does not create them, so it fails and gives the
    // message for a folder it cannot save to.
    QVERIFY(!zip.pack(dir.filePath("src"), dir.filePath("no/such/folder/a.vbase"), "P", &error));
    QCOMPARE(error, QString("Saving to this folder is blocked by the system."));
}

void tst_vekoZipPack::openDatabaseIsPackedFromACopy()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("project");
    QVERIFY(QDir().mkpath(source));
    {
        VSQLiteConnection connection(source + "/Veko6_0.vdb");
        QVERIFY(connection.isOpen());
        QSqlQuery query(connection.db());
        // In write-ahead mode the committed rows sit in the -wal file until a
        // checkpoint: the database file alone does not hold them.
        QVERIFY(query.exec("PRAGMA journal_mode=WAL"));
        // Stops SQLite from moving the rows into the database file once the -wal file has grown
        // enough, so they are still outside it when pack runs.
        QVERIFY(query.exec("PRAGMA wal_autocheckpoint=0"));
        QVERIFY(query.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
        for (int i = 0; i < 200; ++i)
            QVERIFY(query.exec(QString("INSERT INTO t1 (f1) VALUES ('row %1')").arg(i)));
        // Makes sure the case is the intended one: with no -wal file, packing the database file as
        // it stands would pass as well.
        QVERIFY(QFile::exists(source + "/Veko6_0.vdb-wal"));

        vekoZip zip;
        QString error;
        // The copy stands in this run's folder, which the next start clears,
        // never in the system's temporary one.
        TempEnvFolder runtime("XDG_RUNTIME_DIR");
        TempEnvFolder temporary("TMPDIR");
        // The watch starts before pack, because a copy that was made and deleted again could not
        // be seen in the folder afterwards.
        FolderEvents events(temporary.path());
        QVERIFY(events.isValid());
        QVERIFY2(zip.pack(source, dir.filePath("db.vbase"), "P", &error), qPrintable(error));
        QCOMPARE(events.take(), QStringList());
    }
    const QString target = dir.filePath("out");
    QVERIFY(vekoZip::unpack(dir.filePath("db.vbase"), target));
    // The connection was open during packing, so the -wal file lay in the source folder. Only the
    // database may come out. The listing is taken before the next connection, which may create
    // files of its own here.
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList {"Veko6_0.vdb"});

    VSQLiteConnection copy(target + "/Veko6_0.vdb");
    QVERIFY(copy.isOpen());
    QSqlQuery count(copy.db());
    QVERIFY(count.exec("SELECT count(*) FROM t1"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 200);
}

void tst_vekoZipPack::encryptedDatabaseStaysEncrypted()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("project");
    QVERIFY(QDir().mkpath(source));
    {
        VSQLiteConnection connection(source + "/Veko6_0.vdb", "QSQLITE_CREATE_KEY", "secret");
        QVERIFY(connection.isOpen());
        QSqlQuery query(connection.db());
        QVERIFY(query.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
        QVERIFY(query.exec("INSERT INTO t1 (f1) VALUES ('confidential row text')"));
        vekoZip zip;
        QString error;
        QVERIFY2(zip.pack(source, dir.filePath("db.vbase"), "P", &error), qPrintable(error));
    }
    const QString target = dir.filePath("out");
    QVERIFY(vekoZip::unpack(dir.filePath("db.vbase"), target));
    QFile copied(target + "/Veko6_0.vdb");
    QVERIFY(copied.open(QIODevice::ReadOnly));
    const QByteArray bytes = copied.readAll();
    // An empty file would pass the two searches below without proving anything.
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.contains("confidential row text"));
    // An unencrypted SQLite database begins with this text, so its absence shows that the header
    // is encrypted along with the rows.
    QVERIFY(!bytes.contains("SQLite format 3"));
    copied.close();

    // The bytes could also be unreadable because they are broken. Opening the copy with the same
    // key and reading the row rules that out.
    VSQLiteConnection reopened(target + "/Veko6_0.vdb", QString(), "secret");
    QVERIFY(reopened.isOpen());
    QSqlQuery read(reopened.db());
    QVERIFY(read.exec("SELECT f1 FROM t1"));
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toString(), QString("confidential row text"));
}

void tst_vekoZipPack::hostileOwn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = ownArchive({{"ok.txt", "fine"}});
    // The valid start of an archive, for the rows that write the lengths after it by hand.
    const QByteArray head = "Veko600" + sized("P");
    QByteArray varied;
    for (int i = 0; i < 3000; ++i)
        varied += char('a' + (i * i) % 26);
    QByteArray flipped = ownArchive({{"f", varied}});
    // Exclusive or with a mask that is not zero is certain to change the byte. The middle of this
    // archive lies in the compressed data, behind lengths that remain correct.
    flipped[flipped.size() / 2] = char(flipped.at(flipped.size() / 2) ^ 0x55);

    QTest::newRow("parent piece") << ownArchive({{"..\\evil.txt", "x"}});
    QTest::newRow("parent deeper") << ownArchive({{"a\\..\\..\\evil.txt", "x"}});
    QTest::newRow("root") << ownArchive({{"\\evil.txt", "x"}});
    QTest::newRow("drive") << ownArchive({{"C:\\evil.txt", "x"}});
    QTest::newRow("drive relative") << ownArchive({{"C:evil.txt", "x"}});
    // The format separates with backslashes, but the file system takes a slash as a separator too,
    // so both have to be looked at.
    QTest::newRow("forward slashes") << ownArchive({{"a/../../evil.txt", "x"}});
    QTest::newRow("absolute slash") << ownArchive({{"/tmp/evil.txt", "x"}});
    QTest::newRow("empty piece") << ownArchive({{"a\\\\b", "x"}});
    QTest::newRow("dot piece") << ownArchive({{".\\b", "x"}});
    QTest::newRow("trailing separator") << ownArchive({{"a\\", "x"}});
    QTest::newRow("empty path") << ownArchive({{"", "x"}});
    // The length of 10 is given because the literal would otherwise end at its zero byte. A file
    // function that takes a C string would see only "ok", while the whole name climbs out of the
    // target.
    QTest::newRow("zero byte") << ownArchive({{QByteArray("ok\0..\\..\\e", 10), "x"}});
    QTest::newRow("control character") << ownArchive({{"a\\b\tc.txt", "x"}});
    QTest::newRow("drive in a deeper piece") << ownArchive({{"a\\C:b.txt", "x"}});
    QTest::newRow("negative info length") << QByteArray("Veko600" + le32(-1));
    QTest::newRow("negative path length") << QByteArray(head + le32(-5) + "abc");
    // A good block follows the length, so the negative number is the only thing wrong here.
    QTest::newRow("negative data length")
        << QByteArray(head + sized("f") + le32(-1) + qCompress("x", 9));
    // Promises 2147483647 bytes where three follow.
    QTest::newRow("huge path length") << QByteArray(head + le32(0x7fffffff) + "abc");
    QTest::newRow("truncated tail") << good.left(good.size() - 3);
    // Takes off the whole block and three of the four bytes of its length, so the file ends inside
    // a length and not inside data.
    QTest::newRow("truncated length") << good.left(good.size() - 1 - qCompress("fine", 9).size() - 2);
    QTest::newRow("truncated header") << QByteArray("Veko600\x01");
    QTest::newRow("damaged data") << flipped;
    // Two bytes are fewer than the four-byte length with which a qCompress block starts.
    QTest::newRow("not a block") << QByteArray(head + sized("f") + sized("ab"));
    // Four bytes alone mean an empty file when they are zero. Here they announce 5 bytes, and no
    // stream follows to supply them.
    QTest::newRow("length alone, not zero") << QByteArray(head + sized("f") + sized(QByteArray::fromHex("00000005")));
    QTest::newRow("zero length with a stream")
        << QByteArray(head + sized("f") + sized(QByteArray(4, '\0') + qCompress("x", 9).mid(4)));
    QTest::newRow("lying length") << [] {
        QByteArray block = qCompress("four", 9);
        // The block's own length is big-endian, so byte 3 is its lowest: it now claims 9 bytes
        // where the stream gives the 4 of "four".
        block[3] = 9;
        return QByteArray("Veko600" + sized("P") + sized("f") + sized(block));
    }();
    QTest::newRow("unknown magic") << QByteArray("Vako600" + sized("P"));
    QTest::newRow("empty file") << QByteArray();
}

bool tst_vekoZipPack::unpackHostile(const QByteArray &bytes, QString *error,
                                    const unpackLimits &limits)
{
    // Counts across all tests and data rows, so each call has a folder of its own and cannot find
    // files of an earlier one.
    static int run = 0;
    const QString root = base.filePath(QString("run%1").arg(++run));
    const QString archive = root + "/archive";
    // A failed set-up counts as a success of unpack, so the tests that expect a refusal fail
    // instead of passing without having tried anything.
    if (!QDir().mkpath(root + "/out") || !writeFile(archive, bytes))
        return true;
    // The target lies two folders below root, so a path that climbs one or two steps lands in
    // "out" or in root itself, where the listing below finds it.
    const bool result = vekoZip::unpack(archive, root + "/out/t", error, limits);
    const FolderTree everything = readTree(root);
    for (auto it = everything.cbegin(); it != everything.cend(); ++it) {
        if (it.key() != "archive" && !it.key().startsWith("out/t/")) {
            qWarning("written outside the target: %s", qPrintable(it.key()));
            return true; // counts as a success of the attack
        }
    }
    return result;
}

void tst_vekoZipPack::hostileOwn()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!unpackHostile(bytes, &error));
    QVERIFY(!error.isEmpty());
}

void tst_vekoZipPack::entryBeforeFailureStays()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("a.vbase");
    // Entries are written in their order and the first bad one ends the run. What came before
    // stays on disk, and "third" is never reached.
    QVERIFY(writeFile(archive, ownArchive({{"first.txt", "one"}, {"..\\evil", "x"}, {"third", "3"}})));
    QString error;
    QVERIFY(!vekoZip::unpack(archive, dir.filePath("out"), &error));
    QCOMPARE(error, QString("The archive holds an unsafe path: ..\\evil"));
    QCOMPARE(readTree(dir.filePath("out")), (FolderTree {{"first.txt", "one"}}));
}

void tst_vekoZipPack::linksInTargetAreNotFollowed()
{
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside");
    QVERIFY(writeTree(outside, {{"victim.txt", "untouched"}}));
    const QString target = dir.filePath("t");
    QVERIFY(QDir().mkpath(target));
    // The links are in the target before unpacking starts, and the stored paths have nothing wrong
    // in themselves. Only a look at the disk shows that writing would go elsewhere.
    QVERIFY(QFile::link(outside, target + "/linkdir"));
    QVERIFY(QFile::link(outside + "/victim.txt", target + "/linkfile"));

    const QString archive = dir.filePath("a.vbase");
    // An existing file behind the linked folder, a new file behind it, and a link in the place of
    // the file itself.
    for (const QByteArray &path : {QByteArray("linkdir\\victim.txt"), QByteArray("linkdir\\new.txt"),
                                   QByteArray("linkfile")}) {
        QVERIFY(writeFile(archive, ownArchive({{path, "overwritten"}})));
        QString error;
        QVERIFY2(!vekoZip::unpack(archive, target, &error), path.constData());
        QVERIFY(!error.isEmpty());
    }
    QCOMPARE(readTree(outside), (FolderTree {{"victim.txt", "untouched"}}));
}

void tst_vekoZipPack::sizeLimits()
{
    unpackLimits limits;
    limits.maxEntrySize = 1000;
    limits.maxTotalSize = 1500;
    QString error;
    // Exactly 1000 bytes are allowed and 1001 are not.
    QVERIFY(unpackHostile(ownArchive({{"a", QByteArray(1000, 'a')}}), &error, limits));
    QVERIFY(!unpackHostile(ownArchive({{"a", QByteArray(1001, 'a')}}), &error, limits));
    QCOMPARE(error, QString("The archive unpacks to more than the allowed size."));
    // The message of the refusal before would otherwise satisfy the check that follows.
    error.clear();
    // Each entry is under the limit of 1000, but together they make 1600, past the total of 1500.
    QVERIFY(!unpackHostile(ownArchive({{"a", QByteArray(800, 'a')}, {"b", QByteArray(800, 'b')}}),
                           &error, limits));
    QVERIFY(!error.isEmpty());

    QTemporaryDir dir;
    QVERIFY(ZipBuilder().add("big", QByteArray(5000, 'z')).write(dir.filePath("z.vpr")));
    error.clear();
    QVERIFY(!vekoZip::unpack(dir.filePath("z.vpr"), dir.filePath("out"), &error, limits));
    QCOMPARE(error, QString("The archive unpacks to more than the allowed size."));
    // The refusal leaves no partly written file behind.
    QVERIFY(!QFile::exists(dir.filePath("out/big")));
}

void tst_vekoZipPack::readWholeEntries_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("unpacked");
    for (const bool zip : {false, true}) {
        const QByteArray kind = zip ? "zip, " : "own, ";
        QTest::newRow(kind + "named, at the bound") << zip << QByteArray("s.txt") << 100 << true;
        QTest::newRow(kind + "named, one byte past") << zip << QByteArray("s.txt") << 101 << false;
        // 500 bytes are past the bound of 100 but pass, since names are compared with their letter
        // case and, in the row below, with their folder.
        QTest::newRow(kind + "other case") << zip << QByteArray("S.txt") << 500 << true;
        QTest::newRow(kind + "same name in a folder") << zip << QByteArray("sub/s.txt") << 500 << true;
    }
}

// Entries read whole once unpacked have a bound of their own, checked before
// anything of them is written; the same name elsewhere has the general one.
void tst_vekoZipPack::readWholeEntries()
{
    QFETCH(bool, zip);
    QFETCH(QByteArray, name);
    QFETCH(int, size);
    QFETCH(bool, unpacked);
    QTemporaryDir dir;
    const QString archive = dir.filePath("a.vbase");
    const QByteArray content(size, 'x');
    // Both formats are written under the same file name, so unpack has to tell them apart by
    // content and not by suffix.
    if (zip) {
        QVERIFY(ZipBuilder().add("first", "kept").add(name, content).write(archive));
    } else {
        QByteArray path = name;
        // replace changes the array it is called on, so it works on a copy: name is needed with
        // its slash for the expected tree.
        QVERIFY(writeFile(archive, ownArchive({{"first", "kept"}, {path.replace('/', '\\'), content}})));
    }
    unpackLimits limits;
    limits.readWholeNames = QStringList {"s.txt", "t.txt"};
    limits.maxReadWholeSize = 100;
    QString error;
    QCOMPARE(vekoZip::unpack(archive, dir.filePath("out"), &error, limits), unpacked);
    FolderTree expected {{"first", "kept"}};
    if (unpacked)
        expected.insert(QString::fromLatin1(name), content);
    else
        QCOMPARE(error, vekoZip::pastLimitMessage(100));
    QCOMPARE(readTree(dir.filePath("out")), expected);
}

void tst_vekoZipPack::zipExtracts()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("old.vpr");
    ZipBuilder zip;
    zip.add("Veko6_0.vst", "<xml/>").add("Templates/", "").add("Templates/t.dot", "dot");
    zip.add("_resource/Картинка.png", "png").add("empty.txt", "");
    // A link entry is skipped without an error, so the rest of the archive still unpacks and the
    // call succeeds.
    zip.addSymLink("link", "/etc/passwd");
    QVERIFY(zip.write(archive));
    // Bytes 7 to 10 of a zip are no length of anything.
    QString error;
    QVERIFY2(vekoZip::unpack(archive, dir.filePath("out"), &error), qPrintable(error));
    QCOMPARE(readTree(dir.filePath("out")),
             (FolderTree {{"Veko6_0.vst", "<xml/>"}, {"Templates/t.dot", "dot"},
                          {"_resource/Картинка.png", "png"}, {"empty.txt", ""}}));
    // isSymLink looks at the link itself. A check for existence would follow it and say nothing
    // about the link.
    QVERIFY(!QFileInfo(dir.filePath("out/link")).isSymLink());
}

void tst_vekoZipPack::hostileZip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTemporaryDir dir;
    const auto zipped = [&dir](const ZipBuilder &zip) {
        const QString path = dir.filePath("z");
        // The rows share one path, so the file of the row before is removed first. Only the bytes
        // are handed on, as this folder is gone before the tests run.
        QFile::remove(path);
        return zip.write(path) ? fileContents(path) : QByteArray();
    };
    QTest::newRow("parent piece") << zipped(ZipBuilder().add("ok", "1").add("../evil", "x"));
    QTest::newRow("absolute") << zipped(ZipBuilder().add("/tmp/evil", "x"));
    QTest::newRow("backslash parent") << zipped(ZipBuilder().add("a\\..\\..\\evil", "x"));
    QTest::newRow("drive") << zipped(ZipBuilder().add("C:/evil", "x"));
    // A folder entry has no content to write, but creating it would already reach outside the
    // target.
    QTest::newRow("folder climbing") << zipped(ZipBuilder().add("../up/", ""));
    QTest::newRow("encrypted") << zipped(ZipBuilder().add("secret", "x", "pw"));
    // The header of a zip entry takes 30 bytes and the name one more, so byte 40 lies past both.
    // The entry's checksum covers the content that should come out.
    QByteArray damaged = zipped(ZipBuilder().add("f", QByteArray(4000, 'd') + "tail"));
    damaged[40] = char(damaged.at(40) ^ 0x33); // inside the deflate data
    QTest::newRow("damaged entry") << damaged;
    QByteArray cut = zipped(ZipBuilder().add("f", "content"));
    // The record that closes a zip file is at least 22 bytes long, so cutting 30 removes all of
    // it, and with it the way to the list of entries.
    QTest::newRow("truncated") << cut.left(cut.size() - 30);
}

void tst_vekoZipPack::hostileZip()
{
    QFETCH(QByteArray, bytes);
    // zipped gives an empty array when the zip could not be written. unpack would refuse that too,
    // and the row would pass without testing its case.
    QVERIFY(!bytes.isEmpty());
    QString error;
    QVERIFY(!unpackHostile(bytes, &error));
    QVERIFY(!error.isEmpty());
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_vekoZipPack)
#include "tst_vekozippack.moc"
