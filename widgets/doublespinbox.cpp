#include "widgets/doublespinbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegExpValidator>

DoubleSpinBox::DoubleSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    validator = new QRegExpValidator(this);
    setPattern(2);
    setGroupSeparatorShown(false);
    installEventFilter(this);
    setAccessibleName(QStringLiteral("number"));
}

void DoubleSpinBox::setDecimals(int decimals)
{
    QDoubleSpinBox::setDecimals(decimals);
    setPattern(decimals);
}

// QRegExp reads "{,n}" as "none to n times".
void DoubleSpinBox::setPattern(int decimals)
{
    pattern = QRegExp(QStringLiteral("-?[0-9]*[.,]?[0-9]{,%1}").arg(decimals), Qt::CaseSensitive);
    validator->setRegExp(pattern);
    lineEdit()->setValidator(validator);
}

QValidator::State DoubleSpinBox::validate(QString &text, int &pos) const
{
    Q_UNUSED(text)
    Q_UNUSED(pos)
    return QValidator::Acceptable;
}

double DoubleSpinBox::valueFromText(const QString &text) const
{
    const QLocale locale;
    QString number = text;
    number.replace(QLatin1Char(','), locale.decimalPoint());
    number.replace(QLatin1Char('.'), locale.decimalPoint());
    bool ok = false;
    double value = QLocale::c().toDouble(number, &ok);
    if (!ok)
        value = locale.toDouble(number, &ok);
    return ok ? value : 0;
}

namespace {

// The clipboard text as it is pasted: blanks and the locale's group
// separators dropped; empty when the text is no number.
QString cleanedPaste(const QString &text)
{
    const QLocale locale;
    bool ok = false;
    QLocale::c().toDouble(text, &ok);
    if (!ok)
        locale.toDouble(text, &ok);
    if (!ok)
        return QString();
    QString cleaned = text;
    cleaned.remove(QLatin1Char(' '));
    cleaned.remove(locale.groupSeparator());
    return cleaned;
}

} // namespace

// The cleaned number goes in through the line edit, so its pattern still
// applies; the clipboard keeps what the user copied.
bool DoubleSpinBox::pasteCleaned()
{
    QLineEdit *edit = lineEdit();
    if (edit->isReadOnly())
        return false;
    const QString cleaned = cleanedPaste(QGuiApplication::clipboard()->text());
    if (cleaned.isEmpty())
        return false;
    edit->insert(cleaned);
    return true;
}

bool DoubleSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && pasteCleaned())
        return true;
    return QDoubleSpinBox::eventFilter(watched, event);
}
