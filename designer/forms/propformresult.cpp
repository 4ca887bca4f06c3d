/*
 * Builds the property panel for a result form and wires its controls to the slots that handle a
 * user's choice. The constructor fixes widths, fills texts and combo items, aligns captions and
 * connects signals, in that order, because captions are measured with their final text and the
 * combos must be filled before anything listens to them. The in-list buttons of eight pages share
 * two slots, while number and calculated pages have filter, total and condition slots of their
 * own. Two helpers bundle each condition line's widgets, so the same code can serve either page.
 */
#include "designer/forms/propformresult.h"

#include "core/trtext.h"
#include "designer/forms/proptexts.h"
#include "designer/fields/pagefield.h"
#include "formula/usefulfunctions.h"
#include "ui_propformresult.h"
#include "widgets/captionroom.h"

#include <QFontMetrics>

// The panel keeps the structure and form pointers as given and takes no ownership of them here.
propFormResult::propFormResult(QWidget *parent, sdiObjects *structure, omFormRes *form)
    : QWidget(parent), ui(new Ui_propFormResult), structure(structure), form(form)
{
    ui->setupUi(this);
    // Room for one digit plus 12 pixels, so a digit 7 pixels wide gives 19. The number page's
    // first spin box sets the width for all four.
    const int width = QFontMetrics(ui->spinNumberFirst->font()).horizontalAdvance(QStringLiteral("0")) + 12;
    for (QSpinBox *spin : {ui->spinNumberFirst, ui->spinNumberSecond, ui->spinCalcFirst, ui->spinCalcSecond})
        spin->setFixedWidth(width);
    setConditionBoxWidths();
    translateTexts();
    alignCaptions();
    // Comes after the caption widths are fixed, since those add to the width a page needs.
    keepPagesWidth(this);
    // Stays last: adding the first item to an empty combo box makes it current and emits
    // currentIndexChanged, which would otherwise call the condition slots during construction.
    connectControls();
}

propFormResult::~propFormResult()
{
    // Frees only the struct of widget pointers; the widgets themselves are children of the panel
    // and go with the QWidget base.
    delete ui;
}

void propFormResult::setConditionBoxWidths()
{
    // Based on the two-character sign "<=": if it measures 16 pixels, each box gets at least 48.
    // This is a minimum, so a layout may still widen the box.
    const int width = 3 * QFontMetrics(ui->boxNumberCondFirst->font()).horizontalAdvance(QStringLiteral("<="));
    for (QComboBox *box : {ui->boxNumberCondFirst, ui->boxNumberCondSecond, ui->boxCalcCondFirst, ui->boxCalcCondSecond})
        box->setMinimumWidth(width);
}

void propFormResult::translateTexts()
{
    propTexts::translate(this, {ui->labelNumberAnd, ui->labelCalcAnd});
    // Read after the translation call, so the tooltip repeats the placeholder as that call leaves
    // it. With no placeholder, the tooltip stays untouched.
    const QString placeholder = ui->editObjFilterInitValue->placeholderText();
    if (!placeholder.isEmpty())
        ui->editObjFilterInitValue->setToolTip(placeholder);
    // The comparison signs are not translated.
    const QStringList signs{QString(), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                            QStringLiteral("<="), QStringLiteral("="), QStringLiteral("!=")};
    // Each item's data is its comparison code, equal to its index: ">=" is item 2 with data 2. The
    // blank item is the exception, at index 0 with data -1, so index and data can't be swapped for
    // it. Reordering the signs changes the codes.
    for (QComboBox *box : {ui->boxNumberCondFirst, ui->boxNumberCondSecond, ui->boxCalcCondFirst, ui->boxCalcCondSecond})
        for (int code = 0; code < signs.size(); ++code)
            box->addItem(signs.at(code), code == 0 ? -1 : code);
}

// One width for the captions of every page, so a page change does not move
// the controls.
void propFormResult::alignCaptions()
{
    QList<QWidget *> captions;
    for (QLayout *layout : {static_cast<QLayout *>(ui->ivl_String), static_cast<QLayout *>(ui->ivl_Number),
                            static_cast<QLayout *>(ui->ivl_Date), static_cast<QLayout *>(ui->ivl_Radio),
                            static_cast<QLayout *>(ui->ivl_Combi), static_cast<QLayout *>(ui->ivl_Obj),
                            static_cast<QLayout *>(ui->ivl_Composite), static_cast<QLayout *>(ui->ivl_Calc)})
        captions << usefulFunctions::layoutWidgetsDescribed(layout, QStringLiteral("fix"));
    // Length is counted in characters and the first of equal texts wins: "Total" (5) gives way to
    // "Initial value" (13). Widgets other than labels have no say here, yet they receive the
    // common width below.
    QString longest;
    for (QWidget *widget : captions)
        if (auto *label = qobject_cast<QLabel *>(widget))
            if (label->text().size() > longest.size())
                longest = label->text();
    const int width = pageField::labelWidthFor(longest);
    for (QWidget *widget : captions)
        widget->setFixedWidth(width);
}

void propFormResult::connectControls()
{
    // Uses clicked, which setChecked does not emit, so showing a field's state in the buttons does
    // not run these slots.
    auto clicks = [this](const QList<QPushButton *> &buttons, void (propFormResult::*slot)()) {
        for (QPushButton *button : buttons)
            connect(button, &QPushButton::clicked, this, slot);
    };
    clicks({ui->radio_StringInListShow, ui->radio_NumberInListShow, ui->radio_DateInListShow,
            ui->radio_RadioInListShow, ui->radio_CombiInListShow, ui->radio_ObjInListShow,
            ui->radio_CalcInListShow, ui->radio_CompositeInListShow},
           &propFormResult::fieldSetInList);
    clicks({ui->radio_StringInListHide, ui->radio_NumberInListHide, ui->radio_DateInListHide,
            ui->radio_RadioInListHide, ui->radio_CombiInListHide, ui->radio_ObjInListHide,
            ui->radio_CalcInListHide, ui->radio_CompositeInListHide},
           &propFormResult::fieldSetHidden);
    // Number and calculated pages are absent from the placement groups; their four filter buttons
    // go to one slot per page further down.
    clicks({ui->radio_StringInFilterNo, ui->radio_RadioInFilterNo, ui->radio_CombiInFilterNo,
            ui->radio_ObjInFilterNo, ui->radio_CompositeInFilterNo},
           &propFormResult::fieldSetNoFilter);
    clicks({ui->radio_StringInFilterBelow, ui->radio_RadioInFilterBelow, ui->radio_CombiInFilterBelow,
            ui->radio_ObjInFilterBelow, ui->radio_CompositeInFilterBelow},
           &propFormResult::fieldSetFilterBelow);
    clicks({ui->radio_StringInFilterOnTab, ui->radio_RadioInFilterOnTab, ui->radio_CombiInFilterOnTab,
            ui->radio_ObjInFilterOnTab, ui->radio_CompositeInFilterOnTab},
           &propFormResult::fieldSetFilterOnTab);
    // Only these three pages connect a hidden button to the shared slot; the string and composite
    // pages connect none.
    clicks({ui->radio_RadioInFilterHidden, ui->radio_CombiInFilterHidden, ui->radio_ObjInFilterHidden},
           &propFormResult::fieldSetHiddenFilter);
    // After the placement slots, so that it reads the new "f".
    clicks({ui->radio_ObjInFilterBelow, ui->radio_ObjInFilterOnTab, ui->radio_ObjInFilterHidden,
            ui->radio_ObjInFilterNo},
           &propFormResult::objFilterTypeChanged);
    clicks({ui->radio_NumberInFilterBelow, ui->radio_NumberInFilterOnTab, ui->radio_NumberInFilterHidden,
            ui->radio_NumberInFilterNo},
           &propFormResult::numberFilterTypeChanged);
    clicks({ui->radio_NumberTotalNo, ui->radio_NumberTotalAtBottom, ui->radio_NumberTotalAddRow},
           &propFormResult::numberTotalChanged);
    // QOverload names the int version of a signal that may be overloaded. Unlike clicked, these
    // signals also fire when code changes the index or value, so their slots run while a page is
    // being filled too.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(ui->boxNumberCondFirst, indexChanged, this, &propFormResult::numberCondFirstChanged);
    connect(ui->boxNumberCondSecond, indexChanged, this, &propFormResult::numberCondSecondChanged);
    connect(ui->spinNumberFirst, valueChanged, this, &propFormResult::numberCondValue1Changed);
    connect(ui->spinNumberSecond, valueChanged, this, &propFormResult::numberCondValue2Changed);
    clicks({ui->radio_CalcInFilterBelow, ui->radio_CalcInFilterOnTab, ui->radio_CalcInFilterHidden,
            ui->radio_CalcInFilterNo},
           &propFormResult::calcFilterTypeChanged);
    clicks({ui->radio_CalcTotalNo, ui->radio_CalcTotalAtBottom, ui->radio_CalcTotalAddRow},
           &propFormResult::calcTotalChanged);
    connect(ui->boxCalcCondFirst, indexChanged, this, &propFormResult::calcCondFirstChanged);
    connect(ui->boxCalcCondSecond, indexChanged, this, &propFormResult::calcCondSecondChanged);
    connect(ui->spinCalcFirst, valueChanged, this, &propFormResult::calcCondValue1Changed);
    connect(ui->spinCalcSecond, valueChanged, this, &propFormResult::calcCondValue2Changed);
    // textEdited reports typing only; a setText from code does not reach these slots.
    connect(ui->editRadioInitialFilter, &QLineEdit::textEdited, this, &propFormResult::radioFilterInitialEdited);
    connect(ui->editCombiInitialFilter, &QLineEdit::textEdited, this, &propFormResult::combiFilterInitialEdited);
    connect(ui->boxObjGoto, indexChanged, this, &propFormResult::objGotoChanged);
    connect(ui->editObjFilterInitValue, &QLineEdit::textEdited, this,
            &propFormResult::objFilterInitialValueEdited);
}

propFormResult::ConditionLine propFormResult::numberLine() const
{
    // Values are matched to the struct's members by position: caption, first box and spin, "and"
    // label, second box and spin. calcLine keeps the same order, and a change to the struct must
    // be followed in both.
    return {ui->labelNumberFilterInitial, ui->boxNumberCondFirst, ui->spinNumberFirst,
            ui->labelNumberAnd, ui->boxNumberCondSecond, ui->spinNumberSecond};
}

propFormResult::ConditionLine propFormResult::calcLine() const
{
    return {ui->labelCalcFilterInitial, ui->boxCalcCondFirst, ui->spinCalcFirst,
            ui->labelCalcAnd, ui->boxCalcCondSecond, ui->spinCalcSecond};
}
