/*
 * An editor for up to two number conditions, each a comparison box with a spin box beside it. The
 * boxes carry a code per comparison, so presets are set by code, while requests are built from the
 * text shown. The spin boxes widen with their text through the textChanged slots, and clear brings
 * them back to narrowWidth.
 */
#include "runtime/filters/ctrlfilternumber.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/uiprefs.h"

#include <QFontMetrics>
#include <limits>

namespace {

struct Comparison
{
    int code;
    const char *text;
};

// The blank entry must stay first: clear and the change slots take index 0 as "no condition".
// Presets go by the code instead, so -1 finds the blank and 4 finds "<=".
const Comparison comparisons[] = {{-1, ""}, {1, ">"}, {2, ">="}, {3, "<"}, {4, "<="}, {5, "="}, {6, "!="}};

QFontMetrics programMetrics(MainHost *host)
{
    return host ? host->programFontMetrics() : QFontMetrics(QFont());
}

} // namespace

ctrlFilterNumber::ctrlFilterNumber(QWidget *parent, int fieldId, MainHost *mainWindow)
    : QWidget(parent)
    , fieldId(fieldId)
    , mainWindow(mainWindow)
{
    ui.setupUi(this);
    ui.labelNumberAnd->setText(trText(QStringLiteral("and")));

    // A QDoubleSpinBox runs from 0 to 99.99 by default and would cut larger or negative numbers.
    const double limit = std::numeric_limits<double>::max();
    for (QDoubleSpinBox *spin : {ui.spinNumberFirst, ui.spinNumberSecond})
        spin->setRange(-limit, limit);
    fillConditions(ui.boxNumberCondFirst);
    fillConditions(ui.boxNumberCondSecond);

    // With "00" 14 pixels wide, a row height of 30 and a density of 4 this gives 14 + 10 + 8 = 32.
    narrowWidth = programMetrics(mainWindow).horizontalAdvance(QStringLiteral("00")) + uiPrefs::rowHeight / 3
                  + 2 * uiPrefs::density;
    ui.spinNumberFirst->setFixedWidth(narrowWidth);
    ui.spinNumberSecond->setFixedWidth(narrowWidth);
    // Without an icon size of the settings the designed minimum stays.
    if (uiPrefs::iconSize.width() > 0) {
        ui.boxNumberCondFirst->setMinimumWidth(4 * uiPrefs::iconSize.width());
        ui.boxNumberCondSecond->setMinimumWidth(4 * uiPrefs::iconSize.width());
    }

    connect(ui.boxNumberCondFirst, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ctrlFilterNumber::condFirstChanged);
    connect(ui.boxNumberCondSecond, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ctrlFilterNumber::condSecondChanged);
    connect(ui.spinNumberFirst, &QDoubleSpinBox::textChanged, this, &ctrlFilterNumber::value1Changed);
    connect(ui.spinNumberSecond, &QDoubleSpinBox::textChanged, this, &ctrlFilterNumber::value2Changed);
}

ctrlFilterNumber::~ctrlFilterNumber() = default;

void ctrlFilterNumber::fillConditions(QComboBox *box)
{
    box->clear();
    for (const Comparison &comparison : comparisons)
        box->addItem(QString::fromLatin1(comparison.text), comparison.code);
}

bool ctrlFilterNumber::selectCode(QComboBox *box, int code)
{
    const int index = box->findData(code);
    // An unknown code changes nothing, and setConditions then leaves the number alone too.
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

// Code -1 selects the blank comparison; its number is still set, but gives no condition.
void ctrlFilterNumber::setConditions(int firstCode, int firstNumber, int secondCode, int secondNumber)
{
    if (selectCode(ui.boxNumberCondFirst, firstCode))
        ui.spinNumberFirst->setValue(firstNumber);
    if (selectCode(ui.boxNumberCondSecond, secondCode))
        ui.spinNumberSecond->setValue(secondNumber);
}

void ctrlFilterNumber::clear()
{
    ui.boxNumberCondFirst->setCurrentIndex(0);
    ui.boxNumberCondSecond->setCurrentIndex(0);
    for (QDoubleSpinBox *spin : {ui.spinNumberFirst, ui.spinNumberSecond}) {
        // Clearing a spin box empties only its text, so the value is set to 0 first. The width
        // comes last, because both calls can change the text and so resize the box.
        spin->setValue(0);
        spin->clear();
        spin->setFixedWidth(narrowWidth);
    }
}

QString ctrlFilterNumber::condition(const QComboBox *box, const QDoubleSpinBox *spin, bool requestForm)
{
    const QString comparison = box->currentText().trimmed();
    // A blank comparison means no condition, whatever number the spin box holds.
    if (comparison.isEmpty())
        return QString();
    // Format 'f' without decimals writes 1500000 in full, where the default would give "1.5e+06".
    // With ">=" the request form is ">=1500000".
    const QString number = QString::number(spin->value(), 'f', 0);
    return requestForm ? comparison + number : number;
}

QString ctrlFilterNumber::firstCondition(bool requestForm) const
{
    return condition(ui.boxNumberCondFirst, ui.spinNumberFirst, requestForm);
}

QString ctrlFilterNumber::secondCondition(bool requestForm) const
{
    return condition(ui.boxNumberCondSecond, ui.spinNumberSecond, requestForm);
}

void ctrlFilterNumber::condFirstChanged(int idx)
{
    // Without a comparison the number cannot be typed, but it keeps its value.
    ui.spinNumberFirst->setReadOnly(idx == 0);
}

void ctrlFilterNumber::condSecondChanged(int idx)
{
    ui.spinNumberSecond->setReadOnly(idx == 0);
}

void ctrlFilterNumber::fitWidth(QDoubleSpinBox *spin, const QString &text)
{
    // A text 40 pixels wide with a row height of 30 makes the box 70 wide. Values set by code pass
    // here as well, since they change the text.
    spin->setFixedWidth(programMetrics(mainWindow).horizontalAdvance(text) + uiPrefs::rowHeight);
}

void ctrlFilterNumber::value1Changed(const QString &text)
{
    fitWidth(ui.spinNumberFirst, text);
}

void ctrlFilterNumber::value2Changed(const QString &text)
{
    fitWidth(ui.spinNumberSecond, text);
}
