#pragma once

#include <QString>

// The answer section of a value query: messages "||m;" data, where the data
// of a success starts with the sub-kind that answered.
namespace valueAnswer
{
QString success(int subKind, const QString &data);
QString failure(const QString &message);
// Runs of three or more double quotes become runs of two.
QString reduceQuotes(QString value);
}
