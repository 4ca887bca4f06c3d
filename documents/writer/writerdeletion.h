#pragma once

#include <QMap>
#include <QString>

// A deletion marker of a Writer template, "[Del(N)]" or
// "[Del(field=value?N)]": whether it takes part and how many characters go
// with it. A rule that cannot be read, names a field the record lacks or
// counts 0 stays in the document; a condition that does not hold removes
// only the marker.
class writerDeletion
{
public:
    // True when the marker is a rule that deletes; `count` then says the
    // characters after it (n > 0), before it (n < 0) or none (0).
    static bool entry(const QString &marker, const QMap<QString, QString> &recordValues, int *count);
};
