#pragma once

#include <QByteArray>

// An older structure of exactly `nodes` nodes (at least 13), the most of them
// in one object's fields of four each: the element and its three attributes.
inline QByteArray olderStructureOfNodes(qint64 nodes)
{
    qint64 rest = nodes - 13; // the elements and attributes around the fields
    QByteArray root = "<DB ver=\"5.1\"";
    for (; rest % 4; --rest)
        root += " a" + QByteArray::number(rest % 4) + "=\"1\"";
    QByteArray fields;
    for (int id = 1; rest > 0; ++id, rest -= 4)
        fields += "<f id=\"" + QByteArray::number(id) + "\" t=\"1\" n=\"f\"/>";
    return root + R"(><OO nid="3" seq="1"><o id="0" n="U"/><o id="1" n="C"><FF nid="1">)" + fields
           + "</FF></o></OO></DB>";
}
