/*
 * Copies one child-list description and moves it between JSON, XML and memory. Both loaders share
 * readFrom, so the two formats use the same keys, and toJson leaves out what equals the defaults
 * so that a fresh object reads back the same.
 */
#include "model/forms/omformchild.h"

#include "model/omkeys.h"

// QObject cannot be copied, so the base is built anew and only the fields below are carried over
// by the assignment.
omFormChild::omFormChild(const omFormChild &other)
    : QObject()
{
    *this = other;
}

omFormChild &omFormChild::operator=(const omFormChild &other)
{
    // Fields are listed by hand: a new member must be added here, or both copying and assigning
    // would lose it.
    name = other.name;
    childObjId = other.childObjId;
    relation = other.relation;
    managed = other.managed;
    openTarget = other.openTarget;
    dependentObjId = other.dependentObjId;
    dependsOnChild = other.dependsOnChild;
    dataFromObjId = other.dataFromObjId;
    return *this;
}

template <class Source>
void omFormChild::readFrom(const Source &source)
{
    omKeys::read(source, "n", name);
    omKeys::read(source, "c_oid", childObjId);
    omKeys::read(source, "rel", relation);
    // Presence alone sets this, so a missing key clears it, while the other fields keep their
    // value when their key is missing.
    managed = omKeys::has(source, "ctrl");
    omKeys::read(source, "goto", openTarget);
    omKeys::read(source, "d_oid", dependentObjId);
    omKeys::read(source, "don_coid", dependsOnChild);
    omKeys::read(source, "df_oid", dataFromObjId);
}

void omFormChild::fromJson(const QJsonObject &json)
{
    readFrom(json);
}

QJsonObject omFormChild::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("n"), name);
    json.insert(QLatin1String("c_oid"), childObjId);
    json.insert(QLatin1String("rel"), relation);
    if (managed)
        json.insert(QLatin1String("ctrl"), 1);
    omKeys::putInt(json, "goto", openTarget, -1);
    // The dependency travels whole, or not at all.
    if (dependentObjId != -1) {
        // With dependentObjId -1 and dependsOnChild 5, none of the three is written and the 5 is
        // gone after reloading.
        json.insert(QLatin1String("d_oid"), dependentObjId);
        json.insert(QLatin1String("don_coid"), dependsOnChild);
        json.insert(QLatin1String("df_oid"), dataFromObjId);
    }
    return json;
}

void omFormChild::fromXml(const QDomNode &node)
{
    readFrom(node);
}
