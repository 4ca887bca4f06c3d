/*
 * Swaps in the settings page that fits the selected field and writes what the page reports into
 * that field. setField drops the old page, looks up a creator by type code, and showPage then
 * makes, wires, places and fills the new one. Names and prefixes are compared with the object's
 * other full names before they are stored, and NameEdited follows the storing. The remaining slots
 * write their value directly and send no signal.
 */
#include "designer/fields/propfield.h"

#include "designer/fields/pagecalc.h"
#include "designer/fields/pagecombi.h"
#include "designer/fields/pagecomposite.h"
#include "designer/fields/pagedate.h"
#include "designer/fields/pagefield.h"
#include "designer/fields/pagecondition.h"
#include "designer/fields/pageexecute.h"
#include "designer/fields/pagefieldlink.h"
#include "designer/fields/pagefile.h"
#include "designer/fields/pagegroup.h"
#include "designer/fields/pagehint.h"
#include "designer/fields/pagelabel.h"
#include "designer/fields/pagenumber.h"
#include "designer/fields/pageobjlink.h"
#include "designer/fields/pagepaint.h"
#include "designer/fields/pageperiod.h"
#include "designer/fields/pageradio.h"
#include "designer/fields/pagesms.h"
#include "designer/fields/pagestring.h"
#include "designer/fields/pagetext.h"
#include "designer/fields/pagetime.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "widgets/captionroom.h"
#include "ui_propfield.h"

#include <QLineEdit>

#include <type_traits>
#include <utility>

propField::propField(QWidget *parent, sdiObjects *structurePane, omObject *object)
    : QWidget(parent), structurePane(structurePane), object(object), ui(new Ui::propField)
{
    ui->setupUi(this);
}

propField::~propField()
{
    delete ui;
}

// The constructor keeps the object but leaves tabNames empty, so the tab titles reach the pages
// only after this call. A page already on show is not refilled; the next setField uses the new
// object.
void propField::setObject(omObject *object)
{
    this->object = object;
    tabNames = object ? object->tabNames() : QStringList();
}

namespace {
// Most pages are filled with the field and the object's tab names; a few need
// only the field.
template <class P, class = void> struct takesTabNames : std::false_type {};
// Chosen when P has a setField that can be called with a field and a string list; otherwise the
// false_type above applies. pageTime, for instance, takes both arguments and gives true. The test
// is made at compile time, so a page class needs no registration beyond its row in the table.
template <class P>
struct takesTabNames<P, std::void_t<decltype(std::declval<P &>().setField(std::declval<omField *>(),
                                                                          std::declval<QStringList>()))>>
    : std::true_type {};
} // namespace

// The order matters: connectPage hands over the object and the group names before setField fills
// the page, and addPage makes currentPage() return the page before it is filled.
template <class Page> void propField::showPage()
{
    auto *p = new Page(this);
    connectPage(p);
    // The branch is dropped at compile time for other page classes; an ordinary `if` would not
    // compile for them, because the signal belongs to pageComposite.
    if constexpr (std::is_same_v<Page, pageComposite>)
        connect(p, &pageComposite::ApplyCompositeFormula, this, &propField::ApplyCompositeFormula);
    addPage(p);
    if constexpr (takesTabNames<Page>::value)
        p->setField(field, tabNames);
    else
        p->setField(field);
}

// Type code -> creator; a code without a row shows no page.
const QHash<int, propField::Creator> &propField::creators()
{
    // Built at the first call and shared by all panels. Each row also instantiates showPage for
    // its class, so a new page needs its include above and a row here.
    static const QHash<int, Creator> table{
        {1, &propField::showPage<pageString>},
        {2, &propField::showPage<pageNumber>},
        {3, &propField::showPage<pageDate>},
        {4, &propField::showPage<pageText>},
        {5, &propField::showPage<pageTime>},
        {8, &propField::showPage<pageRadio>},
        {9, &propField::showPage<pageComposite>},
        {10, &propField::showPage<pageObjLink>},
        {20, &propField::showPage<pageLabel>},
        {21, &propField::showPage<pageCombi>},
        {22, &propField::showPage<pageFile>},
        {23, &propField::showPage<pagePaint>},
        {24, &propField::showPage<pageCalc>},
        {25, &propField::showPage<pagePeriod>},
        {26, &propField::showPage<pageFieldLink>},
        {27, &propField::showPage<pageSMS>},
        {28, &propField::showPage<pageExecute>},
        {29, &propField::showPage<pageHint>},
        {30, &propField::showPage<pageCondition>},
        {31, &propField::showPage<pageGroup>},
    };
    return table;
}

// The page is rebuilt at each call, even for the field already shown, so it starts from the values
// the field holds now.
void propField::setField(omField *field)
{
    this->field = field;
    dropPage();
    if (!field)
        return;
    // A type missing from the table, such as 6, yields a null pointer, and the panel stays empty.
    const Creator creator = creators().value(field->type, nullptr);
    if (creator)
        (this->*creator)();
}

// Only the page goes; `field` keeps pointing at the last field set.
void propField::clearPage()
{
    dropPage();
}

void propField::dropPage()
{
    if (page) {
        // The page leaves the layout first, because clearLayout below gets rid of what it still
        // finds there at once, and the page has to live until its running slot has returned.
        ui->horizontalLayout->removeWidget(page);
        page->hide();
        page->deleteLater();
        // deleteLater empties the QPointer only when the page is really destroyed, so it is reset
        // by hand; until then currentPage() would still return the outgoing page.
        page = nullptr;
    }
    // Anything else a caller put into the layout goes at once.
    usefulFunctions::clearLayout(ui->horizontalLayout);
}

void propField::addPage(pageField *newPage)
{
    page = newPage;
    keepCaptionsWhole(newPage);
    keepPagesWidth(newPage);
    ui->horizontalLayout->addWidget(newPage, 1);
}

QString propField::makeUniqueFieldName(const QString &name) const
{
    return pageField::uniqueName(object, name);
}

QStringList propField::fieldFullNames() const
{
    return pageField::fullNames(object);
}

// fieldNames is a copy, so it has to be refreshed after every stored name or prefix and before it
// is handed to a page.
void propField::refreshNames()
{
    fieldNames = fieldFullNames();
}

void propField::connectPage(pageField *p)
{
    p->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    refreshNames();
    p->setGroupFields(object, structurePane, fieldNames);
    usefulFunctions *u = usefulFunctions::instance();
    // Without a usefulFunctions instance the page gets an empty style sheet.
    p->setStyleSheet(u ? u->styleSheet() : QString());

    connect(p, &pageField::FieldNameEdited, this, &propField::fieldNameEdited);
    connect(p, &pageField::PrefixEdited, this, &propField::prefixEdited);
    connect(p, &pageField::FieldSetDisplayList, this, &propField::fieldSetDisplayList);
    connect(p, &pageField::FieldSetDisplayTab, this, &propField::fieldSetDisplayTab);
    connect(p, &pageField::FieldSetDisplayHidden, this, &propField::fieldSetDisplayHidden);
    connect(p, &pageField::FieldSetTab1, this, &propField::fieldSetTab1);
    connect(p, &pageField::FieldSetTab2, this, &propField::fieldSetTab2);
    connect(p, &pageField::FieldSetTab3, this, &propField::fieldSetTab3);
    connect(p, &pageField::FieldSetTab4, this, &propField::fieldSetTab4);
    connect(p, &pageField::FieldSetTab5, this, &propField::fieldSetTab5);
    connect(p, &pageField::FieldSetTab6, this, &propField::fieldSetTab6);
    connect(p, &pageField::FieldSetTab7, this, &propField::fieldSetTab7);
    connect(p, &pageField::FieldSetTab8, this, &propField::fieldSetTab8);
    connect(p, &pageField::FieldSetNewLine, this, &propField::fieldSetNewLine);
    connect(p, &pageField::FieldSetSameLine, this, &propField::fieldSetSameLine);
    connect(p, &pageField::TooltipEdited, this, &propField::tooltipEdited);
    connect(p, &pageField::FieldSetNoFilter, this, &propField::fieldSetNoFilter);
    connect(p, &pageField::FieldSetFilterBelow, this, &propField::fieldSetFilterBelow);
    connect(p, &pageField::FieldSetFilterOnTab, this, &propField::fieldSetFilterOnTab);
}

// Duplicates are judged against the other fields as they are now, and the
// host hears of a change only once it is stored.
void propField::fieldNameEdited(QString newName)
{
    if (!field)
        return;
    // Blanks at the ends go and runs inside shrink to one: "  Start   time " becomes "Start time".
    // Typing a trailing blank therefore leads to the same candidate and ends at the comparison
    // below.
    newName = newName.simplified();
    const QString candidate = field->prefix + newName;
    // Read before the name is stored, since the host needs the name the field had until now.
    const QString old = field->fullName();
    if (candidate == old)
        return;
    // The field's own id is passed so that its present name does not count as taken. A duplicate
    // leaves the stored name as it was and sends no signal.
    if (pageField::otherFullNames(object, field->id).contains(candidate))
        return;
    const int id = field->id;
    field->name = newName;
    refreshNames();
    // Stays the last step: a host slot may change the selection and with it `field`, so nothing
    // here reads the field afterwards.
    emit NameEdited(id, old, candidate);
}

// One full name is checked and stored: the trimmed prefix and the stored name.
void propField::prefixEdited(QLineEdit *lineEditName, QString prefix)
{
    if (!field)
        return;
    const QString trimmed = prefix.trimmed();
    const QString candidate = trimmed + field->name;
    const QString old = field->fullName();
    if (candidate == old)
        return;
    // A prefix "A " with the stored name "Total" is tested as "ATotal". An empty full name is
    // refused as well, which happens when both parts are empty. In either case the old prefix
    // stays.
    if (pageField::otherFullNames(object, field->id).contains(candidate) || candidate.isEmpty()) {
        if (lineEditName)
            usefulFunctions::markInvalid(lineEditName, true);
        return;
    }
    // Reached only with an acceptable full name, so a mark left by an earlier refusal is taken
    // off.
    if (lineEditName)
        usefulFunctions::markInvalid(lineEditName, false);
    const int id = field->id;
    field->prefix = trimmed;
    refreshNames();
    emit NameEdited(id, old, candidate);
}

// The null test in these slots matters after setField(nullptr): the old page lives on until its
// deferred deletion and can still send a signal.
void propField::fieldSetDisplayList() { if (field) field->display = 1; }
void propField::fieldSetDisplayTab() { if (field) field->display = 2; }
void propField::fieldSetDisplayHidden() { if (field) field->display = 3; }
// Tabs are stored counting from 1, as the eight slots below pass them.
void propField::fieldSetTab(int tab) { if (field) field->tab = tab; }
void propField::fieldSetTab1() { fieldSetTab(1); }
void propField::fieldSetTab2() { fieldSetTab(2); }
void propField::fieldSetTab3() { fieldSetTab(3); }
void propField::fieldSetTab4() { fieldSetTab(4); }
void propField::fieldSetTab5() { fieldSetTab(5); }
void propField::fieldSetTab6() { fieldSetTab(6); }
void propField::fieldSetTab7() { fieldSetTab(7); }
void propField::fieldSetTab8() { fieldSetTab(8); }
void propField::fieldSetNewLine() { if (field) field->sameLine = false; }
void propField::fieldSetSameLine() { if (field) field->sameLine = true; }
void propField::tooltipEdited(QString tip) { if (field) field->tip = tip; }
void propField::fieldSetNoFilter() { if (field) field->filter = 0; }
void propField::fieldSetFilterBelow() { if (field) field->filter = 1; }
void propField::fieldSetFilterOnTab() { if (field) field->filter = 3; }
