#pragma once

#include <QString>

class QIODevice;

// Inflates `size` bytes of a zlib stream read from `in` into `out`, chunk by
// chunk, never holding the whole. The stream must end and give exactly
// `expected` bytes; inflating stops as soon as it would give more. `name`
// names the output in the error texts.
bool inflateStream(QIODevice &in, qint64 size, qint64 expected, QIODevice &out,
                   const QString &name, QString *error);
