// The structure pane's construction steps: splitters, tool buttons, form
// texts, menus, lists and tables, the built-in data sets and connections.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "designer/operations/propmacro.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "core/enums.h"
#include "ui_sdiobjects.h"
#include "widgets/captionroom.h"
#include "widgets/listdelegate.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/tabelision.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {
// These are the object names from the form file. They serve both to find the splitters and as part
// of the keys for their stored states, so a renamed splitter is skipped and its stored state no
// longer found.
const char *const splitterNames[] = {"splitter_Main", "splitter_ObjFields", "splitter_FormLink",
                                     "splitter_FormResFields", "splitter_FormBalFilters",
                                     "splitter_FormEmailNotifyFields"};

QString addIcon() { return QStringLiteral(":/tool/img/tool/add.png"); }
QString editIcon() { return QStringLiteral(":/ctrl/img/ctrl/edit.png"); }
QString copyIcon() { return QStringLiteral(":/ctrl/img/ctrl/copy.png"); }
QString upIcon() { return QStringLiteral(":/tool/img/tool/up.png"); }
QString downIcon() { return QStringLiteral(":/tool/img/tool/down.png"); }
QString deleteIcon() { return QStringLiteral(":/tool/img/tool/cancel.png"); }

// Appends the buttons and one stretch (before `stretchBefore`, else last),
// then sets the stretch factors by item index.
void fillRow(QHBoxLayout *row, const QList<QToolButton *> &buttons, int stretchBefore, const QList<int> &factors)
{
    for (int i = 0; i < buttons.size(); ++i) {
        // The stretch takes an item index of its own, so each button after it sits one index
        // higher than in the list.
        if (i == stretchBefore)
            row->addStretch(1);
        row->addWidget(buttons.at(i));
    }
    // A position outside the list, such as -1, did not match in the loop, so the stretch is added
    // here; each row therefore gets exactly one.
    if (stretchBefore < 0 || stretchBefore >= buttons.size())
        row->addStretch(1);
    // Factors count layout items, not buttons, and overwrite the stretch's initial 1. Items
    // already in the row before this call would shift the factors onto the wrong items; surplus
    // factors are ignored.
    for (int i = 0; i < factors.size() && i < row->count(); ++i)
        row->setStretch(i, factors.at(i));
}

// The common width over `measured`, given as maximum width to `named`.
void limitWidth(const QList<QToolButton *> &measured, const QList<QToolButton *> &named)
{
    QList<int> widths;
    for (QToolButton *button : measured) {
        // Before the first layout pass a button's width says nothing about its text and icon;
        // adjustSize brings it to its size hint first.
        button->adjustSize();
        widths << button->width();
    }
    const int width = sdiObjects::commonButtonWidth(widths, uiPrefs::iconStyle, uiPrefs::density);
    for (QToolButton *button : named)
        button->setMaximumWidth(width);
}

// Hands the Delete action back through the reference for callers that keep it. The others fetch it
// later as the menu's first action, so nothing may be placed before it.
ContextMenu *deleteMenu(QWidget *parent, QAction *&action)
{
    auto *menu = new ContextMenu(parent, true);
    action = menu->addAction(QIcon(deleteIcon()), trText(QStringLiteral("Delete")));
    action->setShortcut(QKeySequence());
    return menu;
}

void setupTable(QTableWidget *table, const QStringList &titles)
{
    // One column more than there are titles: two titles give columns 0 and 1 plus column 2, which
    // has an empty header and is hidden below. Code that fills the table must leave that last
    // index out of the visible ones.
    table->setColumnCount(titles.size() + 1);
    table->setHorizontalHeaderLabels(titles + QStringList(QString()));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum could be wider than a short header such as a single letter; 1 lets
    // such a column stay narrow.
    table->horizontalHeader()->setMinimumSectionSize(1);
    if (uiPrefs::rowHeight > 0)
        table->verticalHeader()->setDefaultSectionSize(uiPrefs::rowHeight);
    table->setColumnHidden(titles.size(), true);
    // An empty table shows its headers whole too.
    QHeaderView *header = table->horizontalHeader();
    // The size hints depend on the header's final font and style, which may not be applied before
    // the widget is first shown.
    header->ensurePolished();
    for (int column = 0; column < titles.size(); ++column)
        header->resizeSection(column, header->sectionSizeHint(column));
}

void tipColumn(QTableWidget *table, int column, const QString &tip)
{
    // The header item exists only once labels are set, so this has to follow setupTable; without
    // an item the tip is dropped.
    if (QTableWidgetItem *header = table->horizontalHeaderItem(column))
        header->setToolTip(tip);
}

} // namespace

// Takes the widest width and, only for text beside the icon, adds three times the density. Widths
// 60, 75 and 70 with density 8 give 75 + 24 = 99 in that style and 75 in any other. Nothing is
// read from the widgets, so the caller must measure them first.
int sdiObjects::commonButtonWidth(const QList<int> &widths, int iconStyle, int density)
{
    int widest = 0;
    for (int width : widths)
        widest = qMax(widest, width);
    if (iconStyle == Qt::ToolButtonTextBesideIcon)
        widest += 3 * density;
    return widest;
}

// Brings back the stored splitter states and then sees to it that the second pane of the inner
// splitters is not left collapsed. It needs the form's widgets to exist, because the splitters are
// found by name.
void sdiObjects::restoreSplitters()
{
    for (const char *name : splitterNames) {
        auto *splitter = findChild<QSplitter *>(QLatin1String(name));
        if (!splitter)
            continue;
        // The key is this pane's object name, an underscore and the splitter's name. saveSplitters
        // builds it the same way, and both must change together or stored states are lost.
        const QByteArray state = mw ? mw->splitterState(objectName() + QLatin1Char('_') + QLatin1String(name))
                                    : QByteArray();
        // With no host or nothing stored, the splitter keeps the sizes from the form.
        if (!state.isEmpty())
            splitter->restoreState(state);
        // The main splitter takes its state as stored; the correction and the stretch factors
        // below are for the inner ones.
        if (splitter == ui->splitter_Main)
            continue;
        const QList<int> sizes = splitter->sizes();
        // A second pane of size 0 would be out of sight. Sizes 300 and 0 become 300 and 300, and
        // since QSplitter shares out its real space in proportion, both panes get about half.
        if (sizes.size() == 2 && sizes.at(1) == 0) {
            splitter->setSizes({sizes.at(0), sizes.at(0)});
        } else {
            // With 1 against 100, nearly all the space gained when the window grows goes to the
            // second pane, and the first keeps its width.
            splitter->setStretchFactor(0, 1);
            splitter->setStretchFactor(1, 100);
        }
    }
}

void sdiObjects::saveSplitters()
{
    // Without a host there is nowhere to store the states, and without an open project nothing is
    // stored.
    if (!mw || mw->currentProject().isEmpty())
        return;
    for (const char *name : splitterNames)
        if (auto *splitter = findChild<QSplitter *>(QLatin1String(name)))
            mw->saveSplitterState(objectName() + QLatin1Char('_') + QLatin1String(name), splitter->saveState());
}

// Translates the text itself, so callers pass the source text; a text already translated would be
// looked up a second time.
QToolButton *sdiObjects::toolButton(const QString &text, const QString &icon)
{
    auto *button = new QToolButton(this);
    button->setText(trText(text));
    button->setAccessibleName(QStringLiteral("menu"));
    button->setIcon(QIcon(icon));
    // The icon's path is kept as a property because the QIcon built from it does not give it back.
    button->setProperty("iconSource", icon);
    button->setToolButtonStyle(static_cast<Qt::ToolButtonStyle>(uiPrefs::iconStyle));
    return button;
}

// Fills the button members that createMenus, alignToolButtons and connectCommands dereference
// without a test, so it has to run before them.
void sdiObjects::createToolButtons()
{
    const QString add = QStringLiteral("Add");
    const QString edit = QStringLiteral("Edit");
    const QString up = QStringLiteral("Up");
    const QString down = QStringLiteral("Down");

    btnCreate = toolButton(QStringLiteral("Create"), addIcon());
    btnEdit = toolButton(edit, editIcon());
    btnMore = toolButton(QStringLiteral("More"), QStringLiteral(":/ctrl/img/ctrl/more.png"));
    // In this mode a press opens the menu at once, which is why connectCommands has no click
    // connection for this button. The menu itself is attached in createMenus.
    btnMore->setPopupMode(QToolButton::InstantPopup);
    btnTemplates = toolButton(QStringLiteral("Templates"), QStringLiteral(":/ctrl/img/ctrl/print.png"));
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    // The stretch goes before the fourth button, so the items are Create, Edit, More, stretch,
    // Templates. The five factors follow that order, and the 0 belongs to the stretch.
    fillRow(ui->hl_ControlButtons, {btnCreate, btnEdit, btnMore, btnTemplates}, 3, {1, 1, 1, 0, 1});
    // More counts towards the common width but is not limited by it, so it may still become wider
    // than the other three.
    limitWidth({btnCreate, btnEdit, btnMore, btnTemplates}, {btnCreate, btnEdit, btnTemplates});

    btnMacroCreate = toolButton(QStringLiteral("Create"), addIcon());
    btnMacroEdit = toolButton(edit, editIcon());
    btnMacroCopy = toolButton(QStringLiteral("Copy"), copyIcon());
    const QList<QToolButton *> macroRow{btnMacroCreate, btnMacroEdit, btnMacroCopy};
    fillRow(ui->hl_ControlButtonsMacro, macroRow, -1, {1, 1, 1, 0});
    limitWidth(macroRow, macroRow);

    btnIRAdd = toolButton(add, addIcon());
    btnIREdit = toolButton(edit, editIcon());
    btnIRUp = toolButton(up, upIcon());
    btnIRDown = toolButton(down, downIcon());
    const QList<QToolButton *> recordRow{btnIRAdd, btnIREdit, btnIRUp, btnIRDown};
    // The -1 puts the stretch last, so the final 0 of the factors is the stretch's and the four
    // buttons share the rest equally.
    fillRow(ui->hl_ObjInitialRecords, recordRow, -1, {1, 1, 1, 1, 0});
    limitWidth(recordRow, recordRow);

    // Rows of four sized as two pairs.
    auto fourRow = [&](QHBoxLayout *row, QToolButton *&a, QToolButton *&e, QToolButton *&u, QToolButton *&d) {
        // The parameters are references to the pointer members, so these assignments set the
        // members themselves.
        a = toolButton(add, addIcon());
        e = toolButton(edit, editIcon());
        u = toolButton(up, upIcon());
        d = toolButton(down, downIcon());
        fillRow(row, {a, e, u, d}, -1, {1, 1, 1, 1, 0});
        limitWidth({a, e}, {a, e});
        limitWidth({u, d}, {u, d});
    };
    auto twoRow = [&](QHBoxLayout *row, QToolButton *&a, QToolButton *&e) {
        a = toolButton(add, addIcon());
        e = toolButton(edit, editIcon());
        fillRow(row, {a, e}, -1, {1, 1, 0});
        limitWidth({a, e}, {a, e});
    };
    fourRow(ui->hl_LinkChildControl, btnChildAdd, btnChildEdit, btnChildUp, btnChildDown);
    fourRow(ui->hl_ResultFieldsControl, btnResFieldAdd, btnResFieldEdit, btnResFieldUp, btnResFieldDown);
    twoRow(ui->hl_ResultFieldsCalcControl, btnResCalcAdd, btnResCalcEdit);
    fourRow(ui->hl_FormResultFinalCalc, btnPostCalcAdd, btnPostCalcEdit, btnPostCalcUp, btnPostCalcDown);
    twoRow(ui->hl_BalanceObjectsControl, btnBalObjAdd, btnBalObjEdit);
}

// Holds every button that createToolButtons makes. A new button has to be added here as well, or
// alignToolButtons will not pass it on for styling.
QList<QToolButton *> sdiObjects::toolButtons() const
{
    return {btnCreate, btnEdit, btnMore, btnTemplates, btnIRAdd, btnIREdit, btnIRUp, btnIRDown,
            btnMacroCreate, btnMacroEdit, btnMacroCopy, btnChildAdd, btnChildEdit, btnChildUp, btnChildDown,
            btnResFieldAdd, btnResFieldEdit, btnResFieldUp, btnResFieldDown, btnResCalcAdd, btnResCalcEdit,
            btnPostCalcAdd, btnPostCalcEdit, btnPostCalcUp, btnPostCalcDown, btnBalObjAdd, btnBalObjEdit};
}

void sdiObjects::alignToolButtons()
{
    // Styling comes before the widths are read, since it may change them. Without an instance it
    // is skipped and the minimum widths are still set.
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(toolButtons(), false);
    // A common width, but never below a button's own text: a longer
    // translation than Create's would be cut off on a narrow pane.
    const int width = btnCreate->width();
    // With Create at 90, a button whose hint is 60 gets a minimum of 90, and one whose hint is 110
    // gets 110.
    for (QToolButton *button : {btnCreate, btnEdit, btnMore, btnTemplates, btnMacroCreate, btnMacroEdit, btnMacroCopy})
        button->setMinimumWidth(qMax(width, button->sizeHint().width()));
}

// Reads the texts out of the widgets and writes the translations back in place, so it is meant for
// widgets that still hold source texts; a second run would look up translations. findChildren also
// reaches nested widgets, so whatever child exists at the time of the call is included.
void sdiObjects::translateForm()
{
    for (QTabWidget *tabs : findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, trText(tabs->tabText(i)));
        // Eliding has to follow the translation, because it depends on the length of the final
        // titles.
        elideTabsWithTips(tabs);
    }
    for (QLabel *label : findChildren<QLabel *>()) {
        // The e-mail label keeps its text as it is, and empty labels are not looked up.
        if (label == ui->label_FormEmailNotify_Email || label->text().isEmpty())
            continue;
        label->setText(trText(label->text()));
    }
    // Set after the loop so that these texts win over what it wrote. The number is joined on
    // outside the translation, so both labels need only the one entry for Sort.
    ui->label_Sort1->setText(trText(QStringLiteral("Sort")));
    ui->label_Sort2->setText(trText(QStringLiteral("Sort")) + QStringLiteral(" 2"));
}

// Needs btnMore from createToolButtons, and has to run before connectCommands, which uses the
// menus and actions made here.
void sdiObjects::createMenus()
{
    menuOF = deleteMenu(this, actDeleteOF);
    menuForms = new QMenu(trText(QStringLiteral("Forms")), this);
    // Only the Delete action of the structure list is kept in a member. The other menus share this
    // throwaway variable, and connectCommands gets their actions from the menus again.
    QAction *action = nullptr;
    menuIR = deleteMenu(this, action);
    menuChild = deleteMenu(this, action);
    menuResField = deleteMenu(this, action);
    menuResCalc = deleteMenu(this, action);
    menuPostCalc = deleteMenu(this, action);
    menuBalObj = deleteMenu(this, action);
    menuMacro = deleteMenu(this, action);

    menuMore = new ContextMenu(this, false);
    actCopyForm = menuMore->addAction(QIcon(copyIcon()), trText(QStringLiteral("Copy")));
    actRecalc = menuMore->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/recalc.png")), trText(QStringLiteral("Recalc")));
    actRecalcForDate = menuMore->addAction(QIcon(QStringLiteral(":/field/img/field/date.png")),
                                           trText(QStringLiteral("Recalc for date")));
    btnMore->setMenu(menuMore);
}

void sdiObjects::setupLists()
{
    for (QListWidget *list : {ui->listObjForm, ui->listFields, ui->listMacros, ui->listFormLink_FieldsList,
                              ui->listFormLink_Children, ui->listFormResult_FieldsList, ui->listFormBal_ObjList,
                              ui->listFormBal_FieldsList, ui->listFormBal_FiltersList,
                              ui->listFormEmailNotify_FieldsList}) {
        // Each list gets a delegate of its own with the list as parent, because setItemDelegate
        // does not take ownership; the parent is what deletes it.
        list->setItemDelegate(new ListDelegate(list));
        list->setTextElideMode(Qt::ElideRight);
    }
    // Starts on the first pages, whichever ones were current when the form file was stored.
    ui->tabWidget_Struct->setCurrentIndex(0);
    ui->tabWidget_FormLinkFieldsChildren->setCurrentIndex(0);
    ui->tabWidget_FormEmailNotifyFields->setCurrentIndex(0);
    ui->stackedWidget_FormLink->setCurrentIndex(0);
    // The field summary's values are kept whole; the pane makes room for them.
    keepPageWidth(ui->scrollAreaField);

    // The total columns hold a tick only: their header is the word's first
    // letter, the word itself its tip.
    const QString total = trText(QStringLiteral("Total"));
    setupTable(ui->tbl_FormResultFieldsRes,
               {trText(QStringLiteral("Name")), trText(QStringLiteral("Decimals")), trText(QStringLiteral("In list")),
                total.left(1), trText(QStringLiteral("Calc. for date")),
                trText(QStringLiteral("Calc. for period"))});
    // The column number is the title's place in the list above: Name 0, Decimals 1, In list 2,
    // then the shortened total at 3. A title inserted before it means changing this number too.
    tipColumn(ui->tbl_FormResultFieldsRes, 3, total);
    setupTable(ui->tbl_FormResultFieldsCalc,
               {trText(QStringLiteral("Source")), trText(QStringLiteral("Field")), QStringLiteral("+/-"),
                trText(QStringLiteral("Condition by value")), trText(QStringLiteral("Condition by date"))});
    tipColumn(ui->tbl_FormResultFieldsCalc, 2, trText(QStringLiteral("Operation")));
    setupTable(ui->tbl_FormResultPostCalcs, {trText(QStringLiteral("Name")), trText(QStringLiteral("Decimals")),
                                             total.left(1), trText(QStringLiteral("Formula"))});
    tipColumn(ui->tbl_FormResultPostCalcs, 2, total);
    // Two columns, matching the caption and field name that selectedFormBalObjChanged writes into
    // columns 0 and 1.
    setupTable(ui->tbl_FormBalObjRel, {QStringLiteral("-"), QStringLiteral("-")});

    macroView = new propMacro(this);
    macroView->setObjectName(QStringLiteral("macroView"));
    connect(macroView, &propMacro::GotoObjForm, this, &sdiObjects::macroGotoObjFormClicked);
    ui->verticalLayoutMacro->addWidget(macroView);
}

// Builds the three data sets that do not come from the project and puts them into systemObjects.
// They all carry the id -1, so they can be told apart by name only, not by id.
void sdiObjects::createSystemObjects()
{
    countryNames = QStringList{QStringLiteral("Belarus"), QStringLiteral("Kazakhstan"), QStringLiteral("Lithuania"),
                               QStringLiteral("Poland"), QStringLiteral("Romania"), QStringLiteral("Russia"),
                               QStringLiteral("Ukraine"), QStringLiteral("China"), QStringLiteral("United Kingdom")};
    // Cleared first so that a repeated call does not double the list. Its order is that of
    // countryNames, so the same index means the same country in both.
    countryNamesTr.clear();
    for (const QString &country : qAsConst(countryNames))
        countryNamesTr << trText(country);

    auto build = [](const QString &name) {
        auto *object = new omObject(-1, name, 1);
        object->id = -1; // the constructor turns -1 into 1
        return object;
    };
    auto add = [](omObject *object, omField *field) {
        // Replaces the -1 given to omField::create with the object's next free number. The order
        // of the add calls therefore fixes the field ids, and a field inserted in between shifts
        // the later ones.
        field->id = object->nextFieldId++;
        field->setParent(object); // the definition owns the fields of a data set
        object->fields.append(field);
        return field;
    };
    const QString detail = trText(QStringLiteral("Detail"));

    // This set gets neither fields nor tab titles here, unlike the other two.
    omObject *icons = build(trText(QStringLiteral("Icons")));

    omObject *countries = build(trText(QStringLiteral("Countries")));
    countries->tabTitles = detail;
    const QString flagName = trText(QStringLiteral("Flag"));
    auto *flag = static_cast<omRadioField *>(
        add(countries, omField::create(Enums::FT_Radio, -1, flagName)));
    // The choices are the translated names, so a choice's index is also the country's index in
    // countryNames.
    flag->variants = countryNamesTr;
    flag->view = 1;
    flag->style = 1;
    auto *title = static_cast<omCompositeField *>(
        add(countries, omField::create(Enums::FT_Composite, -1, trText(QStringLiteral("Name")))));
    // The formula refers to the flag field by its translated name, which is why both use flagName.
    // With the name Flag it reads [Flag]; a fixed text here would miss the field in another
    // language.
    title->formula = QStringLiteral("[%1]").arg(flagName);
    add(countries, omField::create(Enums::FT_String, -1, trText(QStringLiteral("Code"))));

    omObject *gateways = build(trText(QStringLiteral("SMS gateways")));
    gateways->tabTitles = detail;
    auto *gatewayName = static_cast<omStringField *>(
        add(gateways, omField::create(Enums::FT_String, -1, trText(QStringLiteral("Name")))));
    gatewayName->subtype = 4;
    gatewayName->unique = true;
    add(gateways, omField::create(Enums::FT_String, -1, trText(QStringLiteral("Parameters"))));
    auto *password = static_cast<omStringField *>(
        add(gateways, omField::create(Enums::FT_String, -1, trText(QStringLiteral("Password")))));
    password->subtype = 6;

    for (omObject *object : {icons, countries, gateways})
        systemObjects.insert(object->name, object);
}

// Connects the selection, tab and filter signals and passes on to connectCommands, which ends with
// connectFormParts. The buttons, menus and actions must exist by then.
void sdiObjects::connectSignals()
{
    // tabBarClicked reacts to the user's click only, even on the tab already current; a page set
    // by setCurrentIndex does not reach these slots.
    connect(ui->tabWidget_Struct, &QTabWidget::tabBarClicked, this, &sdiObjects::tabObjMacroClicked);
    connect(ui->tabWidget_ObjFieldsInitials, &QTabWidget::tabBarClicked, this, &sdiObjects::tabObjFieldsClicked);
    connect(ui->tabWidget_FormLinkFieldsChildren, &QTabWidget::tabBarClicked, this, &sdiObjects::tabFormLinkClicked);
    connect(ui->listObjForm, &QListWidget::itemSelectionChanged, this, &sdiObjects::selectedOFChanged);
    connect(ui->listObjForm, &QListWidget::customContextMenuRequested, this, &sdiObjects::OFContextMenu);
    connect(ui->listMacros, &QListWidget::itemSelectionChanged, this, &sdiObjects::selectedMacroChanged);
    connect(ui->listFields, &QListWidget::itemSelectionChanged, this, &sdiObjects::selectedFieldChanged);
    connect(ui->tbl_ObjInitialRecords, &QTableWidget::itemSelectionChanged, this,
            &sdiObjects::selectedObjInitialRecordChanged);
    connect(ui->listFormLink_FieldsList, &QListWidget::itemSelectionChanged, this,
            &sdiObjects::selectedFormLinkFieldChanged);
    connect(ui->listFormLink_Children, &QListWidget::itemSelectionChanged, this,
            &sdiObjects::selectedFormLinkChildChanged);
    connect(ui->listFormResult_FieldsList, &QListWidget::itemSelectionChanged, this,
            &sdiObjects::selectedFormResultFieldChanged);
    connect(ui->listFormBal_FiltersList, &QListWidget::itemSelectionChanged, this,
            &sdiObjects::selectedFormBalFilterChanged);
    connect(ui->listFormEmailNotify_FieldsList, &QListWidget::itemSelectionChanged, this,
            &sdiObjects::selectedFormEmailNotifyFieldChanged);
    // textChanged also fires when code sets the text, textEdited only when the user types. Typing
    // a prefix thus reaches both slots, while a prefix set by code does not call
    // filterStructEdited.
    connect(ui->editStructureFilterPrefix, &QLineEdit::textChanged, this, &sdiObjects::structureFilterPrefixChanged);
    connect(ui->editStructureFilterPrefix, &QLineEdit::textEdited, this, &sdiObjects::filterStructEdited);
    connect(ui->editStructureFilterName, &QLineEdit::textEdited, this, &sdiObjects::filterStructEdited);
    connect(ui->editFieldFilterPrefix, &QLineEdit::textChanged, this, &sdiObjects::fieldFilterPrefixChanged);
    // Mouse events over the entries go to the viewport of an item view, so a filter on the list
    // itself would not see them.
    ui->listObjForm->viewport()->installEventFilter(this);
    ui->listMacros->viewport()->installEventFilter(this);
    connectCommands();
}

void sdiObjects::connectCommands()
{
    connect(btnCreate, &QToolButton::clicked, this, &sdiObjects::btnCreateClicked);
    connect(btnEdit, &QToolButton::clicked, this, &sdiObjects::editOF);
    connect(btnTemplates, &QToolButton::clicked, this, &sdiObjects::openTemplates);
    connect(actDeleteOF, &QAction::triggered, this, &sdiObjects::deleteOFClicked);
    connect(actCopyForm, &QAction::triggered, this, &sdiObjects::copyForm);
    connect(actRecalc, &QAction::triggered, this, &sdiObjects::recalcObj_Full);
    connect(actRecalcForDate, &QAction::triggered, this, &sdiObjects::recalcObj_ForDate);
    // A double click does the same as the Edit button. The lists of macros, link children and
    // balance objects are left out of this loop.
    for (QListWidget *list : {ui->listObjForm, ui->listFields, ui->listFormLink_FieldsList,
                              ui->listFormResult_FieldsList, ui->listFormBal_FieldsList, ui->listFormBal_FiltersList,
                              ui->listFormEmailNotify_FieldsList})
        connect(list, &QListWidget::itemDoubleClicked, this, &sdiObjects::editOF);

    connect(btnIRAdd, &QToolButton::clicked, this, &sdiObjects::addObjInitialRecord);
    connect(btnIREdit, &QToolButton::clicked, this, &sdiObjects::editObjInitialRecord);
    connect(btnIRUp, &QToolButton::clicked, this, &sdiObjects::moveObjInitialRecordUp);
    connect(btnIRDown, &QToolButton::clicked, this, &sdiObjects::moveObjInitialRecordDown);
    // value(0) gives null for a menu without actions, where at(0) would fail; the connection is
    // then left out.
    if (QAction *remove = menuIR->actions().value(0))
        connect(remove, &QAction::triggered, this, &sdiObjects::deleteObjInitialRecord);
    // The request signal below is emitted only under this policy; with the default one the menu
    // would never open.
    ui->tbl_ObjInitialRecords->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tbl_ObjInitialRecords, &QTableWidget::customContextMenuRequested, this,
            &sdiObjects::objInitialRecordContextMenu);

    connect(btnChildAdd, &QToolButton::clicked, this, &sdiObjects::addFormLinkChild);
    connect(btnChildEdit, &QToolButton::clicked, this, &sdiObjects::editFormLinkChild);
    connect(btnChildUp, &QToolButton::clicked, this, &sdiObjects::moveFormLinkChildUp);
    connect(btnChildDown, &QToolButton::clicked, this, &sdiObjects::moveFormLinkChildDown);
    if (QAction *remove = menuChild->actions().value(0))
        connect(remove, &QAction::triggered, this, &sdiObjects::deleteFormLinkChild);
    ui->listFormLink_Children->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->listFormLink_Children, &QListWidget::customContextMenuRequested, this,
            &sdiObjects::formLinkChildContextMenu);

    // For the post calculations this method connects just the Delete action and the context menu,
    // not the four buttons of the row.
    if (QAction *remove = menuPostCalc->actions().value(0))
        connect(remove, &QAction::triggered, this, &sdiObjects::deleteFormResultPostCalc);
    ui->tbl_FormResultPostCalcs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tbl_FormResultPostCalcs, &QTableWidget::customContextMenuRequested, this,
            &sdiObjects::formResultPostCalcContextMenu);
    // All five buttons share one slot, and the clicked signal does not say which of them was
    // pressed.
    for (QPushButton *button : {ui->goto_ObjLink, ui->goto_ObjResult, ui->goto_ObjBalance, ui->goto_ObjSMS,
                                ui->goto_ObjEmailNotify})
        connect(button, &QPushButton::clicked, this, &sdiObjects::formGotoObjClicked);
    connectFormParts();
}
