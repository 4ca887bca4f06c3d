#pragma once

// The older XML form of a definition item written from its JSON form, for
// tests that feed both readers the same cases: every single value becomes an
// attribute under its key, every array a child element of that name whose
// child elements are the array's items.

#include <QDomDocument>
#include <QDomElement>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace XmlFromJson {

inline QString attributeText(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

inline QDomElement element(QDomDocument &doc, const QString &tag, const QJsonObject &json)
{
    QDomElement result = doc.createElement(tag);
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (it.value().isArray()) {
            QDomElement list = doc.createElement(it.key());
            for (const QJsonValue &item : it.value().toArray())
                list.appendChild(element(doc, QStringLiteral("i"), item.toObject()));
            result.appendChild(list);
        } else if (!it.value().isObject()) {
            result.setAttribute(it.key(), attributeText(it.value()));
        }
    }
    return result;
}

inline QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

inline QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

} // namespace XmlFromJson
