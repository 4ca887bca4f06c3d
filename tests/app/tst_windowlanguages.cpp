// Every main window and dialog a user meets first, in each of the fifteen
// languages, as the user sees it: the language chosen in the options dialog
// and the program started again, then the main window, the projects pane,
// the structure pane, the object designer on a field, the object pane, the
// record card, the link form view and the options dialog, each checked for
// texts left in English, empty captions, unfilled markers, captions cut off
// and menu entries sharing an accelerator.
#include "app/mainwindow.h"
#include "core/translator.h"
#include "core/trtext.h"
#include "designer/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/shownwindowtexts.h"
#include "tests/support/gui/userroad.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

enum : int { Orders = 30, Items = 31, SalesForm = 12 };

const QStringList languageCodes = {"en", "ru", "by", "kz", "uz", "uzl", "de", "fr",
                                   "es", "esl", "ua", "ro", "lt", "pl", "cn"};

// The main window's size by default on a 1920×1080 screen, the commonest
// (three quarters by four fifths of it); the offscreen screen is only
// 800×600.
const QSize defaultWindowSize(1920 * 3 / 4, 1080 * 4 / 5);
// The same on a 1366×768 laptop screen, the smallest still common.
const QSize smallWindowSize(1366 * 3 / 4, 768 * 4 / 5);

// Shows a dialog the program runs modally at its own size and lets it lay out.
void showAsRun(QDialog *dialog)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(20);
}

} // namespace

class tst_WindowLanguages : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fixture;
    std::unique_ptr<FixtureProject> project;
    // Texts a user wrote: shown as written in every language.
    QSet<QString> asWritten;
    // Each window's captions in English, by place.
    QHash<QString, QHash<QString, QString>> english;
    QStringList faults;
    QString code;
    Translator::Dictionary dictionary;

    void look(const QString &name, QWidget *window);
    void chooseLanguage(const QString &language);
    void lookAtEveryWindow();

private slots:
    void initTestCase();
    void findsWhatAUserSees();
    void everyWindow_data();
    void everyWindow();
    void cleanupTestCase();
};

void tst_WindowLanguages::initTestCase()
{
    fixture = std::make_unique<MainWindowFixture>();
    project = std::make_unique<FixtureProject>(QStringLiteral("Shop"));
    SalesProject sales(*project, Orders, Items, SalesForm);
    QVERIFY(project->writeStructure() && project->createTables());
    QVERIFY(FixtureProject::exec(project->db(), "INSERT INTO t40 (f0, f1) VALUES (2, 'Ann')"));
    QVERIFY(FixtureProject::exec(project->db(), "INSERT INTO t30 (f0, f1, f4, f7) VALUES (1, 'First', 2, 10)"));
    QVERIFY(FixtureProject::exec(project->db(), "INSERT INTO t31 (f0, f1, f5) VALUES (1, 'Bolt', 1)"));
    project->closeDatabase();
    asWritten = {project->name, QStringLiteral("VekoBase"), QStringLiteral("Ann"), QStringLiteral("First"),
                 QStringLiteral("Bolt")};
    for (const omObject *object : qAsConst(project->structure.objects)) {
        asWritten << object->name;
        for (const omField *field : object->fields)
            asWritten << field->name;
    }
    for (const omForm *form : qAsConst(project->structure.forms))
        asWritten << form->name;
    fixture->setIni(QStringLiteral("DB"), project->name);
    QVERIFY(fixture->start());
}

void tst_WindowLanguages::cleanupTestCase()
{
    if (fixture && fixture->window)
        fixture->closeWindow();
    fixture.reset();
}

// The checker itself on a small window that holds each fault once, beside
// the same texts done right.
void tst_WindowLanguages::findsWhatAUserSees()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Settings"));
    auto *row = new QHBoxLayout(&window);
    auto *fits = new QLabel(QStringLiteral("Настройки"));
    fits->setObjectName(QStringLiteral("fits"));
    auto *cut = new QLabel(QStringLiteral("Einstellungen der Datenbankverbindung"));
    cut->setObjectName(QStringLiteral("cut"));
    cut->setFixedWidth(40);
    auto *wraps = new QLabel(QStringLiteral("Einstellungen der Datenbankverbindung"));
    wraps->setObjectName(QStringLiteral("wraps"));
    wraps->setWordWrap(true);
    wraps->setFixedWidth(40);
    auto *marker = new QLabel(QStringLiteral("%1 of %2"));
    marker->setObjectName(QStringLiteral("marker"));
    auto *button = new QPushButton(QStringLiteral("Save"));
    button->setObjectName(QStringLiteral("button"));
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("menu"));
    menu->addAction(QStringLiteral("&Open"));
    menu->addAction(QStringLiteral("&Speichern"));
    menu->addAction(QStringLiteral("&Senden"));
    button->setMenu(menu);
    for (QWidget *widget : std::initializer_list<QWidget *>{fits, cut, wraps, marker, button})
        row->addWidget(widget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const Translator::Dictionary russian = {{QStringLiteral("Settings"), QStringLiteral("Настройки")},
                                            {QStringLiteral("Save"), QStringLiteral("Сохранить")}};
    const ShownWindowTexts seen(&window);
    QStringList found = seen.faults(russian, {});
    found.sort();
    QCOMPARE(found.size(), 5);
    QVERIFY2(found.at(0).startsWith(QStringLiteral("QWidget/button caption: \"Save\" left untranslated")),
             qPrintable(found.join('\n')));
    QVERIFY(found.at(1).startsWith(QStringLiteral("QWidget/cut caption: \"Einstellungen der Datenbankverbindung\" cut off")));
    QCOMPARE(found.at(2), QStringLiteral("QWidget/marker caption: \"%1 of %2\" has an unfilled marker"));
    QCOMPARE(found.at(3), QStringLiteral("menu: \"&Speichern\" and \"&Senden\" share Alt+S"));
    QVERIFY(found.at(4).startsWith(QStringLiteral("window title: \"Settings\" left untranslated")));
    // What the user wrote stays as written.
    QCOMPARE(seen.faults(russian, {QStringLiteral("Save"), QStringLiteral("Settings")}).size(), 3);

    const QHash<QString, QString> before = seen.captionsByPlace();
    fits->clear();
    QCOMPARE(ShownWindowTexts(&window).emptiedSince(before),
             QStringList{QStringLiteral("QWidget/fits caption: empty, was \"Настройки\"")});
}

void tst_WindowLanguages::everyWindow_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : languageCodes)
        QTest::newRow(qPrintable(language)) << language;
}

void tst_WindowLanguages::everyWindow()
{
    QFETCH(QString, language);
    chooseLanguage(language);
    QVERIFY2(!QTest::currentTestFailed(), "the language was not chosen");
    QCOMPARE(Translator::instance()->language, language);
    code = language;
    dictionary.clear();
    Translator::load(dictionary, language);
    QVERIFY(!dictionary.isEmpty());
    faults.clear();
    lookAtEveryWindow();
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults in %2:\n").arg(faults.size()).arg(language)
                                          + faults.join(QLatin1Char('\n'))));
}

// Options -> the language -> Save, then the program started again, as the
// new language takes effect at the next start.
void tst_WindowLanguages::chooseLanguage(const QString &language)
{
    MainWindow *window = fixture->window;
    QVERIFY(window);
    fixture->interaction.expectDialog([&](QDialog *dialog) {
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxLanguage"));
        const int index = box ? box->findData(language) : -1;
        if (index < 0)
            return int(QDialog::Rejected);
        if (index != box->currentIndex()) {
            // The notice that the change comes with the next start.
            fixture->interaction.expect(QMessageBox::Ok);
            box->setCurrentIndex(index);
        }
        clickButton(dialog, QStringLiteral("ctrl_Save"));
        return dialog->result();
    });
    window->openSettings();
    QVERIFY2(fixture->interaction.allUsed(), "the options dialog or its notice did not come");
    QCOMPARE(QSettings(fixture->iniPath(), QSettings::IniFormat).value(QStringLiteral("Lg")).toString(), language);
    fixture->closeWindow();
    QVERIFY(fixture->start());
    // The last project opens once the window has started.
    QTRY_VERIFY(!fixture->window->structurePane->objSeq.isEmpty());
    fixture->window->resize(defaultWindowSize);
    QTest::qWait(20);
}

void tst_WindowLanguages::look(const QString &name, QWidget *window)
{
    if (!window || !window->isVisible()) {
        faults << name + QStringLiteral(": not shown");
        return;
    }
    const ShownWindowTexts seen(window);
    // The formula language's function names are inserted into formulas as
    // they are written.
    const QSet<QString> functionMenus = {trText(QStringLiteral("Function (number)")),
                                         trText(QStringLiteral("Function (date)")),
                                         trText(QStringLiteral("Function (string)"))};
    for (const QString &fault : seen.faults(dictionary, asWritten, functionMenus))
        faults << name + QStringLiteral(": ") + fault;
    if (code == QLatin1String("en"))
        english.insert(name, seen.captionsByPlace());
    else if (!english.contains(name))
        faults << name + QStringLiteral(": no English captions to compare with (the en row runs first)");
    else
        for (const QString &fault : seen.emptiedSince(english.value(name)))
            faults << name + QStringLiteral(": ") + fault;
}

void tst_WindowLanguages::lookAtEveryWindow()
{
    MainWindow *window = fixture->window;
    ScriptedInteraction &interaction = fixture->interaction;
    look(QStringLiteral("main window"), window);

    window->openStruct(false);
    QTest::qWait(10);
    look(QStringLiteral("structure pane"), window);
    window->resize(smallWindowSize);
    QTest::qWait(20);
    look(QStringLiteral("structure pane on a small screen"), window);
    window->resize(defaultWindowSize);
    QTest::qWait(20);

    // The object designer on its first field's page.
    auto *objects = window->structurePane->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    QVERIFY(objects);
    const QList<QListWidgetItem *> orders = objects->findItems(QStringLiteral("Orders"), Qt::MatchContains);
    QVERIFY(!orders.isEmpty());
    objects->setCurrentItem(orders.first());
    interaction.expectDialog([&](QDialog *designer) {
        showAsRun(designer);
        auto *fields = designer->findChild<QListWidget *>(QStringLiteral("listFields"));
        if (fields && fields->count() > 0)
            fields->setCurrentRow(0);
        QTest::qWait(10);
        look(QStringLiteral("object designer"), designer);
        return int(QDialog::Rejected);
    });
    QVERIFY(clickButton(window->structurePane, QStringLiteral("btnEdit")));
    QVERIFY2(interaction.allUsed(), "the object designer did not open");

    window->openSdiForm(Orders, 1, QString(), false);
    QTest::qWait(10);
    look(QStringLiteral("object pane"), window);

    QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(Orders));
    interaction.expectDialog([&](QDialog *card) {
        showAsRun(card);
        look(QStringLiteral("record card"), card);
        return int(QDialog::Rejected);
    });
    QVERIFY(clickButton(pane, QStringLiteral("btn_Edit")));
    QVERIFY2(interaction.allUsed(), "the record card did not open");

    window->openSdiForm(SalesForm, 1, QString(), false);
    QTest::qWait(10);
    look(QStringLiteral("link form view"), window);

    interaction.expectDialog([&](QDialog *options) {
        showAsRun(options);
        look(QStringLiteral("options dialog"), options);
        return int(QDialog::Rejected);
    });
    window->openSettings();
    QVERIFY2(interaction.allUsed(), "the options dialog did not open");

    // The projects pane closes the project; its second press opens the
    // project selected in its list again.
    window->openBaseManager();
    QTest::qWait(10);
    look(QStringLiteral("projects pane"), window);
    window->openBaseManager();
    QTRY_VERIFY(!window->structurePane->objSeq.isEmpty());
}

QTEST_MAIN(tst_WindowLanguages)
#include "tst_windowlanguages.moc"
