/*
 * Builds the designer's operation pages and the panel that hosts them, fills them with operations,
 * and compares what their widgets show with expected texts, icons, layouts and focus order. An
 * operation comes from stored JSON, from direct construction or from a pane opened on a fixture
 * project. Its objFormId is resolved to an object and perhaps a form, shownPage picks and fills
 * the page for its type, and helpers read the widgets back by object name. The panel cases go
 * through propMacro instead, which chooses the page itself, and also follow its go-to signal and
 * the deferred deletion of replaced pages. Object names and the fixture ids (object 5, forms 20
 * and 21, fields 11 and 12, operations from 31) are shared by many cases, so changing one affects
 * several tests.
 */
#include "designer/operations/pagemacrocase.h"
#include "designer/operations/pagemacrodadatainn.h"
#include "designer/operations/pagemacroempty.h"
#include "designer/operations/pagemacromakedoc.h"
#include "designer/operations/pagemacroprevrecdata.h"
#include "designer/operations/pagemacrorunmacro.h"
#include "designer/operations/pagemacrosetvalue.h"
#include "designer/operations/pagemacrourlencode.h"
#include "designer/operations/propmacro.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/operations/omoperationdocument.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"
#include "tests/designer/panefixture.h"
#include "tests/support/markedtranslator.h"
#include "ui_pagemacrosetvalue.h"
#include "widgets/smartplaintextedit.h"

#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The first two images stand for an active and an inactive operation, the third is what a page
// shows before it has been filled. Cases tell "not filled" from "inactive" by this difference.
const QString okImage = QStringLiteral(":/ctrl/img/ctrl/ok.png");
const QString cancelImage = QStringLiteral(":/tool/img/tool/cancel.png");
const QString checkImage = QStringLiteral(":/emb/img/emb/icons/check.png");

// The types that have a page. The per-type loops run over this list, so a new page type needs an
// entry here as well as a case in newPage and in shownPage, or those loops will not reach it.
const QList<int> pageTypes{Enums::Macro_SetValue,    Enums::Macro_RunMacro,  Enums::Macro_Document,
                           Enums::Macro_Declension,  Enums::Macro_CompanyData, Enums::Macro_PrevValue,
                           Enums::Macro_UrlEncode};
// The types whose page carries the goto_ObjForm button. gotoButton also requires the button to be
// absent on the types in pageTypes that are not listed here.
const QList<int> gotoTypes{Enums::Macro_SetValue, Enums::Macro_Declension, Enums::Macro_CompanyData,
                           Enums::Macro_PrevValue};

// The page of a type, built and never filled.
std::unique_ptr<QWidget> newPage(int type)
{
    // The page is made without a parent, so the returned pointer is its sole owner. A type without
    // a page gives null.
    switch (type) {
    case Enums::Macro_SetValue: return std::make_unique<pageMacroSetValue>();
    case Enums::Macro_RunMacro: return std::make_unique<pageMacroRunMacro>();
    case Enums::Macro_Document: return std::make_unique<pageMacroMakeDoc>();
    case Enums::Macro_Declension: return std::make_unique<pageMacroCase>();
    case Enums::Macro_CompanyData: return std::make_unique<pageMacroDadataINN>();
    case Enums::Macro_PrevValue: return std::make_unique<pageMacroPrevRecData>();
    case Enums::Macro_UrlEncode: return std::make_unique<pageMacroUrlEncode>();
    default: return nullptr;
    }
}

// Page must be the class newPage built for the type, since that cast is unchecked. The operation
// is cast dynamically, so an object of another class reaches the page as null rather than as a
// misread object.
template <class Page, class Operation>
void fill(QWidget *page, const omOperation *operation, const omObject *object, const omForm *form)
{
    static_cast<Page *>(page)->setOperation(dynamic_cast<const Operation *>(operation), object, form);
}

// The page of the operation's type filled as the operation panel fills it.
std::unique_ptr<QWidget> shownPage(const omOperation *operation, const omObject *object, const omForm *form,
                                   const QString &targetName = QString())
{
    // The same type value selects the page here and the cast below, which is what keeps the static
    // casts valid. The two switches must therefore agree on the class for each type.
    std::unique_ptr<QWidget> page = newPage(operation->type);
    switch (operation->type) {
    case Enums::Macro_SetValue: fill<pageMacroSetValue, omOperationSetValue>(page.get(), operation, object, form); break;
    case Enums::Macro_RunMacro:
        // This page takes a fourth argument: the text naming the operation to be run. The page is
        // given a name and not an id to look up, so the caller finds the target first. For the
        // other types targetName is ignored.
        static_cast<pageMacroRunMacro *>(page.get())
            ->setOperation(dynamic_cast<const omOperationRunMacro *>(operation), object, form, targetName);
        break;
    case Enums::Macro_Document: fill<pageMacroMakeDoc, omOperationDocument>(page.get(), operation, object, form); break;
    case Enums::Macro_Declension: fill<pageMacroCase, omOperationCase>(page.get(), operation, object, form); break;
    case Enums::Macro_CompanyData:
        fill<pageMacroDadataINN, omOperationDadataINN>(page.get(), operation, object, form);
        break;
    case Enums::Macro_PrevValue:
        fill<pageMacroPrevRecData, omOperationPrevRecData>(page.get(), operation, object, form);
        break;
    case Enums::Macro_UrlEncode: fill<pageMacroUrlEncode, omOperationUrlEncode>(page.get(), operation, object, form); break;
    }
    // Null for a type newPage does not know: no case matches it above, so nothing is filled.
    return page;
}

// The object and form of an operation, looked up as the operation panel does.
struct Owner {
    const omObject *object;
    const omForm *form;
};
Owner ownerOf(const sdiObjects &pane, const omOperation *operation)
{
    // objFormId holds either a form id or an object id, and the form is tried first. With 20 the
    // form is found and its objId 5 gives the object; with 5 no form matches, so 5 itself is taken
    // as the object id. This works because the fixture's form and object ids do not overlap.
    const omForm *form = pane.formById(operation->objFormId);
    return {pane.objById(form ? form->objId : operation->objFormId), form};
}

QString lineText(const QWidget *page, const QString &name)
{
    // A missing line gives a text such as "<no lineKPP>" instead of an empty one, so a case that
    // expects an empty line cannot pass because the line was renamed or removed.
    auto *line = page->findChild<QLineEdit *>(name);
    return line ? line->text() : QStringLiteral("<no %1>").arg(name);
}

// Whether the label shows that image (scaled as it is shown).
bool showsImage(const QWidget *page, const QString &path)
{
    // A page without the label, or with a label that has no pixmap, counts as not showing the
    // image.
    auto *label = page->findChild<QLabel *>(QStringLiteral("labelActiveIcon"));
    const QPixmap shown = label ? label->pixmap(Qt::ReturnByValue) : QPixmap();
    if (shown.isNull())
        return false;
    // The page may have scaled the image, so the expected one is scaled to the size actually
    // shown, with fixed options. Both sides are then brought to one pixel format, because QImage
    // compares unequal when the formats differ.
    const QImage expected = QPixmap(path)
                                .scaled(shown.size(), Qt::KeepAspectRatio, Qt::FastTransformation)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    // The null check makes a resource path that does not load fail the comparison.
    return !expected.isNull() && shown.toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

// Every value the page shows: its lines and its plain-text editors.
QStringList shownValues(const QWidget *page)
{
    // The search is recursive, so widgets inside the scroll area are found too. Labels are left
    // out because they hold captions, which are present even on an unfilled page.
    QStringList values;
    for (const QLineEdit *line : page->findChildren<QLineEdit *>())
        values << line->text();
    for (const QPlainTextEdit *editor : page->findChildren<QPlainTextEdit *>())
        values << editor->toPlainText();
    return values;
}

// The grid's rows as "row:column0 column1"; a box shows its widgets joined
// by "+", a cell across both columns ends in "=".
QStringList gridRows(const QGridLayout *grid)
{
    // The map sorts by row number, so the output runs from top to bottom whatever order the items
    // were added in. Within one row the cells keep the order in which the grid holds them.
    QMap<int, QStringList> rows;
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem *item = grid->itemAt(i);
        QString name;
        if (item->widget()) {
            name = item->widget()->objectName();
        } else if (QLayout *box = item->layout()) {
            // Only widgets directly in the box are named; spacers and nested layouts inside it are
            // passed over. A box with three widgets in column 1 of row 0 gives "
            // lineName+labelActive+labelActiveIcon".
            QStringList names;
            for (int j = 0; j < box->count(); ++j)
                if (QWidget *widget = box->itemAt(j)->widget())
                    names << widget->objectName();
            name = names.join(QLatin1Char('+'));
        }
        // A cell outside column 0 starts with a space, which separates it from the label once the
        // row is joined without a separator. So "labelTabs" and " lineTabs" in row 2 become
        // "2:labelTabs lineTabs", while a heading over both columns becomes "4:labelSourceData=".
        rows[row] << QStringLiteral("%1%2%3")
                         .arg(column ? QStringLiteral(" ") : QString(), name,
                              columnSpan == 2 ? QStringLiteral("=") : QString());
    }
    // Rows without items never enter the map, so a gap in the numbering of the expected rows is a
    // real empty row of the grid.
    QStringList out;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out << QStringLiteral("%1:%2").arg(it.key()).arg(it.value().join(QString()));
    return out;
}

// The names of the page's focus chain, kept to those listed.
QStringList focusOrder(QWidget *page, const QStringList &names)
{
    // The focus chain is circular, so the walk starts after the page and ends when it comes back
    // to it. Widgets that are not listed are skipped, which means the result proves the relative
    // order of the listed names and not that they are direct neighbours.
    QStringList order;
    QWidget *widget = page;
    do {
        widget = widget->nextInFocusChain();
        if (names.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order << widget->objectName();
    } while (widget != page);
    return order;
}

// An object with two tab names and two fields, one of them on an unnamed
// third tab, and a link form on it: the owners the cases below point their
// operations at.
void buildOwners(FixtureProject &project)
{
    // The object is id 5 and shows as "c_Clients", because a full name is the prefix followed by
    // the name. The fields follow the same rule: 11 is "n_Name", and 12, having no prefix, is
    // plain "Town".
    omObject *clients = project.addObject(5, QStringLiteral("Clients"));
    clients->prefix = QStringLiteral("c_");
    // Titles go to tabs by position: tab 1 is "Main" and tab 2 is "Extra".
    clients->tabTitles = QStringLiteral("Main, Extra");
    project.addField(clients, Enums::FT_String, 11, QStringLiteral("Name"))->prefix = QStringLiteral("n_");
    // This field is what gives the object a third tab. Having no title, that tab is shown by its
    // number, "3", and tab numbers from 4 up are outside the object.
    project.addField(clients, Enums::FT_String, 12, QStringLiteral("Town"))->tab = 3;
    // Form 20 belongs to object 5 and shows as "f_Clients list". Operations on it take their tab
    // titles and field names from object 5.
    project.addForm(1, 20, QStringLiteral("Clients list"), 5)->prefix = QStringLiteral("f_");
}

// Owners built by the program's structure, without a database, and a form
// whose object is gone.
struct Owners {
    Owners()
    {
        buildOwners(project);
        // Form 21 points at object 99, which is never added, so an operation on 21 resolves to a
        // form with a null object.
        project.addForm(1, 21, QStringLiteral("Orphan"), 99);
    }
    Owner of(const omOperation *operation) const
    {
        // Resolves ids the way ownerOf does, but by scanning the structure's lists, as there is no
        // pane to ask. An id that is neither a form nor an object, such as 99, leaves both
        // pointers null.
        const omForm *form = nullptr;
        for (const omForm *f : project.structure.forms)
            if (f->id == operation->objFormId)
                form = f;
        const int objectId = form ? form->objId : operation->objFormId;
        const omObject *object = nullptr;
        for (const omObject *o : project.structure.objects)
            if (o->id == objectId)
                object = o;
        return {object, form};
    }
    // Members are constructed in this order and destroyed in reverse, so home exists before
    // project is built and outlives it. Keep home first.
    TempHome home;
    FixtureProject project;
};

std::unique_ptr<omOperation> fromStored(const QByteArray &json)
{
    // The "t" value selects the operation class, and then the whole object is handed to that class
    // to read its own keys. Text that is not valid JSON becomes an empty object, whose "t" reads
    // as 0. The result may be null, so callers check it.
    const QJsonObject stored = QJsonDocument::fromJson(json).object();
    std::unique_ptr<omOperation> operation(omOperation::create(stored.value(QLatin1String("t")).toInt()));
    if (operation)
        operation->fromJson(stored);
    return operation;
}

// The owners and one operation of each type on a structure pane: on the
// object Fill (31, set value), Chain (32, runs 31), Lost (33, runs 99),
// Letter (34, document), Decl (35), Inn (36), Prev (37), Url (38); Prev2
// (39) on the link form.
void buildPanelPane(PaneFixture &f)
{
    // The edits after the loop reach operations by their position in structure.macros, so they
    // depend on addOperation appending. All of this has to happen before the fixture is opened, as
    // the tests do.
    buildOwners(f.project);
    // The order of this list assigns the ids: the first entry gets 31 and the ninth gets 39. The
    // panel cases name these ids directly, so a new operation belongs at the end, and then the
    // last() line below has to be adapted too.
    const QList<QPair<int, const char *>> operations{
        {Enums::Macro_SetValue, "Fill"},      {Enums::Macro_RunMacro, "Chain"},      {Enums::Macro_RunMacro, "Lost"},
        {Enums::Macro_Document, "Letter"},    {Enums::Macro_Declension, "Decl"},    {Enums::Macro_CompanyData, "Inn"},
        {Enums::Macro_PrevValue, "Prev"},     {Enums::Macro_UrlEncode, "Url"},      {Enums::Macro_PrevValue, "Prev2"}};
    int id = 31;
    for (const auto &operation : operations)
        f.project.addOperation(operation.first, id++, QLatin1String(operation.second))->objFormId = 5;
    // With the prefix, operation 31 shows as "s_Fill", both on its own page and as the target of
    // Chain.
    f.project.structure.macros.first()->prefix = QStringLiteral("s_");
    // The unchecked casts here and on the next line rely on entries 1 and 2 of the list above
    // being of the run type.
    static_cast<omOperationRunMacro *>(f.project.structure.macros.at(1))->macroId = 31;
    // No operation has id 99, which gives the panel a target it cannot find.
    static_cast<omOperationRunMacro *>(f.project.structure.macros.at(2))->macroId = 99;
    // Only the last operation is moved to form 20, so Prev and Prev2 differ in their owner and not
    // in their type.
    f.project.structure.macros.last()->objFormId = 20;
}

QVBoxLayout *pageLayout(propMacro &panel)
{
    // The layout that holds the panel's current page. Null when the tab is missing or has a layout
    // of another kind.
    auto *tab = panel.findChild<QWidget *>(QStringLiteral("tabMacro"));
    return tab ? qobject_cast<QVBoxLayout *>(tab->layout()) : nullptr;
}

QString tabText(const propMacro &panel)
{
    // Index 0 is the panel's single tab, whose text changes with the operation shown. panelForm
    // checks that the tab widget exists and has just one tab.
    return panel.findChild<QTabWidget *>(QStringLiteral("tabMacros"))->tabText(0);
}

} // namespace

// Qt Test runs the private slots as test functions in the order they are declared. A slot whose
// name ends in _data supplies the rows for the slot it is named after, which then runs once for
// each row.
class tst_pageMacro : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the resources are set up by the time
    // showsImage loads its ":/" paths.
    void initTestCase() { vekoInitResources(); }

    void shownTexts_data();
    void shownTexts();
    void setValueEditors();
    void nothingToShow();
    void orphanForm();
    void activeIcon();
    void gotoButton();
    void captionsTranslated();
    void valuesTranslatedWhenSet();
    void secretsNeverShown();
    void unfilledForms();
    void formRows_data();
    void formRows();
    void setValueEditorCells();
    void commentWraps();
    void emptyPage();
    void readBackFromStructureFile();
    void panelForm();
    void panelShowsEachType_data();
    void panelShowsEachType();
    void panelKeepsOnePage();
    void panelGoto();
    void panelGotoReplacingThePage();
};

void tst_pageMacro::shownTexts_data()
{
    // Each row holds the stored operation, the target name passed on to a run page, the object
    // name of the line to read, and the text expected in it.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    // For rows where no target name is passed; only the run page reads that argument.
    const QString none;
    // Tab 1 has the title "Main". Tab 3 exists because field Town lies on it but has no title, so
    // its number is shown.
    QTest::newRow("tabs by name and number")
        << QByteArray(R"({"t":3,"n":"Doc","a":1,"tabs":"1,3","ofid":5})") << none << "lineTabs" << "Main, 3";
    // The line keeps the stored order: "2,1" gives "Extra, Main", not the order of the tabs on the
    // card.
    QTest::newRow("tabs in stored order")
        << QByteArray(R"({"t":1,"n":"Set","tabs":"2,1","ofid":5})") << none << "lineTabs" << "Extra, Main";
    QTest::newRow("no tabs") << QByteArray(R"({"t":3,"n":"Doc","tabs":"","ofid":5})") << none << "lineTabs" << "";
    // Only the tabs the object's card has.
    QTest::newRow("tabs out of range")
        << QByteArray(R"({"t":10,"n":"Url","tabs":"0,-2,3","ofid":5})") << none << "lineTabs" << "3";
    // The object has three tabs, so 4 to 8 are dropped and the first three remain, the untitled
    // one as "3".
    QTest::newRow("all eight on an object of three tabs")
        << QByteArray(R"({"t":1,"n":"Set","tabs":"1,2,3,4,5,6,7,8","ofid":5})") << none << "lineTabs"
        << "Main, Extra, 3";
    QTest::newRow("full name") << QByteArray(R"({"t":3,"n":"Doc","pr":"p_","ofid":5})") << none << "lineName"
                               << "p_Doc";
    QTest::newRow("object") << QByteArray(R"({"t":4,"n":"Dec","ofid":5})") << none << "lineObjectForm"
                            << "c_Clients";
    // The id 20 finds a form, and its name is shown in place of that of object 5, to which the
    // form belongs.
    QTest::newRow("form rather than its object")
        << QByteArray(R"({"t":5,"n":"Inn","ofid":20})") << none << "lineObjectForm" << "f_Clients list";
    // A form has no titles of its own here: tab 2 is looked up in the titles of object 5 and gives
    // "Extra".
    QTest::newRow("tab names of the form's object")
        << QByteArray(R"({"t":5,"n":"Inn","tabs":"2","ofid":20})") << none << "lineTabs" << "Extra";
    QTest::newRow("field names of the form's object")
        << QByteArray(R"({"t":1,"n":"Set","sfid":11,"ofid":20})") << none << "lineSourceField" << "n_Name";
    QTest::newRow("run mode") << QByteArray(R"({"t":1,"n":"Set","et":3,"ofid":5})") << none << "lineExecution"
                              << "automatic when saving";
    // An unknown run mode shows a question mark, whereas an unknown case or notify value further
    // down leaves its line empty.
    QTest::newRow("run mode 7") << QByteArray(R"({"t":1,"n":"Set","et":7,"ofid":5})") << none << "lineExecution"
                                << "?";
    QTest::newRow("unset field") << QByteArray(R"({"t":1,"n":"Set","sfid":-1,"ofid":5})") << none
                                 << "lineSourceField" << "";
    // Field 77 does not exist. A deleted field shows the same empty line as an unset one (-1).
    QTest::newRow("missing field") << QByteArray(R"({"t":2,"n":"Run","sfid":77,"ofid":5})") << none
                                   << "lineSourceField" << "";
    // The text must come through unchanged, with its outer blanks, double space and non-ASCII
    // quotes. The stored target id 4 belongs to no operation here, which shows that the page
    // relies on the text it is given.
    QTest::newRow("target as given") << QByteArray(R"({"t":2,"n":"Run","mid":4,"ofid":5})")
                                     << QString::fromUtf8(" x_«Other»  run ") << "lineMacro"
                                     << QString::fromUtf8(" x_«Other»  run ");
    QTest::newRow("run field") << QByteArray(R"({"t":2,"n":"Run","sfid":12,"ofid":5})") << none
                               << "lineSourceField" << "Town";
    QTest::newRow("template") << QByteArray(R"({"t":3,"n":"Doc","tmpl":"letter.odt","ofid":5})") << none
                              << "lineTemplate" << "letter.odt";
    // Without a stored "p" the action is "Open"; the next row sets it to 1 and gets "Print".
    QTest::newRow("open") << QByteArray(R"({"t":3,"n":"Doc","ofid":5})") << none << "lineAction" << "Open";
    QTest::newRow("print") << QByteArray(R"({"t":3,"n":"Doc","p":1,"ofid":5})") << none << "lineAction"
                           << "Print";
    // The expected text comes from the same languageName function, so this row proves that the
    // stored number reaches the line, not that the name itself is right.
    QTest::newRow("language 96") << QByteArray(R"({"t":4,"n":"Dec","lang":96,"ofid":5})") << none
                                 << "lineLanguage" << Enums::languageName(QLocale::Language(96));
    QTest::newRow("case") << QByteArray(R"({"t":4,"n":"Dec","case":3,"ofid":5})") << none << "lineCase"
                          << "Dative";
    // Case 9 is outside the known cases: the line stays empty instead of showing a number or a
    // neighbouring case.
    QTest::newRow("case 9") << QByteArray(R"({"t":4,"n":"Dec","case":9,"ofid":5})") << none << "lineCase" << "";
    QTest::newRow("declension source") << QByteArray(R"({"t":4,"n":"Dec","sfid":11,"ofid":5})") << none
                                       << "lineField" << "n_Name";
    QTest::newRow("declension result") << QByteArray(R"({"t":4,"n":"Dec","rfid":12,"ofid":5})") << none
                                       << "lineFieldResult" << "Town";
    QTest::newRow("declension notify 2") << QByteArray(R"({"t":4,"n":"Dec","notif":2,"ofid":5})") << none
                                         << "lineNotify" << "always";
    // Value 3 lies just past the last known one, 2 ("always"), and shows nothing.
    QTest::newRow("declension notify 3") << QByteArray(R"({"t":4,"n":"Dec","notif":3,"ofid":5})") << none
                                         << "lineNotify" << "";
    QTest::newRow("company notify 1") << QByteArray(R"({"t":5,"n":"Inn","notif":1,"ofid":5})") << none
                                      << "lineNotify" << "if not implemented";
    QTest::newRow("company notify 3") << QByteArray(R"({"t":5,"n":"Inn","notif":3,"ofid":5})") << none
                                      << "lineNotify" << "";
    QTest::newRow("company number field") << QByteArray(R"({"t":5,"n":"Inn","sfid":11,"ofid":5})") << none
                                          << "lineField" << "n_Name";
    // The result lines work like the source lines: the stored number is a field id, and the line
    // shows the full name of that field, here 12 as "Town".
    QTest::newRow("company reason code") << QByteArray(R"({"t":5,"n":"Inn","r_kpp":12,"ofid":5})") << none
                                         << "lineKPP" << "Town";
    QTest::newRow("company postcode") << QByteArray(R"({"t":5,"n":"Inn","r_ad_pc":11,"ofid":5})") << none
                                      << "lineAddressPostcode" << "n_Name";
    QTest::newRow("company position") << QByteArray(R"({"t":5,"n":"Inn","r_pos":12,"ofid":5})") << none
                                      << "linePosition" << "Town";
    QTest::newRow("company unset short name") << QByteArray(R"({"t":5,"n":"Inn","ofid":5})") << none
                                              << "lineShortname" << "";
    QTest::newRow("encoding") << QByteArray(R"({"t":10,"n":"Url","enc":"UTF-8","ofid":5})") << none
                              << "lineEncoding" << "UTF-8";
    // The JSON escape puts a zero character inside the encoding. The shown text ends before it, so
    // the trailing "x" must not appear.
    QTest::newRow("encoding to its zero byte")
        << QByteArray(R"({"t":10,"n":"Url","enc":"UTF-8\u0000x","ofid":5})") << none << "lineEncoding" << "UTF-8";
    // Without a stored encoding the operation keeps its initial one, which shows as "UTF-8".
    QTest::newRow("new encoding") << QByteArray(R"({"t":10,"n":"Url","ofid":5})") << none << "lineEncoding"
                                  << "UTF-8";
    QTest::newRow("encoded source") << QByteArray(R"({"t":10,"n":"Url","sfid":11,"ofid":5})") << none
                                    << "lineFieldSource" << "n_Name";
    QTest::newRow("encoded result") << QByteArray(R"({"t":10,"n":"Url","rfid":12,"ofid":5})") << none
                                    << "lineFieldResult" << "Town";
    QTest::newRow("new encoded result") << QByteArray(R"({"t":10,"n":"Url","ofid":5})") << none
                                        << "lineFieldResult" << "";
    // Tab 9 is past the object's three tabs and is dropped, leaving the title of tab 2.
    QTest::newRow("previous: tabs past the names")
        << QByteArray(R"({"t":6,"n":"Prev","tabs":"2,9","ofid":5})") << none << "lineTabs" << "Extra";
    QTest::newRow("previous: run mode 7") << QByteArray(R"({"t":6,"n":"Prev","et":7,"ofid":5})") << none
                                          << "lineExecution" << "?";
    QTest::newRow("previous: run mode 4") << QByteArray(R"({"t":6,"n":"Prev","et":4,"ofid":5})") << none
                                          << "lineExecution" << "automatic when creating a record";
    QTest::newRow("previous: source") << QByteArray(R"({"t":6,"n":"Prev","sfid":12,"ofid":5})") << none
                                      << "lineSourceField" << "Town";
    // Field 11 belongs to object 5, not to form 20, so it is found only when the page gets the
    // form's object along with the form.
    QTest::newRow("previous: source of the form's object")
        << QByteArray(R"({"t":6,"n":"Prev","sfid":11,"ofid":20})") << none << "lineSourceField" << "n_Name";
    QTest::newRow("previous: depends") << QByteArray(R"({"t":6,"n":"Prev","dep":11,"ofid":5})") << none
                                       << "lineSourceDepends" << "n_Name";
    QTest::newRow("previous: no depends") << QByteArray(R"({"t":6,"n":"Prev","dep":-1,"ofid":5})") << none
                                          << "lineSourceDepends" << "";
    QTest::newRow("previous: deleted depends") << QByteArray(R"({"t":6,"n":"Prev","dep":77,"ofid":5})") << none
                                               << "lineSourceDepends" << "";
    QTest::newRow("previous: result") << QByteArray(R"({"t":6,"n":"Prev","rfid":11,"ofid":5})") << none
                                      << "lineResultField" << "n_Name";
    QTest::newRow("previous: deleted result") << QByteArray(R"({"t":6,"n":"Prev","rfid":78,"ofid":5})") << none
                                              << "lineResultField" << "";
}

// One pass covers the whole way from stored JSON to visible text: parse, resolve the owner, build
// and fill the page, read one line.
void tst_pageMacro::shownTexts()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, target);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    Owners owners;
    std::unique_ptr<omOperation> operation = fromStored(stored);
    // Stops here if no operation was created for the row, since the lines below dereference it.
    QVERIFY(operation);
    const Owner owner = owners.of(operation.get());
    std::unique_ptr<QWidget> page = shownPage(operation.get(), owner.object, owner.form, target);
    QCOMPARE(lineText(page.get(), line), shown);
}

void tst_pageMacro::setValueEditors()
{
    Owners owners;
    omOperationSetValue operation;
    operation.objFormId = 5;
    // The samples contain what an editor could easily alter: quotes, a line break, trailing
    // blanks, markup and a tab. Each has to come back character for character, so "<b>done</b>"
    // stays visible as text and is not rendered bold.
    operation.value = QStringLiteral("[Name] + \" ok\"\n  second line  ");
    operation.condition = QStringLiteral("[Town] <> \"\"");
    operation.messageOk = QStringLiteral("<b>done</b>");
    operation.messageFail = QStringLiteral("not\tallowed");
    pageMacroSetValue page;
    page.setOperation(&operation, owners.of(&operation).object, nullptr);

    // This list and the next are matched by index, so their order must stay the same.
    const QStringList names{"editValue", "editCondition", "editMessageSuccess", "editMessageFail"};
    const QStringList stored{operation.value, operation.condition, operation.messageOk, operation.messageFail};
    for (int i = 0; i < names.size(); ++i) {
        auto *editor = page.findChild<SmartPlainTextEdit *>(names.at(i));
        QVERIFY2(editor, qPrintable(names.at(i)));
        QVERIFY(editor->isReadOnly());
        QCOMPARE(editor->toPlainText(), stored.at(i));
    }
}

// An operation whose owner cannot be found leaves its page as if never filled, although the
// operation has a name, a tab and, for the run type, a target text.
void tst_pageMacro::nothingToShow()
{
    Owners owners;
    for (int type : pageTypes) {
        std::unique_ptr<omOperation> operation(omOperation::create(type));
        operation->name = QStringLiteral("Lost");
        operation->tabs = {1};
        operation->objFormId = 99;
        // An inactive operation makes the icon check below meaningful: had the page been filled,
        // it would show the cancel image instead of the initial one.
        operation->active = false;
        const Owner owner = owners.of(operation.get());
        QVERIFY(!owner.object && !owner.form);
        std::unique_ptr<QWidget> page = shownPage(operation.get(), nullptr, nullptr, QStringLiteral("Target"));
        // The offending text is put in the failure message, because the loop covers several types
        // and lines.
        for (const QString &value : shownValues(page.get()))
            QVERIFY2(value.isEmpty(), qPrintable(QStringLiteral("type %1 shows %2").arg(type).arg(value)));
        QVERIFY2(showsImage(page.get(), checkImage), qPrintable(QString::number(type)));
    }
}

// A form without its object still fills the page: the name, the form's name and the icon are
// shown. Tabs and fields, which are looked up in the object, lose their names.
void tst_pageMacro::orphanForm()
{
    Owners owners;
    for (int type : pageTypes) {
        std::unique_ptr<omOperation> operation(omOperation::create(type));
        operation->name = QStringLiteral("Op");
        operation->objFormId = 21;
        operation->tabs = {1, 3};
        // Field ids the form's object would have: they find no field now.
        if (auto *setValue = dynamic_cast<omOperationSetValue *>(operation.get()))
            setValue->fieldId = 11;
        if (auto *run = dynamic_cast<omOperationRunMacro *>(operation.get()))
            run->fieldId = 11;
        // The casts to the other classes give null, so each operation gets just the ids its own
        // class has. The document type matches none of them and has no field line to check.
        if (auto *declension = dynamic_cast<omOperationCase *>(operation.get())) {
            declension->sourceFieldId = 11;
            declension->resultFieldId = 12;
        }
        if (auto *company = dynamic_cast<omOperationDadataINN *>(operation.get())) {
            company->sourceFieldId = 11;
            company->kpp = 12;
        }
        if (auto *urlEncode = dynamic_cast<omOperationUrlEncode *>(operation.get())) {
            urlEncode->sourceFieldId = 11;
            urlEncode->resultFieldId = 12;
        }
        if (auto *previous = dynamic_cast<omOperationPrevRecData *>(operation.get())) {
            previous->sourceFieldId = 11;
            previous->dependsFieldId = 12;
            previous->resultFieldId = 12;
        }
        const Owner owner = owners.of(operation.get());
        QVERIFY(owner.form && !owner.object);
        std::unique_ptr<QWidget> page = shownPage(operation.get(), owner.object, owner.form);
        QCOMPARE(lineText(page.get(), "lineName"), QStringLiteral("Op"));
        QCOMPARE(lineText(page.get(), "lineObjectForm"), QStringLiteral("Orphan"));
        // With no object there are neither titles nor a tab limit to apply, so the stored numbers
        // 1 and 3 appear as they are.
        QCOMPARE(lineText(page.get(), "lineTabs"), QStringLiteral("1, 3"));
        QVERIFY(showsImage(page.get(), okImage));
        // The list joins the field lines of the different pages. The findChild check skips those a
        // page does not have, for which lineText would return its "<no ...>" text and fail the
        // comparison.
        for (const char *field : {"lineSourceField", "lineField", "lineFieldSource", "lineFieldResult", "lineKPP",
                                  "lineSourceDepends", "lineResultField"})
            if (page->findChild<QLineEdit *>(QLatin1String(field)))
                QCOMPARE(lineText(page.get(), field), QString());
    }
}

void tst_pageMacro::activeIcon()
{
    Owners owners;
    for (int type : pageTypes) {
        for (bool active : {true, false}) {
            std::unique_ptr<omOperation> operation(omOperation::create(type));
            operation->objFormId = 5;
            operation->active = active;
            // More tabs than the line can show: the start must stay in view.
            for (int k = 0; k < 60; ++k)
                operation->tabs << k % 3 + 1;
            const Owner owner = owners.of(operation.get());
            std::unique_ptr<QWidget> page = shownPage(operation.get(), owner.object, owner.form);
            QVERIFY(showsImage(page.get(), active ? okImage : cancelImage));
            // The opposite image is ruled out too, so the test would notice if both icons looked
            // alike at the size shown.
            QVERIFY(!showsImage(page.get(), active ? cancelImage : okImage));
            auto *tabs = page->findChild<QLineEdit *>(QStringLiteral("lineTabs"));
            // The tabs cycle through 1, 2 and 3 (k = 0 gives 1, k = 2 gives 3, k = 3 gives 1
            // again), and repeated tabs are kept, so the text begins the same pattern a second
            // time.
            QVERIFY(tabs->text().startsWith(QStringLiteral("Main, Extra, 3, Main, Extra")));
            // QLineEdit::setText leaves the cursor at the end, which scrolls a long text to its
            // tail. The page has to move the cursor back to 0 for the first tabs to be visible.
            QCOMPARE(tabs->cursorPosition(), 0);
        }
    }
}

void tst_pageMacro::gotoButton()
{
    for (int type : pageTypes) {
        std::unique_ptr<QWidget> page = newPage(type);
        auto *button = page->findChild<QPushButton *>(QStringLiteral("goto_ObjForm"));
        if (!gotoTypes.contains(type)) {
            // Pages outside gotoTypes must not have the button at all; a hidden or disabled one
            // would fail here as well.
            QVERIFY2(!button, qPrintable(QString::number(type)));
            continue;
        }
        QVERIFY(button);
        page->show();
        // A simulated mouse click is sent to the window, so the page must really be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The page is held as a plain QWidget, so its signal is named by text and resolved at run
        // time. One spy works for the different page classes this way.
        QSignalSpy spy(page.get(), SIGNAL(gotoObjFormClicked()));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }
}

// Builds each page twice, in English and under the marking translator, and pairs the labels by
// object name. A caption left untranslated comes out without its mark and fails.
void tst_pageMacro::captionsTranslated()
{
    MarkedTranslator translator;
    for (int type : pageTypes) {
        // The language is switched before a page is built, because the test reads the captions of
        // newly made pages and does not retranslate existing ones.
        translator.useEnglish();
        QMap<QString, QString> english;
        std::unique_ptr<QWidget> plain = newPage(type);
        for (const QLabel *label : plain->findChildren<QLabel *>())
            english.insert(label->objectName(), label->text());
        translator.useMarked();
        std::unique_ptr<QWidget> page = newPage(type);
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        // Keeps the loop below from passing on a page where few or no labels were found.
        QVERIFY(labels.size() > 8);
        for (const QLabel *label : labels) {
            const QString name = label->objectName();
            // The icon label carries an image and no text, so it has nothing to translate.
            if (name == QLatin1String("labelActiveIcon")) {
                QCOMPARE(label->text(), QString());
                QVERIFY(showsImage(page.get(), checkImage));
            } else {
                // An empty English text also means that the label's name was not found on the
                // first page, so this catches unnamed labels.
                QVERIFY2(!english.value(name).isEmpty(), qPrintable(name));
                QCOMPARE(label->text(), MarkedTranslator::marked(english.value(name)));
            }
        }
    }
}

// Covers texts chosen while filling, such as run modes and cases, which captionsTranslated never
// sees because its pages stay unfilled. The translator is set before the operations are shown.
void tst_pageMacro::valuesTranslatedWhenSet()
{
    Owners owners;
    MarkedTranslator translator;
    translator.useMarked();
    omOperationCase declension;
    declension.objFormId = 5;
    declension.runMode = 1;
    declension.grammaticalCase = 2;
    declension.notify = 2;
    pageMacroCase casePage;
    casePage.setOperation(&declension, owners.of(&declension).object, nullptr);
    QCOMPARE(lineText(&casePage, "lineExecution"), MarkedTranslator::marked("manual when editing"));
    QCOMPARE(lineText(&casePage, "lineCase"), MarkedTranslator::marked("Genitive"));
    QCOMPARE(lineText(&casePage, "lineNotify"), MarkedTranslator::marked("always"));

    omOperationDadataINN company;
    company.objFormId = 5;
    company.notify = 1;
    pageMacroDadataINN companyPage;
    companyPage.setOperation(&company, owners.of(&company).object, nullptr);
    QCOMPARE(lineText(&companyPage, "lineNotify"), MarkedTranslator::marked("if not implemented"));

    // Both values are needed, because each selects a different word: false gives "Open" and true
    // gives "Print".
    for (bool print : {false, true}) {
        omOperationDocument document;
        document.objFormId = 5;
        document.print = print;
        pageMacroMakeDoc page;
        page.setOperation(&document, owners.of(&document).object, nullptr);
        QCOMPARE(lineText(&page, "lineAction"), MarkedTranslator::marked(print ? "Print" : "Open"));
    }
}

// Plants texts with a common marker in the token and key members, then looks for that marker in
// the texts the page and its child widgets carry, tooltips and accessibility texts included.
void tst_pageMacro::secretsNeverShown()
{
    Owners owners;
    omOperationCase declension;
    declension.objFormId = 20;
    declension.token = QStringLiteral("tok-SECRET-1");
    omOperationDadataINN company;
    company.objFormId = 20;
    company.apiKey = QStringLiteral("api-SECRET-2");
    company.secretKey = QStringLiteral("sec-SECRET-3");
    // The casts give both entries the same pointer type, without which the braced list has no
    // single element type.
    for (const omOperation *operation : {static_cast<const omOperation *>(&declension),
                                         static_cast<const omOperation *>(&company)}) {
        const Owner owner = owners.of(operation);
        std::unique_ptr<QWidget> page = shownPage(operation, owner.object, owner.form);
        // Proves that the page was filled. On an empty page the search below would find nothing
        // and pass without testing anything.
        QVERIFY(!lineText(page.get(), "lineObjectForm").isEmpty());
        QStringList texts;
        // findChildren returns descendants only, so the page itself is added for its own tooltip
        // and accessibility texts.
        QList<QWidget *> widgets = page->findChildren<QWidget *>();
        widgets << page.get();
        for (const QWidget *widget : widgets) {
            texts << widget->toolTip() << widget->statusTip() << widget->whatsThis() << widget->accessibleName()
                  << widget->accessibleDescription();
            if (auto *line = qobject_cast<const QLineEdit *>(widget))
                texts << line->text() << line->placeholderText();
            if (auto *label = qobject_cast<const QLabel *>(widget))
                texts << label->text();
            if (auto *editor = qobject_cast<const QPlainTextEdit *>(widget))
                texts << editor->toPlainText();
        }
        for (const QString &text : texts)
            QVERIFY2(!text.contains(QLatin1String("SECRET")), qPrintable(text));
    }
}

// Pins the state straight after construction, before any setOperation call: read-only and empty
// editors, the initial icon and the fixed properties of the scroll area.
void tst_pageMacro::unfilledForms()
{
    for (int type : pageTypes) {
        std::unique_ptr<QWidget> page = newPage(type);
        const QString what = QStringLiteral("type %1").arg(type);
        for (const QLineEdit *line : page->findChildren<QLineEdit *>()) {
            QVERIFY2(line->isReadOnly(), qPrintable(what + line->objectName()));
            QVERIFY2(line->text().isEmpty(), qPrintable(what + line->objectName()));
        }
        for (const QPlainTextEdit *editor : page->findChildren<QPlainTextEdit *>())
            QVERIFY(editor->isReadOnly() && editor->toPlainText().isEmpty());
        QVERIFY2(showsImage(page.get(), checkImage), qPrintable(what));
        auto *icon = page->findChild<QLabel *>(QStringLiteral("labelActiveIcon"));
        // The label is capped at 16 by 16 and scales its contents, so a larger image is shrunk to
        // fit instead of stretching the first row.
        QCOMPARE(icon->maximumSize(), QSize(16, 16));
        QVERIFY(icon->hasScaledContents());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelName"))->text(), QStringLiteral("Name"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelActive"))->text(), QStringLiteral("Active"));

        auto *area = page->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QVERIFY(area);
        // With the horizontal bar off and the content resizable, the content has to adapt to the
        // width of the area; commentWraps checks the result at a narrow width.
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        QCOMPARE(area->accessibleName(), QStringLiteral("transparent"));
        QCOMPARE(area->widget()->accessibleName(), QStringLiteral("transparent"));

        auto *button = page->findChild<QPushButton *>(QStringLiteral("goto_ObjForm"));
        // Which pages have the button is settled by gotoButton. Here only its look is checked
        // where it exists, along with the line beside it.
        if (button) {
            QVERIFY(button->text().isEmpty() && button->icon().isNull());
            QCOMPARE(button->accessibleName(), QStringLiteral("last"));
            QCOMPARE(button->accessibleDescription(), QStringLiteral("right"));
            QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineObjectForm"))->accessibleName(),
                     QStringLiteral("first"));
        }
    }
}

// Describes each page's grid in the notation of gridRows, plus the lines whose focus order
// matters. The set-value page is absent because its editors are added to the grid separately;
// setValueEditorCells covers it.
void tst_pageMacro::formRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("tabOrder");

    const QString name = QStringLiteral("0:labelName lineName+labelActive+labelActiveIcon");
    const QString object = QStringLiteral("1:labelObjectForm lineObjectForm");
    const QString objectGoto = QStringLiteral("1:labelObjectForm lineObjectForm+goto_ObjForm");
    // Rows 2 to 4 are the same on the pages that have the object in row 1. The declension page
    // orders its rows differently and spells them all out.
    const QStringList shared{QStringLiteral("2:labelTabs lineTabs"), QStringLiteral("3:labelExecution lineExecution"),
                             QStringLiteral("4:labelSourceData=")};
    // Row 2 is missing from the list because nothing lies in it: the numbering goes from 1 to 3.
    // The object line is in row 7 here, not in row 1.
    QTest::newRow("declension")
        << int(Enums::Macro_Declension)
        << QStringList{name,
                       "1:labelLang lineLanguage",
                       "3:labelTabs lineTabs",
                       "4:labelExecution lineExecution",
                       "5:labelSourceData=",
                       "6:labelField lineField",
                       "7:labelObjectForm lineObjectForm+goto_ObjForm",
                       "8:labelCase lineCase",
                       "9:labelResult=",
                       "10:labelFieldResult lineFieldResult",
                       "11:labelInformComment=",
                       "12:labelNotify lineNotify"}
        << QStringList{"lineName", "lineLanguage", "lineTabs", "lineExecution", "lineField", "lineCase",
                       "lineFieldResult", "lineNotify"};
    QTest::newRow("document") << int(Enums::Macro_Document)
                              << (QStringList{name, object} + shared
                                  + QStringList{"5:labelTemplate lineTemplate", "6:labelAction lineAction"})
                              << QStringList{"lineName", "lineObjectForm", "lineTabs", "lineExecution",
                                             "lineTemplate", "lineAction"};
    QTest::newRow("run") << int(Enums::Macro_RunMacro)
                         << (QStringList{name, object} + shared
                             + QStringList{"5:labelField lineSourceField", "6:labelMacro lineMacro"})
                         << QStringList{"lineName", "lineObjectForm", "lineTabs", "lineExecution", "lineSourceField",
                                        "lineMacro"};
    // The focus list is a selection. Lines left out of it, such as lineFullnameOPF, may stand
    // anywhere in the chain without failing the test.
    QTest::newRow("company")
        << int(Enums::Macro_CompanyData)
        << (QStringList{name, objectGoto} + shared
            + QStringList{"5:labelField lineField",
                          "6:labelResult=",
                          "7:labelFieldShortnameOPF lineShortnameOPF",
                          "8:labelFieldFullnameOPF lineFullnameOPF",
                          "9:labelFieldShortname lineShortname",
                          "10:labelFieldOPFShort lineOPFShort",
                          "11:labelFieldKPP lineKPP",
                          "12:labelFieldOGRN lineOGRN",
                          "13:labelFieldAddress lineAddress",
                          "14:labelFieldPostcode lineAddressPostcode",
                          "15:labelFieldPerson linePerson",
                          "16:labelFieldPosition linePosition",
                          "17:labelInformComment=",
                          "18:labelNotify lineNotify"})
        << QStringList{"lineName", "lineTabs", "lineExecution", "lineField", "lineShortnameOPF", "lineKPP",
                       "lineOGRN", "lineAddress", "linePerson", "linePosition", "lineNotify"};
    QTest::newRow("previous record")
        << int(Enums::Macro_PrevValue)
        << (QStringList{name, objectGoto} + shared
            + QStringList{"5:labelField lineSourceField", "6:labelDepends lineSourceDepends", "7:labelResult=",
                          "8:labelFieldResult lineResultField"})
        << QStringList{"lineName", "lineTabs", "lineExecution", "lineSourceField", "lineResultField"};
    // The empty list makes formRows skip the focus check for this page.
    QTest::newRow("url") << int(Enums::Macro_UrlEncode)
                         << (QStringList{name, object} + shared
                             + QStringList{"5:labelFieldSource lineFieldSource", "6:labelEncoding lineEncoding",
                                           "7:labelResultHint=", "8:labelFieldResult lineFieldResult"})
                         << QStringList();
}

void tst_pageMacro::formRows()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, tabOrder);
    // An unfilled page is enough, since rows and focus order are read before any operation is set.
    std::unique_ptr<QWidget> page = newPage(type);
    auto *grid = page->findChild<QGridLayout *>(QStringLiteral("gridString"));
    QVERIFY(grid);
    QCOMPARE(gridRows(grid), rows);
    if (!tabOrder.isEmpty())
        QCOMPARE(focusOrder(page.get(), tabOrder), tabOrder);
}

void tst_pageMacro::setValueEditorCells()
{
    // The form alone leaves the editors' cells free.
    QWidget bare;
    // Applies the generated form to a plain widget, without the page class, to see which part of
    // the layout comes from the form itself.
    Ui::pageMacroSetValue form;
    form.setupUi(&bare);
    // The generated code names the widget only if it has no name yet, which holds for this fresh
    // one.
    QCOMPARE(bare.objectName(), QStringLiteral("pageMacroSetValue"));
    // Rows 6, 7, 9 and 10 hold just their labels: column 1 is still free there. The second half of
    // the test expects the page's four editors in exactly these cells.
    QCOMPARE(gridRows(form.gridLayout),
             QStringList({"0:labelName lineName+labelActive+labelActiveIcon",
                          "1:labelObjectForm lineObjectForm+goto_ObjForm", "2:labelTabs lineTabs",
                          "3:labelExecution lineExecution", "4:labelSourceData=", "5:labelField lineSourceField",
                          "6:labelValue", "7:labelCondition", "8:labelMessages=", "9:labelMessageSuccess",
                          "10:labelMessageFail"}));
    QCOMPARE(focusOrder(&bare, {"lineName", "lineTabs", "lineExecution", "lineSourceField"}),
             QStringList({"lineName", "lineTabs", "lineExecution", "lineSourceField"}));
    QCOMPARE(form.labelMessageSuccess->text(), QStringLiteral("in case of<br/>successful<br/>assignment"));

    // The page puts its editors there.
    pageMacroSetValue page;
    auto *grid = page.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    const QList<std::pair<int, QString>> cells{
        {6, "editValue"}, {7, "editCondition"}, {9, "editMessageSuccess"}, {10, "editMessageFail"}};
    for (const auto &cell : cells) {
        // Looks up by position, not by name, so an editor placed in the wrong row is noticed.
        // Column 1 is the value column beside the label.
        QLayoutItem *item = grid->itemAtPosition(cell.first, 1);
        QVERIFY(item && item->widget());
        QCOMPARE(item->widget()->objectName(), cell.second);
        QVERIFY(qobject_cast<SmartPlainTextEdit *>(item->widget()));
    }
}

void tst_pageMacro::commentWraps()
{
    // The two types whose page has the comment label.
    for (int type : {int(Enums::Macro_Declension), int(Enums::Macro_CompanyData)}) {
        std::unique_ptr<QWidget> page = newPage(type);
        auto *comment = page->findChild<QLabel *>(QStringLiteral("labelInformComment"));
        QVERIFY(comment->wordWrap());
        // Tripling the text makes it too long for one line at the narrow width set below, so
        // wrapping has to happen.
        comment->setText(comment->text().repeated(3));
        page->resize(420, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto *area = page->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        // The layout follows the vertical scroll bar's arrival by a posted request.
        QTRY_VERIFY(area->widget()->width() <= area->viewport()->width());
        // QRect::right() is the last column inside the label, hence the strict comparison with the
        // width of the viewport.
        QTRY_VERIFY(comment->geometry().right() < area->viewport()->width());
        // A label at least three text lines high shows that the text was really wrapped and not
        // just cut off at the edge. The message reports type, width and height for a failure that
        // depends on fonts.
        QTRY_VERIFY2(comment->height() >= 3 * comment->fontMetrics().height(),
                     qPrintable(QStringLiteral("%1 %2 %3").arg(type).arg(comment->width()).arg(comment->height())));
        // A maximum of 0 means there is nothing to scroll sideways to, even though the bar itself
        // is hidden.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    }
}

// The empty page is a named widget with a layout that takes no space: no items, no spacing, no
// margins and no child widgets.
void tst_pageMacro::emptyPage()
{
    pageMacroEmpty page;
    QCOMPARE(page.objectName(), QStringLiteral("pageMacroEmpty"));
    auto *layout = qobject_cast<QVBoxLayout *>(page.layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 0);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QVERIFY(page.findChildren<QWidget *>().isEmpty());
}

// Sets up operations in the fixture project, opens the pane and then reads them back through the
// pane by id, not through the pointers used to set them up.
void tst_pageMacro::readBackFromStructureFile()
{
    PaneFixture f;
    buildOwners(f.project);
    auto *setValue = static_cast<omOperationSetValue *>(f.project.addOperation(Enums::Macro_SetValue, 31, "Fill"));
    setValue->prefix = QStringLiteral("s_");
    setValue->objFormId = 20;
    // Tab 5 is beyond the object's three tabs, so only "Extra" is expected for this operation.
    setValue->tabs = {2, 5};
    setValue->runMode = 3;
    setValue->fieldId = 12;
    setValue->value = QStringLiteral("\"Paris\"");
    setValue->messageFail = QStringLiteral("No");
    auto *run = static_cast<omOperationRunMacro *>(f.project.addOperation(Enums::Macro_RunMacro, 32, "Chain"));
    run->objFormId = 5;
    run->fieldId = 11;
    // Operation 32 runs 31, whose full name "s_Fill" is then expected on the page of 32.
    run->macroId = 31;
    f.project.addDocumentOperation(33, QStringLiteral("Letter"), QStringLiteral("letter.odt"), true, 20, {1});
    auto *declension = static_cast<omOperationCase *>(f.project.addOperation(Enums::Macro_Declension, 34, "Decl"));
    declension->objFormId = 20;
    // The one operation made inactive here, so the icon check at the end of the loop meets both
    // images.
    declension->active = false;
    declension->sourceFieldId = 11;
    declension->resultFieldId = 12;
    declension->grammaticalCase = 5;
    declension->token = QStringLiteral("tok-SECRET");
    auto *company = static_cast<omOperationDadataINN *>(f.project.addOperation(Enums::Macro_CompanyData, 35, "Inn"));
    company->objFormId = 5;
    company->sourceFieldId = 11;
    company->ogrn = 12;
    company->notify = 2;
    company->apiKey = QStringLiteral("api-SECRET");
    auto *url = static_cast<omOperationUrlEncode *>(f.project.addOperation(Enums::Macro_UrlEncode, 36, "Url"));
    url->objFormId = 20;
    // An encoding other than the initial "UTF-8", so that a value lost on the way would be
    // noticed.
    url->encoding = QByteArrayLiteral("windows-1251");
    url->resultFieldId = 11;
    QVERIFY(f.open());

    struct Expected {
        int id;
        QStringList lines; // "name=text"
    };
    // Each entry checks a selection of lines. An entry ending in "=" such as "lineKPP=" expects
    // the line to exist and be empty.
    const QList<Expected> expected{
        {31, {"lineName=s_Fill", "lineObjectForm=f_Clients list", "lineTabs=Extra",
              "lineExecution=automatic when saving", "lineSourceField=Town"}},
        {32, {"lineName=Chain", "lineObjectForm=c_Clients", "lineSourceField=n_Name", "lineMacro=s_Fill"}},
        {33, {"lineObjectForm=f_Clients list", "lineTabs=Main", "lineExecution=manual when viewing",
              "lineTemplate=letter.odt", "lineAction=Print"}},
        {34, {"lineObjectForm=f_Clients list", "lineField=n_Name", "lineCase=Instrumental",
              "lineFieldResult=Town", "lineLanguage=" + Enums::languageName(QLocale::Russian)}},
        {35, {"lineObjectForm=c_Clients", "lineField=n_Name", "lineOGRN=Town", "lineKPP=", "lineNotify=always"}},
        {36, {"lineObjectForm=f_Clients list", "lineEncoding=windows-1251", "lineFieldSource=",
              "lineFieldResult=n_Name"}},
    };
    for (const Expected &entry : expected) {
        const omOperation *operation = f.pane->macroById(entry.id);
        QVERIFY(operation);
        const Owner owner = ownerOf(*f.pane, operation);
        QVERIFY(owner.object);
        // The type is tested before the unchecked cast. For other types, or when the target is not
        // found, the page gets an empty name.
        const omOperation *target = operation->type == Enums::Macro_RunMacro
                                        ? f.pane->macroById(static_cast<const omOperationRunMacro *>(operation)->macroId)
                                        : nullptr;
        std::unique_ptr<QWidget> page =
            shownPage(operation, owner.object, owner.form, target ? target->fullName() : QString());
        for (const QString &line : entry.lines) {
            // Splits at the first "=", so the expected text could itself contain one:
            // "lineName=s_Fill" gives the line "lineName" and the text "s_Fill".
            const int at = line.indexOf(QLatin1Char('='));
            QCOMPARE(lineText(page.get(), line.left(at)), line.mid(at + 1));
        }
        QVERIFY(showsImage(page.get(), operation->active ? okImage : cancelImage));
    }
    // The value and message editors are plain-text editors, which lineText cannot read, so
    // operation 31 is shown once more for them. The quotes around the value are part of it and
    // must be kept.
    std::unique_ptr<QWidget> page = shownPage(f.pane->macroById(31), f.pane->objById(5), f.pane->formById(20));
    QCOMPARE(page->findChild<QPlainTextEdit *>(QStringLiteral("editValue"))->toPlainText(), QStringLiteral("\"Paris\""));
    QCOMPARE(page->findChild<QPlainTextEdit *>(QStringLiteral("editMessageFail"))->toPlainText(), QStringLiteral("No"));
}

void tst_pageMacro::panelForm()
{
    MarkedTranslator translator;
    // Set before the panel is built, so that its first tab text is already the marked one.
    translator.useMarked();
    propMacro panel;
    QCOMPARE(panel.objectName(), QStringLiteral("propMacro"));
    auto *outer = qobject_cast<QVBoxLayout *>(panel.layout());
    QVERIFY(outer);
    QCOMPARE(outer->objectName(), QStringLiteral("verticalLayout_2"));
    QCOMPARE(outer->spacing(), 0);
    QCOMPARE(outer->contentsMargins(), QMargins());
    auto *tabs = panel.findChild<QTabWidget *>(QStringLiteral("tabMacros"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabMacro"));
    QVERIFY(!tabs->tabIcon(0).isNull());
    // A new panel says "Operations" until it is first told what to show; clearOperation below
    // changes that to "Properties". The two empty states are therefore distinguishable.
    QCOMPARE(tabText(panel), MarkedTranslator::marked("Operations"));
    QVBoxLayout *layout = pageLayout(panel);
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(6, 9, 9, 9));
    // A new panel has no page in its layout, not even an empty placeholder.
    QCOMPARE(layout->count(), 0);
    QVERIFY(!panel.operation() && !panel.page());
    panel.clearOperation();
    QCOMPARE(tabText(panel), MarkedTranslator::marked("Properties"));
}

void tst_pageMacro::panelShowsEachType_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // The ids are those buildPanelPane gives out, starting at 31. The page column is the object
    // name of the page expected for the type.
    QTest::newRow("set value") << 31 << "pageMacroSetValue" << "lineName" << "s_Fill";
    QTest::newRow("run another") << 32 << "pageMacroRunMacro" << "lineMacro" << "s_Fill";
    // Operation 33 runs the nonexistent 99: its page still appears, with an empty target line.
    QTest::newRow("run a lost one") << 33 << "pageMacroRunMacro" << "lineMacro" << "";
    QTest::newRow("document") << 34 << "pageMacroMakeDoc" << "lineObjectForm" << "c_Clients";
    QTest::newRow("declension") << 35 << "pageMacroCase" << "lineName" << "Decl";
    QTest::newRow("company") << 36 << "pageMacroDadataINN" << "lineName" << "Inn";
    QTest::newRow("previous record") << 37 << "pageMacroPrevRecData" << "lineObjectForm" << "c_Clients";
    QTest::newRow("url") << 38 << "pageMacroUrlEncode" << "lineEncoding" << "UTF-8";
    // The same type as 37, but on form 20, so the form's name is expected instead of the object's.
    QTest::newRow("on the form") << 39 << "pageMacroPrevRecData" << "lineObjectForm" << "f_Clients list";
}

// The pane's own panel: the type's name over the page of its type, filled
// with what the pane looks up.
void tst_pageMacro::panelShowsEachType()
{
    QFETCH(int, id);
    QFETCH(QString, page);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    PaneFixture f;
    buildPanelPane(f);
    QVERIFY(f.open());
    // Uses the panel that belongs to the pane, so the lookups of owner and target go through that
    // pane.
    propMacro *panel = f.pane->macroView;
    omOperation *operation = f.pane->macroById(id);
    panel->setOperation(operation);
    QCOMPARE(panel->operation(), operation);
    QCOMPARE(tabText(*panel), Enums::macroTypeName(operation->type));
    // The expected name comes from macroTypeName, so the comparison above would also hold if both
    // were empty. This line excludes that.
    QVERIFY(!tabText(*panel).isEmpty());
    QVERIFY(panel->page());
    QCOMPARE(panel->page()->objectName(), page);
    QCOMPARE(panel->page()->parentWidget(), panel->findChild<QWidget *>(QStringLiteral("tabMacro")));
    QCOMPARE(lineText(panel->page(), line), shown);
}

// One page at a time, the latest; a class that does not match its type
// shows none; a type without a page leaves the tab text empty.
void tst_pageMacro::panelKeepsOnePage()
{
    PaneFixture f;
    buildPanelPane(f);
    QVERIFY(f.open());
    // Declared after the fixture, so it is destroyed before the pane it was given.
    propMacro panel(f.pane.get());
    panel.setOperation(f.pane->macroById(31));
    // A QPointer turns null when its widget is deleted, which lets the test observe the deletion
    // without touching freed memory.
    QPointer<QWidget> first = panel.page();
    panel.setOperation(f.pane->macroById(37));
    // A widget released with deleteLater goes away only when its deferred-delete event is handled.
    // No event loop runs here, so the event is delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(pageLayout(panel)->count(), 1);
    QCOMPARE(pageLayout(panel)->itemAt(0)->widget(), panel.page());
    QCOMPARE(panel.page()->objectName(), QStringLiteral("pageMacroPrevRecData"));
    QCOMPARE(lineText(panel.page(), "lineName"), QStringLiteral("Prev"));

    // The class is set-value but the type says previous record. The tab text follows the type,
    // while no page is shown for an operation of the wrong class.
    omOperationSetValue mislabelled;
    mislabelled.type = Enums::Macro_PrevValue;
    mislabelled.objFormId = 5;
    panel.setOperation(&mislabelled);
    QVERIFY(!panel.page());
    QCOMPARE(pageLayout(panel)->count(), 0);
    QCOMPARE(tabText(panel), QStringLiteral("Value from previous record"));

    omOperationSetValue unknown;
    unknown.type = 7;
    unknown.objFormId = 20;
    panel.setOperation(&unknown);
    QVERIFY(!panel.page());
    QCOMPARE(tabText(panel), QString());
    QSignalSpy spy(&panel, &propMacro::GotoObjForm);
    // There is no page and so no button to click; the slot is called by name instead. The go-to
    // must still report the operation's owner, 20.
    QVERIFY(QMetaObject::invokeMethod(&panel, "gotoObjFormClicked"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 20);

    // Clearing also makes the panel drop its pointer to unknown, a local object that is destroyed
    // before the panel is.
    panel.clearOperation();
    QCOMPARE(tabText(panel), QStringLiteral("Properties"));
    QVERIFY(!panel.operation() && !panel.page());
    QVERIFY(QMetaObject::invokeMethod(&panel, "gotoObjFormClicked"));
    // The slot could be called, but with no operation it emits nothing, so the count stays at 1.
    QCOMPARE(spy.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(pageLayout(panel)->count(), 0);
}

// The page's button reaches the pane: an operation of a form selects the
// form, one of an object the object.
void tst_pageMacro::panelGoto()
{
    PaneFixture f;
    buildPanelPane(f);
    QVERIFY(f.open());
    propMacro *panel = f.pane->macroView;
    QSignalSpy spy(panel, &propMacro::GotoObjForm);
    // Starts with the operation on the form and goes on to those on the object, so the selection
    // has to change from 20 to 5. The ids cover the four types whose page has the button.
    for (int id : {39, 37, 31, 35, 36}) {
        panel->setOperation(f.pane->macroById(id));
        auto *button = panel->page()->findChild<QPushButton *>(QStringLiteral("goto_ObjForm"));
        QVERIFY(button);
        // click() works without a visible window, unlike the simulated mouse click in gotoButton.
        // The signal is emitted within this call, so the results can be read straight after it.
        button->click();
        QCOMPARE(spy.last().first().toInt(), id == 39 ? 20 : 5);
        // The spy shows that the panel emitted the id; this shows that the pane acted on it.
        QCOMPARE(f.pane->selectedId, id == 39 ? 20 : 5);
    }
    // Five clicks, five signals: replacing the page between clicks leaves no older connection that
    // would emit a second time.
    QCOMPARE(spy.count(), 5);
}

// A handler of the go-to that shows another operation at once: the clicked
// page is not deleted under its own click.
void tst_pageMacro::panelGotoReplacingThePage()
{
    PaneFixture f;
    buildPanelPane(f);
    QVERIFY(f.open());
    propMacro panel(f.pane.get());
    panel.setOperation(f.pane->macroById(37));
    // Sender and receiver live in the same thread, so the handler runs inside the click below,
    // while the button's code is still on the call stack.
    connect(&panel, &propMacro::GotoObjForm, &panel, [&] { panel.setOperation(f.pane->macroById(31)); });
    QPointer<QWidget> clicked = panel.page();
    clicked->findChild<QPushButton *>(QStringLiteral("goto_ObjForm"))->click();
    // The replaced page must still exist when click() returns, because its button was executing.
    // It is already hidden and out of the layout, and is deleted only once the deferred-delete
    // event is delivered further down.
    QVERIFY(clicked);
    QVERIFY(clicked->isHidden());
    QCOMPARE(pageLayout(panel)->count(), 1);
    QCOMPARE(panel.page()->objectName(), QStringLiteral("pageMacroSetValue"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!clicked);
    // Only the old page is gone; the page shown by the handler survives the delivery.
    QVERIFY(panel.page());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_pageMacro)
#include "tst_pagemacro.moc"
