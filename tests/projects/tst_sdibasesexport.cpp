/*
 * Tests the export of a project from the sdiBases pane. A test writes the project "Shop" below a
 * temporary program folder, shows a pane with it selected, queues its answers on the seam and
 * clicks the export button. A queued lambda is handed the open dialog, fills it in as a user would
 * and returns the dialog's result, so it has to be queued before the click. The outcome is then
 * read from FakeHost's message and progress lists, from what the seam recorded and from the
 * archives unpacked again. The shared objects are built anew before a test and released after it,
 * the pane first and the temporary folder last.
 */
#include "projects/sdibases.h"

#include "archive/vekozip.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/filecontents.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/temphome.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// Looked up as plain text inside a widget's style sheet, so spaces and order of the numbers have
// to match what the dialog writes.
const QString yellow = QStringLiteral("rgb(255, 248, 153)");

// The lambdas use the result at once, so the warning is what tells which object name or widget
// type did not match.
template <typename T> T *child(QDialog *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s in %s", name, qPrintable(dialog->objectName()));
    return found;
}

// The structure inside an archive, read back by unpacking it.
QJsonObject packedStructure(const QString &archive)
{
    // The temporary folder goes away on return, by which time the structure has been read into
    // memory. A failed unpack gives an empty object, whose values read as empty strings and so
    // fail the comparisons with real names.
    QTemporaryDir out;
    if (!vekoZip::unpack(archive, out.path()))
        return QJsonObject();
    return QJsonDocument::fromJson(vekoZip::readCompressedFile(out.filePath("Veko6_0.vst"))).object();
}

// A failed unpack yields an empty tree, which cannot equal an expected tree that has entries.
FolderTree unpackedTree(const QString &archive)
{
    QTemporaryDir out;
    return vekoZip::unpack(archive, out.path()) ? readTree(out.path()) : FolderTree();
}
} // namespace

class tst_sdiBasesExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportWritesBothArchives();
    void failedPackKeepsStructure();
    void otherVersion_data();
    void otherVersion();
    void emptyNameOrPathDoesNothing_data();
    void emptyNameOrPathDoesNothing();
    void existingTarget();
    void pathWarning();
    void proposedValues_data();
    void proposedValues();
    void chooseFile();
    void longNameStaysImportable();
    void vanishedFolder();
    void noFilesFolderNoFilesArchive();
    void fileThatCannotTravelIsNamed();

private:
    void makeProject(const QJsonObject &extra = QJsonObject());
    void makePane();
    // The click is handled before mouseClick returns, dialog and packing included, so a test can
    // check the outcome on its next line.
    void clickExport() { QTest::mouseClick(pane->findChild<QToolButton *>("btnExport"), Qt::LeftButton); }
    QString home(const QString &name) const { return programPath(name); }
    // The raw bytes as they lie on disk, not the decoded JSON: comparing them before and after an
    // export also notices a file rewritten with the same content.
    QByteArray liveStructure() const { return fileContents(project->folder() + "/Veko6_0.vst"); }

    // Declared in the order they are built; cleanup releases them in reverse, so the pane is gone
    // before the project, seam and host it was used with.
    std::unique_ptr<TempHome> tempHome;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<logger> log;
    std::unique_ptr<ScriptedInteraction> seam;
    std::unique_ptr<FixtureProject> project;
    std::unique_ptr<sdiBases> pane;
    // The working directory before the test. cleanup compares it again, which catches an export
    // that changes directory and does not return.
    QString startFolder;
};

void tst_sdiBasesExport::initTestCase()
{
    vekoInitResources();
}

void tst_sdiBasesExport::init()
{
    startFolder = QDir::currentPath();
    // Comes first here and goes last in cleanup, so the other objects live wholly within the
    // lifetime of the temporary folder.
    tempHome = std::make_unique<TempHome>();
    host = std::make_unique<FakeHost>();
    host->font = QApplication::font();
    functions = std::make_unique<usefulFunctions>();
    log = std::make_unique<logger>();
    seam = std::make_unique<ScriptedInteraction>();
}

void tst_sdiBasesExport::cleanup()
{
    // An answer still queued means that an expected dialog, box or chooser did not open. Without
    // this check such a test could pass with its lambda, and what the lambda examines, not run at
    // all. It has to come before the seam is released.
    QVERIFY2(seam->allUsed(), "a scripted answer was left");
    QCOMPARE(QDir::currentPath(), startFolder);
    pane.reset();
    project.reset();
    seam.reset();
    log.reset();
    functions.reset();
    host.reset();
    tempHome.reset();
}

// A project with a record, attached files and a resource; `extra` replaces
// keys of its written structure.
void tst_sdiBasesExport::makeProject(const QJsonObject &extra)
{
    project = std::make_unique<FixtureProject>(QStringLiteral("Shop"));
    omObject *clients = project->addObject(1, QStringLiteral("Clients"));
    project->addField(clients, 1, 1, QStringLiteral("Name"));
    project->structure.projectName = QStringLiteral("Shop name");
    project->structure.remark = QStringLiteral("old remark");
    QVERIFY(project->writeStructure());
    QVERIFY(project->createTables());
    QVERIFY(FixtureProject::exec(project->db(), "INSERT INTO t1 (f0, f1) VALUES (1, 'Ann')"));
    // Closed before the export, so the test itself holds no connection while the database file is
    // packed and later compared byte for byte.
    project->closeDatabase();
    // Gives the project one file for each case an export tells apart: an attached file, a resource
    // and the project's own ini file, which is not packed.
    QVERIFY(writeTree(project->folder(), {{"_files/1/1/deal.txt", "attached"},
                                          {"_resource/logo.png", "png bytes"},
                                          {"Veko6_0.ini", "[Properties]\nType=1\n"}}));
    // The structure on disk is read back and patched there, because writeStructure has already
    // written it from the fixture's model. Without extra keys the file stays exactly as the
    // fixture wrote it.
    if (!extra.isEmpty()) {
        QJsonObject structure = QJsonDocument::fromJson(vekoZip::readCompressedFile(project->folder() + "/Veko6_0.vst")).object();
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            // A null value takes the key out instead of storing a JSON null: {"pname": null} gives
            // a structure with no pname at all, which is how proposedValues gets its second row.
            if (it.value().isNull())
                structure.remove(it.key());
            else
                structure.insert(it.key(), it.value());
        }
        QVERIFY(vekoZip::writeCompressedFile(project->folder() + "/Veko6_0.vst",
                                             QJsonDocument(structure).toJson(QJsonDocument::Compact)));
    }
}

void tst_sdiBasesExport::makePane()
{
    // The pane has to be made after the project is on disk, since the list is searched for "Shop"
    // as soon as the window shows.
    pane = std::make_unique<sdiBases>(nullptr);
    pane->show();
    // Waits until the window is really on screen, so that the simulated click later meets a shown
    // button.
    QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    auto *list = pane->findChild<QListWidget *>("listBases");
    const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Shop"), Qt::MatchExactly);
    // Also guards the first() below, which must not be called on an empty list.
    QVERIFY(!found.isEmpty());
    // Whatever the pane selected by itself is dropped, leaving "Shop" as the one selected project.
    list->clearSelection();
    found.first()->setSelected(true);
}

void tst_sdiBasesExport::exportWritesBothArchives()
{
    makeProject();
    makePane();
    // The new name and remark belong in the packed copy alone; these bytes show afterwards that
    // the live structure was not touched.
    const QByteArray before = liveStructure();
    // The extra dot shows that just the last suffix is exchanged: "my.project.vbase" is joined by
    // "my.project.vfiles", not by "my.vfiles".
    const QString archive = home("out/my.project.vbase");
    // The target folder has to be there beforehand: the export does not create it, as
    // failedPackKeepsStructure shows.
    QVERIFY(QDir().mkpath(home("out")));
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        // The outer blanks are trimmed before the name is stored, both in the archive's
        // information text and in pname.
        child<QLineEdit>(dialog, "editName")->setText(QStringLiteral("  New name "));
        // The ampersand is dropped and the outer white space trimmed, but the two blanks around
        // the ampersand stay: " a & b \n" becomes "a  b".
        child<QPlainTextEdit>(dialog, "plainTextRemarks")->setPlainText(QStringLiteral(" a & b \n"));
        child<QPushButton>(dialog, "radio_FilesYes")->click();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    clickExport();

    QCOMPARE(seam->dialogs().size(), 1);
    QCOMPARE(seam->dialogs().first().objectName, QStringLiteral("modalExport"));
    // Both files named, as an information box, once both are written.
    QCOMPARE(host->messages,
             QStringList{QStringLiteral("Project exported to %1, its attached files to %2. Move or copy both files "
                                        "together: the import finds the attached files only beside the project "
                                        "archive.")
                             .arg(archive, home("out/my.project.vfiles"))});
    QCOMPARE(host->messageKinds, QList<int>{2});
    QCOMPARE(host->progressTexts, QStringList({"Export project"}));
    // The last call has to hide the progress display; the failing export below checks the same.
    QCOMPARE(host->progressCalls.last(), QStringLiteral("hide"));
    QCOMPARE(liveStructure(), before);

    QString info;
    QCOMPARE(vekoZip::readHeader(archive, &info), QByteArray("Veko600"));
    QCOMPARE(info, QStringLiteral("New name"));
    const QJsonObject packed = packedStructure(archive);
    QCOMPARE(packed.value("pname").toString(), QStringLiteral("New name"));
    QCOMPARE(packed.value("prem").toString(), QStringLiteral("a  b"));
    QCOMPARE(packed.value("ver").toString(), QStringLiteral("6.0"));
    // Name and remark are the two keys the dialog may change. With them taken out of both
    // structures, everything else must be equal.
    QJsonObject rest = packed;
    QJsonObject own = QJsonDocument::fromJson(vekoZip::readCompressedFile(project->folder() + "/Veko6_0.vst")).object();
    for (const char *key : {"pname", "prem"}) {
        rest.remove(key);
        own.remove(key);
    }
    QCOMPARE(rest, own);

    const FolderTree tree = unpackedTree(archive);
    // The full list of entries, so it also proves what stays out: makeProject wrote Veko6_0.ini
    // and _files too, and neither is in the project archive.
    QCOMPARE(tree.keys(), QStringList({"Veko6_0.vdb", "Veko6_0.vst", "_resource/logo.png"}));
    QCOMPARE(tree.value("Veko6_0.vdb"), fileContents(project->databasePath()));
    // Paths in the files archive start below "_files": "_files/1/1/deal.txt" is packed as
    // "1/1/deal.txt".
    QCOMPARE(unpackedTree(home("out/my.project.vfiles")), FolderTree({{"1/1/deal.txt", "attached"}}));
}

// The target lies in a folder that does not exist. The export has to say so, leave the project
// alone and create nothing on the way.
void tst_sdiBasesExport::failedPackKeepsStructure()
{
    makeProject();
    makePane();
    const QByteArray before = liveStructure();
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(home("missing/folder/a.vbase"));
        child<QPushButton>(dialog, "radio_FilesYes")->click();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    clickExport();

    QCOMPARE(host->messages, QStringList({"Saving to this folder is blocked by the system."}));
    QCOMPARE(liveStructure(), before);
    // Covers the project archive, the files archive and the folders at once, since all of them
    // would lie below "missing".
    QVERIFY(!QFileInfo::exists(home("missing")));
    QCOMPARE(host->progressCalls.last(), QStringLiteral("hide"));
}

void tst_sdiBasesExport::otherVersion_data()
{
    QTest::addColumn<QByteArray>("structure");
    QTest::addColumn<bool>("refused");
    QTest::newRow("5.1") << QByteArray(R"({"ver":"5.1","pname":"x"})") << true;
    QTest::newRow("no ver") << QByteArray(R"({"pname":"x"})") << true;
    // The version counts only as the JSON string "6.0"; the number 6.0 is refused like an older
    // version.
    QTest::newRow("number ver") << QByteArray(R"({"ver":6.0})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("xml") << QByteArray(R"(<DB ver="6.0"/>)") << true;
    // An empty structure file brings no message, but the dialog must not open either, as the last
    // check of the test demands for both kinds of row.
    QTest::newRow("empty file") << QByteArray() << false;
}

void tst_sdiBasesExport::otherVersion()
{
    QFETCH(QByteArray, structure);
    QFETCH(bool, refused);
    makeProject();
    // Overwrites the structure with the row's bytes before the pane is made. They are written as
    // given, so text that is no JSON can be tested as well.
    QVERIFY(vekoZip::writeCompressedBytes(project->folder() + "/Veko6_0.vst", structure));
    makePane();
    clickExport();
    QCOMPARE(host->messages, refused ? QStringList({"Project is created in another version - export is impossible."})
                                     : QStringList());
    QVERIFY(seam->dialogs().isEmpty());
}

void tst_sdiBasesExport::emptyNameOrPathDoesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("blank name") << QStringLiteral("   ") << QStringLiteral("a.vbase");
    QTest::newRow("empty path") << QStringLiteral("Name") << QString();
}

// OK with a blank name or an empty path must neither close the dialog nor start packing. The name
// "   " counts as empty although it has characters.
void tst_sdiBasesExport::emptyNameOrPathDoesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    makeProject();
    makePane();
    bool stayedOpen = false;
    seam->expectDialog([&](QDialog *dialog) {
        bool finished = false;
        // The signal tells whether OK closed the dialog; result() alone could not tell a dialog
        // still open from a rejected one.
        connect(dialog, &QDialog::finished, [&finished] { finished = true; });
        child<QLineEdit>(dialog, "editPath")->setText(home(path.isEmpty() ? QString() : path));
        // home() of an empty name is still a folder path, so the field is cleared to get a truly
        // empty one.
        if (path.isEmpty())
            child<QLineEdit>(dialog, "editPath")->clear();
        child<QLineEdit>(dialog, "editName")->setText(name);
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        stayedOpen = !finished;
        // The dialog is still open after the refused OK, so the answer has to end it before
        // returning.
        child<QToolButton>(dialog, "ctrl_Cancel")->click();
        return dialog->result();
    });
    clickExport();
    QVERIFY(stayedOpen);
    QVERIFY(!QFileInfo::exists(home("a.vbase")));
    // No progress text at all means that packing was not even begun.
    QVERIFY(host->progressTexts.isEmpty());
}

// OK on an existing file asks first. Cancel returns to the open dialog with the old file whole; a
// second OK, answered with Replace, writes the new archive over it.
void tst_sdiBasesExport::existingTarget()
{
    makeProject();
    makePane();
    const QString archive = home("old.vbase");
    QVERIFY(writeFile(archive, "older archive"));
    bool stayedOpen = false;
    QByteArray afterCancel;
    seam->expectDialog([&](QDialog *dialog) {
        bool finished = false;
        connect(dialog, &QDialog::finished, [&finished] { finished = true; });
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        stayedOpen = !finished;
        // Read between the two OK clicks; after the second one the old content is gone.
        afterCancel = fileContents(archive);
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    // Taken in order: the dialog's answer before those of the boxes it asks.
    seam->expectButton(QStringLiteral("Cancel"));
    seam->expectButton(QStringLiteral("Replace"));
    clickExport();

    QVERIFY(stayedOpen);
    QCOMPARE(afterCancel, QByteArray("older archive"));
    QCOMPARE(seam->boxes().size(), 2);
    QCOMPARE(seam->boxes().first().title, QStringLiteral("Confirmation"));
    QCOMPARE(seam->boxes().first().text, QStringLiteral("Replace existing file?"));
    QCOMPARE(seam->boxes().first().buttons, QStringList({"Replace", "Cancel"}));
    QCOMPARE(seam->boxes().first().defaultButton, QStringLiteral("Replace"));
    // The file began as the plain text "older archive", so a readable program header proves that
    // it was replaced.
    QCOMPARE(vekoZip::readHeader(archive), QByteArray("Veko600"));
    // Attached files were not asked for, and an export of the project archive alone shows no
    // notice.
    QVERIFY(host->messages.isEmpty());
}

void tst_sdiBasesExport::pathWarning()
{
    makeProject();
    makePane();
    QVERIFY(writeFile(home("taken.vbase"), "x"));
    // The order matters, as one field goes through the paths in turn: the free path comes back at
    // the end to show that the mark is taken away again, not just set.
    const QList<QPair<QString, bool>> cases {{home("free.vbase"), false}, {QString(), true},
                                             {QStringLiteral("   "), true}, {home("taken.vbase"), true},
                                             {home("free.vbase"), false}};
    QList<bool> marked;
    bool first = false;
    seam->expectDialog([&](QDialog *dialog) {
        auto *path = child<QLineEdit>(dialog, "editPath");
        // The proposed path is looked at before any typing; it must start unmarked.
        first = path->styleSheet().contains(yellow);
        for (const auto &c : cases) {
            path->setText(c.first);
            marked << path->styleSheet().contains(yellow);
        }
        // Ends the dialog as rejected without pressing a button, so nothing is exported.
        return int(QDialog::Rejected);
    });
    clickExport();
    QVERIFY(!first);
    // value() gives false past the end of the list. If the dialog did not run, the loop therefore
    // fails at the second case, which expects a mark, instead of reading outside the list.
    for (int i = 0; i < cases.size(); ++i)
        QVERIFY2(marked.value(i) == cases.at(i).second, qPrintable(cases.at(i).first));
}

void tst_sdiBasesExport::proposedValues_data()
{
    QTest::addColumn<QString>("lastFolder");
    QTest::addColumn<bool>("withName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    // With no folder remembered the path starts with ".", followed by the project's folder name
    // and the suffix.
    QTest::newRow("no folder yet") << QString() << true << "./Shop.vbase" << "Shop name" << "old remark";
    // Without pname the folder name "Shop" is proposed. The remark is then expected empty too,
    // although the structure still carries the old one.
    QTest::newRow("folder, no pname") << "/some/where" << false << "/some/where/Shop.vbase" << "Shop" << "";
}

void tst_sdiBasesExport::proposedValues()
{
    QFETCH(QString, lastFolder);
    QFETCH(bool, withName);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, remark);
    makeProject(withName ? QJsonObject() : QJsonObject({{"pname", QJsonValue::Null}}));
    makePane();
    host->chooserFolder = lastFolder;
    QStringList shown;
    seam->expectDialog([&](QDialog *dialog) {
        shown << child<QLineEdit>(dialog, "editPath")->text()
              << QString::number(child<QLineEdit>(dialog, "editPath")->cursorPosition())
              << child<QLineEdit>(dialog, "editName")->text()
              << child<QPlainTextEdit>(dialog, "plainTextRemarks")->toPlainText()
              << QString::number(child<QPushButton>(dialog, "radio_FilesNo")->isChecked());
        return int(QDialog::Rejected);
    });
    clickExport();
    QCOMPARE(shown, QStringList({path, "0", name, remark, "1"}));
}

// The first chooser is cancelled and must leave the proposed path alone; the second returns a
// file, which replaces it.
void tst_sdiBasesExport::chooseFile()
{
    makeProject();
    makePane();
    QStringList paths;
    seam->expectDialog([&](QDialog *dialog) {
        auto *path = child<QLineEdit>(dialog, "editPath");
        child<QPushButton>(dialog, "goto_Tree")->click();
        paths << path->text();
        child<QPushButton>(dialog, "goto_Tree")->click();
        paths << path->text();
        return int(QDialog::Rejected);
    });
    // Answers are used in the order queued, so the cancel belongs to the first click and the file
    // to the second.
    seam->expectCancel();
    seam->expectFile(home("chosen/x.vbase"));
    clickExport();
    QCOMPARE(paths, QStringList({"./Shop.vbase", home("chosen/x.vbase")}));
    QCOMPARE(seam->choosers().size(), 2);
    QCOMPARE(seam->choosers().first().kind, ScriptedInteraction::ChooserKind::SaveFile);
    QCOMPARE(seam->choosers().first().caption, QStringLiteral("Choose a file"));
    // The chooser opens at the path standing in the field, file name included.
    QCOMPARE(seam->choosers().first().dir, QStringLiteral("./Shop.vbase"));
    QCOMPARE(seam->choosers().first().filter, QStringLiteral("Veko project (*.vbase)"));
    // The folder of the chosen file is remembered at once, although the dialog itself is then
    // rejected.
    QCOMPARE(host->chooserFolder, home("chosen"));
}

// The information text is cut, the structure keeps the whole name, and the
// archive still unpacks as the program's own.
void tst_sdiBasesExport::longNameStaysImportable()
{
    makeProject();
    makePane();
    const QString name = QString(600, QChar(0x00E9)); // 1200 bytes in UTF-8
    const QString archive = home("long.vbase");
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        child<QLineEdit>(dialog, "editName")->setText(name);
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    clickExport();
    QVERIFY(host->messages.isEmpty());
    QString info;
    vekoZip::readHeader(archive, &info);
    // 500 of the 600 characters remain, 1000 bytes in UTF-8, and no two-byte character is cut in
    // half.
    QCOMPARE(info, QString(500, QChar(0x00E9)));
    QCOMPARE(packedStructure(archive).value("pname").toString(), name);
}

void tst_sdiBasesExport::vanishedFolder()
{
    makeProject();
    makePane();
    const QString archive = home("gone.vbase");
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        // The folder goes while the dialog is open, after the checks that let it open. Only the
        // packing itself can notice this.
        QDir(project->folder()).removeRecursively();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    clickExport();
    QCOMPARE(host->messages, QStringList({"Export project error"}));
    // A failed export must not leave a partly written archive behind.
    QVERIFY(!QFileInfo::exists(archive));
}

void tst_sdiBasesExport::noFilesFolderNoFilesArchive()
{
    makeProject();
    // Takes away the whole folder, not just its file, so there is nothing to pack although the
    // dialog asks for the files.
    QVERIFY(QDir(project->folder() + "/_files").removeRecursively());
    makePane();
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(home("plain.vbase"));
        child<QPushButton>(dialog, "radio_FilesYes")->click();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    clickExport();
    // The notice about keeping two files together would be wrong here, as there is just one; the
    // export stays silent.
    QVERIFY(host->messages.isEmpty());
    QVERIFY(QFileInfo::exists(home("plain.vbase")));
    QVERIFY(!QFileInfo::exists(home("plain.vfiles")));
}

// A linked folder is never walked: the notice names what stays behind.
void tst_sdiBasesExport::fileThatCannotTravelIsNamed()
{
    makeProject();
    QVERIFY(writeTree(home("elsewhere"), {{"far.txt", "far"}}));
    // The link lies among the attached files but points to a folder outside the project, whose
    // far.txt must not reach the archive.
    QVERIFY(QFile::link(home("elsewhere"), project->folder() + "/_files/1/linked"));
    makePane();
    const QString archive = home("linked.vbase");
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        child<QPushButton>(dialog, "radio_FilesYes")->click();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    clickExport();
    // The notice gives the path below "_files", with a closing slash because the entry is a
    // folder: "1/linked/".
    QCOMPARE(host->messages,
             QStringList{QStringLiteral("Project exported to %1, its attached files to %2. Move or copy both files "
                                        "together: the import finds the attached files only beside the project "
                                        "archive. These attached files could not be packed and are missing from "
                                        "it: 1/linked/")
                             .arg(archive, home("linked.vfiles"))});
    // A complete export shows kind 2; the entry left behind changes it to 1.
    QCOMPARE(host->messageKinds, QList<int>{1});
    // The link costs only itself: the ordinary file beside it is still packed.
    QCOMPARE(unpackedTree(home("linked.vfiles")), FolderTree({{"1/1/deal.txt", "attached"}}));
}

QTEST_MAIN(tst_sdiBasesExport)
#include "tst_sdibasesexport.moc"
