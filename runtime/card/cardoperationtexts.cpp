/*
 * Builds the request texts of the card's operations and picks texts out of their answers. The JSON
 * helpers write a request member by member, so its key order is the order of the code, while
 * textAt walks a parsed answer along a path of keys. Nothing is kept between calls; caseKey alone
 * looks outside its arguments, at the translator.
 */
#include "runtime/card/cardoperationtexts.h"

#include "core/translator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextCodec>

namespace cardOperationTexts {

namespace {
// A JSON string literal, quotes and escapes included.
QString jsonString(const QString &text)
{
    // QJsonDocument takes no bare string, so the text is wrapped in an array of one and the outer
    // brackets are cut off again, which leaves the quoted and escaped literal.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The value goes in as it stands: numbers stay bare, and a text must have passed through
// jsonString first or the JSON breaks.
QString member(const QString &key, const QString &valueText)
{
    return jsonString(key) + QLatin1Char(':') + valueText;
}

// The text under a path of keys; empty when a step is missing.
QString textAt(const QJsonObject &object, std::initializer_list<const char *> path)
{
    QJsonValue value = object;
    // A missing key gives an undefined value, whose object is empty, so the walk runs on to the
    // end without a check at each step.
    for (const char *key : path)
        value = value.toObject().value(QLatin1String(key));
    // Numbers and booleans still give their text through QVariant; null, undefined and nested
    // objects give an empty one.
    return value.isString() ? value.toString() : value.toVariant().toString();
}
} // namespace

QString prevRecordRequest(int objId, const QString &table, int recId, int sourceFid, int resultFid, int depFid,
                          const QString &depValue)
{
    // QJsonObject sorts its keys; the request keeps its own order.
    QStringList members{member(QStringLiteral("type"), QStringLiteral("6")),
                        member(QStringLiteral("oid"), QString::number(objId)),
                        member(QStringLiteral("tname"), jsonString(table)),
                        member(QStringLiteral("recId"), QString::number(recId)),
                        member(QStringLiteral("sourceFid"), QString::number(sourceFid)),
                        member(QStringLiteral("resultFid"), QString::number(resultFid))};
    // An empty dependent value is sent as the text "-1", so depFid 7 without a value adds
    // "depFid":7,"depFidVal":"-1".
    if (depFid != -1) {
        members << member(QStringLiteral("depFid"), QString::number(depFid))
                << member(QStringLiteral("depFidVal"),
                          jsonString(depValue.isEmpty() ? QStringLiteral("-1") : depValue));
    }
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

bool urlEncoded(const QString &text, const QByteArray &encoding, QString *encoded)
{
    // An empty encoding name counts as unknown. The bytes escaped are those of the codec: "é"
    // becomes %C3%A9 in UTF-8 but %E9 in ISO-8859-1.
    QTextCodec *codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding);
    if (!codec)
        return false;
    *encoded = QString::fromLatin1(codec->fromUnicode(text).toPercentEncoding());
    return true;
}

QString caseName(int grammaticalCase)
{
    switch (grammaticalCase) {
    case 2: return QStringLiteral("Genitive");
    case 3: return QStringLiteral("Dative");
    case 4: return QStringLiteral("Accusative");
    case 5: return QStringLiteral("Instrumental");
    default: return QString();
    }
}

// Without a translator the English name serves, so case 2 gives "G"; an unknown case stops before
// any translation.
QString caseKey(int grammaticalCase, const QString &languageCode)
{
    const QString name = caseName(grammaticalCase);
    if (name.isEmpty())
        return QString();
    Translator *translator = Translator::instance();
    const QString translated = translator ? translator->translate(name, languageCode) : name;
    return translated.left(1);
}

QList<QPair<QString, QString>> companyTexts(const QJsonObject &suggestion)
{
    // A list rather than a hash, because callers rely on the order of the pairs. Paths start at
    // the suggestion itself, where "value" lies beside "data".
    return {
        {QStringLiteral("r_short"), textAt(suggestion, {"data", "name", "short"})},
        {QStringLiteral("r_sn"), textAt(suggestion, {"value"})},
        {QStringLiteral("r_lfs"), textAt(suggestion, {"data", "opf", "short"})},
        {QStringLiteral("r_fn"), textAt(suggestion, {"data", "name", "full_with_opf"})},
        {QStringLiteral("r_kpp"), textAt(suggestion, {"data", "kpp"})},
        {QStringLiteral("r_ogrn"), textAt(suggestion, {"data", "ogrn"})},
        {QStringLiteral("r_ad"), textAt(suggestion, {"data", "address", "value"})},
        {QStringLiteral("r_ad_pc"), textAt(suggestion, {"data", "address", "data", "postal_code"})},
        {QStringLiteral("r_per"), textAt(suggestion, {"data", "management", "name"})},
        {QStringLiteral("r_pos"), textAt(suggestion, {"data", "management", "post"})},
    };
}

} // namespace cardOperationTexts
