#pragma once

#include "model/linkentries/omformlinknumberfilter.h"

#include <QDomNode>
#include <QJsonObject>

// What the number-valued columns of a result form add: the total mode ("tot":
// 0 none, 1 a total below the list, 2 an extra total row) and the initial
// number filter, which is kept only while the column has a filter.
struct omFormResNumbers
{
    int total = 0;
    omFormLinkNumberFilter numberFilter;

    void write(QJsonObject &json, int filter) const;
    // A missing "tot" means no total.
    void read(const QJsonObject &json, int filter);
    void read(const QDomNode &node, int filter);
};
