/*
 * Shows the selected field of an e-mail notification form on the page for its type and stores
 * changes in its entry as they are made. setField remembers the entry and starts the page fill;
 * the button and edit slots later work on that remembered entry, not on the page. The entry is
 * held in a QPointer, so once it is destroyed the slots find null and do nothing. No loading flag
 * is needed, because the connected signals, clicked() and textEdited(), come from user input and
 * not from setChecked or setText.
 */
#include "designer/forms/propformemailnotify.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/forms/propbar.h"
#include "designer/forms/proptexts.h"
#include "model/emailentries/omformemailcompositefield.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/emailentries/omformemailstringfield.h"
#include "ui_propformemailnotify.h"

propFormEmailNotify::propFormEmailNotify(QWidget *parent, sdiObjects *structure, omFormEmailNotify *form)
    : QWidget(parent), ui(new Ui_propFormEmailNotify), structure(structure), form(form)
{
    ui->setupUi(this);
    propTexts::translate(this);
    // Runs after the translation above, so the tooltips take over the placeholders as it left
    // them. A placeholder is hidden as soon as the edit holds text, while the tooltip stays
    // readable.
    for (QLineEdit *edit : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue,
                            ui->editCompositeFilterInitValue, ui->editObjFilterInitValue})
        edit->setToolTip(edit->placeholderText());
    // This edit has a tooltip of its own, so the placeholder is put in front of it. The right side
    // is evaluated before setToolTip runs, so toolTip() still gives the old text.
    ui->editObjInitValue->setToolTip(ui->editObjInitValue->placeholderText() + QStringLiteral("<br/>")
                                     + trText(ui->editObjInitValue->toolTip()));
    // The form stores no initial filter of a string field and the run time
    // applies none: the edit only shows the entry's text.
    ui->editStringFilterInitValue->setEnabled(false);
    // A composite entry has no text to edit.
    ui->editCompositeFilterInitValue->setEnabled(false);

    // Only the string and radio pages have the list buttons; the filter buttons further down exist
    // on the four pages.
    for (QPushButton *show : {ui->radio_StringInListShow, ui->radio_RadioInListShow})
        connect(show, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetInList);
    for (QPushButton *hide : {ui->radio_StringInListHide, ui->radio_RadioInListHide})
        connect(hide, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetHidden);
    for (QPushButton *no : {ui->radio_StringInFilterNo, ui->radio_RadioInFilterNo, ui->radio_CompositeInFilterNo,
                            ui->radio_ObjInFilterNo})
        connect(no, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetNoFilter);
    for (QPushButton *visible : {ui->radio_StringInFilterVisible, ui->radio_RadioInFilterVisible,
                                 ui->radio_CompositeInFilterVisible, ui->radio_ObjInFilterVisible})
        connect(visible, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetVisibleFilter);
    for (QPushButton *hidden : {ui->radio_StringInFilterHidden, ui->radio_RadioInFilterHidden,
                                ui->radio_CompositeInFilterHidden, ui->radio_ObjInFilterHidden})
        connect(hidden, &QPushButton::clicked, this, &propFormEmailNotify::fieldSetHiddenFilter);
    connect(ui->editStringFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::stringFilterInitialValueEdited);
    connect(ui->editRadioFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::radioFilterInitialValueEdited);
    connect(ui->editCompositeFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::compositeFilterInitialValueEdited);
    connect(ui->editObjInitValue, &QLineEdit::textEdited, this, &propFormEmailNotify::objInitialValueEdited);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this,
            &propFormEmailNotify::objFilterInitialValueEdited);
}

propFormEmailNotify::~propFormEmailNotify()
{
    // The struct holds only pointers; the widgets themselves are deleted as children of the panel.
    delete ui;
}

void propFormEmailNotify::setField(omFormEmailField *next)
{
    // Must come before the switch: the page fills take no argument and dereference the member.
    entry = next;
    // Null is turned into -1 so that it ends in the default branch and no fill meets a null entry.
    switch (next ? next->type : -1) {
    case Enums::FT_String: showPageString(); break;
    case Enums::FT_Radio: showPageRadio(); break;
    case Enums::FT_Object: showPageObjLink(); break;
    case Enums::FT_Composite: showPageComposite(); break;
    default: showEmptyPage(); break;
    }
}

void propFormEmailNotify::showEmptyPage()
{
    ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

void propFormEmailNotify::fillInList(QPushButton *show, QPushButton *hide)
{
    // The position in the list is the stored flag as a number: hide is 0 and show is 1. Swapping
    // the two buttons here would show the opposite of what is stored.
    propBar::check({hide, show}, entry->inList ? 1 : 0);
}

void propFormEmailNotify::fillFilter(QPushButton *no, QPushButton *visible, QPushButton *hidden)
{
    // The order of the buttons is the code in the entry, the same numbers that setPlacement
    // receives: 0 no filter, 1 visible, 2 hidden. Another stored number, such as 3, leaves the
    // three buttons unchecked.
    propBar::check({no, visible, hidden}, entry->filter);
}

void propFormEmailNotify::showPageString()
{
    ui->stackedWidget->setCurrentWidget(ui->pageString);
    fillInList(ui->radio_StringInListShow, ui->radio_StringInListHide);
    fillFilter(ui->radio_StringInFilterNo, ui->radio_StringInFilterVisible, ui->radio_StringInFilterHidden);
    // The page was chosen by the type number, but the text is a member of the class, so the class
    // is checked separately; on a mismatch the edit is emptied rather than keeping the previous
    // entry's text.
    auto *string = qobject_cast<omFormEmailStringField *>(entry.data());
    ui->editStringFilterInitValue->setText(string ? string->text : QString());
}

void propFormEmailNotify::showPageRadio()
{
    ui->stackedWidget->setCurrentWidget(ui->pageRadio);
    fillInList(ui->radio_RadioInListShow, ui->radio_RadioInListHide);
    fillFilter(ui->radio_RadioInFilterNo, ui->radio_RadioInFilterVisible, ui->radio_RadioInFilterHidden);
    auto *radio = qobject_cast<omFormEmailRadioField *>(entry.data());
    ui->editRadioFilterInitValue->setText(radio ? radio->filterInitial : QString());
}

// The page has no list row: the entry's "l" is neither shown nor changed.
void propFormEmailNotify::showPageObjLink()
{
    ui->stackedWidget->setCurrentWidget(ui->pageObjLink);
    fillFilter(ui->radio_ObjInFilterNo, ui->radio_ObjInFilterVisible, ui->radio_ObjInFilterHidden);
    auto *obj = qobject_cast<omFormEmailObjField *>(entry.data());
    // An object link carries two separate texts, one for the field and one for its filter. Both
    // are refilled on each selection, and neither edit is disabled by the placement.
    ui->editObjInitValue->setText(obj ? obj->initial : QString());
    ui->editObjFilterInitValue->setText(obj ? obj->filterInitial : QString());
}

// Only the filter buttons: a composite entry holds "l" and "f" and no text.
void propFormEmailNotify::showPageComposite()
{
    ui->stackedWidget->setCurrentWidget(ui->pageComposite);
    fillFilter(ui->radio_CompositeInFilterNo, ui->radio_CompositeInFilterVisible,
               ui->radio_CompositeInFilterHidden);
    // Removes whatever text the edit may still hold, since there is no stored text to put in its
    // place.
    ui->editCompositeFilterInitValue->clear();
}

void propFormEmailNotify::fieldSetInList()
{
    if (entry)
        entry->inList = true;
}

void propFormEmailNotify::fieldSetHidden()
{
    if (entry)
        entry->inList = false;
}

// "f" belongs to the string, radio, composite and object-link kinds only.
void propFormEmailNotify::setPlacement(int placement)
{
    // qobject_cast returns null for a null pointer, so an entry that is gone fails the four tests
    // and is never dereferenced below.
    omFormEmailField *e = entry.data();
    if (qobject_cast<omFormEmailStringField *>(e) || qobject_cast<omFormEmailRadioField *>(e)
        || qobject_cast<omFormEmailCompositeField *>(e) || qobject_cast<omFormEmailObjField *>(e))
        e->filter = placement;
}

void propFormEmailNotify::fieldSetNoFilter() { setPlacement(0); }
void propFormEmailNotify::fieldSetVisibleFilter() { setPlacement(1); }
void propFormEmailNotify::fieldSetHiddenFilter() { setPlacement(2); }

void propFormEmailNotify::stringFilterInitialValueEdited(QString initial)
{
    if (auto *string = qobject_cast<omFormEmailStringField *>(entry.data()))
        string->text = initial;
}

void propFormEmailNotify::radioFilterInitialValueEdited(QString initial)
{
    if (auto *radio = qobject_cast<omFormEmailRadioField *>(entry.data()))
        radio->filterInitial = initial;
}

// A composite entry has no member for a text.
void propFormEmailNotify::compositeFilterInitialValueEdited(QString)
{
}

void propFormEmailNotify::objInitialValueEdited(QString initial)
{
    // The cast also guards against a page left on screen after another entry became current.
    if (auto *obj = qobject_cast<omFormEmailObjField *>(entry.data()))
        obj->initial = initial;
}

void propFormEmailNotify::objFilterInitialValueEdited(QString initial)
{
    if (auto *obj = qobject_cast<omFormEmailObjField *>(entry.data()))
        obj->filterInitial = initial;
}
