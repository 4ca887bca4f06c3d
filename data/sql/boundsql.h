#pragma once

#include <QString>
#include <QVariantList>

// A piece of SQL and the values bound to its "?" placeholders, in order.
// Request values never enter statement text; they travel here beside it.
struct BoundSql {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    BoundSql &operator+=(const BoundSql &other)
    {
        text += other.text;
        values += other.values;
        return *this;
    }
};

inline BoundSql operator+(BoundSql left, const BoundSql &right)
{
    left += right;
    return left;
}
inline BoundSql operator+(const QString &left, BoundSql right)
{
    right.text.prepend(left);
    return right;
}
