#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// A final calculation of a result form: a column whose value is a formula
// over the other columns of the same row, named by full name in square
// brackets.
class omFormResPostCalc : public QObject
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormResPostCalc>;

    explicit omFormResPostCalc(QObject *parent = nullptr);
    omFormResPostCalc(const omFormResPostCalc &other);
    omFormResPostCalc &operator=(const omFormResPostCalc &other);
    ~omFormResPostCalc() override;

    QJsonObject toJson() const;
    // False, and the item is dropped, without "id" or "n".
    bool fromJson(const QJsonObject &json);
    bool fromXml(const QDomNode &node);

    QString fullName() const;
    // The distinct column names the formula refers to; names holding "("
    // are function calls, not columns.
    QStringList formulaRefs() const;

    int id = -1;
    QString name;
    QString prefix;
    // 0 none, 1 a total below the list, 2 an extra total row.
    int total = 0;
    int decimals = 0;
    QString formula;

private:
    template <class Source>
    bool readFrom(const Source &source);
};
