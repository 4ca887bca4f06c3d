/*
 * Builds the word tables of a language and spells a group of three digits with the word that
 * follows it. prepare() resolves the language and has buildWords() fill the tables the first time
 * a code is used. pluralIndex() turns a count into a class from 0 to 5, the index of the matching
 * form in a unit's word list. spellGroup() brings these together: it takes hundreds, tens and
 * units from the tables, chooses the gender of the units and adds the unit word. Its texts may
 * hold double blanks, which the callers that build whole texts remove.
 */
#include "formula/textfunc.h"

#include "core/translator.h"

namespace {

// The class (0..5) selects the form whose key ends in 0, 1, 234 or 5.
const char *const pluralSuffixes[] = {"0", "1", "234", "234", "234", "5"};

const char *const hundredKeys[] = {"",             "one hundred",   "two hundred",
                                   "three hundred", "four hundred", "five hundred",
                                   "six hundred",  "seven hundred", "eight hundred",
                                   "nine hundred"};
// Entries 0 and 1 are empty because 1..19 come whole from the unit tables.
const char *const tenKeys[] = {"",      "",      "twenty",  "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};
// The index is the number itself, 0..19. Just one and two have feminine keys of their own; the
// rest are those of the masculine table.
const char *const feminineUnitKeys[] = {
    "",         "oneW",     "twoW",    "three",     "four",      "five",    "six",
    "seven",    "eight",    "nine",    "ten",       "eleven",    "twelve",  "thirteen",
    "fourteen", "fifteen",  "sixteen", "seventeen", "eighteen",  "nineteen"};
const char *const masculineUnitKeys[] = {
    "",         "one",      "two",     "three",     "four",      "five",    "six",
    "seven",    "eight",    "nine",    "ten",       "eleven",    "twelve",  "thirteen",
    "fourteen", "fifteen",  "sixteen", "seventeen", "eighteen",  "nineteen"};
// These keys and those of the next table already end in G, so keyed() loads them and not
// genitive(), which would add another.
const char *const hundredGenitiveKeys[] = {
    "",             "oneHundredG", "twoHundredG",   "threeHundredG", "fourHundredG",
    "fiveHundredG", "sixHundredG", "sevenHundredG", "eightHundredG", "nineHundredG"};
const char *const tenGenitiveKeys[] = {"",           "tenthG",     "twentiethG", "thirtiethG",
                                       "fortiethG",  "fiftiethG",  "sixtiethG",  "seventiethG",
                                       "eightiethG", "ninetiethG"};
// The index is the day of the month. With a G added, the same keys also give the last word of a
// spelled year, from entries 1..19.
const char *const ordinalKeys[] = {
    "",              "first",          "second",        "third",        "fourth",
    "fifth",         "sixth",          "seventh",       "eighth",       "ninth",
    "tenth",         "eleventh",       "twelfth",       "thirteenth",   "fourteenth",
    "fifteenth",     "sixteenth",      "seventeenth",   "eighteenth",   "nineteenth",
    "twentieth",     "twenty-first",   "twenty-second", "twenty-third", "twenty-fourth",
    "twenty-fifth",  "twenty-sixth",   "twenty-seventh", "twenty-eighth", "twenty-ninth",
    "thirtieth",     "thirty-first"};
const char *const monthKeys[] = {"January", "February", "March",     "April",
                                 "May",     "June",     "July",      "August",
                                 "September", "October", "November", "December"};

// Spanish spells 100, 20..29 and "y" by its own rules; "esl" and the older "es2" are
// Latin-American Spanish.
bool isLatinAmericanSpanish(const QString &language)
{
    return language == QLatin1String("esl") || language == QLatin1String("es2");
}

// How a count chooses among the forms 0, 1, 234 and 5 of a word.
enum class PluralRule {
    Slavic,        // 1, 21, 31 … singular, 2..4, 22..24 … few, the rest many; also Baltic,
                   // and the languages whose forms are all one word
    OneSingular,   // 1 singular (form 1), every other count plural (form 5)
    SingularFirst, // the same, with the singular in form 0
    Romanian,      // 1 singular; plural with "de" (form 0) after 00 and 20..99
};

// A code that is not listed falls to the Slavic rule. "es_la" goes with "es" and has its singular
// in form 1, while "esl" and "es2" have it in form 0.
PluralRule pluralRule(const QString &language)
{
    if (isLatinAmericanSpanish(language))
        return PluralRule::SingularFirst;
    if (language == QLatin1String("ro"))
        return PluralRule::Romanian;
    static const QStringList oneSingular{QStringLiteral("en"), QStringLiteral("de"),
                                         QStringLiteral("fr"), QStringLiteral("es"),
                                         QStringLiteral("es_la")};
    return oneSingular.contains(language) ? PluralRule::OneSingular : PluralRule::Slavic;
}

} // namespace

// Gathers the tables of the interface language at construction. They are built once, so later
// changes in the dictionary do not reach them.
TextFunc::TextFunc()
{
    prepare(QString());
}

QString TextFunc::word(const QString &key, const QString &language)
{
    Translator *translator = Translator::instance();
    return translator ? translator->translate(key, language) : key;
}

QStringList TextFunc::languageCodes()
{
    Translator *translator = Translator::instance();
    return translator ? translator->languages : QStringList();
}

bool TextFunc::isSpanish(const QString &language)
{
    return language == QLatin1String("es") || language == QLatin1String("es_la")
        || isLatinAmericanSpanish(language);
}

// Has to run before a table is indexed with []: for a code not yet built, [] would add an empty
// list, and a lookup such as H[n] in spellGroup() would lie past its end.
QString TextFunc::prepare(const QString &language)
{
    QString code = language;
    if (code.isEmpty()) {
        Translator *translator = Translator::instance();
        code = translator ? translator->language : QStringLiteral("en");
    }
    // billionWords stands for all the tables, since buildWords() fills them together. It appends
    // to the lists, so a second run for the same code would lengthen them.
    if (!billionWords.contains(code))
        buildWords(code);
    return code;
}

void TextFunc::buildWords(const QString &language)
{
    // One entry for each class: the stem "thousand" gives the keys "thousand0", "thousand1", three
    // times "thousand234" and "thousand5".
    const auto plural = [&language](WordTable &table, const char *stem) {
        QStringList &words = table[language];
        for (const char *suffix : pluralSuffixes)
            words << word(QLatin1String(stem) + QLatin1String(suffix), language);
    };
    // An empty key becomes an empty text without a lookup, which keeps the positions in line with
    // the numbers used as index. The keys come by reference, because an array passed by value
    // decays to a pointer that the loop cannot run over.
    const auto keyed = [&language](WordTable &table, const auto &keys) {
        QStringList &words = table[language];
        for (const char *key : keys)
            words << (*key ? word(QLatin1String(key), language) : QString());
    };
    // Like keyed(), with a G added to the key: "fifth" is looked up as "fifthG".
    const auto genitive = [&language](WordTable &table, const auto &keys) {
        QStringList &words = table[language];
        for (const char *key : keys)
            words << (*key ? word(QLatin1String(key) + QLatin1Char('G'), language) : QString());
    };

    plural(billionWords, "billion");
    plural(millionWords, "million");
    plural(thousandWords, "thousand");
    plural(mainUnitWords, "senior");
    plural(fractionUnitWords, "junior");
    plural(euroWords, "euro");
    plural(centWords, "cent");
    plural(integerWords, "int");
    plural(tenthWords, "ten");
    plural(hundredthWords, "hundred");
    keyed(hundredsWords, hundredKeys);
    keyed(tensWords, tenKeys);
    keyed(unitsFeminine, feminineUnitKeys);
    keyed(unitsMasculine, masculineUnitKeys);
    keyed(hundredsOrdinalGenitive, hundredGenitiveKeys);
    keyed(tensOrdinalGenitive, tenGenitiveKeys);
    genitive(dayOrdinalGenitive, ordinalKeys);
    keyed(dayOrdinal, ordinalKeys);
    keyed(monthNames, monthKeys);
    genitive(monthNamesGenitive, monthKeys);
    zeroWord[language] = word(QStringLiteral("zero"), language);
    plural(yearsWords, "years");
    plural(monthsWords, "months");
    plural(daysWords, "days");
    plural(hourWords, "hour");
    plural(hoursWords, "hours");
}

// The Slavic rule goes by the last two digits: 3 gives 3, 12 gives 5, 21 gives 1, 26 gives 5, and
// 0, 20 and 100 give 0. The other rules first ask whether the count is exactly one, so 21 is a
// plural there.
int TextFunc::pluralIndex(qint64 count, const QString &language)
{
    const QString code = prepare(language);
    // Negative counts take the class of their size; the 64-bit minimum has the
    // same last two digits as its size.
    const int r = int(count % 100 < 0 ? -(count % 100) : count % 100);
    const bool one = count == 1 || count == -1;
    switch (pluralRule(code)) {
    case PluralRule::SingularFirst:
        return one ? 0 : 5;
    case PluralRule::OneSingular:
        return one ? 1 : 5;
    case PluralRule::Romanian:
        if (one)
            return 1;
        // 20 and 100 take form 0, while 0, 5 and 101 take form 5.
        return count != 0 && (r == 0 || r >= 20) ? 0 : 5;
    case PluralRule::Slavic:
        break;
    }
    if (r >= 20) {
        const int last = r % 10;
        return last >= 6 ? 5 : last;
    }
    return r <= 5 ? r : 5;
}

// Expects a code already resolved by prepare(), as it uses language unchanged both as table key
// and for pluralRule().
QString TextFunc::unitWord(const QString &language, int kind, qint64 count)
{
    const qint64 r = count % 100;
    // Under the Slavic rule 12 has class 5; for euros it is moved to 0 below, while 12 cents stay
    // at 5.
    int index = pluralIndex(count, language);
    // Ten to nineteen euros take the class-0 form where the count picks among
    // several plural forms.
    if (kind == UnitEuro && r >= 10 && r <= 19 && pluralRule(language) == PluralRule::Slavic)
        index = 0;
    switch (kind) {
    case UnitBillion: return billionWords.value(language).value(index);
    case UnitMillion: return millionWords.value(language).value(index);
    case UnitThousand: return thousandWords.value(language).value(index);
    case UnitMain: return mainUnitWords.value(language).value(index);
    case UnitFraction: return fractionUnitWords.value(language).value(index);
    case UnitEuro: return euroWords.value(language).value(index);
    case UnitCent: return centWords.value(language).value(index);
    case UnitInteger: return integerWords.value(language).value(index);
    case UnitTenths: return tenthWords.value(language).value(index);
    case UnitHundredths: return hundredthWords.value(language).value(index);
    default: return QString();
    }
}

// The number is its own count here, which suits the scale words: in 21000 the word for thousand
// agrees with 21.
QString TextFunc::spellBelowThousand(const QString &language, int number, int kind, bool ordinal,
                                     bool feminine)
{
    return spellGroup(language, number, kind, ordinal, feminine, number);
}

// number is what gets spelled, and count chooses the form of the unit word; they differ when the
// group is the end of a larger amount. A number outside 0..999 gives an empty text before the
// tables are indexed.
QString TextFunc::spellGroup(const QString &language, int number, int kind, bool ordinal,
                             bool feminine, qint64 count)
{
    const QString L = prepare(language);
    if (number < 0 || number > 999)
        return QString();
    const QString blank = QStringLiteral(" ");
    const QStringList &H = hundredsWords[L];
    const QStringList &T = tensWords[L];
    const QStringList &M = unitsMasculine[L];
    const QStringList &F = unitsFeminine[L];
    const int n = number / 100;
    const int r = number % 100;
    const int t = r / 10;
    const int u = r % 10;
    const bool romanian = L == QLatin1String("ro");
    const bool spanish = isSpanish(L);

    QString words;
    // Zero is written for the fractional currency unit, the integer part, tenths and hundredths.
    // For the other kinds the number stays empty and the unit word still follows, so an amount of
    // 5000 reads as five thousand and the main unit, with no zero between.
    if (number == 0) {
        if (kind == UnitFraction || kind == UnitInteger || kind == UnitTenths
            || kind == UnitHundredths)
            words = blank + zeroWord.value(L);
    } else if (ordinal) {
        // Just the last word is an ordinal: 945 is the cardinals for 900 and 40 plus the genitive
        // of "fifth", 940 ends in the genitive of "fortieth", and 900 is one word from the
        // hundreds table. Every branch returns, so no unit word is added.
        const QStringList &dayG = dayOrdinalGenitive[L];
        if (r == 0)
            return blank + hundredsOrdinalGenitive[L].value(n) + blank;
        if (r <= 19)
            return blank + H[n] + blank + dayG[r];
        if (u != 0)
            return blank + H[n] + blank + T[t] + blank + dayG[u];
        return blank + H[n] + blank + tensOrdinalGenitive[L].value(t) + blank;
    } else {
        // Which units agree with the following word: thousands are feminine except in
        // Lithuanian, so are fractional units and, in Ukrainian, the main unit.
        const QStringList *X = &M;
        // X is the table for the units. The first match wins, so thousands in Lithuanian stay
        // masculine even if feminine is set.
        if (romanian) {
            if (kind == UnitThousand || kind == UnitFraction || feminine)
                X = &F;
        } else if (kind == UnitThousand && L == QLatin1String("lt")) {
            X = &M;
        } else if (kind == UnitThousand || kind == UnitFraction) {
            X = &F;
        } else if (kind == UnitMain && L == QLatin1String("ua")) {
            X = &F;
        } else if (feminine) {
            X = &F;
        }
        // Comes last because it overrides the choices above: Spanish takes the masculine table for
        // every kind.
        if (spanish)
            X = &M;

        // In Spanish a group of exactly 100 is "cien"; 101..119 take the ordinary hundreds word.
        // Without hundreds H[0] is empty, which leaves a double blank.
        if (r <= 19) {
            if (spanish && n == 1 && r == 0)
                words = blank + QStringLiteral("cien") + blank;
            else
                words = blank + H[n] + blank + X->at(r);
        } else if (romanian) {
            // Romanian joins the units to the tens with "and" ("douăzeci și cinci").
            words = blank + H[n] + blank + T[t] + blank;
            // A round ten gets no "and": 30 is the tens word alone, 35 adds "and" with the word
            // for 5.
            if (u >= 1)
                words += word(QStringLiteral("and"), L) + blank + X->at(u);
        } else if (spanish) {
            if (n == 0 && t == 2)
                words = u != 0 ? blank + QStringLiteral("veinti") + M[u]
                               : blank + H[0] + blank + T[2] + blank;
            else if (u != 0)
                words = blank + H[n] + blank + T[t] + QStringLiteral(" y ") + M[u];
            else
                words = blank + H[n] + blank + T[t] + blank;
        } else {
            words = blank + H[n] + blank + T[t] + blank + X->at(u);
        }
    }

    if (kind < UnitBillion || kind > UnitHundredths)
        return words;
    const QString unit = unitWord(L, kind, count);
    if (romanian && (kind == UnitFraction || kind == UnitHundredths)) {
        // Romanian puts "de" between a number and its noun only from twenty on,
        // when the last two digits are not 1..19 ("douăzeci de bani", "cinci bani").
        const bool withDe = number >= 20 && (r == 0 || r >= 20);
        return words + (withDe ? QStringLiteral(" de ") : blank) + unit;
    }
    return words + blank + unit;
}

// Needed because spellGroup() writes no zero for the main unit or the euro. A kind outside the
// switch gives just the word for zero.
QString TextFunc::zeroWithUnit(const QString &language, int kind)
{
    const QString L = prepare(language);
    QString words = QLatin1Char(' ') + zeroWord.value(L);
    const WordTable *table = nullptr;
    switch (kind) {
    case UnitMain: table = &mainUnitWords; break;
    case UnitFraction: table = &fractionUnitWords; break;
    case UnitEuro: table = &euroWords; break;
    case UnitCent: table = &centWords; break;
    default: break;
    }
    // The form of zero: class 0 in the three-form rule, the plural elsewhere.
    if (table)
        words += QLatin1Char(' ') + table->value(L).value(pluralIndex(0, L));
    return words;
}

// The thousands are cardinal and the rest is ordinal: 1995 is one thousand plus the ordinal of
// 995. 2000 has a dictionary word of its own, since a remainder of 0 adds nothing. The text starts
// with a blank, which dateInWords() relies on to part it from the month.
QString TextFunc::yearWords(const QString &language, int year)
{
    const QString L = prepare(language);
    if (year == 2000)
        return QLatin1Char(' ') + word(QStringLiteral("twoThousandthG"), L);
    QString words;
    if (year / 1000 != 0)
        words = spellBelowThousand(L, year / 1000, UnitThousand, false, false);
    return words + spellBelowThousand(L, year % 1000, UnitNone, true, false);
}

// 11, 12 and 13 are not among the cases and so get "th", unlike 21, 22 and 23.
QString TextFunc::englishOrdinalSuffix(int day)
{
    switch (day) {
    case 1: case 21: case 31: return QStringLiteral("st");
    case 2: case 22: return QStringLiteral("nd");
    case 3: case 23: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}
