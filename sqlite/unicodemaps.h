#pragma once

#include <QtGlobal>

// The Unicode 5.1 character mappings of the SQL functions, one table lookup per
// UTF-16 code unit. Code units without an entry, surrogates included, map to themselves.
namespace unicodeMaps {

enum Mapping { Fold, Lower, Upper, Title };

quint16 map(Mapping mapping, quint16 unit);

// The base letters of a code unit (1..18 code units, their count in length), or
// null when the unit is its own base.
const quint16 *unaccent(quint16 unit, int *length);

// The comparison key of a character for LIKE and the UTF-8 "NOCASE": the case
// folding of the first unit of its base letters. Characters above U+FFFF are their own key.
quint32 key(quint32 codePoint);

} // namespace unicodeMaps
