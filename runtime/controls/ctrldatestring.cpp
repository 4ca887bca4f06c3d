/*
 * Interprets a typed date on every change of the text and shows the reading beside the editor.
 * normalDate is the common source, and its "?" means unreadable: dateText turns that into an empty
 * text, unreadable reports it, and DateChanged passes it on as it is. Since textChanged drives the
 * update, setText and the today button take the same path as typing.
 */
#include "runtime/controls/ctrldatestring.h"

#include "ui_ctrldatestring.h"

#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"

#include <QDate>
#include <QRegularExpressionValidator>

namespace {

// Separators are optional and the middle part may hold letters, so "1.2.2024" and "12mar24" both
// match. An unfinished "1.2." can still be typed on, because the validator treats it as
// intermediate.
const char *const DatePattern = "\\d{1,4}[ /.,-]{0,1}([\\da-zA-Z]{1,3})[ /.,-]{0,1}\\d{1,4}$";

QString normalDate(const QString &text)
{
    // Without an instance nothing can be interpreted, so a text that is not empty counts as
    // unreadable.
    const usefulFunctions *functions = usefulFunctions::instance();
    if (!functions)
        return text.isEmpty() ? QString() : QStringLiteral("?");
    return functions->normalizeDateText(text);
}

} // namespace

ctrlDateString::ctrlDateString(QWidget *parent, int sn, int editWidth, bool readOnly,
                               const QString &suffix)
    : QWidget(parent)
    , sn(sn)
    , ui(std::make_unique<Ui::ctrlDateString>())
{
    ui->setupUi(this);
    if (editWidth > 0)
        ui->editDate->setFixedWidth(editWidth);
    ui->editDate->setReadOnly(readOnly);
    ui->editDate->setAccessibleName(readOnly ? QString() : QStringLiteral("first"));
    ui->obj_Date->setVisible(!readOnly);
    ui->labelHint->hide();

    ui->labelSuffix->setVisible(!suffix.isEmpty());
    ui->labelSuffix->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ui->labelSuffix->setText(suffix);

    ui->editDate->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(DatePattern)), ui->editDate));

    connect(ui->editDate, &QLineEdit::textChanged, this, &ctrlDateString::dateTextChanged);
    connect(ui->obj_Date, &QPushButton::clicked, this, &ctrlDateString::setCurrentDate);
}

ctrlDateString::~ctrlDateString() = default;

QString ctrlDateString::dateText() const
{
    const QString normal = normalDate(ui->editDate->text().trimmed());
    return normal == QLatin1String("?") ? QString() : normal;
}

bool ctrlDateString::unreadable() const
{
    return normalDate(ui->editDate->text().trimmed()) == QLatin1String("?");
}

void ctrlDateString::setText(const QString &text)
{
    ui->editDate->setText(text);
}

void ctrlDateString::setLabel(const QString &text)
{
    // The label is shared with the reading of the date, so the next change of the text replaces
    // what is set here.
    ui->labelHint->setVisible(!text.isEmpty());
    fitHint(text);
}

void ctrlDateString::focusEditor()
{
    ui->editDate->setFocus(Qt::OtherFocusReason);
}

void ctrlDateString::setCurrentDate()
{
    ui->editDate->setText(QDate::currentDate().toString(uiPrefs::dateFormat));
}

void ctrlDateString::dateTextChanged(const QString &dateStr)
{
    const QString normal = normalDate(dateStr);
    const bool differs = dateStr != normal;
    ui->labelHint->setVisible(differs);
    // Text already in normal form clears the hint, which then takes no width; unreadable text
    // shows "?" there.
    fitHint(differs ? normal : QString());
    usefulFunctions::markInvalid(ui->editDate, normal == QLatin1String("?"));
    emit DateChanged(sn, normal);
}

// The hint takes just the room its text needs and the control follows it, so
// the row grows and shrinks with the hint.
void ctrlDateString::fitHint(const QString &text)
{
    // The previous call left minimum and maximum equal, so both are opened before the new width is
    // fixed.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    ui->labelHint->setMinimumWidth(0);
    ui->labelHint->setMaximumWidth(QWIDGETSIZE_MAX);
    ui->labelHint->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ui->labelHint->setText(text);
    // The label comes before the control, whose own size hint depends on the label's width.
    ui->labelHint->setFixedWidth(text.isEmpty() ? 0 : ui->labelHint->sizeHint().width());
    setFixedWidth(sizeHint().width());
}
