/*
 * Keeps the settings of a company lookup: the source field, two service keys and the ids of the
 * fields that receive the results. One table pairs each result key with its member, and
 * assignment, JSON reading and JSON writing all loop over it, so these three cannot drift apart.
 * XML reading uses the same table for part of the keys and treats the short name separately.
 */
#include "model/operations/omoperationdadatainn.h"

#include "core/enums.h"
#include "model/omkeys.h"

#include <QDomElement>

// A new result field needs its member, a row here and a larger array size in both the declaration
// and this definition. The pairing holds for JSON; in XML "r_sn" goes to a different member.
const omOperationDadataINN::ResultKey omOperationDadataINN::resultKeys[10] = {
    {"r_sn", &omOperationDadataINN::shortNameOpf},
    {"r_fn", &omOperationDadataINN::fullNameOpf},
    {"r_short", &omOperationDadataINN::shortName},
    {"r_lfs", &omOperationDadataINN::opfShort},
    {"r_kpp", &omOperationDadataINN::kpp},
    {"r_ogrn", &omOperationDadataINN::ogrn},
    {"r_ad", &omOperationDadataINN::address},
    {"r_ad_pc", &omOperationDadataINN::addressPostcode},
    {"r_per", &omOperationDadataINN::person},
    {"r_pos", &omOperationDadataINN::position},
};

omOperationDadataINN::omOperationDadataINN()
    : omOperation(-1, QString())
{
    type = Enums::Macro_CompanyData;
}

omOperationDadataINN::omOperationDadataINN(const omOperationDadataINN &other)
    : omOperation(other)
{
    *this = other;
}

omOperationDadataINN &omOperationDadataINN::operator=(const omOperationDadataINN &other)
{
    omOperation::operator=(other);
    sourceFieldId = other.sourceFieldId;
    apiKey = other.apiKey;
    secretKey = other.secretKey;
    // Applies each member pointer to both objects, so every result id in the table is copied
    // without being named here.
    for (const ResultKey &result : resultKeys)
        this->*result.member = other.*result.member;
    notify = other.notify;
    return *this;
}

omOperationDadataINN *omOperationDadataINN::copy(const omOperationDadataINN &other)
{
    return copyOf(other);
}

void omOperationDadataINN::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    omKeys::read(json, QStringLiteral("sfid"), sourceFieldId);
    omKeys::read(json, QStringLiteral("notif"), notify);
    omKeys::read(json, QStringLiteral("apik"), apiKey);
    omKeys::read(json, QStringLiteral("seck"), secretKey);
    for (const ResultKey &result : resultKeys)
        omKeys::read(json, QLatin1String(result.key), this->*result.member);
}

QJsonObject omOperationDadataINN::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    json.insert(QLatin1String("sfid"), sourceFieldId);
    json.insert(QLatin1String("notif"), notify);
    omKeys::putText(json, QStringLiteral("apik"), apiKey);
    omKeys::putText(json, QStringLiteral("seck"), secretKey);
    // The -1 passed along is the value these members start with, meaning no field is chosen.
    for (const ResultKey &result : resultKeys)
        omKeys::putInt(json, QLatin1String(result.key), this->*result.member, -1);
    return json;
}

// Older files keyed the short name "r_sn" and had no short legal-form name,
// short legal form or postcode.
void omOperationDadataINN::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    omKeys::read(element, QStringLiteral("sfid"), sourceFieldId);
    apiKey = element.attribute(QLatin1String("apik"));
    secretKey = element.attribute(QLatin1String("seck"));
    // Read outside the loop because the table would put "r_sn" into shortNameOpf, while in XML it
    // holds the id for shortName.
    omKeys::read(element, QStringLiteral("r_sn"), shortName);
    // The list names the result keys that mean the same in XML as in the table. Keys are compared
    // by content, since equal literals need not share an address. For "r_kpp" just one row matches
    // and kpp is read; shortNameOpf, opfShort and addressPostcode keep their values.
    for (const char *key : {"r_fn", "r_kpp", "r_ogrn", "r_ad", "r_per", "r_pos"}) {
        for (const ResultKey &result : resultKeys) {
            if (qstrcmp(result.key, key) == 0)
                omKeys::read(element, QLatin1String(key), this->*result.member);
        }
    }
    omKeys::read(element, QStringLiteral("notif"), notify);
}
