#pragma once

#include "model/fields/omfield.h"

#include <QStringList>
#include <QTime>

// A time of day, edited as a time, typed, or chosen from fixed steps or a
// list (type 5).
class omTimeField : public omField
{
public:
    omTimeField(int id, const QString &name);
    omTimeField(const omTimeField &other) = default;
    ~omTimeField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // A time as a record holds it: "HHmm", or "HH:mm" as records written by
    // earlier cards hold it; invalid when neither form reads the text.
    static QTime readStored(const QString &text);

    int view = 0;
    QTime minTime = QTime(0, 0);
    QTime maxTime = QTime(23, 59);
    int interval = 5;
    QStringList timeList;
    QString initialValue;
    QString copySource;

private:
    template <class Source>
    void readChoices(const Source &source);
};
