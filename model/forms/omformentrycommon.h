#pragma once

#include <QDomNode>
#include <QJsonObject>

// What every per-field entry of a link or result form keeps: the field, its
// type, whether it is a column of the list and where its filter is placed.
class omFormEntryCommon
{
public:
    int id = -1;
    int type = -1;
    bool inList = true;
    int filter = 0;

protected:
    omFormEntryCommon() = default;
    explicit omFormEntryCommon(int fieldId) : id(fieldId) {}

    // "id", "t", "l" when in the list, and "f" when not 0 for kinds that
    // have a filter.
    QJsonObject commonJson(bool withFilter) const;
    // "l" by presence, and "f" when present for kinds that have a filter.
    void readCommon(const QJsonObject &json, bool withFilter);
    void readCommon(const QDomNode &node, bool withFilter);
};
