#pragma once

#include <QDomNode>
#include <QJsonObject>

// The initial filter of a number column: up to two comparisons that must both
// hold, each a comparison code ("fini1_t", "fini2_t": -1 none, 1 ">", 2 ">=",
// 3 "<", 4 "<=", 5 "=", 6 "!=") and an integer value ("fini1_v", "fini2_v").
// Kept only while the column has a filter.
struct omFormLinkNumberFilter
{
    int firstSign = -1;
    int firstValue = 0;
    int secondSign = -1;
    int secondValue = 0;

    void write(QJsonObject &json, int filter) const;
    void read(const QJsonObject &json, int filter);
    void read(const QDomNode &node, int filter);
};
