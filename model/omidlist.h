#pragma once

#include <QList>
#include <QString>

// Lists of small numbers kept as one text of decimal numbers joined by ","
// (record actions, tab numbers).
class omIdList
{
public:
    static QString join(const QList<int> &ids);
    // Empty pieces and pieces that are no decimal integer are dropped;
    // `unique` also drops pieces repeated as text, keeping the first.
    static QList<int> split(const QString &text, bool unique);
};
