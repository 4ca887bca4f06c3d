/*
 * Shows one filter field of a balance form at a time and writes the user's changes straight into
 * that field's entry. setField keeps the entry and picks a page by its type, the page fill shows
 * the stored placement and initial text, and the slots write back through the same entry pointer.
 * That pointer is a QPointer, so an entry destroyed elsewhere reads as null and later input is
 * dropped. Fills cause no write: setChecked emits no clicked() and setText emits no textEdited().
 */
#include "designer/forms/propformbal.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/forms/propbar.h"
#include "designer/forms/proptexts.h"
#include "model/balanceentries/omformbalcompositefield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "ui_propformbal.h"

namespace {

// The initial text of the current entry when it is of the kind `Kind`, else
// null: a page left behind by another entry must not write into it.
template <class Kind>
QString *initialOf(omFormBalField *entry)
{
    // The cast gives null for a null entry as well as for one of another kind, so callers test
    // only the result. The returned pointer leads into the entry and must not outlive it.
    auto *kind = dynamic_cast<Kind *>(entry);
    return kind ? &kind->filterInitial : nullptr;
}

template <class Kind>
void storeInitial(omFormBalField *entry, const QString &text)
{
    if (QString *initial = initialOf<Kind>(entry))
        *initial = text;
}

} // namespace

propFormBal::propFormBal(QWidget *parent, sdiObjects *structure, omFormBal *form)
    : QWidget(parent), ui(new Ui_propFormBal), structure(structure), form(form)
{
    ui->setupUi(this);
    propTexts::translate(this);
    // The tooltip repeats the placeholder, which vanishes once the edit holds text. It is taken
    // after the translation above, and an empty placeholder leaves the tooltip alone.
    for (QLineEdit *edit : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue,
                            ui->editObjFilterInitValue, ui->editCompositeFilterInitValue}) {
        if (!edit->placeholderText().isEmpty())
            edit->setToolTip(edit->placeholderText());
    }

    // The four pages share two placement slots, because the placement is stored in the same member
    // whatever the kind of entry.
    for (QPushButton *visible : {ui->radio_StringInFilterVisible, ui->radio_RadioInFilterVisible,
                                 ui->radio_ObjInFilterVisible, ui->radio_CompositeInFilterVisible})
        connect(visible, &QPushButton::clicked, this, &propFormBal::fieldSetVisibleFilter);
    for (QPushButton *hidden : {ui->radio_StringInFilterHidden, ui->radio_RadioInFilterHidden,
                                ui->radio_ObjInFilterHidden, ui->radio_CompositeInFilterHidden})
        connect(hidden, &QPushButton::clicked, this, &propFormBal::fieldSetHiddenFilter);
    connect(ui->editStringFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::stringFilterInitialValueEdited);
    connect(ui->editRadioFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::radioFilterInitialValueEdited);
    connect(ui->editCompositeFilterInitValue, &QLineEdit::textEdited, this,
            &propFormBal::compositeFilterInitialValueEdited);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this, &propFormBal::objFilterInitialValueEdited);
}

propFormBal::~propFormBal()
{
    // Frees only the struct of widget pointers; the widgets are children of this panel and go with
    // it.
    delete ui;
}

void propFormBal::setField(omFormBalField *next)
{
    // Stored before a page is filled, because the fills read the member and dereference it without
    // a check.
    entry = next;
    // A null entry is switched on as -1, which leads to the empty page instead of a fill.
    switch (next ? next->type : -1) {
    case Enums::FT_String: showPageString(); break;
    case Enums::FT_Radio: showPageRadio(); break;
    case Enums::FT_Composite: showPageComposite(); break;
    case Enums::FT_Object: showPageObjLink(); break;
    default: showEmptyPage(); break;
    }
}

void propFormBal::showEmptyPage()
{
    ui->stackedWidget->setCurrentWidget(ui->pageEmpty);
}

// A placement other than 1 and 2 (a stored entry without "f" reads as 0)
// checks neither button.
void propFormBal::fillPage(QWidget *page, QPushButton *visible, QPushButton *hidden, QLineEdit *initial,
                           const QString &text)
{
    ui->stackedWidget->setCurrentWidget(page);
    // The null at position 0 lines the buttons up with the codes: filter 1 checks the visible
    // button, 2 the hidden one, and 0 meets the null and checks nothing.
    propBar::check({nullptr, visible, hidden}, entry->filter);
    initial->setText(text);
    enableInitials(entry->filter != 0);
}

void propFormBal::showPageString()
{
    const QString *initial = initialOf<omFormBalStringField>(entry.data());
    fillPage(ui->pageString, ui->radio_StringInFilterVisible, ui->radio_StringInFilterHidden,
             ui->editStringFilterInitValue, initial ? *initial : QString());
}

void propFormBal::showPageRadio()
{
    const QString *initial = initialOf<omFormBalRadioField>(entry.data());
    fillPage(ui->pageRadio, ui->radio_RadioInFilterVisible, ui->radio_RadioInFilterHidden,
             ui->editRadioFilterInitValue, initial ? *initial : QString());
}

void propFormBal::showPageComposite()
{
    const QString *initial = initialOf<omFormBalCompositeField>(entry.data());
    fillPage(ui->pageComposite, ui->radio_CompositeInFilterVisible, ui->radio_CompositeInFilterHidden,
             ui->editCompositeFilterInitValue, initial ? *initial : QString());
}

void propFormBal::showPageObjLink()
{
    const QString *initial = initialOf<omFormBalObjField>(entry.data());
    fillPage(ui->pageObjLink, ui->radio_ObjInFilterVisible, ui->radio_ObjInFilterHidden,
             ui->editObjFilterInitValue, initial ? *initial : QString());
}

void propFormBal::setFilter(int code)
{
    if (!entry)
        return;
    entry->filter = code;
    enableInitials(code != 0);
}

void propFormBal::enableInitials(bool enabled)
{
    // The edits of the four pages are switched together, so nobody has to ask which page is shown;
    // the next fill sets them again for its own entry.
    for (QLineEdit *edit : {ui->editStringFilterInitValue, ui->editRadioFilterInitValue, ui->editObjFilterInitValue,
                            ui->editCompositeFilterInitValue})
        edit->setEnabled(enabled);
}

void propFormBal::fieldSetVisibleFilter() { setFilter(1); }
void propFormBal::fieldSetHiddenFilter() { setFilter(2); }

void propFormBal::stringFilterInitialValueEdited(QString initial)
{
    storeInitial<omFormBalStringField>(entry.data(), initial);
}

void propFormBal::radioFilterInitialValueEdited(QString initial)
{
    storeInitial<omFormBalRadioField>(entry.data(), initial);
}

void propFormBal::compositeFilterInitialValueEdited(QString initial)
{
    storeInitial<omFormBalCompositeField>(entry.data(), initial);
}

void propFormBal::objFilterInitialValueEdited(QString initial)
{
    storeInitial<omFormBalObjField>(entry.data(), initial);
}
