/*
 * Loads and saves a period's two date entries, format and negative text, with one reader for the
 * same keys in JSON and XML.
 */
#include "model/fields/omperiodfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omPeriodField::omPeriodField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Period;
}

template <class Source>
void omPeriodField::readOwn(const Source &source)
{
    omKeys::read(source, "df1", date1);
    omKeys::read(source, "df2", date2);
    omKeys::read(source, "perd", format);
    omKeys::read(source, "neg", negativeText);
}

void omPeriodField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omPeriodField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    omKeys::putText(json, "df1", date1);
    omKeys::putText(json, "df2", date2);
    // Inserted whatever its value, so the starting format 1 is stored as well rather than left to
    // the default.
    json.insert("perd", format);
    omKeys::putText(json, "neg", negativeText);
    return json;
}

void omPeriodField::fromXml(const QDomNode &node)
{
    readOwn(node);
}
