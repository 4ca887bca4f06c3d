/*
 * Drives a whole MainWindow through its project list, structure pane, error view, work-info
 * pop-up, online help and About dialog. Local tests write a project to disk, close its database,
 * name it under DB in the ini file and only then start the window; server tests get a window that
 * is already connected from ServerRoad. Results are read from three places: the state of the
 * widgets, the DB value left in the ini file, and the message boxes recorded by the fixture's
 * interaction object. Answers to boxes and dialogs have to be queued before the call that raises
 * them.
 */
#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/settings.h"
#include "designer/structure/sdiobjects.h"
#include "projects/modalprojecterrors.h"
#include "projects/sdibases.h"
#include "runtime/controls/ctrlpopupworkinfo.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/serverroad.h"
#include "tests/support/gui/urlrecorder.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Reads the ini file again on each call, so it shows what the window has stored rather than what
// it holds in memory. An empty string means that no project is stored.
QString storedDb(const MainWindowFixture &fixture)
{
    return Settings::readIniValue(fixture.iniPath(), QStringLiteral("DB")).toString();
}

// The label and value texts of the pop-up's rows.
QStringList rowTexts(ctrlPopupWorkInfo *popup)
{
    QStringList texts;
    auto *form = popup->findChild<QFormLayout *>();
    // Without a form layout the loop is skipped and the list stays empty, so the caller's
    // comparison fails instead of the test crashing.
    for (int row = 0; form && row < form->rowCount(); ++row) {
        // A widget that is not a QLabel casts to null and adds an empty text, which keeps one
        // entry per row.
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        auto *value = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        // The label "User" with the value "anna" gives "User=anna". The two-argument arg()
        // replaces both places in one pass, so a percent sign inside a label is not taken for a
        // placeholder.
        texts << QStringLiteral("%1=%2").arg(label ? label->text() : QString(), value ? value->text() : QString());
    }
    return texts;
}

// Searches the application's parentless windows, hidden ones included, and returns the first of
// type T or null. T needs Q_OBJECT for the cast to work.
template<typename T>
T *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(widget))
            return found;
    }
    return nullptr;
}
} // namespace

// Qt Test runs the private slots in the order declared here, except that onlineHelp_data only
// supplies the rows for onlineHelp. Each test builds its own fixture, so none relies on what an
// earlier one left behind.
class tst_MainWindowPanes : public QObject
{
    Q_OBJECT
private slots:
    void projectsTwiceReopensSingleUser();
    void projectsTwiceWithServerProject();
    void leavingWhenDbCannotBeWritten();
    void operationsPageAtTheCurrentEntry();
    void errorsButtonFollowsTheFile();
    void workInfoUnderItsButton();
    void onlineHelp_data();
    void onlineHelp();
    void aboutNamesTheRenamedProject();
};

void tst_MainWindowPanes::projectsTwiceReopensSingleUser()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    project.addObject(12, QStringLiteral("Clients"));
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    // Has to come before start(), which opens the project named here without any click.
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QCOMPARE(window->projectKind, 1);

    QTest::mouseClick(window->ui->toolProjects, Qt::LeftButton);
    QVERIFY(window->basesPane->isVisible());
    QCOMPARE(window->basesPane->selectedName(), QStringLiteral("Shop"));
    // Leaving empties the stored name at once, while the pane still has the project selected.
    QCOMPARE(storedDb(fixture), QString());
    QCOMPARE(window->projectKind, -1);
    QCOMPARE(window->windowTitle(), Enums::programTitle());
    // The button's name is "tool_" plus the object's id, here 12. It must vanish with the project
    // and return when the project is reopened.
    QVERIFY(!window->findChild<QToolButton *>(QStringLiteral("tool_12")));

    QTest::mouseClick(window->ui->toolProjects, Qt::LeftButton);
    QVERIFY(!window->basesPane->isVisible());
    QCOMPARE(window->projectKind, 1);
    QCOMPARE(storedDb(fixture), QStringLiteral("Shop"));
    QVERIFY(window->findChild<QToolButton *>(QStringLiteral("tool_12")));
    QVERIFY(fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowPanes::projectsTwiceWithServerProject()
{
    ServerRoad road;
    QVERIFY(road.online());
    QTest::mouseClick(road.window->ui->toolProjects, Qt::LeftButton);
    // Leaving says goodbye to the server.
    QVERIFY(road.record->names().contains(QStringLiteral("disconnectFromServer")));
    QVERIFY(!road.window->net);
    QVERIFY(road.window->basesPane->isVisible());
    QCOMPARE(road.window->basesPane->selectedName(), QStringLiteral("Remote"));
    QCOMPARE(storedDb(road.fixture), QString());
    QVERIFY(!road.window->ui->toolWork->isVisible());

    // Unlike a single-user project, a server project is not reopened by the second click: the pane
    // stays, DB stays empty and the maker's count remains 1.
    QTest::mouseClick(road.window->ui->toolProjects, Qt::LeftButton);
    QVERIFY(road.window->basesPane->isVisible());
    QCOMPARE(road.maker.count(), 1);
    QCOMPARE(storedDb(road.fixture), QString());
    QCOMPARE(road.window->windowTitle(), Enums::programTitle());
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowPanes::leavingWhenDbCannotBeWritten()
{
    ServerRoad road;
    QVERIFY(road.online());
    // A folder in place of the program's ini file: nothing can be written.
    QVERIFY(QFile::remove(road.fixture.iniPath()));
    QVERIFY(QDir().mkpath(road.fixture.iniPath()));
    road.fixture.interaction.expect(QMessageBox::Ok);
    road.window->openBaseManager();
    QCOMPARE(road.fixture.interaction.boxes().size(), 1);
    QCOMPARE(road.fixture.interaction.boxes().first().text, QStringLiteral("Error writing to configuration file"));
    // The failed write is reported but does not stop the leaving: the project list is shown and
    // the title and work button are reset as usual.
    QVERIFY(road.window->basesPane->isVisible());
    QCOMPARE(road.window->windowTitle(), Enums::programTitle());
    QVERIFY(!road.window->ui->toolWork->isVisible());
}

void tst_MainWindowPanes::operationsPageAtTheCurrentEntry()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    project.addObject(12, QStringLiteral("Clients"));
    project.addObject(14, QStringLiteral("Orders"));
    project.addOperation(1, 3, QStringLiteral("Recount"));
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    // Picks the second object, so a list that merely selected its first row would fail the check
    // below.
    window->currentId = 14;

    window->openMacros();
    QVERIFY(window->structurePane->isVisible());
    QCOMPARE(window->structurePane->findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"))->currentIndex(), 1);
    QListWidget *list = window->structurePane->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    // Stops the test here if nothing is selected, before the next line dereferences the item.
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), 14);

    window->openStruct(false);
    QCOMPARE(window->structurePane->findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"))->currentIndex(), 0);
    // Uses the list pointer found before openStruct(), so switching tabs must keep both the same
    // list widget and its current entry.
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), 14);
}

void tst_MainWindowPanes::errorsButtonFollowsTheFile()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    project.addObject(12, QStringLiteral("Clients"));
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    const QString errors = QDir(project.folder()).filePath(QStringLiteral("error.txt"));
    {
        // The inner block closes the file, which flushes the text to disk before the window starts
        // and looks for it.
        QFile file(errors);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Object 12: field 3 missing");
    }
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window->ui->toolErrors->isVisible());

    QTest::mouseClick(window->ui->toolErrors, Qt::LeftButton);
    // QPointer turns null when the dialog is destroyed, which is how the test later sees that it
    // has gone.
    QPointer<modalProjectErrors> shown = topLevel<modalProjectErrors>();
    QVERIFY(shown);
    QCOMPARE(shown->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit"))->toPlainText(), QStringLiteral("Object 12: field 3 missing"));
    QTest::mouseClick(shown->findChild<QToolButton *>(QStringLiteral("ctrl_Delete")), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(errors));
    // Retries while events are processed, since the dialog may be destroyed only after the click
    // has returned.
    QTRY_VERIFY(!shown);
    QVERIFY(!window->ui->toolErrors->isVisible());
}

void tst_MainWindowPanes::workInfoUnderItsButton()
{
    ServerRoad road;
    QVERIFY(road.online());
    QToolButton *button = road.window->ui->toolWork;
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    ctrlPopupWorkInfo *popup = road.window->findChild<ctrlPopupWorkInfo *>();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    // Kind 3 and storage 1 go through the Enums functions, so the check follows their wording
    // rather than repeating it.
    QCOMPARE(rowTexts(popup), QStringList({QStringLiteral("User=anna"),
                                           QStringLiteral("Connection=") + Enums::connectionKindName(3),
                                           QStringLiteral("Storage=") + Enums::storageName(1)}));
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    // QRect::right() is left + width - 1, hence the added 1: a pop-up at 100 that is 50 wide has
    // right() 149 and ends at 150. The pop-up is thus aligned with the button's right edge and
    // starts at its lower edge.
    QCOMPARE(popup->geometry().right() + 1, corner.x());
    QCOMPARE(popup->geometry().top(), corner.y());
    popup->close();

    // Without a client nothing opens.
    road.window->stopNetwork(false);
    // The closed pop-up must be gone before openWorkInfo() is called, or the last check would find
    // the old one.
    QTRY_VERIFY(!road.window->findChild<ctrlPopupWorkInfo *>());
    road.window->openWorkInfo();
    QVERIFY(!road.window->findChild<ctrlPopupWorkInfo *>());
}

// An empty "opened" means that no address reaches the browser and a message is expected instead.
// The "none set" row keeps a Russian address to show that it is not used as a fallback for another
// language. The last two rows show that file and javascript addresses are refused, while http and
// https pass.
void tst_MainWindowPanes::onlineHelp_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("ruAddress");
    QTest::addColumn<QString>("otherAddress");
    QTest::addColumn<QString>("opened");
    const QString ru = QStringLiteral("https://help.example/ru/");
    const QString en = QStringLiteral("http://help.example/en/");
    QTest::newRow("ru") << "ru" << ru << en << ru;
    QTest::newRow("en") << "en" << ru << en << en;
    QTest::newRow("none set") << "en" << ru << QString() << QString();
    QTest::newRow("a file") << "en" << ru << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("a script") << "en" << ru << QStringLiteral("javascript:alert(1)") << QString();
}

void tst_MainWindowPanes::onlineHelp()
{
    QFETCH(QString, language);
    QFETCH(QString, ruAddress);
    QFETCH(QString, otherAddress);
    QFETCH(QString, opened);
    MainWindowFixture fixture;
    UrlRecorder browser;
    fixture.setIni(QStringLiteral("Lg"), language);
    fixture.setIni(QStringLiteral("HelpRu"), ruAddress);
    fixture.setIni(QStringLiteral("HelpEn"), otherAddress);
    MainWindow *window = fixture.start();
    if (opened.isEmpty())
        fixture.interaction.expect(QMessageBox::Ok);
    window->openOnlineHelp();
    // Checked before first() is used, since a failed QCOMPARE leaves the function and so first()
    // is never called on an empty list.
    QCOMPARE(browser.urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(browser.urls.first(), QUrl(opened));
    // No address, or none the browser may open: the user hears so.
    QVERIFY(fixture.interaction.allUsed());
    // allUsed() shows that the queued answer was needed; this count also catches a box that nobody
    // expected.
    QCOMPARE(fixture.interaction.boxes().size(), opened.isEmpty() ? 1 : 0);
    if (opened.isEmpty()) {
        QCOMPARE(fixture.interaction.boxes().first().text, QStringLiteral("Help is not available."));
        QCOMPARE(fixture.interaction.boxes().first().icon, QMessageBox::Information);
    }
}

// A project made as "Old shop" and renamed "Shop": About names it "Shop".
void tst_MainWindowPanes::aboutNamesTheRenamedProject()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    project.structure.projectName = QStringLiteral("Old shop");
    project.structure.remark = QStringLiteral("Our shop");
    project.addObject(12, QStringLiteral("Clients"));
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QString shownName;
    QString shownRemark;
    // The lambda runs while openAbout() is showing the dialog. It copies the texts out into
    // locals, so the checks afterwards do not need the dialog to exist.
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        shownName = dialog->findChild<QLabel *>(QStringLiteral("lineProjectName"))->text();
        shownRemark = dialog->findChild<QPlainTextEdit *>(QStringLiteral("editRemarks"))->toPlainText();
        return int(QDialog::Accepted);
    });
    window->openAbout();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(shownName, QStringLiteral("Shop"));
    QCOMPARE(shownRemark, QStringLiteral("Our shop"));
}

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(tst_MainWindowPanes)
#include "tst_mainwindowpanes.moc"
