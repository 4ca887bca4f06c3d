/*
 * Checks a form's full name, the prefix followed by the name, against a list of taken names, both
 * during typing and at save. The decisions are made by functions that see only strings; those that
 * take editors gather the texts, call them and mark the result. For an edited form, takenWithout
 * has to run on the list first, since the typing check is given no original name to exempt.
 */
#include "designer/forms/formnamecheck.h"

#include "core/mainhost.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace formNameCheck {

QString namePattern()
{
    // After C++ unescaping, the class holds one literal backslash and both square brackets.
    return QStringLiteral("([^|<>()=\"&:*?\\\\/\\[\\]]+$)");
}

QString prefixPattern()
{
    // The hyphen stands last in the class and so is literal; between two characters it would form
    // a range.
    return QStringLiteral("([^|<>()=\"&.+-]+$)");
}

void setValidators(QLineEdit *name, QLineEdit *prefix)
{
    // Each validator is a child of its editor and is deleted with it; a null editor is skipped.
    if (name)
        name->setValidator(new QRegularExpressionValidator(QRegularExpression(namePattern()), name));
    if (prefix)
        prefix->setValidator(new QRegularExpressionValidator(QRegularExpression(prefixPattern()), prefix));
}

bool typedRefused(const QString &fullName, const QStringList &taken)
{
    return fullName.isEmpty() || taken.contains(fullName);
}

bool saveRefused(const QString &prefix, const QString &name, const QString &originalFullName,
                 const QStringList &taken)
{
    if (name.isEmpty())
        return true;
    // Only the joined text is compared: prefix "ab" with name "c" collides with prefix "a" with
    // name "bc".
    const QString full = prefix + name;
    // Two definitions of one full name would share a template folder, so
    // only the full name the form already had passes unchecked.
    return full != originalFullName && taken.contains(full);
}

void markTyped(QLineEdit *nameEdit, const QString &fullName, const QStringList &taken)
{
    usefulFunctions::markInvalid(nameEdit, typedRefused(fullName, taken));
}

QStringList takenWithout(QStringList taken, const QString &own)
{
    // One occurrence goes, so a name held twice still counts as taken.
    taken.removeOne(own);
    return taken;
}

int prefixWidth(MainHost *host, const QLineEdit *prefix, const QString &text, QChar empty)
{
    const QFontMetrics metrics = host ? host->programFontMetrics() : prefix->fontMetrics();
    const int advance = metrics.horizontalAdvance(text.isEmpty() ? QString(empty) : text);
    return advance + uiPrefs::rowHeight / 3 + 2 * uiPrefs::density;
}

void nameEdited(QLineEdit *name, const QLineEdit *prefix, const QString &typed, const QStringList &taken)
{
    markTyped(name, prefix->text().simplified() + typed.simplified(), taken);
}

void prefixEdited(QLineEdit *name, const QString &typed, const QStringList &taken)
{
    markTyped(name, typed + name->text().trimmed(), taken);
}

void fitPrefix(MainHost *host, QLineEdit *prefix, const QString &text, QChar empty)
{
    prefix->setMinimumWidth(0);
    prefix->setMaximumWidth(QWIDGETSIZE_MAX);
    prefix->setFixedWidth(prefixWidth(host, prefix, text, empty));
}

bool refuseSave(QLineEdit *name, const QLineEdit *prefix, const QString &originalFullName,
                const QStringList &taken)
{
    // True tells the caller to stop the save.
    if (!saveRefused(prefix->text().trimmed(), name->text().trimmed(), originalFullName, taken))
        return false;
    usefulFunctions::markInvalid(name, true);
    name->setFocus();
    return true;
}

int chosenObject(QComboBox *box)
{
    const QVariant data = box->currentData();
    // Id 0 is a valid choice, hence the test against -1; the data is invalid when the box has no
    // current item.
    if (data.isValid() && data.toInt() != -1)
        return data.toInt();
    usefulFunctions::markInvalid(box, true);
    box->setFocus();
    return -1;
}

} // namespace formNameCheck
