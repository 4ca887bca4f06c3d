// The record files of the object pane's card: rows, thumbnails, opening,
// watching, deleting and renaming, with the transfers through a fake store
// behind the host and the record's file value written over the real engine.
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/recordfiles/recordfiledialogs.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "resources/vekoresources.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/runtime/detaildialogfakes.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/filelistdriver.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/temptrash.h"

#include <QAction>
#include <QSplitter>
#include <QDir>
#include <QFileSystemWatcher>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using fileListDriver::iconImage;
using fileListDriver::resourceImage;
using fileListDriver::rowTexts;

namespace {

// People (12): a name and three file fields on the first tab. Smith (345)
// has a scan, no contract and a photo; Jones (346) a report, a GIF and a
// name with "#".
struct FilesFixture
{
    ListFixture f;
    omObject *people = nullptr;
    std::unique_ptr<FakeFileStore> store;
    fakeFileLauncher launcher;

    // The storage number goes to the host as it is. The tests use 1 for the own store, 2 for the
    // cloud disk, and 3 for a kind whose file list leaves images out.
    explicit FilesFixture(int storage = 1)
    {
        people = f.project.addObject(12, QStringLiteral("People"));
        f.project.addField(people, Enums::FT_String, 1, QStringLiteral("Name"))->display = 1;
        // The ids end up as the columns f9, f10 and f11, and the rows of the file list follow the
        // same order: row 0 is field 9, row 2 is field 11.
        for (int id : {9, 10, 11}) {
            omField *file = f.project.addField(people, Enums::FT_File, id, QStringLiteral("File %1").arg(id));
            file->display = 2;
            file->tab = 1;
        }
        people->sortField = -1;
        // qFatal ends the whole program, so no test goes on with tables that were not built.
        if (!f.build())
            qFatal("fixture tables");
        f.insertRows(12, {"f0", "f1", "f9", "f10", "f11"},
                     {{345, "Smith", "scan.png", "", "photo.jpg"},
                      {346, "Jones", "report.final.pdf", "anim.gif", "a#b.pdf"}});
        f.host.storage = storage;
        // The store gets the same "_files" root that folder() builds on, so a delivered download
        // lands exactly where path() looks for it.
        store = std::make_unique<FakeFileStore>(f.host, QDir(f.project.folder()).filePath("_files"));
        f.host.fileStore = store.get();
    }
    // The host only borrows the store. Members die in reverse order, the store before f, so the
    // pointer is cleared first and the host never holds the address of a deleted store.
    ~FilesFixture() { f.host.fileStore = nullptr; }

    // The caller owns the pane and must drop it before the fixture, because the pane was given the
    // address of f.host. A local declared after the fixture does this by itself.
    std::unique_ptr<formSdi> pane(int recId)
    {
        auto pane = std::make_unique<formSdi>(&f.host, people);
        pane->setObjectName(QStringLiteral("formSdi_12"));
        f.host.host(*pane);
        pane->resize(900, 500);
        pane->show();
        pane->LoadData(recId);
        return pane;
    }
    QString folder(int recId) const
    {
        return QDir(f.project.folder()).filePath(QStringLiteral("_files/12/%1").arg(recId));
    }
    QString path(int recId, const QString &name) const { return QDir(folder(recId)).filePath(name); }
    // Replaces whatever the file held and creates the record's folder when needed. A short write
    // gives false too, so callers wrap it in QVERIFY.
    bool write(int recId, const QString &name, const QByteArray &bytes = "data")
    {
        QDir().mkpath(folder(recId));
        QFile file(path(recId, name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // QImage::save takes the format from the suffix, so the name must end in that of a picture
    // format Qt can write.
    bool image(int recId, const QString &name, int width, int height)
    {
        QDir().mkpath(folder(recId));
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture.save(path(recId, name));
    }
    // A record that is not there gives an empty string as well, so an empty result alone does not
    // prove that the row exists.
    QString value(int recId, int fieldId)
    {
        return FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f%1 FROM t12 WHERE f0 = ?").arg(fieldId),
                                    {recId})
            .value(0);
    }
    // Writes straight to the table, past the pane and the host's request log. Call it before
    // pane(), which is when the record is read.
    bool setValue(int recId, int fieldId, const QString &value)
    {
        return FixtureProject::exec(f.project.db(), QStringLiteral("UPDATE t12 SET f%1 = ? WHERE f0 = ?").arg(fieldId),
                                    {value, recId});
    }
    // The requests of one code sent since `from`, their payloads.
    QStringList sent(Enums::RCode code, int from = 0) const { return f.host.sentPayloads(code, from); }
};

// Null when the host has files switched off, since the card then builds no list.
QListWidget *filesOf(formSdi &pane)
{
    return pane.card()->filesList(0);
}

QMenu *filesMenu(formSdi &pane)
{
    return pane.card()->findChild<QMenu *>(QStringLiteral("filesMenu"));
}

// The files menu over a row, as a right click asks for it.
bool menuOn(formSdi &pane, int row)
{
    return fileListDriver::menuOn(filesOf(pane), filesMenu(pane), row);
}

// Picks the entry by its visible text, so a changed menu caption breaks the tests that use it.
void trigger(formSdi &pane, int row, const QString &text)
{
    fileListDriver::trigger(filesOf(pane), filesMenu(pane), row, text);
}

void doubleClick(formSdi &pane, int row)
{
    fileListDriver::doubleClick(filesOf(pane), row);
}

QFileSystemWatcher *watcherOf(formSdi &pane)
{
    return pane.card()->findChild<QFileSystemWatcher *>();
}


// Appends instead of replacing, so a test can tell from the result which content the file had
// before: "server copy" turns into "server copymore".
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write("more") == 4;
}

} // namespace

// QtTest runs the private slots in the order declared here and calls a slot once for each row of
// its _data twin. Each test builds its own fixture. What they do share is the set of dialog hooks
// behind recordFileDialogs::current(), which openWith has to put back.
class tst_FormSdiFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void localRowsThumbnailsAndIcons();
    void localDoubleClickOpensAndDeleteWritesTheEmptyValue();
    void deleteQuestionEscapesTheNameAndNoKeepsTheFile();
    void localMenuAndHostileNames_data();
    void localMenuAndHostileNames();
    void menuWithTheProgramHelpers();
    void localNameWithHashOpensThatFile();
    void programFileOpensOnlyAfterYes();
    void localRenameWritesAtOnceOrFails();
    void remoteThumbnailsInOneDownload_data();
    void remoteThumbnailsInOneDownload();
    void remoteOpenWatchesAndUploadsToTheWatchedRecord_data();
    void remoteOpenWatchesAndUploadsToTheWatchedRecord();
    void remoteRenameWritesAfterTheReport_data();
    void remoteRenameWritesAfterTheReport();
    void openWith();
    void otherStorageAndNoFiles();
    void storeFailuresKeepTheValue_data();
    void storeFailuresKeepTheValue();
};

void tst_FormSdiFiles::localRowsThumbnailsAndIcons()
{
    FilesFixture p;
    QVERIFY(p.image(345, "scan.png", 200, 100));
    auto pane = p.pane(345);
    QListWidget *list = filesOf(*pane);
    QVERIFY(list);
    QCOMPARE(list->objectName(), QString("ctrlFile_0"));
    QCOMPARE(rowTexts(list), (QStringList{"scan.png", "", "photo.jpg"}));
    const QImage thumb(p.path(345, "~~scan.png"));
    // The thumbnail keeps the shape of the picture: 200 by 100 becomes 94 wide, and 94 * 100 / 200
    // gives a height of 47.
    QCOMPARE(thumb.size(), QSize(94, 47));
    QCOMPARE(iconImage(list->item(0)->icon()), resourceImage(p.path(345, "~~scan.png")));
    // The row carries the id of the record, not that of the field.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 345);
    // No photo on disk: no thumbnail, the placeholder.
    QVERIFY(!QFileInfo::exists(p.path(345, "~~photo.jpg")));
    // Two null images would compare equal, so the placeholder has to load before the next
    // comparison means anything.
    QVERIFY(!resourceImage(":/img/img/nofile.png").isNull());
    QCOMPARE(iconImage(list->item(2)->icon()), resourceImage(":/img/img/nofile.png"));
    QVERIFY(p.store->calls.isEmpty());


    // The list is refilled in place for the next record, which is why the pointer taken above is
    // used again.
    pane->LoadData(346);
    QCOMPARE(rowTexts(list), (QStringList{"report.final.pdf", "anim.gif", "a#b.pdf"}));
    // None of Jones's files is on disk, just like the photo above, yet they get a different
    // picture. The name decides: a missing JPG shows the placeholder, while PDFs and the GIF show
    // the unknown file.
    const QImage unknown = resourceImage(":/img/img/unknown_file.png");
    QVERIFY(!unknown.isNull());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(iconImage(list->item(row)->icon()), unknown);
    QVERIFY(!QFileInfo::exists(p.path(346, "~~anim.gif")));
}

void tst_FormSdiFiles::localDoubleClickOpensAndDeleteWritesTheEmptyValue()
{
    // Has to be in place before anything is deleted, so that the names of the trashed files can be
    // read back.
    TempTrash trash;
    QVERIFY(trash.isValid());
    FilesFixture p;
    QVERIFY(p.image(345, "scan.png", 20, 20));
    auto pane = p.pane(345);
    doubleClick(*pane, 0);
    QCOMPARE(p.launcher.calls, QStringList{"default " + p.path(345, "scan.png")});
    QVERIFY(p.store->calls.isEmpty());

    // Marks the current end of the request log; sent() then looks only at what comes after it.
    const int before = p.f.host.requests.size();
    trigger(*pane, 0, "Delete");
    QCOMPARE(p.f.host.messages.last(), QString("Delete <b>scan.png</b>?"));
    // The question is asked with false as its default answer, so deleting takes a deliberate yes.
    QCOMPARE(p.f.host.questionDefaults.last(), false);
    // The twin "~~scan.png" was made when the pane loaded the picture. It must go along with its
    // file, or it would be left behind as an orphan.
    QCOMPARE(trash.trashedNames(), (QStringList{"scan.png", "~~scan.png"}));
    QCOMPARE(rowTexts(filesOf(*pane)), (QStringList{"", "", "photo.jpg"}));
    QCOMPARE(p.store->calls, QStringList{"delete 12 345 scan.png"});
    // Nothing is written before the store's report.
    QVERIFY(p.sent(Enums::RC_EditRecord, before).isEmpty());
    QCOMPARE(p.store->deliverAll(), 1);
    // The parts are split by "||;": object 12, table t12, the pair of field and value, an empty
    // part, the record's name and its id. In the pair "9||," nothing follows the "||,", and that
    // is the empty value.
    QCOMPARE(p.sent(Enums::RC_EditRecord, before), QStringList{"12||;t12||;9||,||;||;Smith||;345"});
    QCOMPARE(p.value(345, 9), QString());
    QCOMPARE(p.value(345, 11), QString("photo.jpg"));
    // A second report finds nothing pending and writes nothing.
    const int after = p.f.host.requests.size();
    pane->RenameDeleteFileReady(true);
    QCOMPARE(p.f.host.requests.size(), after);

    // The emptied row keeps its place: the third row is still the third field.
    QVERIFY(p.write(345, "photo.jpg"));
    // A local row has a menu only while its file exists, hence the photo written just above.
    trigger(*pane, 2, "Delete");
    QCOMPARE(p.store->calls.last(), QString("delete 12 345 photo.jpg"));
    QCOMPARE(p.store->deliverAll(), 1);
    QCOMPARE(p.sent(Enums::RC_EditRecord, after), QStringList{"12||;t12||;11||,||;||;Smith||;345"});
    QCOMPARE(p.value(345, 11), QString());
}

void tst_FormSdiFiles::deleteQuestionEscapesTheNameAndNoKeepsTheFile()
{
    TempTrash trash;
    FilesFixture p;
    QVERIFY(p.setValue(345, 11, "a<i>&b.pdf"));
    QVERIFY(p.write(345, "a<i>&b.pdf"));
    auto pane = p.pane(345);
    p.f.host.questionAnswer = false;
    trigger(*pane, 2, "Delete");
    // The question is rich text. Without the entities "<i>" would be taken for a tag, and the user
    // would be asked about a name that is not the file's.
    QCOMPARE(p.f.host.messages.last(), QString("Delete <b>a&lt;i&gt;&amp;b.pdf</b>?"));
    QCOMPARE(p.f.host.titles.last(), QString("File deletion"));
    QVERIFY(QFileInfo::exists(p.path(345, "a<i>&b.pdf")));
    QVERIFY(trash.trashedNames().isEmpty());
    QVERIFY(p.store->calls.isEmpty());
    QCOMPARE(rowTexts(filesOf(*pane)).last(), QString("a<i>&b.pdf"));
}

// None of these is a plain file name. "../x" climbs out of the record's folder and "/tmp/x"
// ignores it; on Windows the backslash separates folders and "C:" names a drive. All four are
// refused on every platform.
void tst_FormSdiFiles::localMenuAndHostileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../x";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("drive") << "C:x";
}

void tst_FormSdiFiles::localMenuAndHostileNames()
{
    QFETCH(QString, name);
    TempTrash trash;
    FilesFixture p;
    QVERIFY(p.write(345, "photo.jpg"));
    // A file the hostile name would reach, outside the record folder.
    QVERIFY(p.write(344, "x"));
    QVERIFY(p.setValue(345, 9, name));
    auto pane = p.pane(345);
    QListWidget *list = filesOf(*pane);
    // The value is still shown as it stands in the table; only acting on the row is blocked, by
    // the disabled flag and the missing menu.
    QCOMPARE(rowTexts(list), (QStringList{name, "", "photo.jpg"}));
    QVERIFY(!(list->item(0)->flags() & Qt::ItemIsEnabled));
    QVERIFY(!menuOn(*pane, 0));
    doubleClick(*pane, 0);
    // The present photo has its menu.
    QVERIFY(menuOn(*pane, 2));
    // Covers the double click on the refused row and also the menu of the photo: opening a menu
    // alone starts nothing.
    QVERIFY(p.launcher.calls.isEmpty());
    QVERIFY(p.store->calls.isEmpty());
    QVERIFY(trash.trashedNames().isEmpty());
    QVERIFY(QFileInfo::exists(p.path(344, "x")));

    // A file missing from the folder gets no menu in a local project.
    QVERIFY(QFile::remove(p.path(345, "photo.jpg")));
    // The pane is not loaded again in between, so what counts is whether the file exists at the
    // moment of the click, not at the time of the load.
    QVERIFY(!menuOn(*pane, 2));
}

// With the program's helpers the list is a tool box; a right click still
// opens the files menu.
void tst_FormSdiFiles::menuWithTheProgramHelpers()
{
    // Nothing below is handed this object; that it exists is enough for the list to change. It is
    // declared first so that it outlives the pane.
    usefulFunctions functions;
    FilesFixture p;
    QVERIFY(p.write(345, "scan.png"));
    auto pane = p.pane(345);
    QCOMPARE(filesOf(*pane)->accessibleName(), QString("toolbox"));
    QVERIFY(menuOn(*pane, 0));
    QStringList texts;
    for (QAction *action : filesMenu(*pane)->actions())
        texts << action->text();
    // Renaming has no entry here, so the rename tests call the card's slot by name.
    QCOMPARE(texts, (QStringList{"Open", "Open with...", "Delete", "Location"}));
}

void tst_FormSdiFiles::localNameWithHashOpensThatFile()
{
    FilesFixture p;
    QVERIFY(p.write(346, "a#b.pdf"));
    auto pane = p.pane(346);
    doubleClick(*pane, 2);
    // In a URL "#" starts the fragment. A path parsed as a URL would be cut to "a", so the
    // launcher must get the full name.
    QCOMPARE(p.launcher.calls, QStringList{"default " + p.path(346, "a#b.pdf")});
    trigger(*pane, 2, "Location");
    QCOMPARE(p.launcher.calls.last(), "folder " + QDir(p.folder(346)).absolutePath());
}

void tst_FormSdiFiles::programFileOpensOnlyAfterYes()
{
    FilesFixture p;
    QVERIFY(p.setValue(346, 11, "setup.sh"));
    // The file has to exist, so that the refusal below comes from the answer and not from a
    // missing file.
    QVERIFY(p.write(346, "setup.sh"));
    auto pane = p.pane(346);
    p.f.host.questionAnswer = false;
    doubleClick(*pane, 2);
    QCOMPARE(p.f.host.questionsAsked, 1);
    QVERIFY(p.launcher.calls.isEmpty());
    p.f.host.questionAnswer = true;
    doubleClick(*pane, 2);
    QCOMPARE(p.launcher.calls, QStringList{"default " + p.path(346, "setup.sh")});
}

void tst_FormSdiFiles::localRenameWritesAtOnceOrFails()
{
    FilesFixture p;
    QVERIFY(p.write(346, "report.final.pdf", "report"));
    QVERIFY(p.write(346, "taken.pdf", "other"));
    auto pane = p.pane(346);
    {
        // Answers the name dialog while it is alive. The braces end this answer before the second
        // one takes over.
        NameAnswer answer("taken");
        QVERIFY(menuOn(*pane, 0));
        const int before = p.f.host.requests.size();
        // The menu was opened on row 0 just before to make it the row the slot works on.
        // invokeMethod gives false when there is no such slot, so a renamed slot fails here.
        QVERIFY(QMetaObject::invokeMethod(pane->card(), "renameFile"));
        // Only the part before the first dot is offered, and the new name gets back only the last
        // suffix. So "report.final.pdf" offers "report", the answer "taken" means "taken.pdf",
        // which exists already, and "summary" becomes "summary.pdf" without ".final".
        QCOMPARE(answer.offered, QStringList{"report"});
        QCOMPARE(p.f.host.messages.last(), QString("Cannot rename file"));
        QCOMPARE(p.f.host.messageKinds.last(), 0);
        // After the failure nothing may have moved: the row, the file, the request log and the
        // stored value are checked one by one.
        QCOMPARE(rowTexts(filesOf(*pane)).first(), QString("report.final.pdf"));
        QVERIFY(QFileInfo::exists(p.path(346, "report.final.pdf")));
        QCOMPARE(p.f.host.requests.size(), before);
        QCOMPARE(p.value(346, 9), QString("report.final.pdf"));
    }
    NameAnswer answer("summary");
    QVERIFY(menuOn(*pane, 0));
    const int before = p.f.host.requests.size();
    QVERIFY(QMetaObject::invokeMethod(pane->card(), "renameFile"));
    QVERIFY(QFileInfo::exists(p.path(346, "summary.pdf")));
    // Unlike a deletion, a local rename does not wait for the store: the value is written within
    // the call, and the store is never asked.
    QCOMPARE(p.sent(Enums::RC_EditRecord, before), QStringList{"12||;t12||;9||,summary.pdf||;||;Jones||;346"});
    QCOMPARE(p.value(346, 9), QString("summary.pdf"));
    QVERIFY(p.store->calls.isEmpty());
}

void tst_FormSdiFiles::remoteThumbnailsInOneDownload_data()
{
    QTest::addColumn<int>("storage");
    QTest::newRow("own store") << 1;
    QTest::newRow("cloud disk") << 2;
}

void tst_FormSdiFiles::remoteThumbnailsInOneDownload()
{
    QFETCH(int, storage);
    FilesFixture p(storage);
    const QByteArray bytes = fileListDriver::pngBytes(40, 30, Qt::blue);
    QVERIFY(p.store->put(12, 345, "~~scan.png", bytes));
    QVERIFY(p.store->put(12, 345, "~~photo.jpg", bytes));
    // From here on the host's answers are held back until deliverAll(). It has to be set up before
    // the pane, whose first load is already one of them.
    RemoteSimRoad road(p.f.host);
    auto pane = p.pane(345);
    QCOMPARE(road.deliverAll(), 1);
    QListWidget *list = filesOf(*pane);
    QCOMPARE(rowTexts(list), (QStringList{"scan.png", "", "photo.jpg"}));
    const QImage load = resourceImage(":/img/img/load.png");
    QVERIFY(!load.isNull());
    // Until the store reports, both pictures show the loading image.
    QCOMPARE(iconImage(list->item(0)->icon()), load);
    QCOMPARE(iconImage(list->item(2)->icon()), load);
    const QString prefix = storage == 2 ? "cloudDownload" : "download";
    // Both thumbnails travel in one request, its entries joined by commas and each made of object,
    // record and file. The entries name the files themselves, although the store keeps the
    // thumbnails under "~~". The empty contract field adds no entry.
    QCOMPARE(p.store->calls, QStringList{prefix + " thumbs 12|||345|||scan.png,12|||345|||photo.jpg"});
    QCOMPARE(p.store->deliverAll(), 1);
    QCOMPARE(iconImage(list->item(0)->icon()), resourceImage(p.path(345, "~~scan.png")));
    QCOMPARE(iconImage(list->item(2)->icon()), resourceImage(p.path(345, "~~photo.jpg")));
    QVERIFY(iconImage(list->item(0)->icon()) != load);
}

void tst_FormSdiFiles::remoteOpenWatchesAndUploadsToTheWatchedRecord_data()
{
    remoteThumbnailsInOneDownload_data();
}

void tst_FormSdiFiles::remoteOpenWatchesAndUploadsToTheWatchedRecord()
{
    QFETCH(int, storage);
    FilesFixture p(storage);
    QVERIFY(p.store->put(12, 345, "photo.jpg", "server copy"));
    QVERIFY(p.write(345, "photo.jpg", "old local copy"));
    QVERIFY(p.write(345, "~~photo.jpg", "thumb"));
    // With both thumbnails on disk the load has nothing to fetch, so the double click below makes
    // the first store call.
    QVERIFY(p.write(345, "~~scan.png", "thumb"));
    RemoteSimRoad road(p.f.host);
    auto pane = p.pane(345);
    QCOMPARE(road.deliverAll(), 1);
    QVERIFY(p.store->calls.isEmpty());
    const QString prefix = storage == 2 ? "cloudDownload" : "download";
    // A copy on disk is downloaded again all the same.
    doubleClick(*pane, 2);
    QCOMPARE(p.store->calls, QStringList{prefix + " file 12|||345|||photo.jpg"});
    QVERIFY(p.launcher.calls.isEmpty());
    QCOMPARE(p.store->deliverAll(), 1);
    const QString photo = p.path(345, "photo.jpg");
    QCOMPARE(p.launcher.calls, QStringList{"default " + photo});
    // The watch does not start together with the program but a while later. The test has to wait
    // for it, or the change made below could go unnoticed.
    QVERIFY(!watcherOf(*pane)->files().contains(photo));
    QTRY_VERIFY_WITH_TIMEOUT(watcherOf(*pane)->files().contains(photo), 4000);

    // The selection moves to Jones; the change still goes to Smith's record.
    QTableWidget *table = pane->list()->findChild<QTableWidget *>("tbl_List");
    table->selectRow(1);
    road.deliverAll();
    QCOMPARE(pane->currentRecordId(), 346);
    // Drops the download from the log, so the upload has to be the only call that follows.
    p.store->calls.clear();
    QVERIFY(touch(photo));
    const QString upload = storage == 2 ? "cloudPut 12 345 photo.jpg" : "upload 12 345 photo.jpg";
    // The wait keeps the event loop running, which the watcher needs to report the change. The
    // call must name 345 although 346 is the current record.
    QTRY_COMPARE_WITH_TIMEOUT(p.store->calls, QStringList{upload}, 4000);
    QVERIFY(p.f.host.progressTexts.contains("Updating file photo.jpg"));
    const int before = p.f.host.requests.size();
    QCOMPARE(p.store->deliverAll(), 1);
    // The ending shows that the change arrived, and the beginning that the download had replaced
    // "old local copy" before the file was opened.
    QCOMPARE(p.store->read(12, 345, "photo.jpg"), QByteArray("server copymore"));
    // A plain upload writes no value.
    QVERIFY(p.sent(Enums::RC_EditRecord, before).isEmpty());
}

void tst_FormSdiFiles::remoteRenameWritesAfterTheReport_data()
{
    remoteThumbnailsInOneDownload_data();
}

void tst_FormSdiFiles::remoteRenameWritesAfterTheReport()
{
    QFETCH(int, storage);
    FilesFixture p(storage);
    QVERIFY(p.store->put(12, 346, "report.final.pdf", "report"));
    QVERIFY(p.write(346, "report.final.pdf", "report"));
    QVERIFY(p.write(346, "~~report.final.pdf", "twin"));
    RemoteSimRoad road(p.f.host);
    auto pane = p.pane(346);
    road.deliverAll();
    NameAnswer answer("summary");
    QVERIFY(menuOn(*pane, 0));
    QVERIFY(QMetaObject::invokeMethod(pane->card(), "renameFile"));
    QCOMPARE(answer.offered, QStringList{"report"});
    // On disk the file and its thumbnail get their new names at once, before the store has
    // reported anything.
    QVERIFY(QFileInfo::exists(p.path(346, "summary.pdf")));
    QVERIFY(QFileInfo::exists(p.path(346, "~~summary.pdf")));
    QVERIFY(!QFileInfo::exists(p.path(346, "~~report.final.pdf")));
    QCOMPARE(rowTexts(filesOf(*pane)).first(), QString("summary.pdf"));
    // The cloud disk can move a file, so it gets the old and the new name. The own store simply
    // gets the file uploaded under its new name.
    QCOMPARE(p.store->calls, QStringList{storage == 2 ? "cloudMove 12 346 report.final.pdf summary.pdf"
                                                      : "upload 12 346 summary.pdf"});
    const int before = p.f.host.requests.size();
    QVERIFY(p.sent(Enums::RC_EditRecord, before).isEmpty());
    QCOMPARE(p.store->deliverAll(), 1);
    QVERIFY(p.store->has(12, 346, "summary.pdf"));
    const QStringList writes = p.sent(Enums::RC_EditRecord, before);
    QCOMPARE(writes.size(), 1);
    QVERIFY(writes.first().contains("||;9||,summary.pdf||;"));
    QVERIFY(writes.first().endsWith("||;346"));
    // The write takes the held-back road as well, so it is delivered before the table is read.
    road.deliverAll();
    QCOMPARE(p.value(346, 9), QString("summary.pdf"));
}

void tst_FormSdiFiles::openWith()
{
    FilesFixture p(2);
    p.launcher.apps = {{"Viewer", "viewer", {"--new"}}};
    // The chooser returns an index into the names. The stub also checks what was offered: any list
    // other than the one app gives -1, and then nothing would be started.
    recordFileDialogs::current().chooseApplication = [](const QStringList &names, QWidget *) {
        return names == QStringList{"Viewer"} ? 0 : -1;
    };
    QVERIFY(p.write(345, "~~photo.jpg", "thumb"));
    QVERIFY(p.write(345, "~~scan.png", "thumb"));
    QVERIFY(p.write(345, "scan.png", "scan"));
    QVERIFY(p.store->put(12, 345, "photo.jpg", "photo"));
    RemoteSimRoad road(p.f.host);
    auto pane = p.pane(345);
    road.deliverAll();
    // Present: started at once and watched at once.
    trigger(*pane, 0, "Open with...");
    // The path comes last, after the arguments set for the app.
    QCOMPARE(p.launcher.calls, QStringList{"start viewer --new " + p.path(345, "scan.png")});
    QVERIFY(watcherOf(*pane)->files().contains(p.path(345, "scan.png")));
    QVERIFY(p.store->calls.isEmpty());
    // Missing: downloaded first, then the chooser.
    p.launcher.calls.clear();
    // In a remote project a row keeps its menu without a local file, because the file can still be
    // fetched.
    QVERIFY(menuOn(*pane, 2));
    trigger(*pane, 2, "Open with...");
    QCOMPARE(p.store->calls, QStringList{"cloudDownload file 12|||345|||photo.jpg"});
    QVERIFY(p.launcher.calls.isEmpty());
    p.store->deliverAll();
    QCOMPARE(p.launcher.calls, QStringList{"start viewer --new " + p.path(345, "photo.jpg")});
    // The hook is shared by the whole program, so it is cleared before the next part sets its own
    // and again at the end.
    recordFileDialogs::current().chooseApplication = nullptr;

    // A local project with its own store: started, not watched.
    FilesFixture local;
    local.launcher.apps = {{"Viewer", "viewer", {}}};
    recordFileDialogs::current().chooseApplication = [](const QStringList &, QWidget *) { return 0; };
    QVERIFY(local.write(345, "photo.jpg"));
    auto localPane = local.pane(345);
    trigger(*localPane, 2, "Open with...");
    QCOMPARE(local.launcher.calls, QStringList{"start viewer " + local.path(345, "photo.jpg")});
    QVERIFY(watcherOf(*localPane)->files().isEmpty());
    recordFileDialogs::current().chooseApplication = nullptr;
}

void tst_FormSdiFiles::otherStorageAndNoFiles()
{
    {
        FilesFixture p(3);
        QVERIFY(p.image(345, "scan.png", 200, 100));
        auto pane = p.pane(345);
        // Images get no row; the empty field keeps its own.
        QCOMPARE(rowTexts(filesOf(*pane)), QStringList{""});
        QVERIFY(!QFileInfo::exists(p.path(345, "~~scan.png")));
        pane->LoadData(346);
        // The GIF keeps its row even here, so it does not count as an image.
        QCOMPARE(rowTexts(filesOf(*pane)), (QStringList{"report.final.pdf", "anim.gif", "a#b.pdf"}));
        QVERIFY(p.store->calls.isEmpty());
    }
    FilesFixture p;
    // Has to be set before the pane is made, since the card decides while it is built whether
    // there is a list.
    p.f.host.files = false;
    auto pane = p.pane(345);
    QVERIFY(!filesOf(*pane));
    QVERIFY(pane->card()->findChildren<QListWidget *>().isEmpty());
    auto *splitter = pane->card()->findChild<QSplitter *>("splitter1");
    // With no list beside it, a handle of zero width leaves nothing to drag.
    QCOMPARE(splitter->handleWidth(), 0);
}

// "failing" names the store action that is to fail. A rename needs "upload" in the own store but
// "move" on the cloud disk, in line with the calls each of them gets for it.
void tst_FormSdiFiles::storeFailuresKeepTheValue_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("rename");
    QTest::newRow("delete") << 1 << "delete" << false;
    QTest::newRow("cloud delete") << 2 << "delete" << false;
    QTest::newRow("upload of a rename") << 1 << "upload" << true;
    QTest::newRow("cloud rename") << 2 << "move" << true;
}

void tst_FormSdiFiles::storeFailuresKeepTheValue()
{
    QFETCH(int, storage);
    QFETCH(QString, failing);
    QFETCH(bool, rename);
    TempTrash trash;
    FilesFixture p(storage);
    QVERIFY(p.store->put(12, 346, "report.final.pdf", "report"));
    QVERIFY(p.write(346, "report.final.pdf", "report"));
    p.store->failing << failing;
    RemoteSimRoad road(p.f.host);
    auto pane = p.pane(346);
    road.deliverAll();
    // Only the rename rows use this answer; a deletion asks for no name.
    NameAnswer answer("summary");
    QVERIFY(menuOn(*pane, 0));
    if (rename)
        QVERIFY(QMetaObject::invokeMethod(pane->card(), "renameFile"));
    else
        trigger(*pane, 0, "Delete");
    QCOMPARE(p.store->calls.size(), 1);
    const int before = p.f.host.requests.size();
    QCOMPARE(p.store->deliverAll(), 1);
    // The user sees the store's own text for the failure.
    QCOMPARE(p.f.host.messages.last(), p.store->failureText);
    QVERIFY(p.sent(Enums::RC_EditRecord, before).isEmpty());
    road.deliverAll();
    // Everything still held back has been delivered by now, so a late write of the value would
    // show here.
    QCOMPARE(p.value(346, 9), QString("report.final.pdf"));
    QVERIFY(p.store->has(12, 346, "report.final.pdf"));
}

QTEST_MAIN(tst_FormSdiFiles)
#include "tst_formsdifiles.moc"
