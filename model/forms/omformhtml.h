#pragma once

#include "model/forms/omform.h"

#include <QString>

// An HTML page written in the designer and shown in its own window (form
// type 4). It is built on no object: its object id stays -1.
class omFormHtml : public omForm
{
public:
    omFormHtml();
    omFormHtml(int id, const QString &name);
    omFormHtml(const omFormHtml &other) = default;
    omFormHtml &operator=(const omFormHtml &other) = default;
    ~omFormHtml() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    // The older format keeps no view mode; a Base64 source is decoded.
    void fromXml(const QDomNode &node) override;

    // How the page opens: 1 usual, 2 window, 3 window on top.
    int viewMode = 1;
    QString source;
};
