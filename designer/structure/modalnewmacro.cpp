/*
 * Lets the user pick the type of a new operation, and the language for a declension. A tool box
 * holds a common page and three language pages: listOf leads from a page to its list, and entryAt
 * from a page and row to the type, language and description. Selection changes use that entry for
 * the hint text, while createClicked sends it out through NewMacro and closes the dialog. Language
 * pages can be taken out of the tool box and put back, so the handlers know a page by its widget
 * and not by its index.
 */
#include "designer/structure/modalnewmacro.h"

#include "ui_modalnewmacro.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/translator.h"
#include "core/trtext.h"
#include "designer/modalframe.h"

#include <QIcon>
#include <QListWidget>

namespace {

const QString ru = QStringLiteral("ru");
const QString ua = QStringLiteral("ua");
const QString kz = QStringLiteral("kz");

// Title and icon of a language page, for putting it back into the tool box.
struct PageLook {
    const char *title;
    const char *icon;
};

// Any code but ru and ua gets the Kazakh look; that holds because kz is the only other code in the
// lists that putBack is called with.
PageLook lookOf(const QString &code)
{
    if (code == ru)
        return {"Russian", ":/emb/img/emb/countries/Russia.png"};
    if (code == ua)
        return {"Ukrainian", ":/emb/img/emb/countries/Ukraine.png"};
    return {"Kazakh", ":/emb/img/emb/countries/Kazakhstan.png"};
}

// The declension languages other than the interface language: in the order
// hiding takes them out, and in the order showing puts them back.
QStringList othersToHide(const QString &language)
{
    if (language == ru)
        return {kz, ua};
    if (language == ua)
        return {kz, ru};
    if (language == kz)
        return {ua, ru};
    // An interface language outside the three, or an empty one when there is no translator, gives
    // an empty list, and the tool box then keeps all its pages.
    return {};
}

// Pages are appended in this order. With a Russian interface, Ukrainian comes back first and
// Kazakh after it, both behind the pages that stayed.
QStringList othersToShow(const QString &language)
{
    if (language == ru)
        return {ua, kz};
    if (language == ua)
        return {ru, kz};
    if (language == kz)
        return {ua, ru};
    return {};
}

QString interfaceLanguage()
{
    Translator *translator = Translator::instance();
    return translator ? translator->language : QString();
}

// Read by row of the common list in parallel with commonTypes: row 2 gives the document text here
// and Macro_Document there. The rows of the list in the form have to follow the same order.
const char *const commonDescriptions[] = {
    "Assign a fixed value to a field or a value from another field in the object. A condition can be specified "
    "for the assignment. It is possible to specify information about the result of assignment.",
    "Perform another operation when the specified field is changed. Can be used for group operations.",
    "Fast formation or printing of the specified document without opening the form of templates. The name must "
    "contain the name of the file with the extension and must be allowed for access.",
    "Retrieving data from the specified field of the last record created, regardless of the sort set in the "
    "object.",
    "Convert string for URL.",
};
const int commonTypes[] = {Enums::Macro_SetValue, Enums::Macro_RunMacro, Enums::Macro_Document,
                           Enums::Macro_PrevValue, Enums::Macro_UrlEncode};
// Counts the types, not the descriptions. A type added without a description at the same index
// would make entryAt read past the end of the texts.
const int commonCount = int(sizeof(commonTypes) / sizeof(commonTypes[0]));

// The language pages' entries, in the interface language like the rest.
const char *const declensionDescription =
    "Declension of words by grammatical case through the Morpher web service (morpher.ru). The operation can be "
    "set to tell the user the result always or only on an error. Enter a token for paid access.";
const char *const companyDataDescription =
    "Company details by taxpayer number (INN) or state registration number (OGRN) through the DaData web service "
    "(dadata.ru). The operation can be set to tell the user the result always or only on an error. It needs a "
    "registration on the service and an API key from the account there.";

} // namespace

modalNewMacro::modalNewMacro(MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalNewMacro>())
{
    ui->setupUi(this);
    // The dialog is deleted once it is closed, so it has to be created with new, and the choice
    // has to be taken from the NewMacro signal rather than from the dialog afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    // The stored size is looked up by the object name, which setupUi sets, so this can't move
    // above that call.
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    const QList<QListWidget *> lists{ui->listToolboxCommon, ui->listToolboxRussian, ui->listToolboxUkrainian,
                                     ui->listToolboxKazakh};
    for (int page = 0; page < ui->toolBox->count(); ++page)
        ui->toolBox->setItemText(page, trText(ui->toolBox->itemText(page)));
    for (QListWidget *list : lists) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setText(trText(list->item(row)->text()));
    }
    ui->labelHintLanguages->setText(trText(ui->labelHintLanguages->text()));
    ui->radio_OtherLanguagesHide->setText(trText(ui->radio_OtherLanguagesHide->text()));
    ui->radio_OtherLanguagesShow->setText(trText(ui->radio_OtherLanguagesShow->text()));
    ui->ctrl_Ok->setText(trText(ui->ctrl_Ok->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    for (QListWidget *list : lists)
        modalFrame::useListDelegate(list);
    modalFrame::styleTabs(ui->tabWidget);

    // No slot is connected yet, so selecting the first row does not fill the hint; the direct call
    // does it.
    ui->toolBox->setCurrentWidget(ui->page_Common);
    ui->listToolboxCommon->setCurrentRow(0);
    selectedToolItemChanged();

    connect(ui->toolBox, &QToolBox::currentChanged, this, &modalNewMacro::toolboxPageChanged);
    for (QListWidget *list : lists) {
        connect(list, &QListWidget::itemSelectionChanged, this, &modalNewMacro::selectedToolItemChanged);
        // The clicked item is not passed on: createClicked reads the current row of the open page.
        connect(list, &QListWidget::itemDoubleClicked, this, &modalNewMacro::createClicked);
    }
    connect(ui->radio_OtherLanguagesHide, &QPushButton::clicked, this, &modalNewMacro::hideOtherLanguages);
    connect(ui->radio_OtherLanguagesShow, &QPushButton::clicked, this, &modalNewMacro::showOtherLanguages);

    modalFrame::addEnterKeys(ui->ctrl_Ok);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalNewMacro::createClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    modalFrame::styleButtons(ui->ctrl_Ok, Str::okIcon(), ui->ctrl_Cancel);

    // The pages are kept by language code because a page taken out has no index in the tool box
    // any more. The common page is not in the map, so it can't be taken out.
    languagePages.insert(ru, ui->page_Russian);
    languagePages.insert(ua, ui->page_Ukrainian);
    languagePages.insert(kz, ui->page_Kazakh);

    macroType = 0;
    lang = QLocale::AnyLanguage;

    // setChecked does not emit clicked, so showOtherLanguages doesn't run. The flag is set by hand
    // to match the tool box, from which nothing has been taken yet.
    ui->radio_OtherLanguagesShow->setChecked(true);
    languagesShown = true;
}

// The destructor is defined here because deleting the form through its unique_ptr needs the
// complete class from the ui header.
modalNewMacro::~modalNewMacro() = default;

// Gives null for a widget that is none of the four pages, also for the null current widget of an
// empty tool box. Callers check for it before they read a row.
QListWidget *modalNewMacro::listOf(QWidget *page) const
{
    if (page == ui->page_Common)
        return ui->listToolboxCommon;
    if (page == ui->page_Russian)
        return ui->listToolboxRussian;
    if (page == ui->page_Ukrainian)
        return ui->listToolboxUkrainian;
    if (page == ui->page_Kazakh)
        return ui->listToolboxKazakh;
    return nullptr;
}

// Returns false and leaves the entry as it was when the page and row name no operation, for
// instance row -1 when the list has no current item. Rows are matched by position, so reordering a
// list in the form changes what gets created. On the Russian page row 0 is the declension and row
// 1 the company data, which carries AnyLanguage.
bool modalNewMacro::entryAt(QWidget *page, int row, Entry &entry) const
{
    if (page == ui->page_Common) {
        if (row < 0 || row >= commonCount)
            return false;
        entry = {commonTypes[row], QLocale::AnyLanguage, trText(QString::fromLatin1(commonDescriptions[row]))};
        return true;
    }
    const QString declension = trText(QString::fromLatin1(declensionDescription));
    if (page == ui->page_Russian && row == 0)
        entry = {Enums::Macro_Declension, QLocale::Russian, declension};
    else if (page == ui->page_Russian && row == 1)
        entry = {Enums::Macro_CompanyData, QLocale::AnyLanguage, trText(QString::fromLatin1(companyDataDescription))};
    else if (page == ui->page_Ukrainian && row == 0)
        entry = {Enums::Macro_Declension, QLocale::Ukrainian, declension};
    else if (page == ui->page_Kazakh && row == 0)
        entry = {Enums::Macro_Declension, QLocale::Kazakh, declension};
    else
        return false;
    return true;
}

void modalNewMacro::takeOut(const QString &code)
{
    QWidget *page = languagePages.value(code);
    const int index = ui->toolBox->indexOf(page);
    // Covers both an unknown code, for which the map gives null, and a page that is already out.
    if (index < 0)
        return;
    // The tool box keeps the widget, hidden; it is not deleted.
    ui->toolBox->removeItem(index);
    page->hide();
}

void modalNewMacro::putBack(const QString &code)
{
    QWidget *page = languagePages.value(code);
    // A page still in the tool box is left alone, so it can't be added twice.
    if (!page || ui->toolBox->indexOf(page) >= 0)
        return;
    const PageLook look = lookOf(code);
    ui->toolBox->addItem(page, QIcon(QString::fromLatin1(look.icon)), trText(QString::fromLatin1(look.title)));
}

void modalNewMacro::hideOtherLanguages()
{
    // The flag makes a repeated click on the same button do nothing.
    if (!languagesShown)
        return;
    languagesShown = false;
    for (const QString &code : othersToHide(interfaceLanguage()))
        takeOut(code);
}

void modalNewMacro::showOtherLanguages()
{
    if (languagesShown)
        return;
    languagesShown = true;
    for (const QString &code : othersToShow(interfaceLanguage()))
        putBack(code);
}

void modalNewMacro::toolboxPageChanged(int idx)
{
    Q_UNUSED(idx) // the page is known by its widget: positions move
    if (QListWidget *list = listOf(ui->toolBox->currentWidget())) {
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentRow(0);
    }
    // The list signals only a real change of selection. Coming back to a page whose row 0 was
    // still selected raises no signal, and the hint would keep the text of the page just left.
    selectedToolItemChanged();
}

void modalNewMacro::selectedToolItemChanged()
{
    // Cleared first, so a page or row without an entry shows no hint instead of the previous one.
    ui->labelOFComment->clear();
    QWidget *page = ui->toolBox->currentWidget();
    QListWidget *list = listOf(page);
    Entry entry;
    if (list && entryAt(page, list->currentRow(), entry))
        ui->labelOFComment->setText(entry.description);
}

void modalNewMacro::createClicked()
{
    QWidget *page = ui->toolBox->currentWidget();
    QListWidget *list = listOf(page);
    Entry entry;
    if (list && entryAt(page, list->currentRow(), entry)) {
        macroType = entry.macroType;
        lang = entry.lang;
    }
    // Emitted before accept(), because closing leads to the dialog's deletion; directly connected
    // receivers thus run while it still exists.
    emit NewMacro(Enums::MacroType(macroType), lang);
    accept();
}
