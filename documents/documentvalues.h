#pragma once

#include <QLocale>
#include <QString>

class omField;

// How an answer's values become document text. Each document answer has
// its rules: whether a line break becomes Word's paragraph mark, whether a
// date "0" is written empty, whether calculated fields are converted.
struct documentValueRules
{
    bool lineBreaks = false;
    bool zeroDateEmpty = false;
    bool calculated = false;

    // The rules of answer `code` (15 to 18, 29, 33) in a host of `hostKind`
    // (documentHost::hostKind).
    static documentValueRules of(int code, int hostKind);
};

class documentValues
{
public:
    // The conversion of one answer's values: its rules, the template's
    // kind and the default locale, taken once for all its values.
    documentValues(const documentValueRules &rules, const QString &templatePath);
    // The document text of `value`, a value of `field` (or of no field:
    // unchanged) as the answer brings it.
    QString text(const QString &value, const omField *field) const;
    // `text` read as a number and written with `decimals` (as number()).
    QString numberText(const QString &text, int decimals) const;

    // One value converted on its own (text() of a conversion made for it).
    static QString convert(const QString &value, const omField *field, const documentValueRules &rules,
                           const QString &templatePath);
    // A number read first in the dot notation, then in the default locale;
    // 0 when it does not read.
    static double readNumber(const QString &text, bool *ok = nullptr);
    // `text` read as a number and written with `decimals` in fixed notation
    // in the default locale, without group separators.
    static QString number(const QString &text, int decimals);
    // A Julian day number in the program's date format; the text as it is
    // when it is no whole number.
    static QString date(const QString &text);
    // Word templates take "^p" for a line break.
    static bool isWordTemplate(const QString &templatePath);

private:
    documentValueRules rules;
    bool wordBreaks = false;
    QLocale locale;
};
