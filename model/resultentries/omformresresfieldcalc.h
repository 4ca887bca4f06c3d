#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// One sum of a result column: the records of a source object that relate to
// the form's record through a link field, summed over one of their number
// fields, added or subtracted, optionally restricted by a value condition
// and by a date field.
class omFormResResFieldCalc : public QObject
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormResResFieldCalc>;

    explicit omFormResResFieldCalc(QObject *parent = nullptr);
    omFormResResFieldCalc(const omFormResResFieldCalc &other);
    omFormResResFieldCalc &operator=(const omFormResResFieldCalc &other);
    ~omFormResResFieldCalc() override;

    QJsonObject toJson() const;
    // False, and the item is dropped, without "oid", "lfid" or "sfid".
    bool fromJson(const QJsonObject &json);
    // As fromJson; a value condition in Base64 is decoded.
    bool fromXml(const QDomNode &node);

    // The last name in square brackets of the date field text, or empty.
    QString dateFieldName() const;
    // The value condition cut into single conditions; empty when one is
    // malformed.
    QStringList splitConditions() const;

    int objId = -1;
    int linkFieldId = -1;
    int sumFieldId = -1;
    bool plus = true;
    QString condition;
    QString dateField;

private:
    template <class Source>
    bool readFrom(const Source &source);
};
