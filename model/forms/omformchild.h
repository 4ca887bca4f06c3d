#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One list of related records that a link form shows with its record: the
// records of a child object subordinated to the form's object or joined to it
// by an equal link, optionally depending on the current record of another
// child list.
class omFormChild : public QObject
{
public:
    using Ptr = QSharedPointer<omFormChild>;

    omFormChild() = default;
    omFormChild(const omFormChild &other);
    omFormChild &operator=(const omFormChild &other);
    ~omFormChild() override = default;

    void fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    void fromXml(const QDomNode &node);

    QString name;
    int childObjId = -1;
    // 1 child records, 2 equal link.
    int relation = -1;
    // Records may be created, edited and deleted from the form.
    bool managed = false;
    // A form of the child object, or the child object itself; -1 none.
    int openTarget = -1;
    // Dependent lists: the third-level object, the child object of the list
    // depended on, and the object holding the references between the two.
    int dependentObjId = -1;
    int dependsOnChild = -1;
    int dataFromObjId = -1;

private:
    template <class Source>
    void readFrom(const Source &source);
};
