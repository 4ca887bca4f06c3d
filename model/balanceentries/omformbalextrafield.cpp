/*
 * Carries an additional column between memory and the structure's JSON under the keys "id", "t"
 * and "h". The writer and the reader must agree on these keys, and fromXml leaves the members as
 * they are.
 */
#include "model/balanceentries/omformbalextrafield.h"

#include "model/omkeys.h"

omFormBalExtraField::omFormBalExtraField() = default;

omFormBalExtraField::omFormBalExtraField(int fieldType, int id, const QString &header)
    : id(id), type(fieldType), header(header)
{
}

// QObject cannot be copied, so the base starts fresh, without parent or connections, and the
// assignment copies the column's own members.
omFormBalExtraField::omFormBalExtraField(const omFormBalExtraField &other)
    : QObject()
{
    *this = other;
}

omFormBalExtraField &omFormBalExtraField::operator=(const omFormBalExtraField &other)
{
    id = other.id;
    type = other.type;
    header = other.header;
    return *this;
}

omFormBalExtraField::~omFormBalExtraField() = default;

QJsonObject omFormBalExtraField::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("h"), header);
    return json;
}

void omFormBalExtraField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "id", id);
    omKeys::read(json, "t", type);
    omKeys::read(json, "h", header);
}

void omFormBalExtraField::fromXml(const QDomNode &)
{
}
