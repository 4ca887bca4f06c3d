#pragma once

#include "formula/numberfunction.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>

// Numbers, money amounts, dates, times and periods in words for template texts.
// Every word is a dictionary translation of an English key; the words of a
// language are gathered into tables on first use and kept for the object's life.
class TextFunc : public QObject
{
    Q_OBJECT
public:
    // What a group of three digits is followed by.
    enum UnitKind {
        UnitNone = 0,
        UnitBillion = 1,
        UnitMillion = 2,
        UnitThousand = 3,
        UnitMain = 4,        // main currency unit
        UnitFraction = 5,    // fractional currency unit
        UnitEuro = 6,
        UnitCent = 7,
        UnitInteger = 8,     // integer part of a decimal fraction
        UnitTenths = 9,
        UnitHundredths = 10
    };

    TextFunc();

    // Word tables and the spelling of one group of three digits.
    void buildWords(const QString &language);
    QString spellBelowThousand(const QString &language, int number, int kind, bool ordinal,
                               bool feminine);
    // The form (0..5) of a word after the count, by the grammar of the language.
    int pluralIndex(qint64 count, const QString &language);
    QString zeroWithUnit(const QString &language, int kind);
    QString yearWords(const QString &language, int year);
    static QString englishOrdinalSuffix(int day);

    // Number functions of template texts.
    QMap<QString, NumberFunction> functionTable();
    QString formatNumber(int code, const QString &language, const QString &value, bool capital);
    // A width above maxPadWidth pads nothing: the result is empty.
    static QString padNumber(const QString &value, int width);
    static constexpr int maxPadWidth = 10000;

    // Dates, times and periods.
    QString dateInWords(const QString &language, const QString &text, const QString &format,
                        bool words, bool genitive);
    QString timeInWords(const QString &language, const QString &text, bool hoursTable);
    QString monthName(const QString &language, int month);
    QString monthNameGenitive(const QString &language, int month);
    QString periodText(const QString &language, qint64 years, qint64 months, qint64 days,
                       int kind);

    // Names of the date and time functions; a language form stores its code in language.
    static bool hasDate(const QString &name, QString &language);
    static bool hasDateW(const QString &name, QString &language);
    static bool hasDateW2(const QString &name, QString &language);
    static bool hasTimeW(const QString &name, QString &language);
    static bool hasTimeW2(const QString &name, QString &language);
    static bool hasMonthW(const QString &name, QString &language);
    static bool hasMonthWLower(const QString &name, QString &language);
    static bool hasMonthW2(const QString &name, QString &language);

private:
    using WordTable = QHash<QString, QStringList>;

    // The language to use (an empty code is the interface language), its tables built.
    QString prepare(const QString &language);
    static QString word(const QString &key, const QString &language);
    static QStringList languageCodes();
    static bool isSpanish(const QString &language);
    static QString capitalised(const QString &text);
    static QString singleBlanks(QString text);
    static bool matchesName(const QString &name, const QString &plain, const QString &form,
                            QString &language);
    // The word of a unit for a count of it; the count may be larger than the group
    // of three digits spelled before the word.
    QString unitWord(const QString &language, int kind, qint64 count);
    QString spellGroup(const QString &language, int number, int kind, bool ordinal,
                       bool feminine, qint64 count);

    WordTable billionWords;
    WordTable millionWords;
    WordTable thousandWords;
    WordTable mainUnitWords;
    WordTable fractionUnitWords;
    WordTable euroWords;
    WordTable centWords;
    WordTable integerWords;
    WordTable tenthWords;
    WordTable hundredthWords;
    WordTable hundredsWords;
    WordTable tensWords;
    WordTable unitsFeminine;
    WordTable unitsMasculine;
    WordTable hundredsOrdinalGenitive;
    WordTable tensOrdinalGenitive;
    WordTable dayOrdinalGenitive;
    WordTable dayOrdinal;
    WordTable monthNames;
    WordTable monthNamesGenitive;
    QHash<QString, QString> zeroWord;
    WordTable yearsWords;
    WordTable monthsWords;
    WordTable daysWords;
    WordTable hourWords;
    WordTable hoursWords;

    QMap<QString, NumberFunction> functions;
};
