/*
 * Drives the templates manager dialog through its real widgets, with a recording host, fake office
 * programs and a project folder on disk in place of the real surroundings. Most tests build a
 * Manager fixture, set which programs count as installed, put files and folders in place, and only
 * then open the dialog, because the list is filled from the state at that time. They then click
 * buttons, trigger menu actions or emit list signals, and compare the rows, the files on disk, the
 * host's recorded messages and progress, and the journal of automation calls. Answers to nested
 * dialogs are queued before the click that brings the dialog up. Fields are lent to the model
 * objects as raw pointers, so they are taken out again before their owners go.
 */
#include "documents/templates/modaltemplatesmanager.h"

#include "designer/structure/sdiobjects.h"
#include "documents/templates/templatecreator.h"
#include "documents/templates/templaterecordsection.h"
#include "model/fields/omfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/dialogfixture.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/office/fakeoutlook.h"
#include "tests/support/office/fakeuno.h"
#include "tests/support/office/fakeword.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// True only if the file could be opened and every byte was accepted. QFile makes no missing
// folders, so the parent folder has to exist first. An existing file is truncated, and the default
// content keeps the file from being empty.
bool writeFile(const QString &path, const QByteArray &bytes = "template")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An object "cClients" with a link form "fOffers" on it, the recording host
// and the structure pane that opens the manager.
struct Manager {
    // The prefixes are set before anything asks for a folder, since the folder names come from
    // fullName(). The host gets the address of clients under its id 5, the same number offers is
    // built with. Taking that entry out of the host is how a test leaves the form without its
    // object.
    Manager()
    {
        vekoInitResources();
        clients.prefix = QStringLiteral("c");
        offers.prefix = QStringLiteral("f");
        fixture.host.objects.insert(clients.id, &clients);
        pane = std::make_unique<sdiObjects>(&fixture.host, nullptr);
    }
    // The dialog has to go before the pane and the model objects it was given, so it is deleted
    // here, ahead of the members. If it is already gone, the QPointer is null and the delete does
    // nothing.
    ~Manager() { delete dialog.data(); }

    QDir project() { return QDir(fixture.host.projectDir(fixture.host.project, false)); }
    // Computed anew on each call, so a test that changes prefix or name gets the new path. It only
    // names the folder and does not create it; a test that writes files calls mkpath first.
    QDir folder(bool ofForm = false) { return QDir(project().filePath(ofForm ? offers.fullName() : clients.fullName())); }
    // Can be called again in one test: the former dialog is deleted first and the new one reads
    // the folder afresh. Exactly one of object and form is passed, the other is null. The dialog
    // is shown without exec(), so the test goes on running while it is open.
    modalTemplatesManager *open(bool ofForm = false)
    {
        delete dialog.data();
        dialog = ofForm ? new modalTemplatesManager(pane.get(), nullptr, &offers)
                        : new modalTemplatesManager(pane.get(), &clients, nullptr);
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.data());
        return dialog;
    }
    // Widgets are looked up by object name, so renaming one in the dialog makes this return null.
    // The dialog is dereferenced unchecked, so open() has to come first.
    QListWidget *list() const { return dialog->findChild<QListWidget *>(QStringLiteral("listTemplates")); }
    QToolButton *button(const char *name) const { return dialog->findChild<QToolButton *>(QLatin1String(name)); }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    // Takes the first of equal texts. Two templates that differ only in suffix, such as a.b.dotm
    // and a.b.dotx, both read "a.b", so the second can be reached only by its index.
    QListWidgetItem *row(const QString &text) const
    {
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The old selection is dropped even when the text is not found, which leaves nothing selected
    // and gives false. The pointer turns into the bool result.
    bool select(const QString &text) const
    {
        QListWidgetItem *item = row(text);
        list()->clearSelection();
        if (item)
            item->setSelected(true);
        return item;
    }
    // Selects the row first, as a real double click would, then emits the signal itself, so no
    // mouse position is needed. A missing row gives false instead of a signal with a null item.
    bool doubleClick(const QString &text) const
    {
        if (!select(text))
            return false;
        emit list()->itemDoubleClicked(row(text));
        return true;
    }
    // Runs an entry of the context menu on the row.
    bool menu(const QString &text, const QString &entry) const
    {
        if (!select(text))
            return false;
        // The actions are found as children of the dialog, without popping up the menu, which
        // would block. The trigger works on the selected row, so the selection above is what aims
        // it. Only the first action with the text runs, and an unknown text gives false.
        for (QAction *action : dialog->findChildren<QAction *>())
            if (action->text() == entry) {
                action->trigger();
                return true;
            }
        return false;
    }

    // Declared first, so it is destroyed last: the pane below holds the address of its host. For
    // the same reason the pane comes after the two model objects.
    DialogFixture fixture;
    ScriptedInteraction interaction;
    omObject clients{5, QStringLiteral("Clients")};
    omFormLink offers{7, QStringLiteral("Offers"), 5};
    std::unique_ptr<sdiObjects> pane;
    // A QPointer, so it turns null by itself if the dialog is deleted by someone else, and neither
    // open() nor the destructor deletes it twice.
    QPointer<modalTemplatesManager> dialog;
    bool exposed = false;
};

// Answers the next name dialog: checks its preset text, types and saves.
std::function<int(QDialog *)> typeName(const QString &name, QString *preset = nullptr,
                                       std::function<void()> before = nullptr)
{
    // Everything is captured by value, since the answer runs later, when the dialog comes up. The
    // preset pointer is copied too, so the string it leads to must still be alive then.
    return [=](QDialog *dialog) {
        dialog->show();
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editName"));
        if (preset)
            *preset = edit->text();
        // Runs while the name dialog is open and before Save, the moment at which a test can
        // change the disk between the user's choice and the operation that follows.
        if (before)
            before();
        // Without this the typed text would be added to the preset one: "v1.2" typed over "v0.9"
        // must not end as a mix of both.
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return dialog->result();
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. A row's columns are fetched by name, so the strings in addColumn and
// QFETCH have to agree.
class tst_modalTemplatesManager : public QObject
{
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void subFolderListing();
    void buttons();
    void contextMenuOnlyOnEntries();
    void subFolderCreatedAndSelected();
    void unsafeSubFolderNames_data();
    void unsafeSubFolderNames();
    void unsafeTemplatesFolderGivesAnEmptyManager();
    void formWithoutItsObjectListsNothing();
    void folderRenamedAndDeletedByItsOwnName();
    void templateRenamedWithItsSuffix();
    void failures_data();
    void failures();
    void namesInQuestionsAreEscaped();
    void opening_data();
    void opening();
    void explorerOpensTheShownFolder();
    void createdInTheSuite_data();
    void createdInTheSuite();
    void creationFailures_data();
    void creationFailures();
    void structureChoice_data();
    void structureChoice();
    void createdInOffice_data();
    void createdInOffice();
    void officeCreationFailures_data();
    void officeCreationFailures();
};

void tst_modalTemplatesManager::listing_data()
{
    // The expected rows fix the order: folders first, then templates, each group sorted with
    // capitals ahead of small letters, so "Zeta" comes before "alpha". Folders show even with
    // nothing installed. The version decides the suffixes: 16 shows .dotx, .dotm and .dot, while
    // 11 shows .dot alone. Book.xltx and Note.txt are expected in no row.
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("suite");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("Word 16") << 16 << false
                             << QStringList{"Zeta", "alpha", "v1.2", "B", "a.b", "a.b", "c", "old"};
    QTest::newRow("Word 11") << 11 << false << QStringList{"Zeta", "alpha", "v1.2", "old"};
    QTest::newRow("office suite") << 0 << true << QStringList{"Zeta", "alpha", "v1.2", "Letter", "Sheet"};
    QTest::newRow("nothing installed") << 0 << false << QStringList{"Zeta", "alpha", "v1.2"};
}

void tst_modalTemplatesManager::listing()
{
    QFETCH(int, word);
    QFETCH(bool, suite);
    QFETCH(QStringList, rows);
    Manager m;
    m.fixture.host.wordMajor = word;
    m.fixture.host.officeSuite = suite;
    const QDir folder = m.folder();
    // mkpath also makes the templates folder itself, which the file writes below rely on. "v1.2"
    // is there because a folder name keeps its dot, while a template loses its suffix.
    for (const char *sub : {"alpha", "Zeta", "v1.2"})
        QVERIFY(folder.mkpath(sub));
    for (const char *file : {"B.dotx", "a.b.dotx", "a.b.dotm", "c.dotm", "old.dot", "Letter.ott", "Sheet.ots",
                             "Book.xltx", "Note.txt", "alpha/Inner.dotx"})
        QVERIFY(writeFile(folder.filePath(file)));
    // A link to a folder elsewhere is no sub-folder of the templates.
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), folder.filePath("linked")));
    // A link to a template is left out as well, even though its target is listed: no expected row
    // holds "Linked".
    QVERIFY(QFile::link(folder.filePath("B.dotx"), folder.filePath("Linked.dotx")));

    m.open();
    QVERIFY(m.exposed);
    QCOMPARE(m.rows(), rows);
    // The text alone cannot identify an entry, so each folder and template row carries its full
    // path as user data.
    QCOMPARE(m.row("v1.2")->data(Qt::UserRole).toString(), folder.filePath("v1.2"));
    // Items 0 to 2 are the folders, so 3 is the first template. Both a.b files show the same text,
    // and only the path tells that the .dotm comes before the .dotx.
    if (word == 16) {
        QCOMPARE(m.list()->item(3)->data(Qt::UserRole).toString(), folder.filePath("B.dotx"));
        QCOMPARE(m.list()->item(4)->data(Qt::UserRole).toString(), folder.filePath("a.b.dotm"));
    }
}

void tst_modalTemplatesManager::subFolderListing()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    const QDir folder = m.folder(true);
    // The folder below v1 must not show up once v1 is entered: only one level of sub-folders is
    // offered, which is also why creating one is disabled there.
    QVERIFY(folder.mkpath("v1/deeper"));
    QVERIFY(writeFile(folder.filePath("v1/b.dotx")));
    QVERIFY(writeFile(folder.filePath("v1/A.dotx")));
    QVERIFY(writeFile(folder.filePath("Top.dotx")));
    m.open(true);

    QVERIFY(m.doubleClick("v1"));
    QCOMPARE(m.rows(), (QStringList{"..", "A", "b"}));
    // The way up has no path of its own, which sets it apart from a real entry: Edit and the
    // context menu leave it alone.
    QVERIFY(!m.list()->item(0)->data(Qt::UserRole).isValid());
    QVERIFY(!m.button("btn_CreateDir")->isEnabled());
    QVERIFY(m.doubleClick(".."));
    QCOMPARE(m.rows(), (QStringList{"v1", "Top"}));
    QVERIFY(m.button("btn_CreateDir")->isEnabled());

    // A sub-folder gone meanwhile lists only the way up.
    m.select("v1");
    // Removing the folder on disk does not refresh the list, so its row is still there to be
    // double-clicked.
    QVERIFY(QDir(folder.filePath("v1")).removeRecursively());
    emit m.list()->itemDoubleClicked(m.row("v1"));
    QCOMPARE(m.rows(), QStringList{".."});
}

void tst_modalTemplatesManager::buttons()
{
    // Uses the object's folder: its sub-folders are listed and can be entered, yet creating one is
    // disabled, unlike for a form. Edit follows the selection and is enabled for a template only,
    // not for a folder, the way up or an empty selection.
    Manager m;
    m.fixture.host.wordMajor = 16;
    QVERIFY(m.folder().mkpath("v1"));
    QVERIFY(writeFile(m.folder().filePath("v1/Inner.dotx")));
    QVERIFY(writeFile(m.folder().filePath("Top.dotx")));
    m.open();
    QVERIFY(!m.button("btn_CreateDir")->isEnabled()); // an object's templates
    QVERIFY(m.button("btn_Create")->isEnabled());
    QVERIFY(m.button("btn_Explorer")->isEnabled());
    QVERIFY(!m.button("btn_Edit")->isEnabled());
    m.select("v1");
    QVERIFY(!m.button("btn_Edit")->isEnabled());
    m.select("Top");
    QVERIFY(m.button("btn_Edit")->isEnabled());
    // Entering the folder refills the list, so the earlier selection of "Top" is gone and Edit
    // must be off again until something is chosen.
    QVERIFY(m.doubleClick("v1"));
    QVERIFY(!m.button("btn_Edit")->isEnabled());
    m.select("..");
    QVERIFY(!m.button("btn_Edit")->isEnabled());
    m.select("Inner");
    QVERIFY(m.button("btn_Edit")->isEnabled());
}

void tst_modalTemplatesManager::contextMenuOnlyOnEntries()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    QVERIFY(m.folder(true).mkpath("v1"));
    QVERIFY(writeFile(m.folder(true).filePath("v1/Inner.dotx")));
    m.open(true);
    QStringList opened;
    // An open menu runs its own event loop and holds up the emit, so the look at it is queued
    // beforehand. The timer fires inside that loop, notes the visible entries and closes the menu,
    // which lets the emit return. The texts are therefore already in opened on the line after the
    // emit.
    auto watch = [&] {
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                QStringList texts;
                for (QAction *action : menu->actions())
                    if (action->isVisible())
                        texts << action->text();
                opened << texts.join(',');
                menu->close();
            }
        });
    };
    // Two pixels above the lower edge of the view, far below the single row. The check that no
    // item lies there keeps the case from silently testing an entry.
    const QPoint below(5, m.list()->viewport()->height() - 2);
    QVERIFY(!m.list()->itemAt(below));
    watch();
    emit m.list()->customContextMenuRequested(below);
    // Where no menu comes, the timer is still pending. The wait lets it fire now and find no
    // popup; otherwise it could catch the next menu, or run after the locals it refers to are
    // gone.
    QTest::qWait(20);
    QVERIFY(opened.isEmpty());

    watch();
    emit m.list()->customContextMenuRequested(m.list()->visualItemRect(m.row("v1")).center());
    QCOMPARE(opened, QStringList{"Rename,Delete"});

    QVERIFY(m.doubleClick("v1"));
    watch();
    emit m.list()->customContextMenuRequested(m.list()->visualItemRect(m.row("..")).center());
    QTest::qWait(20);
    // Still one entry, the one noted for "v1": the way up brought no menu.
    QCOMPARE(opened.size(), 1);
    watch();
    emit m.list()->customContextMenuRequested(m.list()->visualItemRect(m.row("Inner")).center());
    QCOMPARE(opened, (QStringList{"Rename,Delete", "Rename,Delete"}));
}

void tst_modalTemplatesManager::subFolderCreatedAndSelected()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    m.open(true);
    // Opening the manager only reads. The form's folder does not exist yet, which gives an empty
    // list and no error, and it is made along with the first sub-folder.
    QVERIFY(!m.folder(true).exists());
    QCOMPARE(m.rows(), QStringList());

    m.interaction.expectDialog(typeName(QStringLiteral("v1.2")));
    QTest::mouseClick(m.button("btn_CreateDir"), Qt::LeftButton);
    QVERIFY(m.interaction.allUsed());
    QVERIFY(QFileInfo(m.folder(true).filePath("v1.2")).isDir());
    QCOMPARE(m.rows(), QStringList{"v1.2"});
    QVERIFY(m.row("v1.2")->isSelected());
    QCOMPARE(m.fixture.host.trackedDialogs.size(), 1);

    // The names taken are refused by the name dialog itself.
    m.interaction.expectDialog([](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editName"));
        QTest::keyClicks(edit, QStringLiteral("v1.2"));
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return dialog->isVisible() ? int(QDialog::Rejected) : -1;
    });
    QTest::mouseClick(m.button("btn_CreateDir"), Qt::LeftButton);
    QCOMPARE(m.rows(), QStringList{"v1.2"});
}

void tst_modalTemplatesManager::unsafeSubFolderNames_data()
{
    QTest::addColumn<QString>("name");
    // Taken from the form's folder, this would end up beside it in the project folder, which is
    // where the test looks for "x".
    QTest::newRow("climbing") << "../x";
    QTest::newRow("nested") << "a/b";
    QTest::newRow("up") << "..";
}

void tst_modalTemplatesManager::unsafeSubFolderNames()
{
    QFETCH(QString, name);
    Manager m;
    m.open(true);
    // Calls the slot by name, past the name dialog and its own checks, so that the manager's check
    // is what is tested. invokeMethod gives false if no slot has this name and these argument
    // types, so a renamed slot fails here instead of passing unnoticed.
    QVERIFY(QMetaObject::invokeMethod(m.dialog.data(), "createSubDir", Q_ARG(QString, name), Q_ARG(QString, QString())));
    QCOMPARE(m.rows(), QStringList());
    // The form's folder itself is expected to exist although the name is refused. It is the only
    // entry in the project, and nothing may appear inside it or next to it.
    QCOMPARE(m.project().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{m.offers.fullName()});
    QVERIFY(m.folder(true).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(!QFileInfo::exists(m.project().filePath("x")));
}

void tst_modalTemplatesManager::unsafeTemplatesFolderGivesAnEmptyManager()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    // With the name "y" this makes a folder name that leads out of the project, "../y". It is set
    // before open(), which works out the folder from it.
    m.offers.prefix = QStringLiteral("../");
    m.offers.name = QStringLiteral("y");
    QVERIFY(QDir(m.project().filePath("..")).mkpath("y"));
    // The outside folder really exists and holds a template that Word 16 would list. An empty list
    // therefore comes from the refusal and not from a missing folder.
    QVERIFY(writeFile(m.project().filePath("../y/Outside.dotx")));
    UrlRecorder urls;
    m.open(true);
    QCOMPARE(m.rows(), QStringList());
    QTest::mouseClick(m.button("btn_Explorer"), Qt::LeftButton);
    QVERIFY(QMetaObject::invokeMethod(m.dialog.data(), "createSubDir", Q_ARG(QString, QStringLiteral("v1")),
                                      Q_ARG(QString, QString())));
    QTest::mouseClick(m.button("btn_Create"), Qt::LeftButton); // no dialog comes
    QVERIFY(urls.urls.isEmpty());
    QVERIFY(m.interaction.dialogs().isEmpty());
    // Neither side may have changed: nothing was made in the project, and the outside folder still
    // holds just its one file.
    QVERIFY(m.project().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(QDir(m.project().filePath("../y")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Outside.dotx"});
}

void tst_modalTemplatesManager::formWithoutItsObjectListsNothing()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    // The form still refers to object 5, but the host no longer knows it. The folder and a
    // matching template exist all the same, so only the missing object can account for the empty
    // list.
    m.fixture.host.objects.clear();
    // The path "." makes the folder itself and those above it, with no sub-folder.
    QVERIFY(m.folder(true).mkpath("."));
    QVERIFY(writeFile(m.folder(true).filePath("Top.dotx")));
    m.open(true);
    QCOMPARE(m.rows(), QStringList());
    QTest::mouseClick(m.button("ctrl_Close"), Qt::LeftButton);
    QVERIFY(m.dialog->isVisible()); // only the window's own close button ends it
}

void tst_modalTemplatesManager::folderRenamedAndDeletedByItsOwnName()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    const QDir folder = m.folder(true);
    // The names are chosen to expose a cut at the last dot. "v1.2" treated like a file would
    // become "v1", which also exists and holds a file, so a wrong delete would be noticed.
    QVERIFY(folder.mkpath("v1"));
    QVERIFY(folder.mkpath("v0.9"));
    QVERIFY(writeFile(folder.filePath("v1/Keep.dotx")));
    m.open(true);

    // The rename shows and presets the whole name; the row keeps it whole.
    QString preset;
    m.interaction.expectDialog(typeName(QStringLiteral("v1.2"), &preset));
    QVERIFY(m.menu("v0.9", "Rename"));
    QVERIFY(m.interaction.allUsed());
    QCOMPARE(preset, QStringLiteral("v0.9"));
    // Sorted anew, "v1" would come first. The renamed row stays where "v0.9" was, so a rename
    // updates the row in place and does not refill the list.
    QCOMPARE(m.rows(), (QStringList{"v1.2", "v1"}));
    QVERIFY(QFileInfo(folder.filePath("v1.2")).isDir());
    QVERIFY(!QFileInfo::exists(folder.filePath("v0.9")));
    QCOMPARE(m.row("v1.2")->data(Qt::UserRole).toString(), folder.filePath("v1.2"));

    // Deleting "v1.2" takes that folder, never "v1".
    QVERIFY(m.menu("v1.2", "Delete"));
    QCOMPARE(m.fixture.host.titles.last(), QStringLiteral("Directory deletion"));
    QCOMPARE(m.fixture.host.messages.last(), QStringLiteral("Delete directory <b>v1.2</b>?"));
    QCOMPARE(m.fixture.host.questionButtons.last(), (QStringList{"Delete", "Cancel"}));
    QCOMPARE(m.fixture.host.questionDefaults.last(), true);
    QCOMPARE(m.rows(), QStringList{"v1"});
    QVERIFY(!QFileInfo::exists(folder.filePath("v1.2")));
    QVERIFY(QFileInfo::exists(folder.filePath("v1/Keep.dotx")));

    // No keeps everything.
    m.fixture.host.questionAnswer = false;
    QVERIFY(m.menu("v1", "Delete"));
    QCOMPARE(m.rows(), QStringList{"v1"});
    QVERIFY(QFileInfo::exists(folder.filePath("v1/Keep.dotx")));
    m.fixture.host.questionAnswer = true;
    QVERIFY(m.menu("v1", "Delete"));
    QCOMPARE(m.rows(), QStringList());
    QVERIFY(!QFileInfo::exists(folder.filePath("v1")));
    // One entry for each of the three delete questions, each recorded as -1. A failure box would
    // have added a 0, as in failures().
    QCOMPARE(m.fixture.host.messageKinds, (QList<int>{-1, -1, -1}));
}

void tst_modalTemplatesManager::templateRenamedWithItsSuffix()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    const QDir folder = m.folder();
    QVERIFY(folder.mkpath("."));
    // A .dotm, so that the suffix kept by the rename has to come from the file and not from a
    // default: "Report 2" typed gives "Report 2.dotm", while the dialog presets "Report" without
    // it.
    QVERIFY(writeFile(folder.filePath("Report.dotm")));
    m.open();

    QString preset;
    m.interaction.expectDialog(typeName(QStringLiteral("Report 2"), &preset));
    QVERIFY(m.menu("Report", "Rename"));
    QVERIFY(m.interaction.allUsed());
    QCOMPARE(preset, QStringLiteral("Report"));
    QCOMPARE(m.rows(), QStringList{"Report 2"});
    QCOMPARE(m.row("Report 2")->data(Qt::UserRole).toString(), folder.filePath("Report 2.dotm"));
    QCOMPARE(folder.entryList(QDir::Files), QStringList{"Report 2.dotm"});

    QVERIFY(m.menu("Report 2", "Delete"));
    QCOMPARE(m.fixture.host.titles.last(), QStringLiteral("Template deletion"));
    QCOMPARE(m.fixture.host.messages.last(), QStringLiteral("Delete template <b>Report 2</b>?"));
    QCOMPARE(m.fixture.host.questionDefaults.last(), true);
    QCOMPARE(m.rows(), QStringList());
    QVERIFY(folder.entryList(QDir::Files).isEmpty());
}

void tst_modalTemplatesManager::failures_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");

    // In each row the disk changes after the list was filled, so the manager works from an entry
    // that is no longer what it shows. Folder and file have separate messages for renaming and for
    // deleting.
    QTest::newRow("folder onto an existing file") << "v1" << "Rename" << "Cannot rename directory";
    QTest::newRow("template replaced by a folder") << "Report" << "Rename" << "Cannot rename file";
    QTest::newRow("folder replaced by a link") << "v1" << "Delete" << "Cannot delete directory";
    QTest::newRow("template replaced by a link") << "Report" << "Delete" << "Cannot delete file";
}

void tst_modalTemplatesManager::failures()
{
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    Manager m;
    m.fixture.host.wordMajor = 16;
    const QDir folder = m.folder(true);
    QVERIFY(folder.mkpath("v1"));
    QVERIFY(writeFile(folder.filePath("Report.dotx")));
    // Lies outside the templates folder and holds the file the links lead to. A delete that
    // followed a link would remove Outside.dotx, which is checked at the end.
    QTemporaryDir elsewhere;
    QVERIFY(writeFile(QDir(elsewhere.path()).filePath("Outside.dotx")));
    m.open(true);
    const QStringList before = m.rows();

    if (entry == QLatin1String("Rename")) {
        // Handed to typeName() to run while the name dialog is open. For the folder, a file "v2"
        // takes the target name. For the template, a folder named "Report.dotx" takes the place of
        // the source file. The captures by reference hold, since the answer runs within menu()
        // below.
        auto meanwhile = [&] {
            if (row == QLatin1String("v1")) {
                writeFile(folder.filePath("v2"));
            } else {
                QFile::remove(folder.filePath("Report.dotx"));
                folder.mkdir("Report.dotx");
            }
        };
        m.interaction.expectDialog(typeName(row == QLatin1String("v1") ? "v2" : "Report 2", nullptr, meanwhile));
    } else if (row == QLatin1String("v1")) {
        // Done after open(), so the row "v1" is still listed although a link now stands in its
        // place. A link present from the start would not be listed at all.
        QVERIFY(QDir(folder.filePath("v1")).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), folder.filePath("v1")));
    } else {
        QVERIFY(QFile::remove(folder.filePath("Report.dotx")));
        QVERIFY(QFile::link(QDir(elsewhere.path()).filePath("Outside.dotx"), folder.filePath("Report.dotx")));
    }
    QVERIFY(m.menu(row, entry));
    QVERIFY(m.interaction.allUsed());
    QCOMPARE(m.fixture.host.messages.last(), message);
    QCOMPARE(m.fixture.host.messageKinds.last(), 0);
    // A failed operation leaves the list as it was, even where the entry behind a row has changed
    // on disk.
    QCOMPARE(m.rows(), before);
    // What a link leads to stays.
    QVERIFY(QFileInfo::exists(QDir(elsewhere.path()).filePath("Outside.dotx")));
    QVERIFY(!QFileInfo::exists(folder.filePath("Report 2.dotx")));
}

void tst_modalTemplatesManager::namesInQuestionsAreEscaped()
{
    Manager m;
    m.fixture.host.wordMajor = 16;
    QVERIFY(m.folder(true).mkpath("<i>v"));
    QVERIFY(writeFile(m.folder(true).filePath("a&b.dotx")));
    // With the answer No both entries stay, and the test looks at the wording alone. The question
    // is rich text with the name in bold, so "<i>v" must arrive as "&lt;i&gt;v" to be shown
    // literally instead of switching to italics.
    m.fixture.host.questionAnswer = false;
    m.open(true);
    QVERIFY(m.menu("<i>v", "Delete"));
    QVERIFY(m.menu("a&b", "Delete"));
    QCOMPARE(m.fixture.host.messages,
             (QStringList{"Delete directory <b>&lt;i&gt;v</b>?", "Delete template <b>a&amp;b</b>?"}));
}

void tst_modalTemplatesManager::opening_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QStringList>("calls"); // %1 the path

    // Part of the journal, compared as text. Arguments are separated by commas, with nothing
    // written between two commas where no value was recorded. The path is put in for %1 only in
    // the test, as it is not known yet.
    const QString open = QStringLiteral("Documents.Open %1,false,false,false,,,false,,,0");
    const QStringList word{"create Word.Application", "Word.Visible false", "Word.ScreenUpdating false",
                           "Word.Caption", "Word.Caption -VekoWord-", "Word.Caption", "Word.Documents", open};
    // The calls up to Open are the same whether it works or not; the ending makes the difference.
    // On success the window and screen updating are switched on again, on failure the program is
    // told to quit.
    QTest::newRow("dotm") << "Report.dotm" << false << "Opening Word"
                          << word + QStringList{"Word.Visible true", "Word.ScreenUpdating true"};
    QTest::newRow("dotx") << "Report.dotx" << false << "Opening Word"
                          << word + QStringList{"Word.Visible true", "Word.ScreenUpdating true"};
    QTest::newRow("dotx, no document") << "Report.dotx" << true << "Opening Word" << word + QStringList{"Word.Quit"};

    // Four settings are switched off before the workbook is opened, and each of them has to be
    // switched on again after success. One left off would stay off in the Excel the user goes on
    // working with.
    const QStringList excel{"create Excel.Application", "Excel.Visible false", "Excel.ScreenUpdating false",
                            "Excel.EnableEvents false", "Excel.DisplayStatusBar false", "Excel.Caption",
                            "Excel.Caption -VekoExcel-", "Excel.Caption", "Excel.Workbooks",
                            "Workbooks.Open %1,1,false,5,,,true,2,,true"};
    QTest::newRow("xltx") << "Book.xltx" << false << "Opening Excel"
                          << excel + QStringList{"Excel.Visible true", "Excel.ScreenUpdating true",
                                                 "Excel.EnableEvents true", "Excel.DisplayStatusBar true"};
    QTest::newRow("xltx, no workbook") << "Book.xltx" << true << "Opening Excel" << excel + QStringList{"Excel.Quit"};

    const QStringList outlook{"create Outlook.Application", "Outlook.Session", "Session.GetDefaultFolder 16",
                              "Outlook.CreateItemFromTemplate %1,<object>"};
    QTest::newRow("oft") << "Note.oft" << false << "Opening Outlook" << outlook + QStringList{"MailItem.Display"};
    QTest::newRow("oft, no item") << "Note.oft" << true << "Opening Outlook" << outlook + QStringList{"Outlook.Quit"};

    // For the suite the column holds the load properties of the document, not journal calls. The
    // template is shown at once, and AsTemplate=false opens the file itself for editing where true
    // would start a new document based on it.
    QTest::newRow("ott") << "Letter.ott" << false << "Opening Writer" << QStringList{"Hidden=false", "AsTemplate=false"};
    QTest::newRow("ots") << "Sheet.ots" << false << "Opening Calc" << QStringList{"Hidden=false", "AsTemplate=false"};
}

void tst_modalTemplatesManager::opening()
{
    QFETCH(QString, file);
    QFETCH(bool, fails);
    QFETCH(QString, progress);
    QFETCH(QStringList, calls);
    Manager m;
    // Everything counts as installed, so that each of the template types is listed and one setup
    // serves all the rows.
    m.fixture.host.wordMajor = 16;
    m.fixture.host.excelMajor = 16;
    m.fixture.host.outlookMajor = 16;
    m.fixture.host.officeSuite = true;
    const QDir folder = m.folder(true);
    QVERIFY(folder.mkpath("v1"));
    // Placed in a sub-folder, so the path opened has to come from the row and not from the top
    // folder and a file name.
    const QString path = folder.filePath("v1/" + file);
    QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("Dear [cName]")));

    // Declared ahead of the fakes that are built on it, so it outlives them. Sharing it as the
    // journal puts the calls of all programs in one list, in the order they were made.
    fakeAutomation automation;
    fakeWord word(automation);
    fakeExcel excel(automation);
    fakeOutlook outlook(automation);
    fakeUnoOffice office(automation);
    for (officeProgram *program : QList<officeProgram *>{&word, &excel, &outlook}) {
        program->hooks.journal = &automation;
        // Both names go to each program, and just the one it uses takes effect: Open for Word and
        // Excel, CreateItemFromTemplate for Outlook.
        if (fails)
            program->hooks.nullMembers << QStringLiteral("Open") << QStringLiteral("CreateItemFromTemplate");
    }
    m.open(true);
    QVERIFY(m.doubleClick("v1"));
    QVERIFY(m.doubleClick(QFileInfo(file).completeBaseName()));

    QCOMPARE(m.fixture.host.progressTexts, QStringList{progress});
    QCOMPARE(m.fixture.host.progressCalls.first(), QStringLiteral("show"));
    QCOMPARE(m.fixture.host.progressCalls.last(), QStringLiteral("hide"));
    QVERIFY(!m.fixture.host.progressShown);
    // Expected in the failing rows too: the manager closes with Accepted and shows no message,
    // even when no document could be opened. Progress is hidden in both cases.
    QVERIFY(!m.dialog->isVisible());
    QCOMPARE(m.dialog->result(), int(QDialog::Accepted));
    QVERIFY(m.fixture.host.messages.isEmpty());
    if (file.endsWith(QLatin1String(".ott")) || file.endsWith(QLatin1String(".ots"))) {
        QCOMPARE(office.documents.size(), 1);
        QCOMPARE(office.documents.first()->path, path);
        QCOMPARE(office.documents.first()->loadProperties, calls);
        return;
    }
    QStringList expected;
    // The journal holds the path with the platform's own separators, so the expected calls need
    // the same form. The string is copied first, as replace() changes it in place.
    for (const QString &call : calls)
        expected << QString(call).replace(QLatin1String("%1"), QDir::toNativeSeparators(path));
    QStringList made = automation.calls();
    // The suite's own objects are created through the same automation. Those entries are dropped
    // so that the list holds just the calls of the program under test.
    made.erase(std::remove_if(made.begin(), made.end(),
                              [](const QString &call) { return call.startsWith(QLatin1String("create com.sun")); }),
               made.end());
    QCOMPARE(made, expected);
    // Quit exactly when opening failed: a program that shows the document must stay running, and
    // one without a document must not be left behind.
    QCOMPARE(word.quit || excel.quit || outlook.quit, fails);
    if (file.endsWith(QLatin1String(".oft")) && !fails)
        QVERIFY(outlook.mail()->displayed);
}

void tst_modalTemplatesManager::explorerOpensTheShownFolder()
{
    Manager m;
    UrlRecorder urls;
    m.open(true);
    QTest::mouseClick(m.button("btn_Explorer"), Qt::LeftButton);
    // The folder is made for the file manager.
    QVERIFY(m.folder(true).exists());
    QVERIFY(m.folder(true).mkpath("v 1"));
    // The list was filled before "v 1" was made, so the manager is opened again to show it. The
    // space in the name checks that the address is built from a local path.
    m.open(true);
    QVERIFY(m.doubleClick("v 1"));
    QTest::mouseClick(m.button("btn_Explorer"), Qt::LeftButton);
    QCOMPARE(urls.urls, (QList<QUrl>{QUrl::fromLocalFile(m.folder(true).absolutePath()),
                                     QUrl::fromLocalFile(m.folder(true).filePath("v 1"))}));
}

// Answers the template dialog: the name typed, the type of that row
// chosen, saved.
std::function<int(QDialog *)> nameTemplate(const QString &name, int typeRow)
{
    // Captured by value, as the answer runs later. The type row counts the entries the box offers,
    // which depend on what is installed: with the suite alone, 0 is Writer and 1 is Calc.
    return [=](QDialog *dialog) {
        dialog->show();
        dialog->findChild<QComboBox *>(QStringLiteral("boxTemplateType"))->setCurrentIndex(typeRow);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editName")), name);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return dialog->result();
    };
}

void tst_modalTemplatesManager::createdInTheSuite_data()
{
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program");
    // The program begins with a space because it is appended to "Opening" to form the progress
    // text "Opening Writer".
    QTest::newRow("Writer") << 0 << "Invoice.ott" << " Writer";
    QTest::newRow("Calc") << 1 << "Invoice.ots" << " Calc";
}

void tst_modalTemplatesManager::createdInTheSuite()
{
    QFETCH(int, typeRow);
    QFETCH(QString, file);
    QFETCH(QString, program);
    Manager m;
    m.fixture.host.officeSuite = true;
    m.fixture.host.libreOffice = true;
    std::unique_ptr<omField> name(omField::create(Enums::FT_String, 1, QStringLiteral("Name")));
    m.clients.fields << name.get();
    fakeAutomation automation;
    fakeUnoOffice office(automation);
    m.open();
    m.interaction.expectDialog(nameTemplate(QStringLiteral("Invoice"), typeRow));
    QTest::mouseClick(m.button("btn_Create"), Qt::LeftButton);
    // The object holds a bare pointer to the field, and name is destroyed before m. The list is
    // emptied right after the click, ahead of the checks, since a failing check leaves the
    // function at once.
    m.clients.fields.clear();
    QVERIFY(m.interaction.allUsed());

    const QString path = m.folder().filePath(file);
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(m.fixture.host.progressTexts, (QStringList{"Opening" + program, "Saving template"}));
    QCOMPARE(m.fixture.host.progressCalls.first(), QStringLiteral("show"));
    QCOMPARE(m.fixture.host.progressCalls.last(), QStringLiteral("hide"));
    QVERIFY(m.fixture.host.messages.isEmpty());
    QCOMPARE(m.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m.dialog->isVisible());
    QCOMPARE(office.documents.size(), 1);
    // Loaded hidden, so the half-made document is not seen, and visible in the end. It also stays
    // open, since the user goes on editing it.
    QCOMPARE(office.documents.first()->loadProperties, (QStringList{"Hidden=true", "AsTemplate=false"}));
    QVERIFY(office.documents.first()->visible);
    QVERIFY(!office.documents.first()->closed);
    if (typeRow == 0) {
        // Each field takes a line of its label and its placeholder in brackets, after an empty
        // first line. In a sheet the same pair fills two cells of a row.
        QCOMPARE(office.writer()->body(), QStringLiteral("\nName - [Name]"));
    } else {
        const auto sheet = office.calc()->sheets.first();
        QCOMPARE(sheet->cell(0, 0), QStringLiteral("Name"));
        QCOMPARE(sheet->cell(0, 1), QStringLiteral("[Name]"));
        // The end mark one empty row below the last written row.
        QCOMPARE(sheet->cell(1, 0), QString());
        QCOMPARE(sheet->cell(2, 0), QStringLiteral("~~~"));
    }
}

void tst_modalTemplatesManager::creationFailures_data()
{
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("member"); // the office's member that fails
    QTest::addColumn<qint32>("result");  // and how
    QTest::addColumn<QString>("reason"); // what the box says failed
    // Two ways a call can fail, each with its own reason in the box. They are stored as a plain
    // number so that one column can hold either; the rows that fail in another way leave it at 0
    // and name no member.
    const qint32 timedOut = automationResult::timedOut;
    const qint32 refused = automationResult::exception;
    QTest::newRow("no document") << 0 << "load" << QString() << 0 << "The office did not open a new document.";
    // Here storeAsURL reports no error but leaves no file. The reason is the same as for a refused
    // save, so the manager has to check for more than an error.
    QTest::newRow("a save that leaves no file") << 0 << "store" << QString() << 0 << "The office refused the file.";
    QTest::newRow("Writer not starting") << 0 << "start" << QString() << 0 << "The office did not start.";
    QTest::newRow("Calc not starting") << 1 << "start" << QString() << 0 << "The office did not start.";
    QTest::newRow("a load past its time-out")
        << 0 << "" << "LoadComponentFromURL" << timedOut << "The office did not answer in time.";
    QTest::newRow("a Calc save past its time-out")
        << 1 << "" << "storeAsURL" << timedOut << "The office did not answer in time.";
    QTest::newRow("a save refused") << 0 << "" << "storeAsURL" << refused << "The office refused the file.";
}

void tst_modalTemplatesManager::creationFailures()
{
    QFETCH(int, typeRow);
    QFETCH(QString, failure);
    QFETCH(QString, member);
    QFETCH(qint32, result);
    QFETCH(QString, reason);
    Manager m;
    m.fixture.host.officeSuite = true;
    fakeAutomation automation;
    fakeUnoOffice office(automation);
    // The words are switches for the fake office. An empty one sets none of them, and the failure
    // then comes from the member named in the row.
    if (failure == QLatin1String("load"))
        office.failLoads = true;
    else if (failure == QLatin1String("store"))
        office.hooks.nullMembers << QStringLiteral("storeAsURL");
    else if (failure == QLatin1String("start"))
        office.available = false;
    if (!member.isEmpty())
        office.hooks.failingMembers.insert(member, result);
    m.open();
    m.interaction.expectDialog(nameTemplate(QStringLiteral("Invoice"), typeRow));
    QTest::mouseClick(m.button("btn_Create"), Qt::LeftButton);
    QVERIFY(m.interaction.allUsed());
    QCOMPARE(m.fixture.host.messages, QStringList{"Fail to create template\n" + reason});
    QCOMPARE(m.fixture.host.messageKinds, QList<int>{0});
    QVERIFY(!m.fixture.host.progressShown);
    // The manager closes with Accepted after a failure as well, once the box has been shown. No
    // file may be left under the name that was asked for.
    QCOMPARE(m.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!QFileInfo::exists(m.folder().filePath(typeRow == 0 ? "Invoice.ott" : "Invoice.ots")));
    // The document a failed save leaves is closed again.
    for (const auto &document : office.documents)
        QVERIFY(document->closed);
}

namespace {

// Clients' fields for the office templates: a plain text, two e-mail texts
// (the first one is the mail's address; plain ones without `mail`) and a
// number, which brings the number functions into Word's text but not into
// Outlook's body.
struct MailFields {
    // Prefix and name together make the placeholder, so these fields become [Name], [cMail],
    // [cOther] and, within a function, aSum. Two e-mail fields are needed to show that the first
    // one is taken.
    explicit MailFields(omObject &object, bool mail = true) : object(object)
    {
        add(Enums::FT_String, 1, "Name", QString());
        add(Enums::FT_String, 2, "Mail", "c", mail ? Enums::SS_Email : 0);
        add(Enums::FT_String, 3, "Other", "c", mail ? Enums::SS_Email : 0);
        add(Enums::FT_Number, 4, "Sum", "a");
    }
    // The object keeps bare pointers, so its list is emptied before the vector frees the fields.
    // The object has to outlive this struct, which is why tests declare it after their Manager.
    ~MailFields() { object.fields.clear(); }
    void add(int type, int id, const char *name, const QString &prefix, int subtype = 0)
    {
        fields.emplace_back(omField::create(type, id, QLatin1String(name)));
        fields.back()->prefix = prefix;
        // Only text fields have a subtype to set here. For a number the cast gives null, and for a
        // subtype of 0 the field keeps what it was created with.
        if (auto *text = dynamic_cast<omStringField *>(fields.back().get()); text && subtype)
            text->subtype = subtype;
        object.fields << fields.back().get();
    }
    omObject &object;
    std::vector<std::unique_ptr<omField>> fields;
};

// The office programs of a creation, each with the journal.
struct Offices {
    // One journal for all programs, so that their calls stand in one order. The hooks keep the
    // address of automation in this very object, so an Offices must not be copied or moved.
    Offices()
    {
        for (officeProgram *program : programs())
            program->hooks.journal = &automation;
    }
    QList<officeProgram *> programs() { return {&word, &excel, &outlook}; }
    bool quit() { return word.quit || excel.quit || outlook.quit; }
    // The creator's own steps: the record section's cells left out, a call
    // cut at its first line feed.
    QStringList steps() const
    {
        QStringList kept;
        for (const QString &call : automation.calls()) {
            // These calls write the section's cells and depend on the number of fields and
            // functions; the content is compared separately. "Worksheet.Columns" does not match
            // and stays.
            if (call.startsWith(QLatin1String("Worksheet.Cells")) || call.startsWith(QLatin1String("Range.SetValue"))
                || call.startsWith(QLatin1String("Range.Value")))
                continue;
            // A call that passes a long text is kept only up to its first line feed and trimmed,
            // so that the inserted section comes down to "Range.InsertAfter" in the expected
            // steps.
            kept << call.section(QLatin1Char('\n'), 0, 0).trimmed();
        }
        return kept;
    }

    // Has to stay above the programs, whose initialisers take it: members are built in the order
    // they are declared.
    fakeAutomation automation;
    fakeWord word{automation};
    fakeExcel excel{automation};
    fakeOutlook outlook{automation};
};

// Only the program of the type is installed, so that it is the template
// dialog's first choice.
void installOnly(FakeHost &host, int type, int version)
{
    // A version of 0 counts as not installed. With one program left, row 0 of the type box is the
    // wanted type, which is what nameTemplate() is given.
    host.wordMajor = type == Enums::TT_Word ? version : 0;
    host.excelMajor = type == Enums::TT_Excel ? version : 0;
    host.outlookMajor = type == Enums::TT_Outlook ? version : 0;
}

} // namespace

void tst_modalTemplatesManager::structureChoice_data()
{
    QTest::addColumn<int>("formKind"); // 0: no form
    QTest::addColumn<QList<int>>("tabs");
    // Word, Excel, Writer, Calc: R record, L list, S result, B balance.
    QTest::addColumn<QString>("structures");

    // Each letter stands for one program in the order above, so "SSRR" means a result structure
    // for Word and Excel and a record for Writer and Calc.
    QTest::newRow("object") << 0 << QList<int>{} << "RRRR";
    QTest::newRow("link form without tabs") << int(Enums::Form_Link) << QList<int>{} << "LLLL";
    // The fields are on tabs 1 and 2, so {5, 2} covers one of them and gives a record. In the next
    // row {5} covers none, which counts the same as no tabs and gives a list.
    QTest::newRow("link form, a tab of a field") << int(Enums::Form_Link) << QList<int>{5, 2} << "RRRR";
    QTest::newRow("link form, tabs no field is on") << int(Enums::Form_Link) << QList<int>{5} << "LLLL";
    QTest::newRow("result form") << int(Enums::Form_Result) << QList<int>{} << "SSRR";
    QTest::newRow("balance form") << int(Enums::Form_Balance) << QList<int>{} << "BBRR";
    QTest::newRow("html form") << int(Enums::Form_Html) << QList<int>{} << "RRRR";
    QTest::newRow("e-mail notification form") << int(Enums::Form_EmailNotify) << QList<int>{} << "RRRR";
}

void tst_modalTemplatesManager::structureChoice()
{
    QFETCH(int, formKind);
    QFETCH(QList<int>, tabs);
    QFETCH(QString, structures);
    omObject clients{5, QStringLiteral("Clients")};
    std::unique_ptr<omField> first(omField::create(Enums::FT_String, 1, QStringLiteral("Name")));
    std::unique_ptr<omField> second(omField::create(Enums::FT_String, 2, QStringLiteral("Town")));
    first->tab = 1;
    second->tab = 2;
    clients.fields << first.get() << second.get();
    // A kind of 0 stands for the object itself, so no form is made and structureFor() gets null.
    // The tabs are set only if the cast finds a link form; other kinds ignore the column.
    std::unique_ptr<omForm> form(formKind ? omForm::create(formKind, 7, QStringLiteral("Offers"), 5) : nullptr);
    if (auto *link = dynamic_cast<omFormLink *>(form.get()))
        link->tabs = tabs;
    QString chosen;
    // The returned structure is used as an index: 0 gives R, 1 L, 2 S and 3 B. A structure added
    // to the creator needs a letter here, or at() goes past the end. The order of the types has to
    // match the order of the letters in the rows.
    for (int type : {Enums::TT_Word, Enums::TT_Excel, Enums::TT_Writer, Enums::TT_Calc})
        chosen += QStringLiteral("RLSB").at(templateCreator::structureFor(form.get(), &clients, type));
    // Emptied before the comparison, as the two fields are destroyed before the object and a
    // failed comparison returns at once.
    clients.fields.clear();
    QCOMPARE(chosen, structures);
}

void tst_modalTemplatesManager::createdInOffice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("mail");         // the object has e-mail fields
    QTest::addColumn<QStringList>("steps"); // %1 the path

    const QStringList wordStart{"create Word.Application", "Word.Caption", "Word.Caption -VekoWord-", "Word.Caption",
                                "Word.SetDisplayAlerts 0", "Word.DisplayAlerts 0", "Word.Visible false",
                                "Word.ScreenUpdating false", "Word.Documents", "Documents.Add", "Word.Options",
                                "Options.CheckSpellingAsYouType false", "Options.CheckGrammarAsYouType false",
                                "Word.ActiveDocument", "Document.Range", "Range.InsertAfter"};
    const QStringList wordEnd{"Word.Visible true", "Word.ScreenUpdating true"};
    // The version decides both the suffix and the format number passed to SaveAs, and the two have
    // to change together: .dot goes with 1 and .dotx with 14. Excel has the same split, .xlt with
    // 17 and .xltx with 54.
    QTest::newRow("Word 11") << int(Enums::TT_Word) << 11 << "Invoice.dot" << " Word" << true
                             << wordStart + QStringList{"Document.SaveAs %1,1"} + wordEnd;
    QTest::newRow("Word 12") << int(Enums::TT_Word) << 12 << "Invoice.dotx" << " Word" << true
                             << wordStart + QStringList{"Document.SaveAs %1,14"} + wordEnd;

    const QStringList excelStart{"create Excel.Application", "Excel.Caption", "Excel.Caption -VekoExcel-",
                                 "Excel.Caption", "Excel.Visible false", "Excel.ScreenUpdating false",
                                 "Excel.EnableEvents false", "Excel.DisplayStatusBar false", "Excel.Workbooks",
                                 "Workbooks.Add", "Excel.ActiveSheet", "Worksheet.Columns A:A", "Range.AutoFit"};
    const QStringList excelEnd{"Excel.Visible true", "Excel.ScreenUpdating true", "Excel.EnableEvents true",
                               "Excel.DisplayStatusBar true"};
    QTest::newRow("Excel 11") << int(Enums::TT_Excel) << 11 << "Invoice.xlt" << " Excel" << true
                              << excelStart + QStringList{"Workbook.SaveAs %1,17"} + excelEnd;
    QTest::newRow("Excel 12") << int(Enums::TT_Excel) << 12 << "Invoice.xltx" << " Excel" << true
                              << excelStart + QStringList{"Workbook.SaveAs %1,54"} + excelEnd;

    // A mail has no window to hide, so there is nothing to switch back at the end. It is saved
    // first and displayed last, and the address, if there is one, is set before the body.
    const QStringList outlookStart{"create Outlook.Application", "Outlook.Session", "Session.GetDefaultFolder 16",
                                   "Outlook.CreateItem 0"};
    const QStringList outlookEnd{"MailItem.Body", "MailItem.SaveAs %1,2", "MailItem.Display"};
    QTest::newRow("Outlook") << int(Enums::TT_Outlook) << 16 << "Invoice.oft" << " Outlook" << true
                             << outlookStart + QStringList{"MailItem.To [cMail]"} + outlookEnd;
    // An object without an e-mail field: no address.
    QTest::newRow("Outlook, no e-mail field") << int(Enums::TT_Outlook) << 16 << "Invoice.oft" << " Outlook"
                                              << false << outlookStart + outlookEnd;
}

void tst_modalTemplatesManager::createdInOffice()
{
    QFETCH(int, type);
    QFETCH(int, version);
    QFETCH(QString, file);
    QFETCH(QString, program);
    QFETCH(bool, mail);
    QFETCH(QStringList, steps);
    Manager m;
    installOnly(m.fixture.host, type, version);
    // Declared after m, so that it is destroyed first and can still empty the object's field list.
    MailFields fields(m.clients, mail);
    Offices offices;
    m.open();
    m.interaction.expectDialog(nameTemplate(QStringLiteral("Invoice"), 0));
    QTest::mouseClick(m.button("btn_Create"), Qt::LeftButton);
    QVERIFY(m.interaction.allUsed());

    const QString path = QDir::toNativeSeparators(m.folder().filePath(file));
    QStringList expected;
    for (const QString &step : qAsConst(steps))
        expected << QString(step).replace(QLatin1String("%1"), path);
    QCOMPARE(offices.steps(), expected);
    QVERIFY(QFileInfo(path).size() > 0);
    // The program stays running after success, with the new template open for editing.
    QVERIFY(!offices.quit());
    QCOMPARE(m.fixture.host.progressTexts, (QStringList{"Opening" + program, "Creating structure", "Saving template"}));
    QCOMPARE(m.fixture.host.progressCalls.first(), QStringLiteral("show"));
    QCOMPARE(m.fixture.host.progressCalls.last(), QStringLiteral("hide"));
    QVERIFY(!m.fixture.host.progressShown);
    QVERIFY(m.fixture.host.messages.isEmpty());
    QCOMPARE(m.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m.dialog->isVisible());

    // The record section in the new document: Word's text with the
    // functions, Outlook's body without them, Excel's cells.
    templateRecordSection section(&m.fixture.host, &m.clients);
    const QString withFunctions = section.constantsAndFunctionsText(true);
    const QString withoutFunctions = section.constantsAndFunctionsText(false);
    // Makes sure that the two texts really differ in the number functions. Otherwise the
    // comparisons below could not tell whether a program was given the right one.
    QVERIFY(withFunctions.contains(QLatin1String("NumW - [NumW(aSum)]")));
    QVERIFY(!withoutFunctions.contains(QLatin1String("NumW")));
    if (type == Enums::TT_Word) {
        QCOMPARE(offices.word.documents.size(), 1);
        // Word marks the end of a paragraph with a carriage return, so the line feeds of the
        // section are exchanged before the comparison.
        QCOMPARE(offices.word.mainText(), QString(withFunctions).replace('\n', '\r'));
        QCOMPARE(offices.word.document()->savedAs, path);
        QCOMPARE(offices.word.properties.value("Visible"), QVariant(true));
    } else if (type == Enums::TT_Excel) {
        const QStringList rows = offices.excel.sheetText();
        // A tab separates the two cells of a row. Only the first rows are compared in full, and
        // one row further down shows that the functions were written too.
        QCOMPARE(rows.mid(0, 3), (QStringList{"Name\t[Name]", "Mail\t[cMail]", "Other\t[cOther]"}));
        QVERIFY(rows.contains("NumW\t[NumW(aSum)]"));
        QCOMPARE(offices.excel.book()->savedAs, path);
        QCOMPARE(offices.excel.properties.value("Visible"), QVariant(true));
    } else {
        // The first of the two e-mail fields gives the address, not [cOther]. Without e-mail
        // fields it stays empty.
        QCOMPARE(offices.outlook.mail()->to, mail ? QStringLiteral("[cMail]") : QString());
        QCOMPARE(offices.outlook.mail()->body, withoutFunctions);
        QVERIFY(offices.outlook.mail()->displayed);
        QCOMPARE(offices.outlook.mail()->savedAs, path);
    }
}

void tst_modalTemplatesManager::officeCreationFailures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("nothingAt"); // the member that gives nothing
    QTest::addColumn<bool>("saving");       // the failure comes after "Saving template"

    // The rows follow the order of the creation, so each call in the chain is the one that fails
    // once. Progress reaches "Saving template" only in the SaveAs rows, as the text is set just
    // before that step.
    QTest::newRow("Word, no documents") << int(Enums::TT_Word) << "Documents" << false;
    QTest::newRow("Word, no new document") << int(Enums::TT_Word) << "Add" << false;
    QTest::newRow("Word, no options") << int(Enums::TT_Word) << "Options" << false;
    QTest::newRow("Word, no active document") << int(Enums::TT_Word) << "ActiveDocument" << false;
    QTest::newRow("Word, no range") << int(Enums::TT_Word) << "Range" << false;
    QTest::newRow("Word, a save that leaves no file") << int(Enums::TT_Word) << "SaveAs" << true;
    QTest::newRow("Excel, no workbooks") << int(Enums::TT_Excel) << "Workbooks" << false;
    QTest::newRow("Excel, no new workbook") << int(Enums::TT_Excel) << "Add" << false;
    QTest::newRow("Excel, no active sheet") << int(Enums::TT_Excel) << "ActiveSheet" << false;
    QTest::newRow("Excel, no columns") << int(Enums::TT_Excel) << "Columns" << false;
    QTest::newRow("Excel, a save that leaves no file") << int(Enums::TT_Excel) << "SaveAs" << true;
    QTest::newRow("Outlook, no session") << int(Enums::TT_Outlook) << "Session" << false;
    QTest::newRow("Outlook, no drafts folder") << int(Enums::TT_Outlook) << "GetDefaultFolder" << false;
    QTest::newRow("Outlook, no new item") << int(Enums::TT_Outlook) << "CreateItem" << false;
    QTest::newRow("Outlook, a save that leaves no file") << int(Enums::TT_Outlook) << "SaveAs" << true;
    // The program cannot be started: nothing to quit.
    QTest::newRow("Word not starting") << int(Enums::TT_Word) << QString() << false;
    QTest::newRow("Outlook not starting") << int(Enums::TT_Outlook) << QString() << false;
}

void tst_modalTemplatesManager::officeCreationFailures()
{
    QFETCH(int, type);
    QFETCH(QString, nothingAt);
    QFETCH(bool, saving);
    Manager m;
    installOnly(m.fixture.host, type, 16);
    MailFields fields(m.clients);
    Offices offices;
    for (officeProgram *program : offices.programs()) {
        // An empty member name stands for a program that cannot be started at all. Otherwise it
        // starts and fails at the named call.
        program->available = !nothingAt.isEmpty();
        program->hooks.nullMembers << nothingAt;
    }
    m.open();
    m.interaction.expectDialog(nameTemplate(QStringLiteral("Invoice"), 0));
    QTest::mouseClick(m.button("btn_Create"), Qt::LeftButton);
    QVERIFY(m.interaction.allUsed());

    // The types are numbered from 1, so Word is found at 0, Excel at 1 and Outlook at 4. The two
    // empty places belong to types this test does not use.
    const QString app = QStringList{"Word", "Excel", "", "", "Outlook"}.at(type - 1);
    const QStringList steps = offices.steps();
    // Without a start the attempt to create the program is the only step. Otherwise the last two
    // steps are compared: "Documents.Add" ends with ".Add", followed by "Word.Quit". Arguments are
    // cut at the first space, so a save with its path is matched as well.
    if (nothingAt.isEmpty()) {
        QCOMPARE(steps, QStringList{"create " + app + ".Application"});
    } else {
        // The failing call was made, then the program told to quit at once.
        QVERIFY2(steps.size() >= 2 && steps.at(steps.size() - 2).section(' ', 0, 0).endsWith("." + nothingAt),
                 qPrintable(steps.join('\n')));
        QCOMPARE(steps.last(), app + ".Quit");
        QVERIFY(offices.quit());
    }
    QCOMPARE(m.fixture.host.progressTexts.contains(QStringLiteral("Saving template")), saving);
    // No reason follows here, unlike for the suite, where a second line says what failed.
    QCOMPARE(m.fixture.host.messages, QStringList{"Fail to create template"});
    QCOMPARE(m.fixture.host.messageKinds, QList<int>{0});
    QCOMPARE(m.fixture.host.progressCalls.last(), QStringLiteral("hide"));
    QVERIFY(!m.fixture.host.progressShown);
    QCOMPARE(m.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m.dialog->isVisible());
    // Whatever step fails, no file may remain, or the list would offer a broken template the next
    // time.
    QCOMPARE(m.folder().entryList(QDir::Files), QStringList());
}

// Makes a main() with an application object, which the widgets need. The test class is declared in
// a source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(tst_modalTemplatesManager)
#include "tst_modaltemplatesmanager.moc"
