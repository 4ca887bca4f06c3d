/*
 * Edits a result form: its object, record count, result type, condition and field entries, all on
 * the dialog's own formEdit, whose address the property panel holds. The constructor builds the
 * panel and the field list, then makes the connections. setForm copies the stored form and leaves
 * the widgets that depend on its object to continueInit, which a short timer starts. From then on
 * a selected entry is shown in the panel and edited in formEdit, while writeOwn collects the
 * remaining widgets. The slots of the condition box's menu pass straight on to formulaMenu.
 */
#include "designer/forms/modalresultform.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/formulaeditmenu.h"
#include "designer/forms/propformresult.h"
#include "designer/forms/proptexts.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "designer/structure/structurelookups.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresflinkfield.h"
#include "ui_modalresultform.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
const QString resultIcon = QStringLiteral(":/ctrl/img/ctrl/form_result.png");
const QString listIcon = QStringLiteral(":/tool/img/tool/list.png");
} // namespace

modalResultForm::modalResultForm(sdiObjects *pane, const QStringList &names, bool edit, bool copy)
    : modalFormOn(pane, pane ? pane->host() : nullptr, names, edit, copy), ui(new Ui::modalResultForm)
{
    ui->setupUi(this);
    Widgets widgets = widgetsOf(ui);
    widgets.usedFields = ui->listUsedFields;
    buildFrame(widgets, 3);
    fillObjectBox();
    translateTexts();
    formulaMenu = new formulaEditMenu(ui->editCondition, true, this);
    setupAppearance();
    makeRecordBoxes(ui->tabControl, ui->gridLayout_Control, 0, -1, 2, QSizePolicy::Expanding);

    prop = new propFormResult(this, pane, &formEdit);
    ui->layoutProp->addWidget(prop);
    prop->showEmptyPage();

    // The lists draw their items plainly, and the used list takes no focus,
    // so entries are deleted through the context menu only.
    formFieldList::Options options;
    options.panel = prop;
    options.listDelegate = false;
    options.styleItems = false;
    options.usedListFocus = false;
    const formFieldList::Entries entries =
        fieldEntries<omFormResField::Ptr>(formEdit.fields, [this](omField *field) {
            // A field link's inner entry takes the type of the field shown and the id of the link
            // field: link 9 showing a number field 31 gets a number entry with id 9. If
            // fieldByPath finds nothing, the entry goes without an inner one.
            omFormResField::Ptr entry(omFormResField::create(field->type, field->id));
            if (entry && field->type == Enums::FT_FieldLink && structurePane()) {
                omObject *object = structurePane()->objById(formEdit.objId);
                if (omField *shown = structureLookups(structurePane()->model).fieldByPath(object, field))
                    static_cast<omFormResFLinkField *>(entry.data())
                        ->setInner(omFormResField::Ptr(omFormResField::create(shown->type, field->id)));
            }
            return entry;
        });
    makeFieldList(ui->listFields, ui->listUsedFields, entries, options);

    connectFrame();
    // fillObjectBox ran before the connections, so the object already in the box is announced by
    // hand.
    formObjChanged(ui->boxObj->currentIndex());
}

modalResultForm::~modalResultForm()
{
    delete ui;
}

void modalResultForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(trText(label->text()));
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->radio_RecordCountShow, ui->radio_RecordCountHide, ui->radio_ResultTotal, ui->radio_ResultDate,
             ui->radio_ResultPeriod, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    for (QTabWidget *tabs :
         {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields, ui->tabWidget_FieldProp})
        modalFrame::translateTabs(tabs);
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
    propTexts::translatePlaceholders(this);
    ui->editCondition->setToolTip(trText(ui->editCondition->toolTip()));
    propTexts::fitPlaceholder(ui->editCondition);
}

void modalResultForm::setupAppearance()
{
    ui->tabWidget_FormProp->setCurrentIndex(0);
    ui->tabWidget_FormProp->setTabIcon(0, QIcon(resultIcon));
    for (QTabWidget *tabs :
         {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields, ui->tabWidget_FieldProp}) {
        tabs->setCurrentIndex(0);
        modalFrame::styleTabs(tabs);
    }
    MainHost *host = structurePane() ? structurePane()->host() : nullptr;
    const QFontMetrics metrics = host ? host->programFontMetrics() : fontMetrics();
    for (QTabWidget *tabs : {ui->tabWidget_Toolbox, ui->tabWidget_UsedFields})
        modalFrame::keepFirstTabWhole(tabs, metrics);
}

void modalResultForm::connectOwn()
{
    connect(fieldList(), &formFieldList::EntrySelected, this, &modalResultForm::showEntry);
    // Qt emits this signal only while the box's context menu policy is Qt::CustomContextMenu.
    connect(ui->editCondition, &QWidget::customContextMenuRequested, this, &modalResultForm::formulaContextMenu);
}

// Only the copy, the names and the record count are set at once. The rest waits for the timer, so
// the event loop must run before the stored object, condition and entries appear. A null form or
// one of another class changes nothing.
void modalResultForm::setForm(omForm *form, const QString &lastFieldName)
{
    auto *result = dynamic_cast<omFormRes *>(form);
    if (!result)
        return;
    // An edit works on a copy as well (its id kept): what the panel changes
    // stays in the dialog until Save.
    formEdit = omFormRes::copy(*result);
    // Kept for continueInit, as the field list is loaded there.
    toolFieldText = lastFieldName;
    loadNames(*result, true);
    (result->hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)->setChecked(true);
    // The timer is the dialog's: it never fires for a dialog already gone.
    QTimer::singleShot(10, this, &modalResultForm::continueInit);
}

void modalResultForm::continueInit()
{
    // If the stored object cannot be selected, the result type, condition and entries stay
    // unloaded.
    if (!selectStoredObject())
        return;
    checkRecordBoxes();
    QPushButton *type = formEdit.resultType == 1   ? ui->radio_ResultTotal
                        : formEdit.resultType == 2 ? ui->radio_ResultDate
                        : formEdit.resultType == 3 ? ui->radio_ResultPeriod
                                                   : nullptr;
    // A checked auto-exclusive button cannot be unchecked by itself, so exclusivity is off while
    // the states are set. Type 2 checks only the date button; a type outside 1 to 3 gives nullptr
    // and leaves all three unchecked.
    for (QPushButton *button : {ui->radio_ResultTotal, ui->radio_ResultDate, ui->radio_ResultPeriod})
        button->setAutoExclusive(false);
    for (QPushButton *button : {ui->radio_ResultTotal, ui->radio_ResultDate, ui->radio_ResultPeriod}) {
        button->setChecked(button == type);
        button->setAutoExclusive(true);
    }
    ui->editCondition->setText(formEdit.condition);
    fieldList()->load(toolFieldText);
}

void modalResultForm::writeOwn()
{
    formEdit.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    // Total is the fallback: with neither date nor period checked, 1 is stored.
    formEdit.resultType = ui->radio_ResultDate->isChecked() ? 2 : ui->radio_ResultPeriod->isChecked() ? 3 : 1;
    formEdit.condition = ui->editCondition->text().trimmed();
}

// --- the field list editor

void modalResultForm::showEntry(int fieldId)
{
    // -1 is ignored and the panel stays as it was; an id without an entry shows the empty page.
    if (fieldId == -1)
        return;
    const omFormResField::Ptr entry = formEdit.fieldById(fieldId);
    if (entry)
        prop->setField(entry.data());
    else
        prop->showEmptyPage();
}

// --- the condition box's menu

void modalResultForm::formulaContextMenu(QPoint pos) { formulaMenu->popup(pos); }
void modalResultForm::copyToClipboard() { formulaMenu->copy(); }
void modalResultForm::pasteFromClipboard() { formulaMenu->paste(); }
void modalResultForm::selectAll() { formulaMenu->selectAll(); }
void modalResultForm::insertSquareBrackets() { formulaMenu->squareBrackets(); }
// sender() is the action that triggered the slot and tells which function to insert; in a direct
// call it is null, so this slot is meant to be reached through a connected QAction.
void modalResultForm::insertFunction() { formulaMenu->insertFunction(qobject_cast<QAction *>(sender())); }
