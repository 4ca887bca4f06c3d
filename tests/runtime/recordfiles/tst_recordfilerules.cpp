// The shared rules of record files: plain names, paths kept in the record
// folder, the image rule, the name to open and program files.
#include "runtime/recordfiles/recordfilerules.h"

#include "tests/support/fakehost.h"
#include "tests/support/filecontents.h"
#include "tests/support/foldertree.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

// Pins down the record file rules as free functions over names, temporary folders and a fake host
// that counts its questions and gives back a preset answer. The tests hold no shared state and can
// run in any order: a _data method lists inputs with expected results, and Qt Test runs the method
// of the same name once for each row. The rules lean on each other, and the tests follow that: the
// verdict on a name decides whether a path comes back at all, and the verdict on a program decides
// whether the user is asked before opening.
class tst_RecordFileRules : public QObject
{
    Q_OBJECT

private slots:
    void safeNames_data();
    void safeNames();
    void pathsStayInTheFolder();
    void imageRule_data();
    void imageRule();
    void nameToOpenLosesOnlyALeadingMark_data();
    void nameToOpenLosesOnlyALeadingMark();
    void namePartsAndEntries();
    void folderOfARecord();
    void programFilesAskFirst();
    void programsByType_data();
    void programsByType();
    void linksAskForPrograms_data();
    void linksAskForPrograms();
    void removalKeepsPermissions();
};

void tst_RecordFileRules::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "report.pdf" << true;
    // These characters have a meaning in a URL but none in a file name, so the name has to pass
    // through undecoded: "%20" stays three characters and does not become a space.
    QTest::newRow("hash, query, percent") << "a#b?c%20.pdf" << true;
    QTest::newRow("inner dots") << "report.final.pdf" << true;
    // Two leading dots alone are no reason to refuse. The exact names "." and ".." fail, and
    // "../x" fails for its separator.
    QTest::newRow("leading dots") << "..hidden" << true;
    // Here the colon is at index 2 and passes. In "C:x" and "d:\x" it follows a single letter at
    // index 1, which reads as a drive, and both fail.
    QTest::newRow("colon later") << "ab:c.txt" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("drive") << "C:x" << false;
    QTest::newRow("lower drive") << "d:\\x" << false;
    QTest::newRow("new line") << "a\nb" << false;
    // Built from a QChar because a plain literal would end at the nul, and the row would test an
    // empty name instead.
    QTest::newRow("nul") << QString(QChar(0)) + "a" << false;
    // 0x7f lies above the printable ASCII range, so a check for codes below 0x20 alone would let
    // it through.
    QTest::newRow("delete char") << QString("a") + QChar(0x7f) << false;
}

void tst_RecordFileRules::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(recordFileRules::isSafeName(name), safe);
    QTemporaryDir folder;
    // pathIn has to share the verdict of isSafeName: "../x" gives an empty string rather than a
    // path outside the folder, and a caller can test the result with isEmpty().
    const QString path = recordFileRules::pathIn(folder.path(), name);
    QCOMPARE(path.isEmpty(), !safe);
    if (safe)
        QCOMPARE(path, QDir(folder.path()).absoluteFilePath(name));
}

void tst_RecordFileRules::pathsStayInTheFolder()
{
    // Without a folder there is no path. A bare "a.txt" here would resolve against the working
    // directory.
    QCOMPARE(recordFileRules::pathIn(QString(), "a.txt"), QString());
    // A relative folder is made absolute; the file lies directly in it.
    const QString path = recordFileRules::pathIn("rel/12/345", "a.txt");
    QCOMPARE(path, QDir::cleanPath(QDir::current().absoluteFilePath("rel/12/345/a.txt")));
}

void tst_RecordFileRules::imageRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("image");
    QTest::newRow("png") << "scan.png" << true;
    QTest::newRow("jpg") << "photo.jpg" << true;
    QTest::newRow("last suffix counts") << "pdf.png" << true;
    // The suffix list in imageRule() does contain gif, so this row shows that isImage refuses it
    // even when the caller's list allows it.
    QTest::newRow("gif") << "anim.gif" << false;
    // The suffix is compared as written: "PNG" does not match "png" in the list. The program check
    // further down does accept upper case.
    QTest::newRow("exact case") << "SCAN.PNG" << false;
    QTest::newRow("pdf") << "report.pdf" << false;
    // A name that equals a suffix but has no dot has no suffix, so it does not match.
    QTest::newRow("no suffix") << "png" << false;
    QTest::newRow("dot at the end") << "scan." << false;
}

void tst_RecordFileRules::imageRule()
{
    QFETCH(QString, name);
    QFETCH(bool, image);
    const QStringList suffixes{"png", "jpg", "jpeg", "gif", "bmp"};
    QCOMPARE(recordFileRules::isImage(name, suffixes), image);
}

void tst_RecordFileRules::nameToOpenLosesOnlyALeadingMark_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "ab.pdf" << "ab.pdf";
    QTest::newRow("thumbnail") << "~~scan.png" << "scan.png";
    QTest::newRow("inner mark kept") << "a~~b.pdf" << "a~~b.pdf";
    // Two characters come off once, not repeatedly: "~~~~x" becomes "~~x". This makes nameToOpen
    // the exact reverse of thumbnailName even for a file whose own name starts with the mark.
    QTest::newRow("second mark kept") << "~~~~x" << "~~x";
}

void tst_RecordFileRules::nameToOpenLosesOnlyALeadingMark()
{
    QFETCH(QString, row);
    QFETCH(QString, name);
    QCOMPARE(recordFileRules::nameToOpen(row), name);
}

void tst_RecordFileRules::namePartsAndEntries()
{
    // The base name ends at the first dot and the suffix starts after the last one, so "final" is
    // in neither part and the two cannot be joined to get the name back.
    QCOMPARE(recordFileRules::baseNameOf("report.final.pdf"), QString("report"));
    QCOMPARE(recordFileRules::suffixOf("report.final.pdf"), QString("pdf"));
    QCOMPARE(recordFileRules::suffixOf("README"), QString());
    QCOMPARE(recordFileRules::thumbnailName("scan.png"), QString("~~scan.png"));
    QCOMPARE(recordFileRules::downloadEntry(12, 345, "photo.jpg"), QString("12|||345|||photo.jpg"));
}

void tst_RecordFileRules::folderOfARecord()
{
    TempHome home;
    FakeHost host;
    // A project whose folder is not there gives no folder, not one below the
    // projects' root.
    QCOMPARE(recordFileRules::folderOf(&host, 12, 345), QString());
    QCOMPARE(recordFileRules::filesFolder(&host), QString());
    // From here on the project folder exists, and the same two calls that gave nothing above now
    // give paths below it.
    const QString project = host.projectDir(host.project, true);
    QCOMPARE(recordFileRules::filesFolder(&host), QDir(project).filePath("_files"));
    QCOMPARE(recordFileRules::folderOf(&host, 12, 345), QDir(project).filePath("_files/12/345"));
    // A negative record id names no record, so it gives no folder instead of one called "-1". A
    // null host and an empty project name are answered the same way below.
    QCOMPARE(recordFileRules::folderOf(&host, 12, -1), QString());
    QCOMPARE(recordFileRules::folderOf(nullptr, 12, 345), QString());
    host.project.clear();
    QCOMPARE(recordFileRules::folderOf(&host, 12, 345), QString());
    QCOMPARE(recordFileRules::filesFolder(&host), QString());
}

void tst_RecordFileRules::programFilesAskFirst()
{
    QTemporaryDir folder;
    // The content is a single "x" for each file, so it gives no hint of a program. What tells
    // these files apart is the name or, for "tool", the exec bit.
    const auto make = [&](const QString &name, bool exec) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        file.close();
        if (exec)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    };
    const QString text = make("notes.txt", false);
    const QString entry = make("evil.desktop", false);
    const QString script = make("run.sh", false);
    const QString binary = make("tool", true);
    QVERIFY(!recordFileRules::isProgram(text));
    QVERIFY(recordFileRules::isProgram(entry));
    QVERIFY(recordFileRules::isProgram(script));
    QVERIFY(recordFileRules::isProgram(binary));

    FakeHost host;
    // A document opens without a question, which the count of 0 confirms. The two program files
    // after it raise one question each, and the answer alone decides the result.
    QVERIFY(recordFileRules::mayOpen(&host, text, nullptr));
    QCOMPARE(host.questionsAsked, 0);
    host.questionAnswer = false;
    QVERIFY(!recordFileRules::mayOpen(&host, entry, nullptr));
    host.questionAnswer = true;
    QVERIFY(recordFileRules::mayOpen(&host, binary, nullptr));
    QCOMPARE(host.questionsAsked, 2);
    // Both questions were put with false as their default, so a careless confirmation does not
    // start a program.
    QCOMPARE(host.questionDefaults, (QList<bool>{false, false}));
    // The tag directly before the name shows that the message carries the bare file name and not
    // its full path.
    QVERIFY(host.messages.first().contains("<b>evil.desktop</b>"));
}

namespace {
// The start of an executable as the linker writes it (64-bit, little-endian).
QByteArray elfHeader()
{
    // The literal is split after \x7f because E is a hex digit and would be read as part of the
    // escape. The explicit lengths here and below keep the embedded zero bytes, and 7 + 9 + 8 + 40
    // gives 64 bytes.
    QByteArray bytes("\x7f" "ELF\x02\x01\x01", 7);
    bytes.append(QByteArray(9, '\0'));
    bytes.append(QByteArray("\x02\x00\x3e\x00\x01\x00\x00\x00", 8));
    bytes.append(QByteArray(40, '\0'));
    return bytes;
}
} // namespace

// What the desktop starts rather than shows, by the type of the name or of the
// content, without an exec bit; documents and data open at once.
void tst_RecordFileRules::programsByType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("program");
    // The same four bytes are used for letter.docx, which is no program, so the name has to decide
    // between the two.
    QTest::newRow("java archive") << "tool.jar" << QByteArray("PK\x03\x04", 4) << true;
    QTest::newRow("python") << "setup.py" << QByteArray("print(1)\n") << true;
    QTest::newRow("installer .run") << "install.run" << QByteArray("data") << true;
    QTest::newRow("windows program") << "game.exe" << QByteArray("MZ") << true;
    QTest::newRow("perl, a kind of script") << "job.pl" << QByteArray("1;\n") << true;
    QTest::newRow("upper-case suffix") << "TOOL.JAR" << QByteArray("PK\x03\x04", 4) << true;
    // With no suffix to go by, the first line of the content decides. The "readme" row has no
    // suffix either, but its plain words leave it a document.
    QTest::newRow("script without a suffix") << "update" << QByteArray("#!/bin/sh\necho hi\n") << true;
    QTest::newRow("executable without a suffix") << "helper" << elfHeader() << true;
    QTest::newRow("text") << "notes.txt" << QByteArray("x") << false;
    QTest::newRow("pdf") << "report.pdf" << QByteArray("%PDF-1.4\n") << false;
    QTest::newRow("office document") << "letter.docx" << QByteArray("PK\x03\x04", 4) << false;
    QTest::newRow("json is data") << "data.json" << QByteArray("{}") << false;
    QTest::newRow("page") << "page.html" << QByteArray("<html></html>") << false;
    QTest::newRow("plain text without a suffix") << "readme" << QByteArray("just words\n") << false;
}

void tst_RecordFileRules::programsByType()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, program);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(writeFile(path, content));
    // Guards the premise of the table: with an exec bit set, a program row could pass without its
    // name or content being looked at.
    QVERIFY(!(QFile::permissions(path) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    QCOMPARE(recordFileRules::isProgram(path), program);

    FakeHost host;
    host.questionAnswer = false;
    // The host would answer no, so a true result for a document means that it was not asked at
    // all.
    QCOMPARE(recordFileRules::mayOpen(&host, path, nullptr), !program);
    QCOMPARE(host.questionsAsked, program ? 1 : 0);
    // A folder normally carries exec bits, which there mean the right to enter it, so the bit must
    // not make it a program.
    QVERIFY(!recordFileRules::isProgram(folder.path()));
}

// An address handed to the desktop: a local file by its name and content, a
// file on a share by its name; web and mail addresses never ask.
void tst_RecordFileRules::linksAskForPrograms_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("asks");
    QTest::newRow("share program") << "smb://host/share/setup.exe" << true;
    QTest::newRow("share script") << "smb://host/share/sub/run.sh" << true;
    QTest::newRow("share document") << "smb://host/share/d.pdf" << false;
    QTest::newRow("share folder") << "smb://host/share" << false;
    // %1 stands for the temporary folder, which is known only when the test runs. The test fills
    // it in.
    QTest::newRow("local program") << "file://%1/tool.jar" << true;
    QTest::newRow("local document") << "file://%1/d.pdf" << false;
    QTest::newRow("local folder") << "file://%1" << false;
    QTest::newRow("web page of a program") << "https://example.org/setup.exe" << false;
    QTest::newRow("mail") << "mailto:a@b.org" << false;
}

void tst_RecordFileRules::linksAskForPrograms()
{
    QFETCH(QString, address);
    QFETCH(bool, asks);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("tool.jar"), "PK"));
    QVERIFY(writeFile(folder.filePath("d.pdf"), "%PDF-1.4"));
    // arg() is called only where the marker exists, since Qt prints a warning when there is
    // nothing to replace.
    const QUrl url(address.contains("%1") ? address.arg(folder.path()) : address);
    FakeHost host;
    host.questionAnswer = false;
    QCOMPARE(recordFileRules::mayOpenUrl(&host, url, nullptr), !asks);
    QCOMPARE(host.questionsAsked, asks ? 1 : 0);
    if (asks) {
        QVERIFY(host.messages.first().contains("<b>" + url.fileName() + "</b>"));
        host.questionAnswer = true;
        QVERIFY(recordFileRules::mayOpenUrl(&host, url, nullptr));
        // Without a host to ask, a program is never opened.
        QVERIFY(!recordFileRules::mayOpenUrl(nullptr, url, nullptr));
    }
}

// A read-only copy goes; one that cannot go keeps its permissions, and
// nothing is ever opened to the group or others.
void tst_RecordFileRules::removalKeepsPermissions()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.txt");
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Taking away the write permission matters on systems where a read-only file cannot be deleted
    // as it is.
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(recordFileRules::removeFile(copy));
    QVERIFY(!QFileInfo::exists(copy));

    // A folder is no file: the removal fails.
    const QString folder = dir.filePath("folder");
    // The inner folder keeps the outer one from being empty, so it could not be removed as an
    // empty directory either.
    QVERIFY(QDir().mkpath(folder + "/inside"));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(folder, readOnly));
    QVERIFY(!recordFileRules::removeFile(folder));
    // Compares what is stored on disk after the failed attempt, which catches a write permission
    // that was added for the removal and left behind.
    QCOMPARE(storedPermissions(folder), readOnly);
    // The owner needs write access again, or the temporary directory could not delete this tree
    // when it goes out of scope.
    QVERIFY(QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner));

    // An empty thumbnail goes even when it is read-only.
    const QString thumb = dir.filePath("~~photo.png");
    QFile empty(thumb);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QFile::setPermissions(thumb, QFileDevice::ReadOwner));
    recordFileRules::dropEmptyThumbnail(thumb);
    QVERIFY(!QFileInfo::exists(thumb));
}

QTEST_MAIN(tst_RecordFileRules)
#include "tst_recordfilerules.moc"
