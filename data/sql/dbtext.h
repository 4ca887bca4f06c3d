#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How the engine writes database values and computed numbers into answers.
namespace dbText
{
// A database value as answer text: NULL is empty, a REAL is written by real().
QString value(const QVariant &value);
// Fixed notation with the shortest digits that read back to the same value,
// "." as separator and no ".0" on integral values (never "1e+07").
QString real(double value);
// Fixed notation with the given number of decimals, "." as separator.
QString fixed(double value, int decimals);

// Ids joined by "," in lists of at most `chunk` ids, for "IN (...)" lists
// that must stay within one statement's reach.
QStringList idChunks(const QList<int> &ids, int chunk = 10000);
}
