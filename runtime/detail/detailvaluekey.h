#pragma once

#include <QHash>
#include <QString>

// Where a value of the detail card comes from: the object's own field (link
// field id -1) or a field of another object reached through one of the
// object's link fields.
struct detailValueKey
{
    int linkFieldId = -1;
    int objectId = -1;
    int fieldId = -1;

    detailValueKey() = default;
    detailValueKey(int link, int object, int field) : linkFieldId(link), objectId(object), fieldId(field) {}

    bool operator==(const detailValueKey &other) const
    {
        return linkFieldId == other.linkFieldId && objectId == other.objectId && fieldId == other.fieldId;
    }
    bool operator!=(const detailValueKey &other) const { return !(*this == other); }
};

// The hash of the three numbers written one after another in decimal.
inline uint qHash(const detailValueKey &key, uint seed = 0)
{
    return qHash(QString::number(key.linkFieldId) + QString::number(key.objectId) + QString::number(key.fieldId),
                 seed);
}
