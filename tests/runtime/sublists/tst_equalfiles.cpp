// The file panel of the equal-link list on a fixture project: file columns,
// thumbnails, downloads, opening and watching, over the real request road.
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "runtime/recordfiles/recordfiledialogs.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/sublistsection.h"
#include "widgets/menus/contextmenu.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakefilelauncher.h"
#include "tests/support/runtime/equalfileroad.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/sublisthost.h"
#include "tests/support/temphome.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>

namespace {

// Clients (12), goods (14), papers (16) and tags (18). L1, the link object 30
// of clients and goods, has Role and the file fields Photo (4) and Scan (5);
// L2, 31 of clients and papers, holds the file field Doc (3) only; 32 of
// clients and tags has no file. Client 1 has the goods links 1 and 2 and the
// papers links 1, 2 and 3 (without a file).
struct FilesFixture
{
    // Members are built in this order and destroyed in reverse. The home comes before the project
    // and outlives it, and the host takes the address of project.structure, so the project must
    // stay declared above the host.
    TempHome home;
    FixtureProject project{QStringLiteral("Shop")};
    SublistHost host{&project.structure};
    fakeFileLauncher launcher;
    omObject *l1 = nullptr;
    omObject *l2 = nullptr;
    omForm *form = nullptr;

    // The structure is built first, since createTables() needs the objects and fields, and the
    // rows go in last. The column fN of a table holds the field with id N, so a changed field id
    // also needs the INSERT statements below changed.
    FilesFixture()
    {
        host.project = project.name;
        host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
        project.addField(project.addObject(12, "Clients"), Enums::FT_String, 1, "Name")->display = 1;
        for (int id : {14, 16, 18})
            project.addField(project.addObject(id, QStringLiteral("Far%1").arg(id)), Enums::FT_String, 1, "Title")
                ->display = 1;
        // linkObject() has already taken the field ids 1 and 2 for the two ends, so the link's own
        // fields start at 3.
        l1 = linkObject(30, 14);
        project.addField(l1, Enums::FT_String, 3, "Role")->display = 1;
        project.addField(l1, Enums::FT_File, 4, "Photo")->display = 2;
        project.addField(l1, Enums::FT_File, 5, "Scan")->display = 2;
        l2 = linkObject(31, 16);
        // Apart from its two ends the file is the only field of this link, which is what makes
        // avSublistEqual a single-file list in panels() and singleFileList().
        project.addField(l2, Enums::FT_File, 3, "Doc");
        project.addField(linkObject(32, 18), Enums::FT_String, 3, "Note")->display = 1;
        form = project.addForm(Enums::Form_Link, 50, "Desk", 12);
        // qFatal() ends the whole run. A QVERIFY here would only leave the constructor, and the
        // test would go on with half a fixture.
        if (!project.createTables())
            qFatal("fixture tables");
        host.connectionName = project.db().connectionName();
        host.registerObjects();
        host.forms.insert(form->id, form);

        exec("INSERT INTO t12 (f0, f1) VALUES (1, 'Ann'), (2, 'Bob')");
        exec("INSERT INTO t14 (f0, f1) VALUES (1, 'lamp'), (2, 'desk')");
        exec("INSERT INTO t16 (f0, f1) VALUES (1, 'deed'), (2, 'bill')");
        // The rows read f0 link id, f1 client, f2 goods, f3 Role, f4 Photo, f5 Scan. Link 1 has
        // both files, link 2 only the second one, so its panel has to show an empty first item.
        // Link 3 belongs to client 2, so its c.png must never turn up in the lists below, which
        // are loaded for client 1.
        exec("INSERT INTO t12_14 (f0, f1, f2, f3, f4, f5) VALUES "
             "(1, 1, 1, 'boss', 'a.png', 'scan.png'), (2, 1, 2, 'aide', '', 'b.gif'), (3, 2, 2, 'x', 'c.png', '')");
        // Link 3 repeats the pair of client 1 and paper 1 from link 1, but has an empty Doc. The
        // two can be told apart by their link id alone.
        exec("INSERT INTO t12_16 (f0, f1, f2, f3) VALUES (1, 1, 1, 'd1.png'), (2, 1, 2, 'd2.txt'), (3, 1, 1, '')");
    }

    // Adds an object of type 2 with its two ends: field 1 points to the clients (12), field 2 to
    // the far object. Both are marked inLink and displayed, as the lists take the far title
    // through field 2, for example "12_14||.2||,14||.1".
    omObject *linkObject(int id, int far)
    {
        omObject *link = project.addObject(id, QStringLiteral("Link%1").arg(id));
        link->type = 2;
        for (auto *end : {project.addLink(link, 1, 12, "Owner"), project.addLink(link, 2, far, "Far")}) {
            end->inLink = true;
            end->display = 1;
        }
        return link;
    }

    // Like the constructor it stops the run on failure, so callers need not check a result. Tests
    // also use it to change rows, which has to happen before the list is loaded.
    void exec(const QString &statement)
    {
        if (!FixtureProject::exec(project.db(), statement))
            qFatal("fixture rows");
    }

    // Record 1 of object 30 has its files in _files/30/1 below the project folder. The path is
    // only put together here. Whether the folder exists matters to the tests, so they make it
    // themselves.
    QString folderOf(int objId, int recId) const
    {
        return QDir(project.folder()).filePath(QStringLiteral("_files/%1/%2").arg(objId).arg(recId));
    }
    QString filesFolder() const { return QDir(project.folder()).filePath("_files"); }

    // Also makes the record folder, so drawing one file is enough for the record to count as
    // having a folder. The default side of 200 is larger than the 94 pixels of a thumbnail made by
    // the list. With a "~~" name and a small side it stands in for a finished thumbnail.
    static bool drawImage(const QString &path, int side = 200)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image.save(path);
    }
    // Empty bytes count as success, because write() then returns 0 and the size is 0 too. That is
    // how a thumbnail file of zero length is made. The file is closed when the function returns,
    // so its content is on disk for the next step.
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

// Finds the panel by its object name, so renaming the widget breaks every test here. The callers
// use the result without a null check.
QListWidget *panelOf(avSublistEqual &list)
{
    return list.findChild<QListWidget *>("listFiles");
}

QStringList texts(QListWidget *panel)
{
    QStringList out;
    for (int i = 0; i < panel->count(); ++i)
        out << panel->item(i)->text();
    return out;
}

// Both sides of a comparison are brought to one pixel format, so that only size and colours decide
// and not the way each picture was loaded.
QImage pixels(const QIcon &icon, const QSize &size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The item shows the picture of `file` (a thumbnail or a resource).
bool showsPicture(QListWidgetItem *item, const QString &file)
{
    // This image only supplies the size and shows that the file can be read. An unreadable file
    // gives false and not a match of two empty pictures. The expected pixels go through a QIcon as
    // well, so both sides are scaled and converted the same way.
    const QImage expected(file);
    if (!item || expected.isNull())
        return false;
    return pixels(item->icon(), expected.size()) == pixels(QIcon(file), expected.size());
}

// Tells whether a context menu request on the item in `row` opens fileMenu. The list must be shown
// and its events processed first, or the item has no real rectangle and the menu could not count
// as visible.
bool menuOpensAt(avSublistEqual &list, int row)
{
    QListWidget *panel = panelOf(list);
    list.resize(800, 400);
    list.show();
    QCoreApplication::processEvents();
    const QPoint pos = panel->visualItemRect(panel->item(row)).center();
    // A menu still open from before would pass for one opened by this request.
    list.fileMenu->hide();
    // Emits the panel's signal by name, so the list's own handler runs as it would after a right
    // click. The next line reads the state at once and relies on the handler returning while the
    // menu is still open.
    QMetaObject::invokeMethod(panel, "customContextMenuRequested", Q_ARG(QPoint, pos));
    const bool shown = list.fileMenu->isVisible();
    list.fileMenu->hide();
    return shown;
}

QStringList actionTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *action : menu->actions())
        out << action->text();
    return out;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data supplies the rows for the slot of
// the same name, which then runs once per row. Each test builds its own FilesFixture, so no rows,
// files or launcher calls pass from one to the next.
class tst_EqualFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The resources have to be in place before a list is built, since
    // showsPicture() answers false for a ":/img" picture it can't load.
    void initTestCase()
    {
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        vekoInitResources();
    }
    // These preferences are global and not part of the fixture, so they are set again before each
    // test and each data row.
    void init()
    {
        uiPrefs::rowHeight = 20;
        uiPrefs::iconStyle = Qt::ToolButtonIconOnly;
    }
    void fileColumnsAndReferences();
    void localThumbnailsAndIcons();
    void localOpeningWatchesNothing();
    void menuNeedsTheFileHere_data();
    void menuNeedsTheFileHere();
    void remoteAsksForWhatIsMissing_data();
    void remoteAsksForWhatIsMissing();
    void remoteWithEveryThumbnailAsksNothing();
    void remoteDoubleClickFetchesAFreshCopyAndWatches();
    void openWithAsksForAMissingFile();
    void openWithAPresentFile_data();
    void openWithAPresentFile();
    void aScriptOpensOnlyAfterTheQuestion();
    void strayEntryLeavesTheOtherFiles();
    void panels_data();
    void panels();
    void singleFileList();
    void singleFileRebuildPassesOverAMissingRecord();
};

void tst_EqualFiles::fileColumnsAndReferences()
{
    FilesFixture f;
    // Record 2 is the one shown below. It gets its folder but no b.gif, so the item texts come
    // from the row and not from the files on disk.
    QVERIFY(QDir().mkpath(f.folderOf(30, 2)));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    // The file columns are counted on after the visible and the condition columns. With two
    // visible columns and no condition, first is 2, so Photo (4) is at 2 and Scan (5) at 3.
    const int first = list.columnRefs.size() + list.conditionRefs.size();
    QCOMPARE(list.columnRefs, (QStringList{"12_14||.2||,14||.1", "12_14||.3"})); // Title, Role
    QCOMPARE(list.conditionRefs, QStringList());
    QCOMPARE(list.fileColumns, (QList<QPair<int, int>>{{4, first}, {5, first + 1}}));
    QCOMPARE(list.fileFieldIds, (QList<int>{4, 5}));
    QCOMPARE(list.fileRefs, (QStringList{"12_14||.4", "12_14||.5"}));
    // The host's request carries them after the visible columns.
    f.host.load(list, 12, 1, 2);
    QVERIFY(!f.host.requests.isEmpty());
    QVERIFY(QString::fromUtf8(f.host.requests.last().second).contains("||:12_14||.4||:12_14||.5"));
    // The link record with only the second file shows an empty item first.
    QCOMPARE(list.currentRecId, 2);
    QCOMPARE(texts(panelOf(list)), (QStringList{"", "b.gif"}));
    // recordFiles keeps the files of the records that are not shown as well: record 1 has its two
    // entries although record 2 is current.
    QCOMPARE(list.recordFiles.values(1).size(), 2);
}

void tst_EqualFiles::localThumbnailsAndIcons()
{
    FilesFixture f;
    const QString folder = f.folderOf(30, 1);
    QVERIFY(FilesFixture::drawImage(QDir(folder).filePath("a.png")));
    QVERIFY(FilesFixture::drawImage(QDir(folder).filePath("scan.png")));
    // A thumbnail of zero bytes must not count as present. The loop below expects it to be
    // replaced by a real one.
    QVERIFY(FilesFixture::writeFile(QDir(folder).filePath("~~scan.png"), QByteArray()));
    QVERIFY(FilesFixture::writeFile(QDir(f.folderOf(30, 2)).filePath("b.gif"), "GIF89a"));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QListWidget *panel = panelOf(list);

    f.host.load(list, 12, 1, 1);
    QCOMPARE(texts(panel), (QStringList{"a.png", "scan.png"}));
    for (const QString &name : {"a.png", "scan.png"}) {
        const QString thumb = QDir(folder).filePath("~~" + QString(name));
        QVERIFY2(QFileInfo(thumb).size() > 0, qPrintable(name));
        // The 200 pixel source has been scaled down to the thumbnail size, so this can't be a
        // plain copy of the file.
        QCOMPARE(QImage(thumb).size(), QSize(94, 94));
        QVERIFY(showsPicture(panel->item(name == QLatin1String("a.png") ? 0 : 1), thumb));
    }
    QCOMPARE(panel->item(0)->toolTip(), QString("a.png"));
    // The item carries the id of its link record, 1 here, under Qt::UserRole.
    QCOMPARE(panel->item(0)->data(Qt::UserRole).toInt(), 1);

    // A gif keeps its type icon and gets no thumbnail.
    f.host.load(list, 12, 1, 2);
    QCOMPARE(texts(panel), (QStringList{"", "b.gif"}));
    QVERIFY(!QFileInfo::exists(QDir(f.folderOf(30, 2)).filePath("~~b.gif")));
    QVERIFY(!panel->item(1)->icon().isNull());
    QVERIFY(!showsPicture(panel->item(1), ":/img/img/nofile.png"));
}

void tst_EqualFiles::localOpeningWatchesNothing()
{
    FilesFixture f;
    const QString path = QDir(f.folderOf(30, 1)).filePath("a.png");
    QVERIFY(FilesFixture::drawImage(path));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QSignalSpy downloads(&list, &avSublistEqual::DownloadFiles);
    f.host.load(list, 12, 1, 1);
    QListWidget *panel = panelOf(list);
    // Emitting the signal by name runs the list's own handler without needing a mouse position or
    // a visible window.
    QMetaObject::invokeMethod(panel, "itemDoubleClicked", Q_ARG(QListWidgetItem *, panel->item(0)));
    QCOMPARE(f.launcher.calls, QStringList{"default " + QDir::toNativeSeparators(path)});
    QVERIFY(QFileInfo::exists(path)); // the local copy is the file
    QCOMPARE(downloads.count(), 0);
    QTest::qWait(50);
    QVERIFY(list.watcher->files().isEmpty());
}

void tst_EqualFiles::menuNeedsTheFileHere_data()
{
    QTest::addColumn<QString>("removed"); // relative to the object folder
    QTest::addColumn<bool>("opens");
    QTest::newRow("all there") << QString() << true;
    QTest::newRow("file") << QString("1/a.png") << false;
    QTest::newRow("record folder") << QString("1") << false;
    // The "." is resolved by cleanPath() in the test: "30/." becomes the folder 30 itself, and all
    // record folders go with it.
    QTest::newRow("object folder") << QString(".") << false;
}

void tst_EqualFiles::menuNeedsTheFileHere()
{
    QFETCH(QString, removed);
    QFETCH(bool, opens);
    FilesFixture f;
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("a.png")));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    // The list is loaded while the file is still there and the removal follows. The panel thus
    // keeps its two items, and the answer has to come from a look at the disk when the menu is
    // requested.
    f.host.load(list, 12, 1, 1);
    QCOMPARE(panelOf(list)->count(), 2);
    if (!removed.isEmpty()) {
        const QString path = QDir::cleanPath(QDir(f.filesFolder()).filePath("30/" + removed));
        if (QFileInfo(path).isDir())
            QVERIFY(QDir(path).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
    }
    QCOMPARE(menuOpensAt(list, 0), opens);
    // The actions are there whether or not the menu opens. A missing file holds back the whole
    // menu and leaves its entries alone.
    QCOMPARE(actionTexts(list.fileMenu), (QStringList{"Open", "Open with..."}));
    QCOMPARE(list.fileMenu->defaultAction()->text(), QString("Open"));
}

void tst_EqualFiles::remoteAsksForWhatIsMissing_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("storage");
    QTest::addColumn<QString>("call");
    QTest::newRow("remote, own store") << true << 1 << "download thumbs";
    // The cloud disk decides by itself: the local project has to ask the store too, and with the
    // same call as the remote one. This row therefore runs without a RemoteSimRoad.
    QTest::newRow("local, cloud disk") << false << 2 << "cloudDownload thumbs";
    QTest::newRow("remote, cloud disk") << true << 2 << "cloudDownload thumbs";
}

void tst_EqualFiles::remoteAsksForWhatIsMissing()
{
    QFETCH(bool, remote);
    QFETCH(int, storage);
    QFETCH(QString, call);
    FilesFixture f;
    FakeFileStore store(f.host, f.filesFolder());
    f.host.fileStore = &store;
    f.host.storage = storage;
    // Only a remote project has requests waiting to be delivered. In the local row road stays null
    // and load() has filled the list by the time it returns.
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(f.host) : nullptr);
    // Record 1 is here without thumbnails; record 2 has no folder yet.
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("a.png")));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("scan.png")));
    // A red square of 40 pixels can't be confused with the dark cyan one of 200 pixels on disk, so
    // the last picture check proves that the thumbnail came from the store.
    QImage thumb(40, 40, QImage::Format_RGB32);
    thumb.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && thumb.save(&buffer, "PNG"));
    // Only the thumbnail of scan.png is put in the store. The one of a.png is left out on purpose,
    // to see what a failed fetch leaves on the item.
    QVERIFY(store.put(30, 1, "~~scan.png", png));

    avSublistEqual list(&f.host, f.form, 14, -1, true);
    EqualFileRoad files(f.host, list);
    f.host.load(list, 12, 1, 1);
    if (road)
        QCOMPARE(road->deliverAll(), 1);
    QListWidget *panel = panelOf(list);
    QCOMPARE(texts(panel), (QStringList{"a.png", "scan.png"}));
    QVERIFY(showsPicture(panel->item(0), ":/img/img/load.png"));
    QVERIFY(showsPicture(panel->item(1), ":/img/img/load.png"));
    // Nothing is made here: the thumbnails come from the store.
    QVERIFY(!QFileInfo::exists(QDir(f.folderOf(30, 1)).filePath("~~a.png")));
    QCOMPARE(files.asked.size(), 1);
    // Each entry reads object, record and file name, joined by "|||". One request covers all links
    // of client 1, so b.gif of record 2 is in it although record 1 is shown. The empty Photo of
    // record 2 adds no entry.
    QCOMPARE(files.asked.first().first, (QStringList{"30|||1|||a.png", "30|||1|||scan.png", "30|||2|||b.gif"}));
    // The flag asks for thumbnails. The store logs it as "thumbs", while opening a file is logged
    // as "file".
    QVERIFY(files.asked.first().second);
    QCOMPARE(store.calls, QStringList{call + " 30|||1|||a.png,30|||1|||scan.png,30|||2|||b.gif"});

    QCOMPARE(store.deliverAll(), 1);
    // A thumbnail the store lacks leaves no picture; the other one is shown.
    QVERIFY(showsPicture(panel->item(0), ":/img/img/nofile.png"));
    QVERIFY(showsPicture(panel->item(1), QDir(f.folderOf(30, 1)).filePath("~~scan.png")));
    QVERIFY(list.watcher->files().isEmpty());
}

void tst_EqualFiles::remoteWithEveryThumbnailAsksNothing()
{
    FilesFixture f;
    RemoteSimRoad road(f.host);
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("a.png")));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~a.png"), 30));
    // Only the thumbnail of scan.png is here, not the file itself. That is enough for the panel,
    // so nothing may be asked for.
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~scan.png"), 20));
    // The name belongs to no file of the record. The drawing is there for the folder it makes:
    // without a folder, record 2 would have its b.gif requested, as in
    // remoteAsksForWhatIsMissing().
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 2)).filePath("~~none.png"), 20));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QSignalSpy downloads(&list, &avSublistEqual::DownloadFiles);
    f.host.load(list, 12, 1, 1);
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(downloads.count(), 0);
    QListWidget *panel = panelOf(list);
    QVERIFY(showsPicture(panel->item(0), QDir(f.folderOf(30, 1)).filePath("~~a.png")));
    QVERIFY(showsPicture(panel->item(1), QDir(f.folderOf(30, 1)).filePath("~~scan.png")));
}

void tst_EqualFiles::remoteDoubleClickFetchesAFreshCopyAndWatches()
{
    FilesFixture f;
    QVERIFY(QDir().mkpath(f.folderOf(30, 2)));
    FakeFileStore store(f.host, f.filesFolder());
    f.host.fileStore = &store;
    RemoteSimRoad road(f.host);
    const QString path = QDir(f.folderOf(30, 1)).filePath("a.png");
    QVERIFY(FilesFixture::drawImage(path, 10));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~a.png"), 10));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~scan.png"), 10));
    // These bytes are no picture, so the later read of the file can tell the store's copy from the
    // one drawn above.
    QVERIFY(store.put(30, 1, "a.png", "fresh"));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    EqualFileRoad files(f.host, list);
    QSignalSpy changed(&list, &avSublist::FileChanged);
    f.host.load(list, 12, 1, 1);
    QCOMPARE(road.deliverAll(), 1);
    QListWidget *panel = panelOf(list);
    // In a remote project a double click first removes the local copy and then asks the store. The
    // program starts only after the delivery, which is why the launcher must still be idle here.
    QMetaObject::invokeMethod(panel, "itemDoubleClicked", Q_ARG(QListWidgetItem *, panel->item(0)));
    QVERIFY(!QFileInfo::exists(path)); // the old copy went
    QCOMPARE(store.calls.last(), QString("download file 30|||1|||a.png"));
    QVERIFY(f.launcher.calls.isEmpty());

    // Started before the delivery, so the measured time is never shorter than the time since the
    // file was opened. That keeps the two second check below from failing by mistake.
    QElapsedTimer sinceOpened;
    sinceOpened.start();
    QCOMPARE(store.deliverAll(), 1);
    QCOMPARE(f.launcher.calls, QStringList{"default " + QDir::toNativeSeparators(path)});
    QFile fresh(path);
    QVERIFY(fresh.open(QIODevice::ReadOnly));
    QCOMPARE(fresh.readAll(), QByteArray("fresh"));
    fresh.close();
    QTest::qWait(1500);
    // Not before two seconds, however long a loaded machine made the wait.
    QVERIFY(list.watcher->files().isEmpty() || sinceOpened.elapsed() >= 2000);
    // The watch begins about two seconds after the opening. 1500 ms have gone by, and up to 2000
    // ms more are allowed.
    QTRY_COMPARE_WITH_TIMEOUT(list.watcher->files(), QStringList{path}, 2000);
    // The write has to wait until the watcher holds the path, as an earlier change would raise no
    // signal.
    QVERIFY(FilesFixture::writeFile(path, "edited"));
    // One write may be reported more than once, for instance for the truncation and for the new
    // bytes, so the count is only a lower bound.
    QTRY_VERIFY(changed.count() >= 1);
    QCOMPARE(changed.first().first().toString(), path);
}

void tst_EqualFiles::openWithAsksForAMissingFile()
{
    FilesFixture f;
    QVERIFY(QDir().mkpath(f.folderOf(30, 2)));
    FakeFileStore store(f.host, f.filesFolder());
    f.host.fileStore = &store;
    RemoteSimRoad road(f.host);
    // With both thumbnails here and the folder of record 2 made above, loading asks for nothing,
    // and the request for scan.png comes from opening it.
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~a.png"), 10));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~scan.png"), 10));
    QVERIFY(store.put(30, 1, "scan.png", "scan"));
    f.launcher.apps << fileLauncher::application{"Viewer", "/usr/bin/viewer", {"--one"}};
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    EqualFileRoad files(f.host, list);
    f.host.load(list, 12, 1, 1);
    QCOMPARE(road.deliverAll(), 1);
    QListWidget *panel = panelOf(list);
    // openFileWith takes no argument and works on the panel's current item, so the item has to be
    // chosen first.
    panel->setCurrentItem(panel->item(1));
    QMetaObject::invokeMethod(&list, "openFileWith");
    QCOMPARE(store.calls.last(), QString("download file 30|||1|||scan.png"));
    // The file has come: the one program offered is started on it.
    recordFileDialogs::current().chooseApplication = [](const QStringList &names, QWidget *) {
        return names == QStringList{"Viewer"} ? 0 : -1;
    };
    QCOMPARE(store.deliverAll(), 1);
    // The dialogs are shared and not part of the fixture, so the replacement is taken out by hand
    // before the next test.
    recordFileDialogs::current().chooseApplication = nullptr;
    const QString path = QDir::toNativeSeparators(QDir(f.folderOf(30, 1)).filePath("scan.png"));
    // The program's own arguments come before the file: "--one" first, then the path.
    QCOMPARE(f.launcher.calls, QStringList{"start /usr/bin/viewer --one " + path});
}

void tst_EqualFiles::openWithAPresentFile_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local: not watched") << false;
    QTest::newRow("remote: watched at once") << true;
}

// A file already here is opened with the chosen program without a download, also in a remote
// project. The two rows differ only in the watch.
void tst_EqualFiles::openWithAPresentFile()
{
    QFETCH(bool, remote);
    FilesFixture f;
    const QString path = QDir(f.folderOf(30, 1)).filePath("a.png");
    QVERIFY(FilesFixture::drawImage(path, 10));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~a.png"), 10));
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("~~scan.png"), 10));
    QVERIFY(QDir().mkpath(f.folderOf(30, 2)));
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(f.host) : nullptr);
    f.launcher.apps << fileLauncher::application{"Viewer", "/usr/bin/viewer", {}};
    recordFileDialogs::current().chooseApplication = [](const QStringList &, QWidget *) { return 0; };
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    QSignalSpy downloads(&list, &avSublistEqual::DownloadFiles);
    f.host.load(list, 12, 1, 1);
    if (road)
        QCOMPARE(road->deliverAll(), 1);
    QListWidget *panel = panelOf(list);
    panel->setCurrentItem(panel->item(0));
    QMetaObject::invokeMethod(&list, "openFileWith");
    // Taken out before the checks that follow, because a failing QCOMPARE leaves the function at
    // once.
    recordFileDialogs::current().chooseApplication = nullptr;
    QCOMPARE(f.launcher.calls, QStringList{"start /usr/bin/viewer " + QDir::toNativeSeparators(path)});
    QCOMPARE(downloads.count(), 0);
    // The watch is there immediately, without the two seconds that follow a downloaded copy.
    QCOMPARE(list.watcher->files(), remote ? QStringList{path} : QStringList());
}

void tst_EqualFiles::aScriptOpensOnlyAfterTheQuestion()
{
    FilesFixture f;
    // Changes the row before the list is loaded, so run.sh takes the place of scan.png as the
    // second item of record 1.
    f.exec("UPDATE t12_14 SET f5 = 'run.sh' WHERE f0 = 1");
    const QString script = QDir(f.folderOf(30, 1)).filePath("run.sh");
    QVERIFY(FilesFixture::writeFile(script, "#!/bin/sh\n"));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    f.host.load(list, 12, 1, 1);
    QListWidget *panel = panelOf(list);
    QCOMPARE(panel->item(1)->text(), QString("run.sh"));
    f.host.questionAnswer = false;
    QMetaObject::invokeMethod(panel, "itemDoubleClicked", Q_ARG(QListWidgetItem *, panel->item(1)));
    QCOMPARE(f.host.questionsAsked, 1);
    QVERIFY(f.launcher.calls.isEmpty());
    f.host.questionAnswer = true;
    QMetaObject::invokeMethod(panel, "itemDoubleClicked", Q_ARG(QListWidgetItem *, panel->item(1)));
    // The earlier answer is not remembered: each opening asks again.
    QCOMPARE(f.host.questionsAsked, 2);
    QCOMPARE(f.launcher.calls, QStringList{"default " + QDir::toNativeSeparators(script)});
}

void tst_EqualFiles::strayEntryLeavesTheOtherFiles()
{
    FilesFixture f;
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(30, 1)).filePath("a.png")));
    avSublistEqual list(&f.host, f.form, 14, -1, true);
    f.host.load(list, 12, 1, 1);
    // Role (3) is no file field of the link object; it comes first in the walk.
    list.recordFiles.clear();
    list.recordFiles.insert(1, qMakePair(3, QString("boss")));
    list.recordFiles.insert(1, qMakePair(4, QString("a.png")));
    list.recordFiles.insert(1, qMakePair(5, QString("scan.png")));
    list.recordFiles.insert(2, qMakePair(5, QString("b.gif")));
    QSignalSpy downloads(&list, &avSublistEqual::DownloadFiles);
    list.loadRecordFiles(1, false);
    QCOMPARE(texts(panelOf(list)), (QStringList{"a.png", "scan.png"}));
    list.fillFiles();
    QCOMPARE(texts(panelOf(list)), (QStringList{"a.png", "scan.png"}));

    // In a remote project the record without a folder is still asked for
    // (a.png got its thumbnail in the local fill).
    RemoteSimRoad road(f.host);
    list.loadRecordFiles(1, false);
    QCOMPARE(texts(panelOf(list)), (QStringList{"a.png", "scan.png"}));
    QCOMPARE(downloads.count(), 1);
    // scan.png has neither file nor thumbnail, and record 2 has no folder. a.png is left out
    // because its thumbnail exists, and the stray "boss" never becomes a request.
    QCOMPARE(downloads.first().first().toStringList(), (QStringList{"30|||1|||scan.png", "30|||2|||b.gif"}));
}

// One far object per kind of link: 14 leads to the link with Role and two files, 16 to the one
// with a file only, 18 to the one without files. The wide handle of 9 belongs to the mixed list,
// the only one with two open panels to share the space.
void tst_EqualFiles::panels_data()
{
    QTest::addColumn<int>("farId");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<int>("handleWidth");
    QTest::newRow("mixed files") << 14 << false << true << 9;
    QTest::newRow("single file") << 16 << true << false << 1;
    QTest::newRow("no file") << 18 << false << false << 1;
}

void tst_EqualFiles::panels()
{
    QFETCH(int, farId);
    QFETCH(bool, single);
    QFETCH(bool, mixed);
    QFETCH(int, handleWidth);
    FilesFixture f;
    avSublistEqual list(&f.host, f.form, farId, -1, true);
    QCOMPARE(list.singleFileOnly, single);
    QCOMPARE(list.mixedFiles, mixed);
    auto *splitter = list.findChild<QSplitter *>("splitter");
    QCOMPARE(splitter->handleWidth(), handleWidth);
    // handle(1) is the one between the two widgets. QSplitter keeps handle(0) hidden.
    QCOMPARE(splitter->handle(1)->isEnabled(), mixed);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    // A maximum width of 0 is how a side is closed: the table in a single-file list, the file
    // panel in a list without files. In a mixed list neither is closed.
    QCOMPARE(table->maximumWidth() == 0, single);
    QCOMPARE(panelOf(list)->maximumWidth() == 0, !single && !mixed);
    if (mixed) {
        // With 100 to 1 nearly all extra width goes to the table.
        QCOMPARE(splitter->widget(0)->sizePolicy().horizontalStretch(), 100);
        QCOMPARE(splitter->widget(1)->sizePolicy().horizontalStretch(), 1);
    }
    if (single || mixed)
        QCOMPARE(panelOf(list)->gridSize(), QSize(86, 86));
}

void tst_EqualFiles::singleFileList()
{
    FilesFixture f;
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(31, 1)).filePath("d1.png")));
    QVERIFY(FilesFixture::writeFile(QDir(f.folderOf(31, 2)).filePath("d2.txt"), "text"));
    // Record 3 has no file name, but it does have a folder, and that is what keeps it listed as an
    // item with an empty text.
    QVERIFY(QDir().mkpath(f.folderOf(31, 3)));
    avSublistEqual list(&f.host, f.form, 16, -1, true);
    QVERIFY(list.singleFileOnly);
    QSignalSpy deletes(&list, &avSublistEqual::DeleteRecord);
    f.host.load(list, 12, 1, 2);
    // The rows carry the id and the file only.
    QCOMPARE(sublistSection::columns(list), QString("31||.0||:12_16||.3"));
    QListWidget *panel = panelOf(list);
    // Here the panel lists every record of the client, one item each, while a mixed list shows the
    // files of the current record only.
    QCOMPARE(texts(panel), (QStringList{"d1.png", "d2.txt", ""}));
    QCOMPARE(list.currentRecId, 2);
    // Record 2 is current, yet record 1 got its thumbnail as well, since all items are on view.
    QVERIFY(QFileInfo::exists(QDir(f.folderOf(31, 1)).filePath("~~d1.png")));

    QCOMPARE(actionTexts(list.fileMenu), (QStringList{"Open", "Open with...", "Delete"}));
    QCOMPARE(list.fileMenu->actions().at(2)->shortcut(), QKeySequence(QKeySequence::Delete));
    panel->setCurrentItem(panel->item(0));
    // Choosing an item moves the current record, and Delete works on that. The signal carries the
    // link object and the record, 31 and 1.
    QCOMPARE(list.currentRecId, 1);
    list.fileMenu->actions().at(2)->trigger();
    QCOMPARE(deletes.count(), 1);
    QCOMPARE(deletes.first(), (QList<QVariant>{31, 1}));
    // The record without a file is one item too, and can go.
    panel->setCurrentItem(panel->item(2));
    QCOMPARE(list.currentRecId, 3);
    panel->clearSelection();
    QCOMPARE(list.currentRecId, -1);
    list.fileMenu->actions().at(2)->trigger();
    QCOMPARE(deletes.count(), 1); // no current record: nothing
}

void tst_EqualFiles::singleFileRebuildPassesOverAMissingRecord()
{
    FilesFixture f;
    FakeFileStore store(f.host, f.filesFolder());
    f.host.fileStore = &store;
    RemoteSimRoad road(f.host);
    QVERIFY(FilesFixture::drawImage(QDir(f.folderOf(31, 1)).filePath("d1.png")));
    // Record 3 gets a folder and record 2 does not. That is the difference between an empty item
    // and no item at all.
    QVERIFY(QDir().mkpath(f.folderOf(31, 3)));
    avSublistEqual list(&f.host, f.form, 16, -1, true);
    EqualFileRoad files(f.host, list);
    f.host.load(list, 12, 1);
    QCOMPARE(road.deliverAll(), 1);
    QListWidget *panel = panelOf(list);
    // Only two of the three records are listed, but the request below still names d2.txt, so
    // passing over a record on screen must not drop it from the download.
    QCOMPARE(texts(panel), (QStringList{"d1.png", ""}));
    QCOMPARE(store.calls, QStringList{"download thumbs 31|||1|||d1.png,31|||2|||d2.txt"});
    // Nothing came: record 2 is still missing, the others stay listed.
    QCOMPARE(store.deliverAll(), 1);
    QCOMPARE(texts(panel), (QStringList{"d1.png", ""}));
    QVERIFY(showsPicture(panel->item(0), ":/img/img/nofile.png"));
}

QTEST_MAIN(tst_EqualFiles)
#include "tst_equalfiles.moc"
