/*
 * Turns the stored text of an answer's value into the text a document shows. The rules for an
 * answer come from documentValueRules::of(); a documentValues object keeps them together with the
 * locale and the line break choice, and text() then picks the conversion by the field's type. The
 * static convert() and number() build such an object for a single value, while a caller with many
 * values can keep one object for them all.
 */
#include "documents/documentvalues.h"

#include "core/enums.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/numbertext.h"
#include "runtime/documenthost.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omtimefield.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

documentValueRules documentValueRules::of(int code, int hostKind)
{
    documentValueRules rules;
    const bool link = hostKind == documentHost::linkHost;
    switch (code) {
    case Enums::RC_DocRecord:
        rules = {true, link, true};
        break;
    case Enums::RC_DocList:
    case Enums::RC_DocSubList:
        rules = {true, true, true};
        break;
    case Enums::RC_DocRecords:
        // In the order lineBreaks, zeroDateEmpty, calculated: the link host's rules for this
        // answer are the exact reverse of the other hosts'.
        rules = link ? documentValueRules{false, true, false} : documentValueRules{true, false, true};
        break;
    case Enums::RC_ResultDoc:
    case Enums::RC_ResultTable:
        rules = {false, false, true};
        break;
    default:
        break;
    }
    return rules;
}

bool documentValues::isWordTemplate(const QString &templatePath)
{
    // Only the part after the last full stop counts: "a.DOTX" is a Word template, "a.dot.bak" is
    // not.
    return QFileInfo(templatePath).suffix().contains(QLatin1String("dot"), Qt::CaseInsensitive);
}

double documentValues::readNumber(const QString &text, bool *ok)
{
    double value = 0;
    // Before :: only namespaces and types are looked up, so this calls the reader of that name and
    // not the member function numberText().
    const bool read = numberText::readNumber(text, value);
    if (ok)
        *ok = read;
    return read ? value : 0.0;
}

documentValues::documentValues(const documentValueRules &answerRules, const QString &templatePath)
    : rules(answerRules), wordBreaks(answerRules.lineBreaks && isWordTemplate(templatePath))
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString documentValues::numberText(const QString &text, int decimals) const
{
    // A request for -1 decimals becomes 0 and one for 20 becomes 15; text that does not read as a
    // number is written as zero.
    return locale.toString(readNumber(text), 'f', qBound(0, decimals, 15));
}

QString documentValues::number(const QString &text, int decimals)
{
    return documentValues(documentValueRules(), QString()).numberText(text, decimals);
}

QString documentValues::date(const QString &text)
{
    bool ok = false;
    const qint64 day = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    // Day 2451545 is 1 January 2000; a number outside QDate's range makes an invalid date and so
    // an empty text.
    return QDate::fromJulianDay(day).toString(uiPrefs::dateFormat);
}

QString documentValues::convert(const QString &value, const omField *field, const documentValueRules &rules,
                                const QString &templatePath)
{
    return documentValues(rules, templatePath).text(value, field);
}

QString documentValues::text(const QString &input, const omField *field) const
{
    QString value = input;
    // Done before the type is looked at, so a value without a field gets its "^p" too.
    if (wordBreaks)
        value.replace(QLatin1Char('\n'), QLatin1String("^p"));
    if (!field)
        return value;
    switch (field->type) {
    case Enums::FT_Number: {
        const auto *numberField = dynamic_cast<const omNumberField *>(field);
        return numberText(value, numberField ? numberField->decimals : 0);
    }
    case Enums::FT_Date:
        if (value.isEmpty() || (rules.zeroDateEmpty && value.trimmed() == QLatin1String("0")))
            return QString();
        return date(value);
    case Enums::FT_Time:
        return omTimeField::readStored(value).toString(Str::timeFormat());
    case Enums::FT_Combi:
        // The pairs go first: "#a##b#" becomes "#a, b#" and then "a, b". Removing the single signs
        // first would leave "ab".
        return value.replace(QLatin1String("##"), QLatin1String(", ")).remove(QLatin1Char('#'));
    case Enums::FT_Calc: {
        const auto *calc = dynamic_cast<const omCalcField *>(field);
        if (!rules.calculated || !calc)
            return value;
        if (calc->resultKind == 1)
            return numberText(value, calc->decimals);
        if (calc->resultKind == 2) {
            bool whole = false;
            value.trimmed().toLongLong(&whole);
            // An empty result fails this test too and stays empty.
            if (!whole)
                return value;
            if (rules.zeroDateEmpty && value.trimmed() == QLatin1String("0"))
                return QString();
            return date(value);
        }
        return value;
    }
    default:
        return value;
    }
}
