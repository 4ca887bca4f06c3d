/*
 * Turns codes, file suffixes and texts into one another for the rest of the program through
 * functions that keep no state except constant tables built on first use. The condition operators
 * have two numberings that must not be mixed: conditionOperator and compareOpText share codes 1 to
 * 7, while comparisonSign has its own, where 2 is "<" and not ">=". The template functions
 * likewise depend on each other, since a suffix has to be known both to the filters and to
 * templateKind. The remaining functions clean or check plain strings.
 */
#include "core/enums.h"

#include "core/trtext.h"

#include <QRegularExpression>
#include <QSet>

// The text must match exactly, without spaces around it; anything else gives -1. Different
// spellings share a code, so going through compareOpText gives one form: "<>" becomes 6 and comes
// back as "!=".
int Enums::conditionOperator(const QString &text)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral(">"), 1},  {QStringLiteral(">="), 2}, {QStringLiteral("\u2265"), 2},
        {QStringLiteral("<"), 3},  {QStringLiteral("<="), 4}, {QStringLiteral("\u2264"), 4},
        {QStringLiteral("="), 5},  {QStringLiteral("!="), 6}, {QStringLiteral("<>"), 6},
        {QStringLiteral("*="), 7},
    };
    return codes.value(text, -1);
}

QString Enums::compareOpText(int code)
{
    // The position is the code minus one, so the order has to follow the codes in
    // conditionOperator. Codes outside 1 to 7, such as its -1, give an empty string.
    static const QStringList texts = {
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<="),
        QStringLiteral("="), QStringLiteral("!="), QStringLiteral("*="),
    };
    return code >= 1 && code <= texts.size() ? texts.at(code - 1) : QString();
}

// Longer operators come before their prefixes so that ">=" is found before ">".
QStringList Enums::conditionOperators()
{
    return {QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(">"),
            QStringLiteral("<"),  QStringLiteral("="),  QStringLiteral("!="),
            QStringLiteral("*="), QStringLiteral("\u2264"), QStringLiteral("\u2265")};
}

QString Enums::comparisonSign(int condition)
{
    switch (condition) {
    case 2: return QStringLiteral("<");
    case 3: return QStringLiteral("<=");
    case 4: return QStringLiteral(">");
    case 5: return QStringLiteral(">=");
    // Codes other than 2 to 5 end here, 0, 1 and negative ones included.
    default: return trText(QStringLiteral("allN"));
    }
}

// Record values become file names: besides the characters Windows forbids,
// control characters and a name of dots alone must never become a path step.
QString Enums::safeFileName(const QString &text)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString name = text;
    // One character is put in for each one taken out, so "a/b:c" becomes "a_b_c" and the length
    // stays the same.
    name.replace(forbidden, QStringLiteral("_"));
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // "." and ".." become "_", while ".a" passes unchanged. An empty text stays empty, so a caller
    // that needs a name has to check for that.
    if (!name.isEmpty() && name.count(QLatin1Char('.')) == name.size())
        return QStringLiteral("_");
    return name;
}

int Enums::templateKind(const QString &suffix)
{
    // Keys are lower case and have no leading dot: "DOTX" is found after lowering, ".dotx" is not
    // and gives -1.
    static const QHash<QString, int> kinds = {
        {QStringLiteral("dot"), TT_Word},   {QStringLiteral("dotx"), TT_Word},
        {QStringLiteral("dotm"), TT_Word},  {QStringLiteral("xlt"), TT_Excel},
        {QStringLiteral("xltx"), TT_Excel}, {QStringLiteral("xltm"), TT_Excel},
        {QStringLiteral("ott"), TT_Writer}, {QStringLiteral("ots"), TT_Calc},
        {QStringLiteral("oft"), TT_Outlook},
    };
    return kinds.value(suffix.toLower(), -1);
}

// Office detection answers 0 (or below) for a program that is not installed.
QStringList Enums::templateNameFilters(int wordVersion, int excelVersion,
                                       int outlookVersion, bool libreOffice)
{
    QStringList filters;
    if (wordVersion > 0) {
        filters << QStringLiteral("*.dot");
        // Word and Excel write the XML formats from version 12 on, so version 11 adds only "*.dot"
        // and version 12 adds all three patterns.
        if (wordVersion > 11)
            filters << QStringLiteral("*.dotx") << QStringLiteral("*.dotm");
    }
    if (excelVersion > 0) {
        filters << QStringLiteral("*.xlt");
        if (excelVersion > 11)
            filters << QStringLiteral("*.xltx") << QStringLiteral("*.xltm");
    }
    if (outlookVersion > 0)
        filters << QStringLiteral("*.oft");
    if (libreOffice)
        filters << QStringLiteral("*.ott") << QStringLiteral("*.ots");
    return filters;
}

QStringList Enums::allTemplateNameFilters()
{
    // 12 is the lowest version that passes the "> 11" tests, so this yields all nine patterns, one
    // for each suffix in templateKind.
    return templateNameFilters(12, 12, 12, true);
}

QStringList Enums::imageFileFilters()
{
    return {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
}

QString Enums::decodeHtmlEntities(QString text)
{
    // A numeric entity becomes a space, not the character it stands for: both "&#39;" and "&#x27;"
    // do. Two or three letters or digits are accepted, so "&#8217;" stays as it is. This runs
    // before the named entities, so "&amp;#39;" ends as "&#39;" and not as a space.
    static const QRegularExpression numeric(QStringLiteral("&#[0-9A-Za-z]{2,3};"));
    text.replace(numeric, QStringLiteral(" "));
    return decodeNamedEntities(text);
}

// "&amp;" goes first, so an escaped entity is decoded twice.
QString Enums::decodeNamedEntities(QString text)
{
    // A vector of pairs and not a hash, because the replacements must run in this order. Matching
    // is case-sensitive.
    static const QVector<QPair<QString, QString>> entities = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},
        {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")},
        {QStringLiteral("&laquo;"), QStringLiteral("\u00AB")},
        {QStringLiteral("&raquo;"), QStringLiteral("\u00BB")},
        {QStringLiteral("&nbsp;"), QStringLiteral(" ")},
        {QStringLiteral("&cent;"), QStringLiteral("\u00A2")},
        {QStringLiteral("&pound;"), QStringLiteral("\u00A3")},
        {QStringLiteral("&curren;"), QStringLiteral("\u00A4")},
        {QStringLiteral("&sect;"), QStringLiteral("\u00A7")},
        {QStringLiteral("&copy;"), QStringLiteral("\u00A9")},
        {QStringLiteral("&reg;"), QStringLiteral("\u00AE")},
        {QStringLiteral("&deg;"), QStringLiteral("\u00B0")},
        {QStringLiteral("&plusmn;"), QStringLiteral("\u00B1")},
        {QStringLiteral("&para;"), QStringLiteral("\u00B6")},
        {QStringLiteral("&iquest;"), QStringLiteral("\u00BF")},
        {QStringLiteral("&divide;"), QStringLiteral("\u00F7")},
    };
    for (const auto &entity : entities)
        text.replace(entity.first, entity.second);
    return text;
}

bool Enums::hasDuplicates(const QStringList &items)
{
    QSet<QString> seen;
    for (const QString &item : items) {
        // Spaces around an item do not count but case does: "a" and "a " are duplicates, "A" and
        // "a" are not. Two blank items also count as duplicates.
        const QString key = item.trimmed();
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}

QString Enums::ipv4Text(quint8 a, quint8 b, quint8 c, quint8 d)
{
    // quint8 is promoted to int here, so the parts print as numbers and not as characters.
    return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}
