// Every window, dialog, designer, view and pane a user opens, in each of the
// fifteen languages, as the user sees it: the language chosen in the options
// dialog and the program started again, then the main window, the projects
// pane, the structure pane on an object, a result form and a balance form,
// the designers of objects (on a field of every kind), of link, table,
// result, balance, HTML, SMS and e-mail notification forms and their
// dialogs, the choosers of what to create, of an operation's kind and of a
// link form's child, each operation kind's editor, the templates manager
// and creator, the object pane, the record card and its record picker, the
// import previews of a text and a workbook file, the views of every form
// kind (the result view with its filter's comparison list open), the panes
// of string constants, pictures and embedded objects, the about, feedback
// and recalculation date dialogs, and the options dialog with its list of
// fonts. Each is checked for texts left in
// English, empty captions, unfilled markers, captions and column headers cut
// off, menu entries sharing an accelerator, widgets outside their window and
// windows larger than the screen, in a window of a 1920×1080 screen and of a
// 1366×768 one. With VEKO_WINDOW_PICTURES set to a folder, each window is
// drawn there as "<code>-<window>.png".
#include "app/mainwindow.h"
#include "core/translator.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "runtime/card/formmodal.h"
#include "runtime/filters/filterpanelcore.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/everywindowproject.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/xlsxbook.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/shownwindowtexts.h"
#include "tests/support/gui/userroad.h"
#include "tests/support/postedevents.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using everyWindowProject::Orders;
using everyWindowProject::Report;
using everyWindowProject::SalesForm;

const QStringList languageCodes = {"en", "ru", "by", "kz", "uz", "uzl", "de", "fr",
                                   "es", "esl", "ua", "ro", "lt", "pl", "cn"};

// The main window's size by default on a 1920×1080 screen, the commonest
// (three quarters by four fifths of it); the offscreen screen is only
// 800×600.
const QSize defaultWindowSize(1920 * 3 / 4, 1080 * 4 / 5);
// The same on a 1366×768 laptop screen, the smallest still common.
const QSize smallWindowSize(1366 * 3 / 4, 768 * 4 / 5);
const QSize defaultScreen(1920, 1080);
const QSize smallScreen(1366, 768);

// Shows a dialog the program runs modally at its own size and lets it lay
// out; a record card also loads its record, a moment after it shows.
void showAsRun(QDialog *dialog)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (auto *card = qobject_cast<formModal *>(dialog))
        QVERIFY(QTest::qWaitFor([card] { return card->computeDone && !card->awaitingAnswer; }));
    drainPostedEvents();
}

// Whether the filter panels' rows are as wide as their scroll areas again:
// a panel fits them a moment after its area was resized.
bool filtersFitted(QWidget *window)
{
    for (filterPanelCore *panel : window->findChildren<filterPanelCore *>()) {
        for (QScrollArea *area : panel->findChildren<QScrollArea *>()) {
            QWidget *rows = area->widget();
            if (!rows || !area->isVisible() || area->widgetResizable() || rows->minimumWidth() != rows->maximumWidth())
                continue;
            const QScrollBar *bar = area->verticalScrollBar();
            if (rows->width() != area->width() - (bar && bar->isVisible() ? bar->width() + 2 : 0))
                return false;
        }
    }
    return true;
}

// A main window resized, settled as the user sees it.
void resizeWindow(QWidget *window, const QSize &size)
{
    window->resize(size);
    drainPostedEvents();
    QVERIFY2(QTest::qWaitFor([window] { return filtersFitted(window); }), "a filter panel's rows were not fitted");
}

} // namespace

class tst_WindowLanguages : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fixture;
    std::unique_ptr<FixtureProject> project;
    // The files the import dialogs preview.
    QTemporaryDir files;
    // Texts a user wrote: shown as written in every language.
    QSet<QString> asWritten;
    // Each window's captions in English, by place.
    QHash<QString, QHash<QString, QString>> english;
    QStringList faults;
    QString code;
    Translator::Dictionary dictionary;

    void look(const QString &name, QWidget *window, const QSize &screen = smallScreen);
    void lookAtBothSizes(const QString &name);
    void lookAtDialog(const QString &name, QDialog *dialog);
    void chooseLanguage(const QString &language);
    void lookAtEveryWindow();
    void lookAtResultForm();
    void lookAtDesigners();
    void lookAtDesignerOnEachField();
    void lookAtOperationDialogs();
    void lookAtOperationEditor(const QString &page, int row);
    void lookAtTemplates();
    void lookAtImport(const QString &file, const QString &dialogName);
    void lookAtFormViews();
    void lookAtPickers();
    void lookAtToolPanes();
    bool lookAtEditedDialog(const QString &name, const std::function<void()> &open,
                            const std::function<void(QDialog *)> &within = nullptr);
    void selectInStructure(int id);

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
    everyWindowProject::build(*project);
    QVERIFY(project->writeStructure() && project->createTables());
    QVERIFY(everyWindowProject::insertRecords(*project));
    project->closeDatabase();
    asWritten = {project->name, QStringLiteral("VekoBase"), QStringLiteral("Ann"), QStringLiteral("Laptop order"),
                 QStringLiteral("Bolt"), QStringLiteral("Desk"), QStringLiteral("Total"), QStringLiteral("Share"),
                 QStringLiteral("[Total]/2")};
    for (const omObject *object : qAsConst(project->structure.objects)) {
        asWritten << object->name;
        for (const omField *field : object->fields)
            asWritten << field->name;
    }
    for (const omForm *form : qAsConst(project->structure.forms))
        asWritten << form->name;
    // The files a user imports, with the names of Orders' fields as columns.
    QVERIFY(files.isValid());
    QFile csv(files.filePath(QStringLiteral("orders.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Name;Sum\r\nBolts;12\r\nNuts;3\r\n");
    csv.close();
    XlsxBook book(files.filePath(QStringLiteral("orders.xlsx")));
    book.addSheet(QStringLiteral("Orders"));
    book.text(0, 0, QStringLiteral("Name"));
    book.text(0, 1, QStringLiteral("Sum"));
    book.text(1, 0, QStringLiteral("Bolts"));
    book.number(1, 1, 12);
    QVERIFY(book.close());
    asWritten << QStringLiteral("Bolts") << QStringLiteral("Nuts") << QStringLiteral("orders.csv")
              << QStringLiteral("orders.xlsx") << QStringLiteral("Orders");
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
    auto *value = new QLineEdit(QStringLiteral("Einstellungen der Datenbankverbindung"));
    value->setObjectName(QStringLiteral("value"));
    value->setReadOnly(true);
    value->setFixedWidth(60);
    auto *table = new QTableWidget(1, 2);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({QStringLiteral("Datenbankverbindung"), QStringLiteral("T")});
    table->horizontalHeaderItem(1)->setToolTip(QStringLiteral("Total"));
    table->horizontalHeader()->setObjectName(QStringLiteral("columns"));
    // Narrower than the style's least section: the letter's column below.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->resizeSection(0, 30);
    table->horizontalHeader()->resizeSection(1, 12);
    // A pane that scrolls sideways: a caption running past its edge is cut
    // where it is read, one scrolled wholly out of view is not, unless its
    // own width is too small for it.
    auto *scrolled = new QScrollArea;
    scrolled->setObjectName(QStringLiteral("scrolled"));
    scrolled->setFixedSize(100, 100);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    page->resize(400, 60);
    const auto placed = [&](const QString &name, const QRect &place) {
        auto *caption = new QPushButton(QStringLiteral("Speichern"), page);
        caption->setObjectName(name);
        caption->setGeometry(place);
    };
    placed(QStringLiteral("edge"), QRect(40, 0, 90, 24));
    placed(QStringLiteral("away"), QRect(300, 0, 90, 24));
    placed(QStringLiteral("narrow"), QRect(300, 30, 20, 24));
    scrolled->setWidget(page);
    for (QWidget *widget : std::initializer_list<QWidget *>{fits, cut, wraps, marker, button, value, table, scrolled})
        row->addWidget(widget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget moved past the window's edge after the layout placed it.
    auto *beyond = new QLabel(QStringLiteral("Ann"), &window);
    beyond->setObjectName(QStringLiteral("beyond"));
    beyond->setGeometry(window.width() - 10, 0, 40, 20);
    beyond->show();
    // One collapsed to nothing at the window's edge, as a splitter leaves an
    // empty side: nothing of it shows.
    auto *collapsed = new QLabel(&window);
    collapsed->setObjectName(QStringLiteral("collapsed"));
    collapsed->setGeometry(window.width() / 2, window.height() - 4, 0, 0);
    collapsed->show();

    const Translator::Dictionary russian = {{QStringLiteral("Settings"), QStringLiteral("Настройки")},
                                            {QStringLiteral("Save"), QStringLiteral("Сохранить")}};
    const ShownWindowTexts seen(&window, true);
    QStringList found = seen.faults(russian, {QStringLiteral("Ann")});
    found.sort();
    QCOMPARE(found.size(), 11);
    QVERIFY2(found.at(0).startsWith(QStringLiteral("QWidget/beyond: reaches outside its window")),
             qPrintable(found.join('\n')));
    QVERIFY(found.at(1).startsWith(QStringLiteral("QWidget/button caption: \"Save\" left untranslated")));
    QVERIFY(found.at(2).startsWith(QStringLiteral("QWidget/cut caption: \"Einstellungen der Datenbankverbindung\" cut off")));
    QCOMPARE(found.at(3), QStringLiteral("QWidget/marker caption: \"%1 of %2\" has an unfilled marker"));
    const QString inPane = QStringLiteral("QWidget/scrolled/qt_scrollarea_viewport/page/");
    QVERIFY2(found.at(4).startsWith(inPane + QStringLiteral("edge caption: \"Speichern\" cut off")), qPrintable(found.at(4)));
    QVERIFY2(found.at(5).startsWith(inPane + QStringLiteral("narrow caption: \"Speichern\" cut off")), qPrintable(found.at(5)));
    QVERIFY(found.at(6).startsWith(QStringLiteral("QWidget/table/columns#0 header: \"Datenbankverbindung\" cut off")));
    // A letter standing for its tip's word, without room for the letter, is
    // the word cut short.
    QVERIFY(found.at(7).startsWith(QStringLiteral("QWidget/table/columns#1 header: \"Total\" cut off")));
    QVERIFY(found.at(8).startsWith(QStringLiteral("QWidget/value caption: \"Einstellungen der Datenbankverbindung\" cut off")));
    QCOMPARE(found.at(9), QStringLiteral("menu: \"&Speichern\" and \"&Senden\" share Alt+S"));
    QVERIFY(found.at(10).startsWith(QStringLiteral("window title: \"Settings\" left untranslated")));
    // What the user wrote stays as written.
    QCOMPARE(seen.faults(russian, {QStringLiteral("Ann"), QStringLiteral("Save"), QStringLiteral("Settings")}).size(), 9);

    const QHash<QString, QString> before = seen.captionsByPlace();
    fits->clear();
    QCOMPARE(ShownWindowTexts(&window).emptiedSince(before),
             QStringList{QStringLiteral("QWidget/fits caption: empty, was \"Настройки\"")});
}

void tst_WindowLanguages::everyWindow_data()
{
    QTest::addColumn<QString>("language");
    // CTest runs the languages in groups side by side (VEKO_LANGUAGES, see
    // CMakeLists.txt); by hand all of them. English first: the others are
    // compared with it.
    QStringList languages = languageCodes;
    const QString group = qEnvironmentVariable("VEKO_LANGUAGES");
    if (!group.isEmpty()) {
        languages = group.split(QLatin1Char(','), Qt::SkipEmptyParts);
        languages.removeAll(QStringLiteral("en"));
        languages.prepend(QStringLiteral("en"));
    }
    for (const QString &language : qAsConst(languages)) {
        QVERIFY2(languageCodes.contains(language), qPrintable(language));
        QTest::newRow(qPrintable(language)) << language;
    }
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
    // The whole list: a failure message is cut short.
    for (const QString &fault : qAsConst(faults))
        qInfo("%s", qPrintable(fault));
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
    // The gateways' fields carry the names the language gives them, as the
    // program names them when it makes the object.
    Translator::Dictionary words;
    Translator::load(words, language);
    const auto word = [&](const QString &english) {
        return language == QLatin1String("en") ? english : words.value(english, english);
    };
    everyWindowProject::prepareForLanguage(*project, word(QStringLiteral("Name")), word(QStringLiteral("Parameters")));
    QVERIFY(project->writeStructure());
    QVERIFY(fixture->start());
    // The last project opens once the window has started.
    QTRY_VERIFY(!fixture->window->structurePane->objSeq.isEmpty());
    resizeWindow(fixture->window, defaultWindowSize);
}

void tst_WindowLanguages::look(const QString &name, QWidget *window, const QSize &screen)
{
    drainPostedEvents();
    if (!window || !window->isVisible()) {
        faults << name + QStringLiteral(": not shown");
        return;
    }
    // Panes that scroll up and down show their pages whole. The left menu is
    // as wide as its buttons are high, whatever the form names.
    const ShownWindowTexts seen(window, true, {QStringLiteral("scrollAreaLeftMenu")});
    const QSize size = window->frameGeometry().size();
    if (size.width() > screen.width() || size.height() > screen.height())
        faults << QStringLiteral("%1: %2×%3, larger than a %4×%5 screen")
                      .arg(name)
                      .arg(size.width())
                      .arg(size.height())
                      .arg(screen.width())
                      .arg(screen.height());
    const QString pictures = qEnvironmentVariable("VEKO_WINDOW_PICTURES");
    if (!pictures.isEmpty()) {
        QString file = code + QLatin1Char('-') + name + QStringLiteral(".png");
        file.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char(','));
        window->grab().save(QDir(pictures).filePath(file));
    }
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

// The main window's pane at the size of each screen, the small one last
// for the pictures.
void tst_WindowLanguages::lookAtBothSizes(const QString &name)
{
    MainWindow *window = fixture->window;
    resizeWindow(window, defaultWindowSize);
    look(name, window, defaultScreen);
    resizeWindow(window, smallWindowSize);
    look(name + QStringLiteral(" on a small screen"), window);
    resizeWindow(window, defaultWindowSize);
}

// A dialog at its size over the main window of a 1920×1080 screen, then at
// the share of the main window of a 1366×768 one that it takes (never below
// what its layout needs, as on that screen).
void tst_WindowLanguages::lookAtDialog(const QString &name, QDialog *dialog)
{
    look(name, dialog, defaultScreen);
    const QSize own = dialog->size();
    const QSize share(own.width() * smallWindowSize.width() / defaultWindowSize.width(),
                      own.height() * smallWindowSize.height() / defaultWindowSize.height());
    dialog->resize(share.expandedTo(dialog->minimumSizeHint()));
    drainPostedEvents();
    look(name + QStringLiteral(" on a small screen"), dialog, smallScreen);
    dialog->resize(own);
}

void tst_WindowLanguages::selectInStructure(int id)
{
    auto *objects = fixture->window->structurePane->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    QVERIFY(objects);
    QListWidgetItem *entry = sdiObjects::findTreeEntry(objects, id);
    QVERIFY(entry);
    objects->clearSelection();
    objects->setCurrentItem(entry);
    entry->setSelected(true);
    drainPostedEvents();
}

static void selectFirst(QListWidget *list)
{
    if (list && list->count() > 0) {
        list->clearSelection();
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
    }
}

void tst_WindowLanguages::lookAtEveryWindow()
{
    MainWindow *window = fixture->window;
    ScriptedInteraction &interaction = fixture->interaction;
    lookAtBothSizes(QStringLiteral("main window"));

    window->openStruct(false);
    drainPostedEvents();
    // Orders with its first field's summary beside the fields.
    selectInStructure(Orders);
    selectFirst(window->structurePane->findChild<QListWidget *>(QStringLiteral("listFields")));
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("structure pane"));

    lookAtResultForm();

    window->openStruct(true);
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("operations pane"));
    window->openStruct(false);
    drainPostedEvents();
    lookAtOperationDialogs();
    lookAtDesigners();
    lookAtDesignerOnEachField();
    lookAtTemplates();

    // The link form designer as it opens.
    selectInStructure(SalesForm);
    interaction.expectDialog([&](QDialog *designer) {
        showAsRun(designer);
        lookAtDialog(QStringLiteral("link form designer"), designer);
        return int(QDialog::Rejected);
    });
    QVERIFY(clickButton(window->structurePane, QStringLiteral("btnEdit")));
    QVERIFY2(interaction.allUsed(), "the link form designer did not open");

    // The object designer on its first field's page.
    selectInStructure(Orders);
    interaction.expectDialog([&](QDialog *designer) {
        showAsRun(designer);
        auto *fields = designer->findChild<QListWidget *>(QStringLiteral("listFields"));
        if (fields && fields->count() > 0)
            fields->setCurrentRow(0);
        drainPostedEvents();
        lookAtDialog(QStringLiteral("object designer"), designer);
        return int(QDialog::Rejected);
    });
    QVERIFY(clickButton(window->structurePane, QStringLiteral("btnEdit")));
    QVERIFY2(interaction.allUsed(), "the object designer did not open");

    window->openSdiForm(Orders, 1, QString(), false);
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("object pane"));

    lookAtPickers();
    lookAtImport(QStringLiteral("orders.csv"), QStringLiteral("modalImportCsv"));
    lookAtImport(QStringLiteral("orders.xlsx"), QStringLiteral("modalImportExcel"));

    window->openSdiForm(SalesForm, 1, QString(), false);
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("link form view"));

    // The result view with the comparison list of its sum filter open.
    window->openSdiForm(Report, 1, QString(), false);
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("result view"));
    resizeWindow(window, smallWindowSize);
    QWidget *view = window->findChild<QWidget *>(QStringLiteral("viewForm_%1").arg(Report));
    QComboBox *comparison = view ? view->findChild<QComboBox *>(QStringLiteral("boxNumberCondFirst")) : nullptr;
    if (!comparison || !comparison->isVisible()) {
        faults << QStringLiteral("result view: the sum filter's comparison list is not shown");
    } else {
        comparison->showPopup();
        drainPostedEvents();
        QWidget *popup = comparison->view()->window();
        const QRect within(window->mapToGlobal(QPoint(0, 0)), window->size());
        if (!popup->isVisible() || !within.contains(popup->geometry()))
            faults << QStringLiteral("result view: the comparison list opens at %1,%2 %3×%4, outside the window at "
                                     "%5,%6 %7×%8")
                          .arg(popup->x())
                          .arg(popup->y())
                          .arg(popup->width())
                          .arg(popup->height())
                          .arg(within.x())
                          .arg(within.y())
                          .arg(within.width())
                          .arg(within.height());
        comparison->hidePopup();
    }
    resizeWindow(window, defaultWindowSize);

    lookAtFormViews();
    lookAtToolPanes();

    // The projects pane closes the project; its second press opens the
    // project selected in its list again.
    window->openBaseManager();
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("projects pane"));
    window->openBaseManager();
    QTRY_VERIFY(!window->structurePane->objSeq.isEmpty());
}

// The structure pane on the result form, its fields beside the first one's
// settings and its result fields, then its designer on the first field.
void tst_WindowLanguages::lookAtResultForm()
{
    MainWindow *window = fixture->window;
    sdiObjects *pane = window->structurePane;
    selectInStructure(Report);
    selectFirst(pane->findChild<QListWidget *>(QStringLiteral("listFormResult_FieldsList")));
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("structure pane on a result form"));
    auto *tabs = pane->findChild<QTabWidget *>(QStringLiteral("tabWidget_FormResultData"));
    QVERIFY(tabs);
    tabs->setCurrentWidget(pane->findChild<QWidget *>(QStringLiteral("tabFormResultListResult")));
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("structure pane on result fields"));
    // The result field's dialog and its source's, as a double click opens them.
    const QPair<QString, const char *> dialogs[] = {{QStringLiteral("tbl_FormResultFieldsRes"), "editFormResultField"},
                                                    {QStringLiteral("tbl_FormResultFieldsCalc"), "editFormResultCalc"}};
    auto *results = pane->findChild<QTableWidget *>(QStringLiteral("tbl_FormResultFieldsRes"));
    QVERIFY(results);
    for (const auto &dialog : dialogs) {
        // The result field chosen anew lists its sources.
        results->clearSelection();
        results->selectRow(0);
        drainPostedEvents();
        auto *table = pane->findChild<QTableWidget *>(dialog.first);
        QVERIFY2(table && table->rowCount() > 0, qPrintable(dialog.first));
        table->selectRow(0);
        drainPostedEvents();
        const QString name = QString::fromLatin1(dialog.second);
        fixture->interaction.expectDialog([&](QDialog *shown) {
            showAsRun(shown);
            lookAtDialog(QStringLiteral("result form: ") + name, shown);
            return int(QDialog::Rejected);
        });
        QVERIFY(QMetaObject::invokeMethod(pane, dialog.second));
        QVERIFY2(fixture->interaction.allUsed(), qPrintable(name + QStringLiteral(" opened no dialog")));
    }
    // The final calculations with the first one's dialog.
    tabs->setCurrentIndex(2);
    drainPostedEvents();
    lookAtBothSizes(QStringLiteral("structure pane on final calculations"));
    auto *finals = pane->findChild<QTableWidget *>(QStringLiteral("tbl_FormResultPostCalcs"));
    QVERIFY(finals && finals->rowCount() > 0);
    finals->selectRow(0);
    fixture->interaction.expectDialog([&](QDialog *shown) {
        showAsRun(shown);
        lookAtDialog(QStringLiteral("result form: editFormResultPostCalc"), shown);
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(pane, "editFormResultPostCalc"));
    QVERIFY2(fixture->interaction.allUsed(), "the final calculation's dialog did not open");
    tabs->setCurrentIndex(0);

    fixture->interaction.expectDialog([&](QDialog *designer) {
        showAsRun(designer);
        // Each field's page: a text's and a number's. The designer lists
        // the form's fields a moment after it shows.
        auto *used = designer->findChild<QListWidget *>(QStringLiteral("listUsedFields"));
        if (!QTest::qWaitFor([used] { return used && used->count() > 0; })) {
            QTest::qFail("the result form designer listed no fields", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        for (int row = 0; used && row < used->count(); ++row) {
            used->clearSelection();
            used->setCurrentRow(row);
            used->item(row)->setSelected(true);
            drainPostedEvents();
            lookAtDialog(QStringLiteral("result form designer on ") + used->item(row)->text(), designer);
        }
        if (!used || used->count() == 0)
            faults << QStringLiteral("result form designer: no fields listed");
        return int(QDialog::Rejected);
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnEdit")));
    QVERIFY2(fixture->interaction.allUsed(), "the result form designer did not open");
}

// Answers the next dialog by looking at it at both sizes (and at what
// `within` opens from it), then cancels it; `open` makes the dialog come.
bool tst_WindowLanguages::lookAtEditedDialog(const QString &name, const std::function<void()> &open,
                                            const std::function<void(QDialog *)> &within)
{
    fixture->interaction.expectDialog([&](QDialog *dialog) {
        showAsRun(dialog);
        lookAtDialog(name, dialog);
        if (within)
            within(dialog);
        return int(QDialog::Rejected);
    });
    open();
    if (fixture->interaction.allUsed())
        return true;
    faults << name + QStringLiteral(": did not open");
    return false;
}

// The designers of the table, balance, HTML, SMS and e-mail notification
// forms, the structure pane on the balance form and its "Objects -> Add"
// dialog, the link form's chooser of a child object, the chooser of what to
// create and the designer of a new object.
void tst_WindowLanguages::lookAtDesigners()
{
    MainWindow *window = fixture->window;
    sdiObjects *pane = window->structurePane;
    const QPair<int, QString> forms[] = {{designerProject::TableForm, QStringLiteral("table form designer")},
                                         {designerProject::BalanceForm, QStringLiteral("balance form designer")},
                                         {designerProject::HtmlForm, QStringLiteral("HTML form designer")},
                                         {designerProject::SmsForm, QStringLiteral("SMS form designer")},
                                         {designerProject::EmailForm, QStringLiteral("e-mail notification designer")}};
    for (const auto &form : forms) {
        selectInStructure(form.first);
        lookAtEditedDialog(form.second, [&] { clickButton(pane, QStringLiteral("btnEdit")); });
    }
    selectInStructure(designerProject::BalanceForm);
    lookAtBothSizes(QStringLiteral("structure pane on a balance form"));
    lookAtEditedDialog(QStringLiteral("balance form: Objects - Add"),
                       [&] { QMetaObject::invokeMethod(pane, "addFormBalanceObj"); });
    // The chooser of a link form's child object.
    selectInStructure(SalesForm);
    lookAtEditedDialog(QStringLiteral("link form: child object"),
                       [&] { QMetaObject::invokeMethod(pane, "addFormLinkChild"); });
    lookAtEditedDialog(QStringLiteral("what to create"), [&] { clickButton(pane, QStringLiteral("btnCreate")); });
    lookAtEditedDialog(QStringLiteral("new object designer"), [&] { QMetaObject::invokeMethod(pane, "createObjList"); });
}

// The object designer on each page of A's fields, one of every kind, and
// of Pay's, which has the SMS field.
void tst_WindowLanguages::lookAtDesignerOnEachField()
{
    for (const omObject *object : qAsConst(project->structure.objects)) {
        if (object->id != designerProject::A && object->id != everyWindowProject::Pay)
            continue;
        const QString name = QStringLiteral("object designer on ") + object->name;
        const int count = object->fields.size();
        selectInStructure(object->id);
        lookAtEditedDialog(
            name, [&] { clickButton(fixture->window->structurePane, QStringLiteral("btnEdit")); },
            [&](QDialog *designer) {
                auto *fields = designer->findChild<QListWidget *>(QStringLiteral("listFields"));
                if (!fields || fields->count() != count) {
                    faults << name + QStringLiteral(": not every field listed");
                    return;
                }
                for (int row = 0; row < fields->count(); ++row) {
                    fields->setCurrentRow(row);
                    drainPostedEvents();
                    lookAtDialog(name + QStringLiteral(", field ") + fields->item(row)->text(), designer);
                }
            });
    }
}

// The chooser of an operation's kind from the operations pane's Create,
// then each kind's editor as the chooser opens it.
void tst_WindowLanguages::lookAtOperationDialogs()
{
    fixture->window->openStruct(true);
    drainPostedEvents();
    lookAtEditedDialog(QStringLiteral("operation kinds"),
                       [&] { QMetaObject::invokeMethod(fixture->window->structurePane, "createMacroClicked"); });
    for (int row = 0; row < 5; ++row)
        lookAtOperationEditor(QStringLiteral("page_Common"), row);
    for (int row = 0; row < 2; ++row)
        lookAtOperationEditor(QStringLiteral("page_Russian"), row);
    fixture->window->openStruct(false);
    drainPostedEvents();
}

void tst_WindowLanguages::lookAtOperationEditor(const QString &page, int row)
{
    ScriptedInteraction &interaction = fixture->interaction;
    QString entry;
    interaction.expectDialog([&](QDialog *chooser) {
        showAsRun(chooser);
        auto *pages = chooser->findChild<QToolBox *>(QStringLiteral("toolBox"));
        auto *shown = chooser->findChild<QWidget *>(page);
        if (pages && shown && pages->indexOf(shown) < 0)
            clickButton(chooser, QStringLiteral("radio_OtherLanguagesShow"));
        QListWidget *list = shown ? shown->findChild<QListWidget *>() : nullptr;
        if (!pages || !list || pages->indexOf(shown) < 0 || row >= list->count())
            return int(QDialog::Rejected);
        pages->setCurrentWidget(shown);
        drainPostedEvents();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        entry = list->item(row)->text();
        clickButton(chooser, QStringLiteral("ctrl_Ok"));
        return chooser->result();
    });
    interaction.expectDialog([&](QDialog *editor) {
        showAsRun(editor);
        lookAtDialog(QStringLiteral("operation editor: ") + page + QLatin1Char(' ') + QString::number(row), editor);
        return int(QDialog::Rejected);
    });
    QMetaObject::invokeMethod(fixture->window->structurePane, "createMacroClicked");
    if (!interaction.allUsed())
        faults << QStringLiteral("operation editor: %1 %2 (%3) did not open").arg(page).arg(row).arg(entry);
}

// The templates manager on Orders and its creator of a new template.
void tst_WindowLanguages::lookAtTemplates()
{
    selectInStructure(Orders);
    lookAtEditedDialog(
        QStringLiteral("templates manager"),
        [&] { QMetaObject::invokeMethod(fixture->window->structurePane, "openTemplates"); },
        [&](QDialog *manager) {
            lookAtEditedDialog(QStringLiteral("template creator"),
                               [&] { clickButton(manager, QStringLiteral("btn_Create")); });
        });
}

// The import preview of a file chosen from the Orders pane's Import.
void tst_WindowLanguages::lookAtImport(const QString &file, const QString &dialogName)
{
    MainWindow *window = fixture->window;
    QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(Orders));
    fixture->interaction.expectFile(files.filePath(file));
    if (!pane || !clickButton(pane, QStringLiteral("btn_Import")) || !fixture->interaction.allUsed()) {
        faults << QStringLiteral("import of %1: no Import on the Orders pane").arg(file);
        return;
    }
    QPointer<QDialog> dialog = window->findChild<QDialog *>(dialogName);
    QTRY_VERIFY(dialog && dialog->isVisible());
    drainPostedEvents();
    lookAtDialog(QStringLiteral("import of ") + file, dialog);
    dialog->reject();
    QTRY_VERIFY(!dialog);
}

// The views of the table, balance, e-mail notification, SMS and HTML forms.
void tst_WindowLanguages::lookAtFormViews()
{
    const QPair<int, QString> views[] = {{designerProject::TableForm, QStringLiteral("table form view")},
                                         {designerProject::BalanceForm, QStringLiteral("balance view")},
                                         {designerProject::EmailForm, QStringLiteral("e-mail notification view")},
                                         {designerProject::SmsForm, QStringLiteral("SMS view")},
                                         {designerProject::HtmlForm, QStringLiteral("HTML view")}};
    for (const auto &view : views) {
        fixture->window->openSdiForm(view.first, 1, QString(), false);
        drainPostedEvents();
        lookAtBothSizes(view.second);
    }
}

// The record picker of Orders' link to Clients, from the record card, and
// the options dialog's list of fonts.
void tst_WindowLanguages::lookAtPickers()
{
    MainWindow *window = fixture->window;
    window->openSdiForm(Orders, 1, QString(), false);
    drainPostedEvents();
    QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(Orders));
    lookAtEditedDialog(
        QStringLiteral("record card"), [&] { clickButton(pane, QStringLiteral("btn_Edit")); },
        [&](QDialog *card) {
            auto *client = card->findChild<QWidget *>(QStringLiteral("ctrlObjSet_%1").arg(SalesProject::Client));
            if (!client) {
                faults << QStringLiteral("record card: no link to Clients");
                return;
            }
            lookAtEditedDialog(QStringLiteral("record picker of Clients"),
                               [&] { QMetaObject::invokeMethod(client, "Click"); });
        });
    lookAtEditedDialog(QStringLiteral("options dialog"), [&] { window->openSettings(); },
                       [&](QDialog *options) {
                           lookAtEditedDialog(QStringLiteral("list of fonts"),
                                              [&] { clickButton(options, QStringLiteral("btn_ChooseFont")); });
                       });
}

// The panes of the string constants, the project's pictures and the
// embedded objects, the about and feedback dialogs, and the date of a
// recalculation that the structure pane asks for.
void tst_WindowLanguages::lookAtToolPanes()
{
    MainWindow *window = fixture->window;
    const QPair<const char *, QString> panes[] = {{"openStringConstants", QStringLiteral("string constants pane")},
                                                  {"openProjectImages", QStringLiteral("project pictures pane")},
                                                  {"openEmbedded", QStringLiteral("embedded objects pane")}};
    for (const auto &pane : panes) {
        QMetaObject::invokeMethod(window, pane.first);
        drainPostedEvents();
        lookAtBothSizes(pane.second);
    }
    lookAtEditedDialog(QStringLiteral("about dialog"), [&] { window->openAbout(); });
    lookAtEditedDialog(QStringLiteral("feedback dialog"), [&] { window->openFeedback(); });
    window->openStruct(false);
    drainPostedEvents();
    selectInStructure(Orders);
    lookAtEditedDialog(QStringLiteral("recalculation date"),
                       [&] { QMetaObject::invokeMethod(window->structurePane, "recalcObj_ForDate"); });
}

QTEST_MAIN(tst_WindowLanguages)
#include "tst_windowlanguages.moc"
