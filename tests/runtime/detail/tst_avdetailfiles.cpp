// The record files of the link views' detail card: rows and thumbnails,
// opening, watching, renaming and deleting, locally and over a remote road
// with a fake file store behind the test host.
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfiledialogs.h"
#include "runtime/detail/avdetail.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/fakesystemplatform.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/runtime/equalfileroad.h"
#include "tests/support/runtime/detaildialogfakes.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/filelistdriver.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/temptrash.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace fileListDriver;

namespace {

// Docs (12): a name and the file fields "Scan" (31) and "Photo" (32) on tab
// 1. Smith (345) has no scan and the photo scan.png; Jones (346) a.gif and
// b.pdf; Brown (347) scan.2023.pdf and r#1.pdf.
struct DetailFiles
{
    // Members are destroyed in reverse order of declaration, so the download road, the simulated
    // road and the store go before the host they were built on. A member that refers to another
    // one has to stand below it.
    ListFixture f;
    omObject *docs = nullptr;
    omFormLink *form = nullptr;
    std::unique_ptr<FakeFileStore> store;
    std::unique_ptr<RemoteSimRoad> road;

    // The tests pass storage 1 for the project's own store and 2 for the cloud disk. With remote
    // set, a simulated road stands before the host and its answers wait until they are delivered.
    explicit DetailFiles(int storage = 1, bool remote = false)
    {
        docs = f.project.addObject(12, QStringLiteral("Docs"));
        f.project.addField(docs, Enums::FT_String, 1, QStringLiteral("Name"))->tab = 1;
        // Field 31 fills row 0 of the file list and field 32 row 1; the tests address the rows by
        // these positions.
        for (int id : {31, 32}) {
            omField *file = f.project.addField(docs, Enums::FT_File, id, id == 31 ? "Scan" : "Photo");
            file->display = 2;
            file->tab = 1;
        }
        // qFatal ends the whole run, where a QVERIFY would just return from the constructor and
        // let the test go on with a half-built fixture. The tables have to exist before the rows
        // below go in.
        if (!f.build())
            qFatal("fixture tables");
        f.insertRows(12, {"f0", "f1", "f31", "f32"},
                     {{345, "Smith", "", "scan.png"},
                      {346, "Jones", "a.gif", "b.pdf"},
                      {347, "Brown", "scan.2023.pdf", "r#1.pdf"}});
        form = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 7, QStringLiteral("Docs"), 12));
        form->tabs = {1};
        f.host.storage = storage;
        // The host gets a plain pointer to the store while the fixture keeps the ownership.
        // Storage kind, store and road are all in place before card() opens a card on this host.
        store = std::make_unique<FakeFileStore>(f.host, QDir(f.project.folder()).filePath("_files"));
        f.host.fileStore = store.get();
        if (remote)
            road = std::make_unique<RemoteSimRoad>(f.host);
    }
    // This body runs before the members are destroyed, so the host has let go of the store by the
    // time the unique_ptr deletes it.
    ~DetailFiles() { f.host.fileStore = nullptr; }

    // The card shown with the record loaded, its downloads on the file road.
    std::unique_ptr<avDetail> card(int recId)
    {
        // The caller owns the card. The tests hold it in a local declared after the fixture, so it
        // is destroyed first, while the host, form and object it was opened with still exist.
        std::unique_ptr<avDetail> made(f.host.openDetail(form, docs));
        if (!made)
            qFatal("no card");
        // Made before the load, so that thumbnail requests sent while the record loads land in its
        // asked list; remoteThumbnails expects to find one there. A second call to card() would
        // replace the road of the first card.
        filesRoad = std::make_unique<EqualFileRoad>(f.host, *made);
        made->resize(700, 400);
        made->show();
        f.host.loadDetail(*made, recId);
        // Over the simulated road the record's answer is still queued after loadDetail. Delivering
        // it here fills the rows before card() returns. File downloads stay pending in the store
        // until a test calls its own deliverAll().
        if (road)
            road->deliverAll();
        return made;
    }
    // The name may carry the prefix ~~, under which a file's thumbnail lies beside it in the
    // record folder.
    QString path(int recId, const QString &name) const { return f.recordFile(12, recId, name); }
    static QListWidget *list(avDetail &card) { return card.fileList(0); }
    static QMenu *menu(avDetail &card) { return card.findChild<QMenu *>(QStringLiteral("filesMenu")); }
    static QFileSystemWatcher *watcher(avDetail &card) { return card.findChild<QFileSystemWatcher *>(); }

    std::unique_ptr<EqualFileRoad> filesRoad;
};


} // namespace

// Each test builds its own fixture and card. The fakes for launcher, icons, trash and bin are
// declared ahead of the fixture, so they outlive the card that uses them.
class tst_AvDetailFiles : public QObject
{
    Q_OBJECT

private slots:
    void localRowsAndThumbnails();
    void typeIconsForOtherFiles();
    void localDoubleClickOpensUnwatched();
    void localMenuNeedsTheFile();
    // QtTest runs a _data slot first and then the slot of the same name once for each row it
    // added.
    void remoteThumbnails_data();
    void remoteThumbnails();
    void remoteDoubleClickRenewsAndWatches();
    void openWith();
    void rename_data();
    void rename();
    void renameRefusesPaths();
    void deleteAsksAndTrashes_data();
    void deleteAsksAndTrashes();
    void deleteThatFailsKeepsTheFile();
};

void tst_AvDetailFiles::localRowsAndThumbnails()
{
    DetailFiles d;
    // Twice as wide as high, so that the size checked below shows the proportions are kept: 200 x
    // 100 scaled by 0.47 gives 94 x 47.
    QVERIFY(d.f.drawRecordImage(12, 345, "scan.png", 200, 100));
    // A failed thumbnail of zero bytes is made again.
    QVERIFY(d.f.writeRecordFile(12, 345, "~~scan.png", QByteArray()));
    auto card = d.card(345);
    QListWidget *list = DetailFiles::list(*card);
    QVERIFY(list);
    QCOMPARE(list->objectName(), QString("ctrlFile_0"));
    // The empty scan keeps the first place.
    QCOMPARE(rowTexts(list), (QStringList{"", "scan.png"}));
    // Read back from disk, because a valid size here proves that the empty file planted above was
    // replaced and not merely covered by an icon in memory.
    const QImage thumb(d.path(345, "~~scan.png"));
    QCOMPARE(thumb.size(), QSize(94, 47));
    QCOMPARE(iconImage(list->item(1)->icon()), resourceImage(d.path(345, "~~scan.png")));
    QCOMPARE(list->item(1)->toolTip(), QString("scan.png"));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 345);
    // In a local project with its own store the thumbnail is made from the file on disk, without a
    // call to the store.
    QVERIFY(d.store->calls.isEmpty());

    // The next record replaces the rows; an empty answer empties them.
    d.f.host.loadDetail(*card, 346);
    QCOMPARE(rowTexts(list), (QStringList{"a.gif", "b.pdf"}));
    card->loadRecord(QByteArray());
    QCOMPARE(list->count(), 0);
}

void tst_AvDetailFiles::typeIconsForOtherFiles()
{
    fakeFileTypeIcons icons;
    QPixmap pdf(16, 16);
    pdf.fill(Qt::green);
    // Only pdf is registered, so the GIF finds no type icon and falls back to the unknown picture.
    // The test writes neither file to disk; the names in the record are enough to choose the
    // icons.
    icons.icons.insert("pdf", pdf);
    DetailFiles d;
    auto card = d.card(346);
    QListWidget *list = DetailFiles::list(*card);
    QCOMPARE(rowTexts(list), (QStringList{"a.gif", "b.pdf"}));
    // A GIF is no image here: no thumbnail, its type icon or the unknown one.
    QCOMPARE(iconImage(list->item(0)->icon()), resourceImage(":/img/img/unknown_file.png"));
    QCOMPARE(iconImage(list->item(1)->icon()), iconImage(QIcon(pdf)));
    QVERIFY(!QFileInfo::exists(d.path(346, "~~a.gif")));
}

void tst_AvDetailFiles::localDoubleClickOpensUnwatched()
{
    UrlRecorder urls;
    DetailFiles d;
    // The # puts the URL to the test: unescaped it would start the fragment, and the path read
    // back below would lose "#1.pdf".
    QVERIFY(d.f.writeRecordFile(12, 347, "r#1.pdf"));
    auto card = d.card(347);
    QSignalSpy downloads(card.get(), &avDetail::DownloadFiles);
    doubleClick(DetailFiles::list(*card), 1);
    QCOMPARE(urls.urls.size(), 1);
    QCOMPARE(urls.urls.first().toLocalFile(), d.path(347, "r#1.pdf"));
    QCOMPARE(downloads.count(), 0);
    // Watching may begin some time after the opening, as it does in the remote case, so a check
    // made at once would prove nothing. The wait gives a late watch time to show up.
    QTest::qWait(1100);
    QVERIFY(DetailFiles::watcher(*card)->files().isEmpty());

    // "Location" opens the record's folder.
    QVERIFY(trigger(DetailFiles::list(*card), DetailFiles::menu(*card), 1, "Location"));
    QCOMPARE(urls.urls.last().toLocalFile(), QDir(d.f.recordFolder(12, 347)).absolutePath());
}

void tst_AvDetailFiles::localMenuNeedsTheFile()
{
    fakeFileLauncher launcher;
    DetailFiles d;
    QVERIFY(d.f.writeRecordFile(12, 346, "b.pdf"));
    auto card = d.card(346);
    QListWidget *list = DetailFiles::list(*card);
    QVERIFY(menuOn(list, DetailFiles::menu(*card), 1));
    // The record names a.gif in row 0, but the file is not on disk, so no menu comes up for it.
    QVERIFY(!menuOn(list, DetailFiles::menu(*card), 0));
    QVERIFY(trigger(list, DetailFiles::menu(*card), 1, "Open"));
    QCOMPARE(launcher.calls, QStringList{"default " + d.path(346, "b.pdf")});
}

void tst_AvDetailFiles::remoteThumbnails_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("remote");
    // Both rows make the card fetch its thumbnail from the store: the first because the project is
    // remote, the second because its files are on the cloud disk although the project is local.
    QTest::newRow("remote own store") << 1 << true;
    QTest::newRow("local cloud disk") << 2 << false;
}

void tst_AvDetailFiles::remoteThumbnails()
{
    QFETCH(int, storage);
    QFETCH(bool, remote);
    DetailFiles d(storage, remote);
    // The thumbnail goes into the store and not into the record folder, so the card starts without
    // one and has to show the loading picture.
    QVERIFY(d.store->put(12, 345, "~~scan.png", pngBytes(40, 30, Qt::blue)));
    auto card = d.card(345);
    QListWidget *list = DetailFiles::list(*card);
    QCOMPARE(rowTexts(list), (QStringList{"", "scan.png"}));
    QCOMPARE(iconImage(list->item(1)->icon()), resourceImage(":/img/img/load.png"));
    // Two file fields but one request: the empty scan asks for nothing.
    QCOMPARE(d.filesRoad->asked.size(), 1);
    // A request joins object, record and file name with |||. It carries the plain name, and the
    // flag true asks for the thumbnail, which arrives as ~~scan.png. Requests for the file itself,
    // as in the tests below, carry false.
    QCOMPARE(d.filesRoad->asked.first(), qMakePair(QStringList{"12|||345|||scan.png"}, true));
    QCOMPARE(d.store->deliverAll(), 1);
    // The icon changes in the row that is already there; the record is not loaded again.
    QCOMPARE(iconImage(list->item(1)->icon()), iconImage(QIcon(d.path(345, "~~scan.png"))));
    QVERIFY(iconImage(list->item(1)->icon()) != resourceImage(":/img/img/load.png"));

    // With every thumbnail here nothing is asked for and they show at once.
    d.filesRoad->asked.clear();
    // This load does not go through card(), so the waiting answer must be delivered by hand. The
    // local row has no road to deliver from.
    d.f.host.loadDetail(*card, 345);
    if (d.road)
        d.road->deliverAll();
    QVERIFY(d.filesRoad->asked.isEmpty());
    QCOMPARE(iconImage(list->item(1)->icon()), iconImage(QIcon(d.path(345, "~~scan.png"))));
}

void tst_AvDetailFiles::remoteDoubleClickRenewsAndWatches()
{
    fakeFileLauncher launcher;
    DetailFiles d(1, true);
    QVERIFY(d.store->put(12, 346, "b.pdf", "server copy"));
    // A file of the right name is already on disk and could be opened at once. The card has to
    // fetch the server's copy all the same.
    QVERIFY(d.f.writeRecordFile(12, 346, "b.pdf", "old local copy"));
    auto card = d.card(346);
    QSignalSpy changes(card.get(), &avDetail::FileChanged);
    doubleClick(DetailFiles::list(*card), 1);
    // The stale copy is gone before the fresh one is asked for.
    QVERIFY(!QFileInfo::exists(d.path(346, "b.pdf")));
    QCOMPARE(d.filesRoad->asked.last(), qMakePair(QStringList{"12|||346|||b.pdf"}, false));
    // Nothing is started until the download has arrived.
    QVERIFY(launcher.calls.isEmpty());
    QCOMPARE(d.store->deliverAll(), 1);
    const QString path = d.path(346, "b.pdf");
    QCOMPARE(launcher.calls, QStringList{"default " + path});
    // Opening and watching are separate steps: right after the start the path is not watched yet,
    // and it has to join the watcher within the time allowed below. The edit waits for that, since
    // an earlier change would go unnoticed.
    QVERIFY(!DetailFiles::watcher(*card)->files().contains(path));
    QTRY_VERIFY_WITH_TIMEOUT(DetailFiles::watcher(*card)->files().contains(path), 3000);

    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.write("edit") == 4);
    // Closing writes the buffered four bytes to disk, where the watcher can notice them.
    file.close();
    QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), 3000);
    QCOMPARE(changes.first(), (QVariantList{path, 346}));
}

void tst_AvDetailFiles::openWith()
{
    fakeFileLauncher launcher;
    launcher.apps = {{"Viewer", "viewer", {"--new"}}};
    // Takes the place of the dialog and returns an index into the offered names. Any list other
    // than exactly "Viewer" gives -1, so a wrong offer does not pick the program.
    recordFileDialogs::current().chooseApplication = [](const QStringList &names, QWidget *) {
        return names == QStringList{"Viewer"} ? 0 : -1;
    };
    {
        // A local project with its own store: started, not watched.
        DetailFiles local;
        QVERIFY(local.f.writeRecordFile(12, 346, "b.pdf"));
        auto card = local.card(346);
        QVERIFY(trigger(DetailFiles::list(*card), DetailFiles::menu(*card), 1, "Open with..."));
        QCOMPARE(launcher.calls, QStringList{"start viewer --new " + local.path(346, "b.pdf")});
        QVERIFY(DetailFiles::watcher(*card)->files().isEmpty());
    }
    launcher.calls.clear();
    DetailFiles d(2, true);
    // b.pdf is put on disk alone and a.gif in the store alone, so rows 1 and 0 take the two
    // different ways to the program.
    QVERIFY(d.f.writeRecordFile(12, 346, "b.pdf"));
    QVERIFY(d.store->put(12, 346, "a.gif", "gif"));
    auto card = d.card(346);
    // Present: started and watched at once.
    QVERIFY(trigger(DetailFiles::list(*card), DetailFiles::menu(*card), 1, "Open with..."));
    // The command line is the program, then its own arguments, then the file.
    QCOMPARE(launcher.calls, QStringList{"start viewer --new " + d.path(346, "b.pdf")});
    // Checked without waiting, unlike after a double click: the path must be watched as soon as
    // the menu action returns.
    QVERIFY(DetailFiles::watcher(*card)->files().contains(d.path(346, "b.pdf")));
    // Missing: downloaded first, then handed to the program.
    launcher.calls.clear();
    QVERIFY(trigger(DetailFiles::list(*card), DetailFiles::menu(*card), 0, "Open with..."));
    QCOMPARE(d.filesRoad->asked.last(), qMakePair(QStringList{"12|||346|||a.gif"}, false));
    // The chosen program has to be remembered across the download. The launcher stays idle until
    // the delivery and then gets the viewer's command line, not the default opening.
    QVERIFY(launcher.calls.isEmpty());
    QCOMPARE(d.store->deliverAll(), 1);
    QCOMPARE(launcher.calls, QStringList{"start viewer --new " + d.path(346, "a.gif")});
    // The hook belongs to the shared dialogs and would otherwise go on answering in the tests that
    // follow.
    recordFileDialogs::current().chooseApplication = nullptr;
}

void tst_AvDetailFiles::rename_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<QString>("signal");
    // The own store is told the field and the new name, the cloud disk the object, the record and
    // both names.
    QTest::newRow("own store") << 1 << "RenameFile 31 report.pdf";
    QTest::newRow("cloud disk") << 2 << "YandexRename 12 347 scan.2023.pdf report.pdf";
}

void tst_AvDetailFiles::rename()
{
    QFETCH(int, storage);
    QFETCH(QString, signal);
    DetailFiles d(storage);
    QVERIFY(d.f.writeRecordFile(12, 347, "scan.2023.pdf", "scan"));
    QVERIFY(d.f.writeRecordFile(12, 347, "~~scan.2023.pdf", "thumb"));
    auto card = d.card(347);
    // Both signals write into one list, so comparing it with a single entry also shows that the
    // signal of the other storage stayed silent.
    QStringList told;
    connect(card.get(), &avDetail::RenameFile, this,
            [&told](int fid, const QString &name) { told << QString("RenameFile %1 %2").arg(fid).arg(name); });
    connect(card.get(), &avDetail::YandexRename, this,
            [&told](int obj, int rec, const QString &from, const QString &to) {
                told << QString("YandexRename %1 %2 %3 %4").arg(obj).arg(rec).arg(from, to);
            });
    NameAnswer answer("report");
    QListWidget *list = DetailFiles::list(*card);
    QVERIFY(menuOn(list, DetailFiles::menu(*card), 0));
    // renameFile takes no argument: it works on the file that menuOn picked in row 0. It is called
    // by name through the meta-object, which returns false if there is no such slot.
    QVERIFY(QMetaObject::invokeMethod(card.get(), "renameFile"));
    // The offered name stops at the first dot, while the kept extension starts at the last one:
    // scan.2023.pdf offers "scan", and the answer "report" becomes report.pdf, without the 2023.
    QCOMPARE(answer.offered, QStringList{"scan"});
    QVERIFY(QFileInfo::exists(d.path(347, "report.pdf")));
    // The thumbnail is renamed along with its file, so the pair still matches by name.
    QVERIFY(QFileInfo::exists(d.path(347, "~~report.pdf")));
    QVERIFY(!QFileInfo::exists(d.path(347, "scan.2023.pdf")));
    QCOMPARE(rowTexts(list), (QStringList{"report.pdf", "r#1.pdf"}));
    QCOMPARE(told, QStringList{signal});
    QCOMPARE(card->currentFileField(), 31);
    // The card's stored value has to follow the file as well as the row text does.
    QCOMPARE(card->fileValues.value(31), QString("report.pdf"));
}

void tst_AvDetailFiles::renameRefusesPaths()
{
    DetailFiles d;
    QVERIFY(d.f.writeRecordFile(12, 347, "scan.2023.pdf", "scan"));
    auto card = d.card(347);
    QSignalSpy renames(card.get(), &avDetail::RenameFile);
    // With the kept extension this answer would name ../x.pdf, a file outside the record folder.
    NameAnswer answer("../x");
    QVERIFY(menuOn(DetailFiles::list(*card), DetailFiles::menu(*card), 0));
    QVERIFY(QMetaObject::invokeMethod(card.get(), "renameFile"));
    QCOMPARE(d.f.host.messages.last(), QString("Cannot rename file"));
    QCOMPARE(d.f.host.messageKinds.last(), 0);
    QVERIFY(QFileInfo::exists(d.path(347, "scan.2023.pdf")));
    QVERIFY(!QFileInfo::exists(d.f.recordFile(12, 347, "../x.pdf")));
    QCOMPARE(rowTexts(DetailFiles::list(*card)).first(), QString("scan.2023.pdf"));
    QCOMPARE(renames.count(), 0);
}

void tst_AvDetailFiles::deleteAsksAndTrashes_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("signal");
    QTest::newRow("local own store") << 1 << false << "DelFile 32 b<i>.pdf";
    QTest::newRow("remote cloud disk") << 2 << true << "YandexDelete 12 346 b<i>.pdf";
}

void tst_AvDetailFiles::deleteAsksAndTrashes()
{
    QFETCH(int, storage);
    QFETCH(bool, remote);
    QFETCH(QString, signal);
    TempTrash trash;
    QVERIFY(trash.isValid());
    DetailFiles d(storage, remote);
    // The name must be changed before card() reads the record. Its <i> is HTML markup, which lets
    // the question below show that file names are escaped.
    QVERIFY(FixtureProject::exec(d.f.project.db(), "UPDATE t12 SET f32 = ? WHERE f0 = 346", {"b<i>.pdf"}));
    QVERIFY(d.f.writeRecordFile(12, 346, "b<i>.pdf"));
    QVERIFY(d.f.writeRecordFile(12, 346, "~~b<i>.pdf", "thumb"));
    auto card = d.card(346);
    QStringList told;
    connect(card.get(), &avDetail::DelFile, this,
            [&told](int fid, const QString &name) { told << QString("DelFile %1 %2").arg(fid).arg(name); });
    connect(card.get(), &avDetail::YandexDelete, this, [&told](int obj, int rec, const QString &name) {
        told << QString("YandexDelete %1 %2 %3").arg(obj).arg(rec).arg(name);
    });
    QListWidget *list = DetailFiles::list(*card);

    // No, or closing the box, changes nothing.
    d.f.host.questionAnswer = false;
    QVERIFY(trigger(list, DetailFiles::menu(*card), 1, "Delete"));
    QCOMPARE(d.f.host.messages.last(), QString("Delete <b>b&lt;i&gt;.pdf</b>?"));
    QCOMPARE(d.f.host.titles.last(), QString("File deletion"));
    // The default button is No, so a bare Enter keeps the file.
    QCOMPARE(d.f.host.questionDefaults.last(), false);
    QCOMPARE(d.f.host.questionButtons.last(), (QStringList{"Yes", "No"}));
    QVERIFY(QFileInfo::exists(d.path(346, "b<i>.pdf")));
    QCOMPARE(rowTexts(list), (QStringList{"a.gif", "b<i>.pdf"}));
    QVERIFY(told.isEmpty());

    d.f.host.questionAnswer = true;
    QVERIFY(trigger(list, DetailFiles::menu(*card), 1, "Delete"));
    // The thumbnail goes to the trash together with its file.
    QCOMPARE(trash.trashedNames(), (QStringList{"b<i>.pdf", "~~b<i>.pdf"}));
    QVERIFY(!rowTexts(list).contains("b<i>.pdf"));
    // One entry after two attempts: the refused one told nobody, and the accepted one sent the
    // signal of its own storage once.
    QCOMPARE(told, QStringList{signal});
    QCOMPARE(card->fileValues.value(32), QString());
}

void tst_AvDetailFiles::deleteThatFailsKeepsTheFile()
{
    fakeRecycleBin bin;
    bin.succeeds = false;
    DetailFiles d;
    QVERIFY(d.f.writeRecordFile(12, 346, "b.pdf"));
    auto card = d.card(346);
    QSignalSpy deletions(card.get(), &avDetail::DelFile);
    // No answer is set in this test, so the question gets the host's preset one, which has to be
    // yes for the bin to be reached.
    QVERIFY(trigger(DetailFiles::list(*card), DetailFiles::menu(*card), 1, "Delete"));
    // The bin did receive the path, so the failure comes from the bin itself and not from an
    // earlier refusal.
    QCOMPARE(bin.paths, QStringList{QFileInfo(d.path(346, "b.pdf")).absoluteFilePath()});
    QCOMPARE(d.f.host.messages.last(), QString("Cannot delete file"));
    // Row, field value and signal depend on the file really being moved; after a failure all three
    // must be as before.
    QCOMPARE(rowTexts(DetailFiles::list(*card)), (QStringList{"a.gif", "b.pdf"}));
    QCOMPARE(card->fileValues.value(32), QString("b.pdf"));
    QCOMPARE(deletions.count(), 0);
}

// Supplies main() with the application object that widgets need. The moc include has to follow the
// class, because Q_OBJECT is used inside a .cpp file.
QTEST_MAIN(tst_AvDetailFiles)
#include "tst_avdetailfiles.moc"
