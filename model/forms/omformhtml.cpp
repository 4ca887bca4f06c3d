/*
 * Loads and stores a form that consists of HTML text and a view mode, with the older XML format
 * needing an extra decoding step.
 */
#include "model/forms/omformhtml.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormHtml::omFormHtml()
{
    type = Enums::Form_Html;
}

omFormHtml::omFormHtml(int id, const QString &name)
    : omForm(id, name, -1)
{
    type = Enums::Form_Html;
}

void omFormHtml::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "pr", prefix);
    omKeys::read(json, "g", group);
    omKeys::read(json, "src", source);
    omKeys::read(json, "v", viewMode);
}

QJsonObject omFormHtml::toJson()
{
    // The identity is written by hand and carries no object id.
    QJsonObject json;
    json.insert(QLatin1String("t"), type);
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("n"), name);
    omKeys::putText(json, "pr", prefix);
    omKeys::putText(json, "g", group);
    json.insert(QLatin1String("v"), viewMode);
    omKeys::putText(json, "src", source);
    return json;
}

void omFormHtml::fromXml(const QDomNode &node)
{
    omKeys::read(node, "pr", prefix);
    omKeys::read(node, "g", group);
    // Decoding runs only when a source was read, so a text already held is not decoded a second
    // time.
    if (omKeys::read(node, "src", source))
        source = Enums::decodeIfBase64(source);
}
