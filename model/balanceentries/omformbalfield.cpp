/*
 * Holds what the balance filter kinds share: copying, and the reading and writing of the id, type,
 * filter and initial text. The kinds pass their own initial text to filterJson and readFilter; the
 * base's own fromJson, toJson and fromXml store nothing.
 */
#include "model/balanceentries/omformbalfield.h"

#include "model/omkeys.h"

omFormBalField::omFormBalField() = default;

omFormBalField::omFormBalField(int type, int fieldId)
    : id(fieldId), type(type)
{
}

omFormBalField::omFormBalField(const omFormBalField &other)
    : QObject()
{
    *this = other;
}

omFormBalField &omFormBalField::operator=(const omFormBalField &other)
{
    id = other.id;
    type = other.type;
    filter = other.filter;
    return *this;
}

omFormBalField::~omFormBalField() = default;

// Each derived kind has to override this, or its copy would be a plain base entry without the
// initial text.
omFormBalField *omFormBalField::clone() const
{
    return new omFormBalField(*this);
}

void omFormBalField::fromJson(const QJsonObject &)
{
}

QJsonObject omFormBalField::toJson()
{
    return QJsonObject();
}

void omFormBalField::fromXml(const QDomNode &)
{
}

QJsonObject omFormBalField::filterJson(const QString &initial) const
{
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("t"), type);
    // With filter 0 neither "f" nor the initial text is written, so that text does not survive a
    // save.
    if (filter != 0) {
        json.insert(QLatin1String("f"), filter);
        omKeys::putText(json, "fini", initial);
    }
    return json;
}

void omFormBalField::readFilter(const QJsonObject &json, QString &initial)
{
    // The member starts at 1, so without this reset an entry lacking "f" would come back as a
    // visible filter.
    filter = 0;
    omKeys::read(json, "f", filter);
    if (filter != 0)
        omKeys::read(json, "fini", initial);
}

void omFormBalField::readFilter(const QDomNode &node, QString &initial, bool userField)
{
    filter = 0;
    omKeys::read(node, "f", filter);
    if (filter == 0)
        return;
    omKeys::read(node, "fini", initial);
    // A user field name takes precedence over "fini": "Manager" gives "[~User.Manager]". A name
    // that already starts with "[" is passed over and the "fini" text stays.
    const QString user = omKeys::attribute(node, "fini_usr");
    if (userField && !user.isEmpty() && !user.startsWith(QLatin1Char('[')))
        initial = QStringLiteral("[~User.%1]").arg(user);
}
