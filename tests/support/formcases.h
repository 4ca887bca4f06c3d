#pragma once

// Test helpers for form definitions: JSON and XML fixtures from text, and a
// compact text of a JSON object to compare (its keys come out sorted).

#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace FormCases {

inline QJsonObject json(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

inline QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The same JSON written the way text() writes it, to compare texts.
inline QString normal(const QString &jsonText)
{
    return text(json(jsonText));
}

inline QDomDocument xml(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

} // namespace FormCases
