/*
 * Runs the common life of an operation dialog. The derived constructor sets up its form and calls
 * buildFrame(), which fills the lists before it connects the signals. setMacro() may then load a
 * copy of an existing operation; choosing an object or form refills the tabs and the dialog's
 * field boxes. Save checks the input, writes it into the working copy and emits that copy once.
 * The derived class joins in through virtual hooks at each stage.
 */
#include "designer/operations/modalmacroframe.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formtabs.h"
#include "designer/forms/proptexts.h"
#include "designer/modalframe.h"
#include "designer/fields/pageboxes.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "widgets/captionroom.h"
#include "widgets/multibox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMultiMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

} // namespace

// Takes ownership of blank. The form is built later by buildFrame(), because virtual calls made
// from this constructor would not reach the derived class.
modalMacroFrame::modalMacroFrame(sdiObjects *pane, const QStringList &takenNames, omOperation *blank)
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), takenNames(takenNames), pane(pane),
      workingCopy(blank)
{
}

// Defined here, where omOperation is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
modalMacroFrame::~modalMacroFrame() = default;

// The order matters: texts are translated before the lists are filled, so names of objects and
// fields stay untranslated, and signals are connected after filling, so the first entries do not
// trigger objFormChanged().
void modalMacroFrame::buildFrame(const Widgets &widgets, const QList<int> &runModes, bool fullHeight)
{
    w = widgets;
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 2);
    w.top->setContentsMargins(0, 0, 0, 0);
    translateForm();
    // The form scrolls up and down; the dialog makes room for its width.
    keepPageWidth(w.scrollArea);

    w.editName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([^|<>=\"&]+$)")), w.editName));
    w.editPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(formNameCheck::prefixPattern()), w.editPrefix));

    w.boxExecution->clear();
    for (int mode : runModes)
        w.boxExecution->addItem(Enums::macroRunModeName(mode), mode);

    tabsBox = new MultiBox;
    tabsBox->setObjectName(QStringLiteral("tabsBox"));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Looks up the label's row so that the tab box, created in code, lands beside it in column 1.
    w.grid->getItemPosition(w.grid->indexOf(w.labelTabs), &row, &column, &rowSpan, &columnSpan);
    w.grid->addWidget(tabsBox, row, 1);

    w.editName->setFocus();
    const int side = iconSide();
    w.boxObjForm->setIconSize(QSize(side, side));
    fillObjForm();
    fillOwnLists();
    setupConnections();
    modalFrame::styleButtons(w.save, Str::okIcon(), w.cancel);

    // The layouts compute real sizes only once shown.
    show();
    hide();
    // The height taken by the parts around the scrolled content.
    const int extra = w.controlBottom->height() + w.tabWidget->tabBar()->height()
                      + w.scrollArea->horizontalScrollBar()->height();
    setupHeightShare(w.scrollArea, w.content, extra, fullHeight);
}

int modalMacroFrame::iconSide() const
{
    const QFontMetrics metrics = host() ? host()->programFontMetrics() : fontMetrics();
    // Four fifths of the text height, cut to whole pixels: 21 gives 16.
    return int(metrics.height() * 0.8);
}

void modalMacroFrame::translateForm()
{
    setWindowTitle(trText(windowTitle()));
    for (int i = 0; i < w.tabWidget->count(); ++i)
        w.tabWidget->setTabText(i, trText(w.tabWidget->tabText(i)));
    propTexts::translate(this);
    for (QToolButton *button : {w.save, w.cancel})
        button->setText(trText(button->text()));
    for (QComboBox *box : findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, trText(box->itemText(i)));
}

void modalMacroFrame::addSorted(QComboBox *box, const QList<QPair<QString, int>> &entries, const QIcon &icon)
{
    // Equal lower-case texts: the later entry first, as the program sorts names.
    QMultiMap<QString, QPair<QString, int>> sorted;
    for (const auto &entry : entries)
        sorted.insert(entry.first.toLower(), entry);
    for (const auto &entry : sorted.values())
        box->addItem(icon, entry.first, entry.second);
}

// Objects and forms share one box and one kind of data, a bare id. objFormChanged() tells them
// apart by looking for a form first.
void modalMacroFrame::fillObjForm()
{
    w.boxObjForm->addItem(QString(), -1);
    QList<QPair<QString, int>> objects;
    for (const omObject *object : qAsConst(pane->objects))
        if (object->id != 0 && object->type == 1)
            objects.append({object->fullName(), object->id});
    addSorted(w.boxObjForm, objects, QIcon(Str::objectIcon(1)));
    QList<QPair<QString, int>> forms;
    for (const omForm *form : qAsConst(pane->forms))
        if (form->type == Enums::Form_Link || form->type == Enums::Form_EmailNotify)
            forms.append({form->fullName(), form->id});
    addSorted(w.boxObjForm, forms, QIcon(Str::formIcon(Enums::Form_Link, false)));
}

void modalMacroFrame::fillFieldBox(QComboBox *box, const omObject *object, const QList<int> &types, bool byFullName,
                                   bool icons)
{
    box->clear();
    box->addItem(QString(), -1);
    QList<omField *> fields = omObject::fieldsOfTypes(object, types);
    if (byFullName) {
        // Character codes, capitals first; equal names keep their own ids.
        std::stable_sort(fields.begin(), fields.end(),
                         [](const omField *a, const omField *b) { return a->fullName() < b->fullName(); });
    }
    for (const omField *field : qAsConst(fields))
        box->addItem(icons ? QIcon(Str::fieldTypeIcon(field->type)) : QIcon(), field->fullName(), field->id);
}

// A box with no current entry, or an entry without data, gives -1, the same as the empty entry.
int modalMacroFrame::currentId(const QComboBox *box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// An id that is not in the box leaves the current entry alone; it does not reset the box.
void modalMacroFrame::selectId(QComboBox *box, int id)
{
    const int row = pageBoxes::findIntData(box, id);
    if (row >= 0)
        box->setCurrentIndex(row);
}

void modalMacroFrame::setupConnections()
{
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->guardWheel(w.grid);
    // textChanged also fires for setText(), so a loaded prefix gets its width fitted; textEdited
    // fires only for typing, so loading does not start the name checks.
    connect(w.editPrefix, &QLineEdit::textChanged, this, &modalMacroFrame::prefixChanged);
    connect(w.editPrefix, &QLineEdit::textEdited, this, &modalMacroFrame::prefixEdited);
    connect(w.editName, &QLineEdit::textEdited, this, &modalMacroFrame::nameEdited);
    connect(w.boxObjForm, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalMacroFrame::objFormChanged);
    connectOwn();
    modalFrame::addEnterKeys(w.save);
    w.save->setShortcut(QKeySequence::Save);
    connect(w.save, &QToolButton::clicked, this, &modalMacroFrame::saveAndClose);
    connect(w.cancel, &QToolButton::clicked, this, &modalMacroFrame::reject);
}

// Loads in a fixed order. Selecting the object or form runs objFormChanged() at once, which checks
// every tab and refills the field boxes, so the stored tabs and loadOwn() must come after it.
void modalMacroFrame::setMacro(omOperation *macro, bool editing, bool copying)
{
    omOperation *loaded = copyOf(macro, copying);
    if (!loaded)
        return;
    workingCopy.reset(loaded);
    edit = editing;
    copy = copying;
    if (copying) {
        w.editName->setText(loaded->name + QLatin1Char(' ') + trText(QStringLiteral("- copy")));
    } else {
        // An edited operation must not collide with its own name. A copy leaves the list whole, as
        // its source keeps that name.
        takenNames.removeOne(loaded->fullName());
        originalName = loaded->name;
        w.editName->setText(loaded->name);
    }
    w.editName->selectAll();
    w.editPrefix->setText(loaded->prefix);
    (loaded->active ? w.activeYes : w.activeNo)->setChecked(true);
    selectId(w.boxObjForm, loaded->objFormId);
    formTabs::check(tabsBox, loaded->tabs);
    unofferedTabs.clear();
    // With tabs 1 and 2 on the card and 1 and 3 stored, 3 cannot be shown; it is kept here and put
    // back on Save.
    for (int n : loaded->tabs)
        if (!tabByNumber.contains(n))
            unofferedTabs << n;
    freshTabChoice = false;
    selectId(w.boxExecution, loaded->runMode);
    loadOwn();
}

void modalMacroFrame::nameEdited(QString name)
{
    formNameCheck::nameEdited(w.editName, w.editPrefix, name, takenNames);
}

void modalMacroFrame::prefixEdited(QString prefix)
{
    formNameCheck::prefixEdited(w.editName, prefix, takenNames);
}

void modalMacroFrame::prefixChanged(QString prefix)
{
    formNameCheck::fitPrefix(host(), w.editPrefix, prefix, emptyPrefixSample);
}

// Resolves the entry to an object: form 40 belonging to object 7 gives object 7, an id that is no
// form is taken as the object's own. The empty entry gives null, which still goes to
// objectChosen() so that the field boxes follow.
void modalMacroFrame::objFormChanged(int idx)
{
    const int id = w.boxObjForm->itemData(idx).isValid() ? w.boxObjForm->itemData(idx).toInt() : -1;
    usefulFunctions::markInvalid(w.boxObjForm, false);
    int objId = id;
    if (const omForm *form = id > 0 ? pane->formById(id) : nullptr)
        objId = form->objId;
    const omObject *object = objId > 0 ? pane->objById(objId) : nullptr;
    objectChosen(object);
    tabByNumber.clear();
    unofferedTabs.clear();
    if (!object) {
        tabsBox->clear();
        return;
    }
    tabByNumber = formTabs::cardTabNames(object);
    formTabs::fill(tabsBox, tabByNumber);
    formTabs::check(tabsBox, tabByNumber.keys());
    // Tab numbers run from 1 to 8: a card with 1, 2 and 3 leaves 4 to 8 here.
    for (int n = 1; n <= 8; ++n)
        if (!tabByNumber.contains(n))
            unofferedTabs << n;
    freshTabChoice = true;
}

// Every check comes before the first write, so a refused Save leaves the working copy unchanged.
bool modalMacroFrame::checkAndSave()
{
    const QString name = w.editName->text().trimmed();
    const QString prefix = w.editPrefix->text().trimmed();
    // The taken names are full names, hence the prefix in front: "a" and "Total" are looked up as
    // "aTotal".
    if (name.isEmpty() || (name != originalName && takenNames.contains(prefix + name))) {
        usefulFunctions::markInvalid(w.editName, true);
        w.editName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const int objFormId = currentId(w.boxObjForm);
    if (objFormId <= 0) {
        usefulFunctions::markInvalid(w.boxObjForm, true);
        return false;
    }
    if (!checkOwn())
        return false;
    omOperation *macro = workingCopy.get();
    // Only a new operation or a copy draws a number, and only once all checks have passed, so a
    // refused Save uses none up.
    if (!edit)
        macro->id = pane->nextMacroId++;
    macro->prefix = prefix;
    macro->name = name;
    macro->active = w.activeYes->isChecked();
    macro->objFormId = objFormId;
    // By position: two tabs of one name stay apart.
    QList<int> tabs = formTabs::checked(tabsBox);
    // A fresh choice left whole is every tab, also those the card gains
    // later; narrowed, it is what is checked. A loaded one keeps its own.
    if (!freshTabChoice || tabs.size() == tabsBox->count())
        tabs += unofferedTabs;
    std::sort(tabs.begin(), tabs.end());
    // unique() drops only equal neighbours, so the list has to be sorted first.
    tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
    macro->tabs = tabs;
    writeOwn();
    // Set before the signal, so a click handled while a receiver is still running cannot save
    // again.
    saved = true;
    // Receivers get a pointer to the working copy, which the dialog still owns.
    emit SaveMacro(macro, edit);
    return true;
}

// After a refused check the dialog stays open with its marks, and Save can be tried again.
void modalMacroFrame::saveAndClose()
{
    if (saved)
        return;
    if (checkAndSave())
        accept();
}
