#pragma once

#include <QMap>
#include <QString>

// A deletion marker of a Word template: "[Del(N)]" deletes N characters
// behind its place (−N in front of it for a negative N), "[Del(field=value?N)]"
// only when the main record's value of the field is exactly the value.
class wordDeletionMarker
{
public:
    // Whether the marker (with its brackets) begins "[Del(" and has a ")" after it.
    static bool isDeletionMarker(const QString &marker);
    // The characters the marker deletes for the record's values (marker
    // text "[field]" -> value); 0 when it deletes none: a count that is no
    // whole number, a malformed condition or one that does not hold.
    static int count(const QString &marker, const QMap<QString, QString> &recordValues);
};
