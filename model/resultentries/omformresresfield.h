#pragma once

#include "model/resultentries/omformresresfieldcalc.h"

#include <QDomNode>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// A computed column of a result form: per record of the form's object, the
// sum of its calculations, restricted by the date sign (result type "for a
// date": 1 all, 2 "<", 3 "<=", 4 ">", 5 ">=") or the period mode (result type
// "for a period": 1 before its start, 2 until its end, 3 within it).
// Copies share the calculations; clone() makes new ones.
class omFormResResField : public QObject
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormResResField>;

    explicit omFormResResField(QObject *parent = nullptr);
    omFormResResField(const omFormResResField &other);
    omFormResResField &operator=(const omFormResResField &other);
    ~omFormResResField() override;

    // A new result field with every member copied and each calculation
    // cloned, in order.
    static Ptr clone(const omFormResResField &other);

    QJsonObject toJson() const;
    // False, and the item is dropped, without "id" or "n". Calculations
    // that cannot be read are left out.
    bool fromJson(const QJsonObject &json);
    // As fromJson, except that "l" counts by value (absent means shown).
    bool fromXml(const QDomNode &node);

    QString fullName() const;

    int id = -1;
    QString name;
    QString prefix;
    bool inList = true;
    // 0 none, 1 a total below the list, 2 an extra total row.
    int total = 0;
    int decimals = 0;
    QList<omFormResResFieldCalc::Ptr> calcs;
    int dateSign = 1;
    int periodMode = 1;

private:
    template <class Source>
    bool readOwn(const Source &source);
};
