/*
 * Maps between Qt's languages, the program's own short language codes, and what depends on them:
 * display names, locales, font writing systems and the news language. One table serves the lookups
 * in both directions, and codes that stand for a script or regional variant are handled before it
 * is searched. An unknown value never fails but gets a default, which differs from function to
 * function. The current language is read from the shared Translator, which may be null.
 */
#include "core/enums.h"

#include "core/translator.h"
#include "core/trtext.h"

namespace {

struct LanguageCode
{
    QLocale::Language language;
    const char *code;
};

// Several codes are not the ISO ones ("by", "cn", "kz", "ua" for be, zh, kk, uk), so they cannot
// be handed to QLocale as they are.
const LanguageCode languageCodes[] = {
    {QLocale::Belarusian, "by"}, {QLocale::Chinese, "cn"},   {QLocale::English, "en"},
    {QLocale::French, "fr"},     {QLocale::German, "de"},    {QLocale::Kazakh, "kz"},
    {QLocale::Lithuanian, "lt"}, {QLocale::Polish, "pl"},    {QLocale::Romanian, "ro"},
    {QLocale::Russian, "ru"},    {QLocale::Spanish, "es"},   {QLocale::Ukrainian, "ua"},
    {QLocale::Uzbek, "uz"},
};

QString firstUpper(QString text)
{
    // The check keeps at(0) off an empty string. "français" becomes "Français".
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString translateInto(const QString &text, const QString &code)
{
    Translator *translator = Translator::instance();
    return translator ? translator->translate(text, code) : text;
}

} // namespace

QString Enums::languageCode(QLocale::Language language)
{
    // Ukrainian gives "ua"; a language without a row, such as Italian, gives "en".
    for (const LanguageCode &row : languageCodes) {
        if (row.language == language)
            return QString::fromLatin1(row.code);
    }
    return QStringLiteral("en");
}

QString Enums::languageName(QLocale::Language language)
{
    // Qt's native name for its default English locale is "American English", so English takes its
    // name from trText. The others are named in their own language.
    if (language == QLocale::English)
        return firstUpper(trText(QStringLiteral("english")));
    return firstUpper(QLocale(language, QLocale::AnyCountry).nativeLanguageName());
}

QString Enums::languageNameByCode(const QString &code)
{
    if (code == QLatin1String("esl") || code == QLatin1String("es2"))
        return QStringLiteral("Latin American Spanish");
    // This must come before the table, whose "uz" row would match first, and which has no row for
    // "uzl". Passing the code on lets each script have its own translation.
    if (code == QLatin1String("uz") || code == QLatin1String("uzl"))
        return translateInto(QStringLiteral("Uzbek"), code);
    for (const LanguageCode &row : languageCodes) {
        if (code == QLatin1String(row.code))
            return languageName(row.language);
    }
    // An unknown code is named as Russian here, whereas localeOfCode turns it into English.
    return languageName(QLocale::Russian);
}

QLocale Enums::localeOfCode(const QString &code)
{
    const QString lower = code.toLower();
    // Uzbek alone is the Latin script's; "uz" is written in Cyrillic.
    if (lower == QLatin1String("uz"))
        return QLocale(QLocale::Uzbek, QLocale::CyrillicScript, QLocale::Uzbekistan);
    if (lower == QLatin1String("uzl"))
        return QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    // "esl" has no row of its own and shares the locale of "es".
    const QString base = lower == QLatin1String("esl") ? QStringLiteral("es")
                         : lower == QLatin1String("uzl") ? QStringLiteral("uz")
                                                         : lower;
    for (const LanguageCode &row : languageCodes) {
        if (base == QLatin1String(row.code))
            return QLocale(row.language);
    }
    return QLocale(QLocale::English);
}

QLocale Enums::interfaceLocale()
{
    const Translator *translator = Translator::instance();
    // Without a translator this is Qt's default locale. The language is read on each call, so a
    // change of it takes effect at once.
    return translator ? localeOfCode(translator->language) : QLocale();
}

QFontDatabase::WritingSystem Enums::writingSystem(const QString &code)
{
    static const QStringList cyrillic = {QStringLiteral("ru"), QStringLiteral("by"),
                                         QStringLiteral("ua"), QStringLiteral("ro"),
                                         QStringLiteral("kz")};
    if (cyrillic.contains(code))
        return QFontDatabase::Cyrillic;
    if (code == QLatin1String("cn"))
        return QFontDatabase::SimplifiedChinese;
    // Codes not handled above, an empty one included, get Latin. The comparison is case-sensitive,
    // unlike in localeOfCode.
    return QFontDatabase::Latin;
}

QString Enums::newsLanguage(const QString &code)
{
    // These are the same five codes as in writingSystem, but kept separately, so a change there
    // does not reach this list.
    static const QStringList russian = {QStringLiteral("ru"), QStringLiteral("by"),
                                        QStringLiteral("ua"), QStringLiteral("kz"),
                                        QStringLiteral("ro")};
    return russian.contains(code) ? QStringLiteral("ru") : QStringLiteral("en");
}

QString Enums::programTitle()
{
    return trText(QStringLiteral("VekoBase")) + QStringLiteral(" %1").arg(QStringLiteral("6.0.7"));
}

QString Enums::iniFileName()
{
    // This name is independent of the version in programTitle; raising that one leaves the file
    // name as it is.
    return QStringLiteral("Veko6_0.ini");
}

QDate Enums::buildDate()
{
    // A fixed date that does not move when the program is rebuilt.
    return QDate(2021, 6, 14);
}
