#include "designer/structure/modalnewmacro.h"

#include "core/translator.h"
#include "tests/support/gui/dialogfixture.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

namespace {

const QString general = QStringLiteral("page_Common");
const QString russian = QStringLiteral("page_Russian");
const QString ukrainian = QStringLiteral("page_Ukrainian");
const QString kazakh = QStringLiteral("page_Kazakh");
const QStringList allPages{general, russian, ukrainian, kazakh};

QString listOfPage(const QString &page)
{
    if (page == general)
        return QStringLiteral("listToolboxCommon");
    return QStringLiteral("listToolbox") + page.mid(5);
}

struct Emitted {
    int macroType;
    QLocale::Language lang;
    bool visibleThen;
    int resultThen;
};

// The chooser over the fixture's window, shown, recording what it emits.
struct Chooser {
    explicit Chooser(DialogFixture &fixture) : dialog(new modalNewMacro(&fixture.host))
    {
        QObject::connect(dialog.data(), &modalNewMacro::NewMacro, [this](Enums::MacroType type, QLocale::Language lang) {
            emitted.append({int(type), lang, dialog->isVisible(), dialog->result()});
        });
        QObject::connect(dialog.data(), &QDialog::finished, [this](int result) { finished = result; });
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    ~Chooser() { delete dialog.data(); }

    QToolBox *toolBox() const { return dialog->findChild<QToolBox *>(QStringLiteral("toolBox")); }
    QListWidget *list(const QString &page) const { return dialog->findChild<QListWidget *>(listOfPage(page)); }
    QWidget *page(const QString &name) const { return dialog->findChild<QWidget *>(name); }
    QString description() const { return dialog->findChild<QLabel *>(QStringLiteral("labelOFComment"))->text(); }
    QStringList pages() const
    {
        QStringList names;
        for (int i = 0; i < toolBox()->count(); ++i)
            names << toolBox()->widget(i)->objectName();
        return names;
    }
    void toggle(QChar step) const
    {
        const QString name = step == QLatin1Char('h') ? QStringLiteral("radio_OtherLanguagesHide")
                                                      : QStringLiteral("radio_OtherLanguagesShow");
        QTest::mouseClick(dialog->findChild<QPushButton *>(name), Qt::LeftButton);
    }
    void run(const QString &steps) const
    {
        for (QChar step : steps)
            toggle(step);
    }
    void open(const QString &name) const { toolBox()->setCurrentWidget(page(name)); }
    void clickRow(const QString &pageName, int row) const
    {
        QListWidget *l = list(pageName);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(row)).center());
    }
    void create() const { QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton); }

    QPointer<modalNewMacro> dialog;
    QList<Emitted> emitted;
    int finished = -1; // the result, once finished
    bool exposed = false;
};

struct EntryCase {
    QString page;
    int row;
    int macroType;
    QLocale::Language lang;
};

const QList<EntryCase> entries{
    {general, 0, 1, QLocale::AnyLanguage},    {general, 1, 2, QLocale::AnyLanguage},
    {general, 2, 3, QLocale::AnyLanguage},    {general, 3, 6, QLocale::AnyLanguage},
    {general, 4, 10, QLocale::AnyLanguage},   {russian, 0, 4, QLocale::Russian},
    {russian, 1, 5, QLocale::AnyLanguage},    {ukrainian, 0, 4, QLocale::Ukrainian},
    {kazakh, 0, 4, QLocale::Kazakh},
};

const QStringList generalDescriptions{
    QStringLiteral("Assign a fixed value to a field or a value from another field in the object. A condition can "
                   "be specified for the assignment. It is possible to specify information about the result of "
                   "assignment."),
    QStringLiteral("Perform another operation when the specified field is changed. Can be used for group "
                   "operations."),
    QStringLiteral("Fast formation or printing of the specified document without opening the form of templates. "
                   "The name must contain the name of the file with the extension and must be allowed for access."),
    QStringLiteral("Retrieving data from the specified field of the last record created, regardless of the sort "
                   "set in the object."),
    QStringLiteral("Convert string for URL."),
};

// The text in the interface language of the test ("ru" is the marked one).
QString inUse(const QString &text)
{
    return Translator::instance()->tr(text);
}

// The descriptions of the language pages' entries: the declension entry of
// the Russian, Ukrainian and Kazakh pages, then the company-data entry.
QStringList languageDescriptions(Chooser &chooser)
{
    QStringList shown;
    for (const QString &page : {russian, ukrainian, kazakh}) {
        chooser.open(page);
        shown << chooser.description();
    }
    chooser.open(russian);
    chooser.clickRow(russian, 1);
    shown << chooser.description();
    return shown;
}

bool isCyrillic(const QString &text)
{
    int letters = 0;
    for (QChar c : text)
        letters += c.unicode() >= 0x0400 && c.unicode() <= 0x04FF ? 1 : 0;
    return letters > text.size() / 2;
}

} // namespace

class tst_modalNewMacro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void opensWithAllPagesAndGeneralChosen();
    void pageOrder_data();
    void pageOrder();
    void entriesAfterAnySequence_data();
    void entriesAfterAnySequence();
    void openingAPageChoosesItsFirstEntry();
    void hiddenPagesStayReachable();
    void newMacroComesBeforeTheAccept();
    void doubleClickAndKeysActLikeCreate_data();
    void doubleClickAndKeysActLikeCreate();
    void createWithoutCurrentEntryKeepsTheMembers();
    void cancelEmitsNothing();
    void languagePagesFollowTheInterface();
    void generalTextsTranslated();

private:
    std::unique_ptr<MarkedTranslator> translator;
};

void tst_modalNewMacro::initTestCase()
{
    translator = std::make_unique<MarkedTranslator>();
}

void tst_modalNewMacro::init()
{
    translator->useEnglish();
}

void tst_modalNewMacro::opensWithAllPagesAndGeneralChosen()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    QCOMPARE(chooser.pages(), allPages);
    QCOMPARE(chooser.toolBox()->currentWidget()->objectName(), general);
    QCOMPARE(chooser.list(general)->currentRow(), 0);
    QCOMPARE(chooser.description(), generalDescriptions.at(0));
    QVERIFY(chooser.dialog->languagesShown);
    QVERIFY(chooser.dialog->findChild<QPushButton *>(QStringLiteral("radio_OtherLanguagesShow"))->isChecked());
    QVERIFY(!chooser.dialog->findChild<QPushButton *>(QStringLiteral("radio_OtherLanguagesHide"))->isChecked());
    QCOMPARE(chooser.dialog->macroType, 0);
    QCOMPARE(chooser.dialog->lang, QLocale::AnyLanguage);
    QCOMPARE(chooser.dialog->languagePages.keys(), (QStringList{QStringLiteral("kz"), QStringLiteral("ru"), QStringLiteral("ua")}));
}

void tst_modalNewMacro::pageOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shownAgain");
    QTest::newRow("ru") << "ru" << QStringList{general, russian} << QStringList{general, russian, ukrainian, kazakh};
    QTest::newRow("ua") << "ua" << QStringList{general, ukrainian} << QStringList{general, ukrainian, russian, kazakh};
    QTest::newRow("kz") << "kz" << QStringList{general, kazakh} << QStringList{general, kazakh, ukrainian, russian};
    QTest::newRow("de") << "de" << allPages << allPages;
    QTest::newRow("en") << "en" << allPages << allPages;
}

void tst_modalNewMacro::pageOrder()
{
    QFETCH(QString, language);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shownAgain);
    Translator::instance()->language = language;
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);

    // "show" while shown changes nothing.
    chooser.run(QStringLiteral("s"));
    QCOMPARE(chooser.pages(), allPages);
    chooser.run(QStringLiteral("h"));
    QCOMPARE(chooser.pages(), hidden);
    QVERIFY(!chooser.dialog->languagesShown);
    chooser.run(QStringLiteral("h"));
    QCOMPARE(chooser.pages(), hidden);
    chooser.run(QStringLiteral("s"));
    QCOMPARE(chooser.pages(), shownAgain);
    QVERIFY(chooser.dialog->languagesShown);
    chooser.run(QStringLiteral("hs"));
    QCOMPARE(chooser.pages(), shownAgain);
    // Pages put back keep their looks.
    for (int i = 0; i < chooser.toolBox()->count(); ++i) {
        QVERIFY(!chooser.toolBox()->itemIcon(i).isNull());
        QVERIFY(!chooser.toolBox()->itemText(i).isEmpty());
    }
    const int kazakhAt = chooser.toolBox()->indexOf(chooser.page(kazakh));
    QCOMPARE(chooser.toolBox()->itemText(kazakhAt), inUse(QStringLiteral("Kazakh")));
}

void tst_modalNewMacro::entriesAfterAnySequence_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("steps");
    for (const char *language : {"ru", "ua", "kz", "de"}) {
        for (const char *steps : {"", "h", "hs", "hshs", "shh", "hsh"})
            QTest::newRow(qPrintable(QStringLiteral("%1 '%2'").arg(language, steps))) << language << steps;
    }
}

void tst_modalNewMacro::entriesAfterAnySequence()
{
    QFETCH(QString, language);
    QFETCH(QString, steps);
    Translator::instance()->language = language;
    int tried = 0;
    for (const EntryCase &entry : entries) {
        DialogFixture fixture;
        Chooser chooser(fixture);
        QVERIFY(chooser.exposed);
        chooser.run(steps);
        if (chooser.toolBox()->indexOf(chooser.page(entry.page)) < 0)
            continue; // taken out: nothing to choose there
        ++tried;
        chooser.open(entry.page);
        chooser.clickRow(entry.page, entry.row);
        chooser.create();

        const QString where = QStringLiteral("%1 row %2").arg(entry.page).arg(entry.row);
        QCOMPARE(chooser.emitted.size(), 1);
        QVERIFY2(chooser.emitted.first().macroType == entry.macroType, qPrintable(where));
        QVERIFY2(chooser.emitted.first().lang == entry.lang, qPrintable(where));
        QCOMPARE(chooser.dialog->result(), int(QDialog::Accepted));
    }
    // With hidden pages only General and the interface language's page remain.
    const bool hidden = steps.endsWith(QLatin1Char('h')) && language != QLatin1String("de");
    const int own = language == QLatin1String("ru") ? 2 : 1;
    QCOMPARE(tried, hidden ? 5 + own : entries.size());
}

void tst_modalNewMacro::openingAPageChoosesItsFirstEntry()
{
    Translator::instance()->language = QStringLiteral("ru");
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.clickRow(general, 3);
    QCOMPARE(chooser.description(), inUse(generalDescriptions.at(3)));

    chooser.open(russian);
    QCOMPARE(chooser.list(russian)->currentRow(), 0);
    QVERIFY(chooser.list(russian)->item(0)->isSelected());
    QVERIFY(chooser.description().contains(QStringLiteral("Morpher")));
    chooser.clickRow(russian, 1);
    QVERIFY(chooser.description().contains(QStringLiteral("DaData")));

    // Back on General after a hide and show: its first entry again.
    chooser.run(QStringLiteral("hs"));
    chooser.open(kazakh);
    QVERIFY(chooser.description().contains(QStringLiteral("Morpher")));
    chooser.open(general);
    QCOMPARE(chooser.list(general)->currentRow(), 0);
    QCOMPARE(chooser.description(), inUse(generalDescriptions.at(0)));
    chooser.create();
    QCOMPARE(chooser.emitted.size(), 1);
    QCOMPARE(chooser.emitted.first().macroType, 1);
}

void tst_modalNewMacro::hiddenPagesStayReachable()
{
    Translator::instance()->language = QStringLiteral("ua");
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    QPointer<QWidget> kazakhPage = chooser.page(kazakh);
    QPointer<QWidget> russianPage = chooser.page(russian);
    chooser.open(russian);
    chooser.run(QStringLiteral("h"));

    QVERIFY(kazakhPage && russianPage);
    QVERIFY(!kazakhPage->isVisible() && !russianPage->isVisible());
    QCOMPARE(chooser.dialog->languagePages.value(QStringLiteral("kz")), kazakhPage.data());
    QCOMPARE(chooser.dialog->languagePages.value(QStringLiteral("ru")), russianPage.data());
    // The open page was taken out: another page is open and described.
    QWidget *open = chooser.toolBox()->currentWidget();
    QVERIFY(open == chooser.page(general) || open == chooser.page(ukrainian));
    QVERIFY(!chooser.description().isEmpty());
}

void tst_modalNewMacro::newMacroComesBeforeTheAccept()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.open(ukrainian);
    chooser.create();
    QCOMPARE(chooser.emitted.size(), 1);
    QCOMPARE(chooser.emitted.first().macroType, 4);
    QCOMPARE(chooser.emitted.first().lang, QLocale::Ukrainian);
    QVERIFY(chooser.emitted.first().visibleThen);
    QCOMPARE(chooser.emitted.first().resultThen, int(QDialog::Rejected));
    QCOMPARE(chooser.dialog->result(), int(QDialog::Accepted));
    QVERIFY(DialogFixture::deleted(chooser.dialog.data()));
}

void tst_modalNewMacro::doubleClickAndKeysActLikeCreate_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double";
    QTest::newRow("return") << "return";
    QTest::newRow("enter") << "enter";
}

void tst_modalNewMacro::doubleClickAndKeysActLikeCreate()
{
    QFETCH(QString, how);
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.open(russian);
    chooser.clickRow(russian, 1);
    if (how == QLatin1String("double")) {
        QListWidget *list = chooser.list(russian);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    } else {
        QTest::keyClick(chooser.dialog.data(), how == QLatin1String("enter") ? Qt::Key_Enter : Qt::Key_Return);
    }
    QTRY_COMPARE(chooser.emitted.size(), 1);
    QCOMPARE(chooser.emitted.first().macroType, 5);
    QCOMPARE(chooser.emitted.first().lang, QLocale::AnyLanguage);
    QCOMPARE(chooser.finished, int(QDialog::Accepted));
}

void tst_modalNewMacro::createWithoutCurrentEntryKeepsTheMembers()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.list(general)->setCurrentRow(-1);
    QCOMPARE(chooser.description(), QString());
    chooser.create();
    QCOMPARE(chooser.emitted.size(), 1);
    QCOMPARE(chooser.emitted.first().macroType, 0);
    QCOMPARE(chooser.emitted.first().lang, QLocale::AnyLanguage);
}

void tst_modalNewMacro::cancelEmitsNothing()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.open(kazakh);
    QTest::mouseClick(chooser.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
    QVERIFY(chooser.emitted.isEmpty());
    QCOMPARE(chooser.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(fixture.host.savedDialogs.size(), 1);
    QVERIFY(fixture.host.savedDialogs.first().startsWith(QStringLiteral("modalNewMacro=")));
}

// Every description is in the interface language, the language pages' too:
// in English none is Cyrillic, in Russian each is its dictionary line.
void tst_modalNewMacro::languagePagesFollowTheInterface()
{
    QStringList english;
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ru")}) {
        Translator::instance()->language = language;
        DialogFixture fixture;
        Chooser chooser(fixture);
        const QStringList shown = languageDescriptions(chooser);
        if (english.isEmpty())
            english = shown;
        QCOMPARE(shown.size(), 4);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(shown.at(k), inUse(english.at(k)));
        if (language == QLatin1String("ru"))
            QVERIFY(shown.at(0) != english.at(0) && shown.at(3) != english.at(3));
    }
    for (const QString &text : english)
        QVERIFY2(!isCyrillic(text), qPrintable(text));
    QVERIFY(english.at(0).contains(QStringLiteral("Morpher")));
    QCOMPARE(english.at(1), english.at(0));
    QCOMPARE(english.at(2), english.at(0));
    QVERIFY(english.at(3).contains(QStringLiteral("DaData")));
}

// With the marked dictionary every text of the chooser shows translated.
void tst_modalNewMacro::generalTextsTranslated()
{
    QStringList english;
    {
        DialogFixture fixture;
        Chooser chooser(fixture);
        english = languageDescriptions(chooser);
    }
    translator->useMarked();
    DialogFixture fixture;
    Chooser chooser(fixture);
    const auto m = &MarkedTranslator::marked;
    QCOMPARE(chooser.dialog->windowTitle(), m(QStringLiteral("Create")));
    QCOMPARE(chooser.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), m(QStringLiteral("Operation")));
    QCOMPARE(chooser.toolBox()->itemText(0), m(QStringLiteral("GeneralN")));
    QCOMPARE(chooser.toolBox()->itemText(1), m(QStringLiteral("Russian")));
    QCOMPARE(chooser.list(general)->item(4)->text(), m(QStringLiteral("URL encoding")));
    QCOMPARE(chooser.list(ukrainian)->item(0)->text(), m(QStringLiteral("Declination by case")));
    QCOMPARE(chooser.dialog->findChild<QLabel *>(QStringLiteral("labelHintLanguages"))->text(),
             m(QStringLiteral("For other languages")));
    QCOMPARE(chooser.dialog->findChild<QPushButton *>(QStringLiteral("radio_OtherLanguagesHide"))->text(), m(QStringLiteral("hide")));
    QCOMPARE(chooser.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel"))->text(), m(QStringLiteral("Cancel")));

    for (int row = 0; row < generalDescriptions.size(); ++row) {
        chooser.clickRow(general, row);
        QCOMPARE(chooser.description(), m(generalDescriptions.at(row)));
    }
    const QStringList marked = languageDescriptions(chooser);
    QCOMPARE(marked, (QStringList{m(english.at(0)), m(english.at(0)), m(english.at(0)), m(english.at(3))}));
}

QTEST_MAIN(tst_modalNewMacro)
#include "tst_modalnewmacro.moc"
