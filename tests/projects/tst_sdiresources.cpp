/*
 * Drives an sdiResources pane over a fixture project and checks its two halves, the table of
 * string constants and the list of image files. Each test builds its own Pane, whose constructor
 * wires the widget to a fake host and to a map of constants that the test can read back. Dialogs
 * and file choosers are modal, so their answers are queued in the seam, and replies to questions
 * set in the host, before the button is clicked. Results are then compared in several places: the
 * widgets, the map or the files on disk, the host's recorded messages and the count of
 * ConstChanged.
 */
#include "projects/sdiresources.h"

#include "ui_sdiresources.h"

#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/temphome.h"
#include "widgets/menus/contextmenu.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QString sameName = QStringLiteral("Constant with the same name already exists.");

// The resources pane over a fixture project with its string constants.
struct Pane {
    // The pane gets the address of the map, so its edits show up in `constants` directly. The
    // project name is set before the pane is built, and the spy is attached after it, so signals
    // sent during construction are not counted.
    explicit Pane(const QMap<QString, QString> &start = {}) : constants(start)
    {
        vekoInitResources();
        host.project = project.name;
        pane = std::make_unique<sdiResources>(nullptr, &host, &constants);
        changed = std::make_unique<QSignalSpy>(pane.get(), &sdiResources::ConstChanged);
    }

    // A missing cell gives an empty string, so the list has one entry per row and a gap cannot
    // shift the others.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < table()->rowCount(); ++r)
            texts << (table()->item(r, c) ? table()->item(r, c)->text() : QString());
        return texts;
    }
    QTableWidget *table() const { return pane->ui->tbl_Const; }
    QListWidget *images() const { return pane->ui->listImages; }
    QStringList imageNames() const
    {
        QStringList names;
        for (int i = 0; i < images()->count(); ++i)
            names << images()->item(i)->text();
        // Sorted here, so tests compare which images are listed and not their order on screen.
        names.sort();
        return names;
    }
    // Gives null if no image has exactly this name, which lets tests check for absence.
    QListWidgetItem *image(const QString &name) const
    {
        const QList<QListWidgetItem *> found = images()->findItems(name, Qt::MatchExactly);
        return found.value(0);
    }
    QString resources() const { return QDir(project.folder()).filePath(QStringLiteral("_resource")); }
    // Hidden files are included, so a temporary copy left behind under a dotted name is noticed.
    QStringList files() const { return QDir(resources()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A file of `size` bytes, each `fill`, outside the project.
    QString outside(const QString &name, int size, char fill = 'x') const
    {
        const QString path = QDir(home.path()).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(size, fill));
        return path;
    }
    // Writes ten equal bytes, not a real picture. That is enough because the pane lists files by
    // suffix; call it before showTab(false), which fills the list.
    void putImage(const QString &name, char fill = 'o') const
    {
        QDir().mkpath(resources());
        QFile file(QDir(resources()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(10, fill));
    }
    // A missing file reads as empty, so comparing with non-empty bytes also proves that the file
    // is there.
    QByteArray contents(const QString &name) const
    {
        QFile file(QDir(resources()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Order matters here. The home folder is in place before the project is created in it, and
    // since members are destroyed from the bottom up, the pane goes before the host and the map it
    // points to.
    TempHome home;
    FixtureProject project;
    FakeHost host;
    ScriptedInteraction seam;
    QMap<QString, QString> constants;
    std::unique_ptr<sdiResources> pane;
    std::unique_ptr<QSignalSpy> changed;
};

// Fills the constant dialog as a user would and saves it.
std::function<int(QDialog *)> typeConst(const QString &name, const QString &value)
{
    // Captures copies, as the function runs later, when the pane opens its dialog.
    return [name, value](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(name);
        dialog->findChild<QLineEdit *>(QStringLiteral("editValue"))->setText(value);
        // Clicks the real button so that the dialog's own saving code runs; its result then goes
        // back to the pane.
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return dialog->result();
    };
}

// Does the same for the rename dialog, taking its first line edit and calling "save" by name. A
// renamed slot would still compile here and fail only at run time.
std::function<int(QDialog *)> typeName(const QString &name)
{
    return [name](QDialog *dialog) {
        QLineEdit *edit = dialog->findChildren<QLineEdit *>().value(0);
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "save");
        return dialog->result();
    };
}

} // namespace

class tst_SdiResources : public QObject
{
    Q_OBJECT

private slots:
    void constantsSortCaseSensitively();
    void firstConstantEnablesEdit();
    void addingAnExistingNameReplacesItsValue();
    void editKeepsItsRowUntilShown();
    void renameOntoAnotherIsRefused();
    void deleteAsksWithNoAsDefault_data();
    void deleteAsksWithNoAsDefault();

    void resourceFolderMadeOnFirstShow();
    void imageSizeLimit_data();
    void imageSizeLimit();
    void imageListedWithoutSuffixAndSelected();
    void existingImageAsksBeforeReplacing_data();
    void existingImageAsksBeforeReplacing();
    void failedCopyKeepsTheOldImage();
    void renameKeepsTheSuffix();
    void renameRefusesOtherPlaces_data();
    void renameRefusesOtherPlaces();
    void rightClickAddsToSelectionAndDeleteNamesAll();
    void explorerOpensTheFolder();
    void clearEmptiesBoth();
};

// Capitals come first, as in the map's own order: "B" is 66, "a" is 97 and "b" is 98. The second
// column shows that each value moves along with its name.
void tst_SdiResources::constantsSortCaseSensitively()
{
    Pane p({{"b", "1"}, {"B", "2"}, {"a", "3"}});
    p.pane->showTab(true);
    QCOMPARE(p.column(0), QStringList({"B", "a", "b"}));
    QCOMPARE(p.column(1), QStringList({"2", "3", "1"}));
    QCOMPARE(p.pane->ui->tabWidget->currentIndex(), 0);
    QCOMPARE(p.table()->currentRow(), 0);
    QCOMPARE(p.table()->columnWidth(2), 1);
}

void tst_SdiResources::firstConstantEnablesEdit()
{
    Pane p;
    p.pane->showTab(true);
    QVERIFY(!p.pane->ui->btn_Edit->isEnabled());
    // Queued before the click, because the click does not return until the dialog has closed.
    p.seam.expectDialog(typeConst("Greeting", "Hello"));
    QTest::mouseClick(p.pane->ui->btn_Create, Qt::LeftButton);
    // Shows that the dialog was really opened; otherwise the queued answer would still be waiting.
    QVERIFY(p.seam.allUsed());
    QCOMPARE(p.constants, (QMap<QString, QString>{{"Greeting", "Hello"}}));
    QCOMPARE(p.column(0), QStringList({"Greeting"}));
    QVERIFY(p.pane->ui->btn_Edit->isEnabled());
    QCOMPARE(p.changed->count(), 1);
}

void tst_SdiResources::addingAnExistingNameReplacesItsValue()
{
    Pane p({{"a", "1"}, {"b", "2"}});
    p.pane->showTab(true);
    // The name is taken, so its row gets the new value and is selected. No second "b" appears, and
    // the change is reported once.
    p.pane->addConst("b", "9");
    QCOMPARE(p.column(0), QStringList({"a", "b"}));
    QCOMPARE(p.column(1), QStringList({"1", "9"}));
    QCOMPARE(p.table()->currentRow(), 1);
    QVERIFY(p.table()->item(1, 0)->isSelected());
    QCOMPARE(p.changed->count(), 1);
}

// Renames "a" to "z". The map is in order at once, but the table leaves the row in first place
// until the tab is shown again, so the row being edited does not jump away.
void tst_SdiResources::editKeepsItsRowUntilShown()
{
    Pane p({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    p.pane->showTab(true);
    p.table()->setCurrentCell(0, 0);
    p.seam.expectDialog(typeConst("z", "26"));
    QTest::mouseClick(p.pane->ui->btn_Edit, Qt::LeftButton);
    QVERIFY(p.seam.allUsed());
    // Still three constants: the entry under the old name has to go when the new one is stored.
    QCOMPARE(p.constants, (QMap<QString, QString>{{"b", "2"}, {"c", "3"}, {"z", "26"}}));
    QCOMPARE(p.column(0), QStringList({"z", "b", "c"}));
    QCOMPARE(p.changed->count(), 1);
    p.pane->showTab(true);
    QCOMPARE(p.column(0), QStringList({"b", "c", "z"}));
}

void tst_SdiResources::renameOntoAnotherIsRefused()
{
    Pane p({{"a", "1"}, {"b", "2"}});
    p.pane->showTab(true);
    // The arguments are the new name, the value and the old name. Here "a" would become "b" and
    // overwrite its value, so nothing may change and no signal may be sent.
    p.pane->editConst("b", "7", "a");
    QCOMPARE(p.constants, (QMap<QString, QString>{{"a", "1"}, {"b", "2"}}));
    QCOMPARE(p.column(0), QStringList({"a", "b"}));
    QCOMPARE(p.column(1), QStringList({"1", "2"}));
    QCOMPARE(p.changed->count(), 0);
    QCOMPARE(p.host.messages, QStringList({sameName}));
    QCOMPARE(p.host.messageKinds, QList<int>({0}));
    // Its own name with a new value is an ordinary edit.
    p.pane->editConst("a", "5", "a");
    QCOMPARE(p.constants.value("a"), QStringLiteral("5"));
    QCOMPARE(p.changed->count(), 1);
}

void tst_SdiResources::deleteAsksWithNoAsDefault_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void tst_SdiResources::deleteAsksWithNoAsDefault()
{
    QFETCH(bool, yes);
    Pane p({{"a", "1"}, {"b", "2"}});
    p.pane->showTab(true);
    p.table()->setCurrentCell(1, 0);
    p.host.questionAnswer = yes;
    // Triggers the first entry of the context menu directly, so deletion has to stay in that
    // place.
    p.pane->constMenu->actions().value(0)->trigger();
    QCOMPARE(p.host.titles, QStringList({"Constant deletion"}));
    QCOMPARE(p.host.messages, QStringList({"Delete <b>b</b>?"}));
    // No is the default button, so pressing Enter without reading does not delete the constant.
    QCOMPARE(p.host.questionDefaults, QList<bool>({false}));
    QCOMPARE(p.host.questionButtons.value(0), QStringList({"Yes", "No"}));
    QCOMPARE(p.column(0), yes ? QStringList({"a"}) : QStringList({"a", "b"}));
    // The map and the table have to agree in both rows: after No, "b" is still in each of them.
    QCOMPARE(p.constants.contains("b"), !yes);
    QCOMPARE(p.changed->count(), yes ? 1 : 0);
}

void tst_SdiResources::resourceFolderMadeOnFirstShow()
{
    Pane p;
    QVERIFY(!QDir(p.resources()).exists());
    // showTab(true) opens the constants and showTab(false) the images. The folder is made on the
    // way to the images, so a project that never shows them does not get one.
    p.pane->showTab(false);
    QVERIFY(QDir(p.resources()).exists());
    QCOMPARE(p.pane->ui->tabWidget->currentIndex(), 1);
}

void tst_SdiResources::imageSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    // The limit is inclusive: 64 * 1024 = 65536 bytes are accepted and 65537 are refused.
    QTest::newRow("64 KB") << 65536 << true;
    QTest::newRow("a byte more") << 65537 << false;
}

void tst_SdiResources::imageSizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, taken);
    Pane p;
    p.pane->showTab(false);
    p.seam.expectFile(p.outside(QStringLiteral("big.png"), size));
    QTest::mouseClick(p.pane->ui->btn_AddImage, Qt::LeftButton);
    QCOMPARE(p.seam.choosers().value(0).caption, QStringLiteral("Choose a file"));
    QCOMPARE(p.seam.choosers().value(0).filter, QStringLiteral("Images(*.png *.jpg *.jpeg)"));
    // The folder of the chosen file is remembered even if the file itself is then refused.
    QCOMPARE(p.host.lastFolder(), p.home.path());
    QCOMPARE(p.files(), taken ? QStringList({"big.png"}) : QStringList());
    QCOMPARE(p.host.messages, taken ? QStringList() : QStringList({"Valid image size is 64 Kb"}));
    if (taken)
        QCOMPARE(p.contents("big.png").size(), size);
}

// Covers three naming rules: only the last suffix is cut, so "logo.small.png" shows as
// "logo.small"; ".JPG" counts as an image in capitals too; and "notes.txt" is left out.
void tst_SdiResources::imageListedWithoutSuffixAndSelected()
{
    Pane p;
    p.putImage(QStringLiteral("logo.small.png"));
    p.putImage(QStringLiteral("notes.txt"));
    p.pane->showTab(false);
    const QString chosen = p.outside(QStringLiteral("photo.JPG"), 100);
    // QFile::copy() takes over the permissions of its source, so a read-only original would give a
    // copy that later could not be changed.
    QVERIFY(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    p.seam.expectFile(chosen);
    QTest::mouseClick(p.pane->ui->btn_AddImage, Qt::LeftButton);
    QCOMPARE(p.imageNames(), QStringList({"logo.small", "photo"}));
    QListWidgetItem *photo = p.image(QStringLiteral("photo"));
    QVERIFY(photo);
    QCOMPARE(p.images()->currentItem(), photo);
    QVERIFY(photo->isSelected());
    QCOMPARE(photo->toolTip(), QStringLiteral("photo"));
    // The item carries the full path with the suffix as written, which the visible name no longer
    // has.
    QCOMPARE(photo->data(Qt::UserRole).toString(), QDir(p.resources()).absoluteFilePath("photo.JPG"));
    // The copy is made writable for its owner only (CI runs as root, so the bits are read).
    const QFile::Permissions rights = QFile::permissions(QDir(p.resources()).filePath("photo.JPG"));
    QVERIFY(rights.testFlag(QFileDevice::WriteOwner));
    QVERIFY(!rights.testFlag(QFileDevice::WriteGroup));
    QVERIFY(!rights.testFlag(QFileDevice::WriteOther));
}

void tst_SdiResources::existingImageAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("cancel") << false;
    QTest::newRow("replace") << true;
}

void tst_SdiResources::existingImageAsksBeforeReplacing()
{
    QFETCH(bool, replace);
    Pane p;
    p.putImage(QStringLiteral("logo.png"), 'o');
    // The old file is read-only, and replacing it has to work all the same.
    QFile::setPermissions(QDir(p.resources()).filePath("logo.png"), QFile::ReadOwner);
    p.pane->showTab(false);
    p.host.questionAnswer = replace;
    // The old file is ten "o" and the new one twenty "n", so a mixed or partly written result
    // would match neither expected content.
    p.seam.expectFile(p.outside(QStringLiteral("logo.png"), 20, 'n'));
    QTest::mouseClick(p.pane->ui->btn_AddImage, Qt::LeftButton);
    QCOMPARE(p.host.titles, QStringList({"Confirmation"}));
    QCOMPARE(p.host.messages, QStringList({"Replace existing file?"}));
    QCOMPARE(p.host.questionButtons.value(0), QStringList({"Replace", "Cancel"}));
    // Here the accepting button is the default, unlike in the questions about deletion.
    QCOMPARE(p.host.questionDefaults, QList<bool>({true}));
    QCOMPARE(p.contents("logo.png"), replace ? QByteArray(20, 'n') : QByteArray(10, 'o'));
    // No half-made copy is left beside it.
    QCOMPARE(p.files(), QStringList({"logo.png"}));
}

void tst_SdiResources::failedCopyKeepsTheOldImage()
{
    Pane p;
    p.putImage(QStringLiteral("logo.png"), 'o');
    p.pane->showTab(false);
    // A source that has gone by the time it is copied.
    p.seam.expectFile(QDir(p.home.path()).filePath(QStringLiteral("gone/logo.png")));
    p.host.questionAnswer = true;
    QTest::mouseClick(p.pane->ui->btn_AddImage, Qt::LeftButton);
    QCOMPARE(p.host.messages, QStringList({"Replace existing file?", "Error copying file"}));
    QCOMPARE(p.host.messageKinds.value(1), 0);
    // The old image may be given up only once the new copy is complete. Removing it first would
    // lose both here.
    QCOMPARE(p.contents("logo.png"), QByteArray(10, 'o'));
    QCOMPARE(p.files(), QStringList({"logo.png"}));
}

void tst_SdiResources::renameKeepsTheSuffix()
{
    Pane p;
    p.putImage(QStringLiteral("a.b.png"));
    p.pane->showTab(false);
    QListWidgetItem *item = p.image(QStringLiteral("a.b"));
    QVERIFY(item);
    // The rename action works on the current item, so one has to be set first.
    p.images()->setCurrentItem(item);
    p.seam.expectDialog(typeName(QStringLiteral("x")));
    p.pane->actRename->trigger();
    QVERIFY(p.seam.allUsed());
    QCOMPARE(p.files(), QStringList({"x.png"}));
    // The same item is updated in place. Its stored path has to follow the file, or the next
    // action on it would look for "a.b.png".
    QCOMPARE(item->text(), QStringLiteral("x"));
    QCOMPARE(item->data(Qt::UserRole).toString(), QDir(p.resources()).absoluteFilePath("x.png"));
    QVERIFY(p.host.messages.isEmpty());
}

void tst_SdiResources::renameRefusesOtherPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../x";
    QTest::newRow("sub-folder") << "a/b";
    // A single back slash. Linux allows it in file names, so the pane has to refuse it by its own
    // rule and not rely on the file system.
    QTest::newRow("back slash") << "a\\b";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("taken") << "other";
}

void tst_SdiResources::renameRefusesOtherPlaces()
{
    QFETCH(QString, name);
    Pane p;
    p.putImage(QStringLiteral("a.png"), 'a');
    p.putImage(QStringLiteral("other.png"), 'b');
    // With this folder in place, "a/b" would be a valid target and the rename would succeed if the
    // name were not checked.
    QDir().mkpath(QDir(p.resources()).filePath("a"));
    p.pane->showTab(false);
    QListWidgetItem *item = p.image(QStringLiteral("a"));
    QVERIFY(item);
    p.images()->setCurrentItem(item);
    const QString path = item->data(Qt::UserRole).toString();
    // Called directly, past the dialog, so that the check is tested where the file is renamed.
    p.pane->renameImageReally(name, path);
    QCOMPARE(p.host.messages, QStringList({"Cannot rename file"}));
    QCOMPARE(p.files(), QStringList({"a.png", "other.png"}));
    QCOMPARE(p.contents("other.png"), QByteArray(10, 'b'));
    QVERIFY(QDir(p.resources()).entryList({"*.png"}, QDir::Files, QDir::Name) == QStringList({"a.png", "other.png"}));
    // This is where "../x" would have landed, one level above the images; the next check looks at
    // the target of "a/b".
    QVERIFY(!QFileInfo::exists(QDir(p.project.folder()).filePath("x.png")));
    QVERIFY(!QFileInfo::exists(QDir(p.resources()).filePath("a/b.png")));
    QCOMPARE(item->text(), QStringLiteral("a"));
}

void tst_SdiResources::rightClickAddsToSelectionAndDeleteNamesAll()
{
    Pane p;
    for (const char *name : {"one.png", "two.png", "three.png"})
        p.putImage(QString::fromLatin1(name));
    p.pane->resize(600, 400);
    p.pane->show();
    // The position of an item is read below, so the list has to be laid out on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(p.pane.get()));
    p.pane->showTab(false);
    p.image(QStringLiteral("one"))->setSelected(true);
    QListWidgetItem *two = p.image(QStringLiteral("two"));
    QVERIFY(!two->isSelected());
    const QPoint pos = p.images()->visualItemRect(two).center();
    emit p.images()->customContextMenuRequested(pos);
    // The click adds "two" and keeps "one" selected, so that the deletion further down applies to
    // both.
    QVERIFY(two->isSelected());
    QVERIFY(p.image(QStringLiteral("one"))->isSelected());
    QVERIFY(p.pane->imageMenu->isVisible());
    QCOMPARE(p.pane->imageMenu->defaultAction(), p.pane->actRename);
    p.pane->imageMenu->hide();
    p.host.questionAnswer = true;
    // The third entry is the deletion, again picked by its place in the menu.
    p.pane->imageMenu->actions().value(2)->trigger();
    QCOMPARE(p.host.titles, QStringList({"Image deletion"}));
    const QString text = p.host.messages.value(0);
    // The order of the selected items is left open, so either order of the names will do.
    QVERIFY2(text == "Delete <b>one, two</b>?" || text == "Delete <b>two, one</b>?", qPrintable(text));
    QCOMPARE(p.host.questionDefaults, QList<bool>({false}));
    QCOMPARE(p.files(), QStringList({"three.png"}));
    QCOMPARE(p.imageNames(), QStringList({"three"}));
    // After the deletion no image is current, although "three" is still in the list.
    QVERIFY(!p.images()->currentItem());
    // Over empty space no menu opens.
    emit p.images()->customContextMenuRequested(QPoint(590, 390));
    QVERIFY(!p.pane->imageMenu->isVisible());
}

void tst_SdiResources::explorerOpensTheFolder()
{
    Pane p;
    UrlRecorder urls;
    p.pane->showTab(false);
    QTest::mouseClick(p.pane->ui->btn_Explorer, Qt::LeftButton);
    // The folder is handed over as a local file address with its absolute path.
    QCOMPARE(urls.urls, QList<QUrl>({QUrl::fromLocalFile(QDir(p.resources()).absolutePath())}));
}

void tst_SdiResources::clearEmptiesBoth()
{
    Pane p({{"a", "1"}});
    p.putImage(QStringLiteral("one.png"));
    p.pane->showTab(false);
    QCOMPARE(p.images()->count(), 1);
    p.pane->clear();
    QCOMPARE(p.table()->rowCount(), 0);
    QCOMPARE(p.images()->count(), 0);
    // Clearing also goes back to the constants, although the images were open before.
    QCOMPARE(p.pane->ui->tabWidget->currentIndex(), 0);
}

QTEST_MAIN(tst_SdiResources)
#include "tst_sdiresources.moc"
