/*
 * Answers the mappings from two-step tables: the high bits of a unit choose a block, the low bits
 * a value in it. The comparison key joins two of them, first reducing a unit to its base letter
 * and then folding that.
 */
#include "sqlite/unicodemaps.h"

#include "sqlite/generated/unicode51tables.h"

namespace {

const quint16 Identity = 0xFFFF;

inline quint16 lookup(const quint16 *blocks, const quint16 *values, int shift, quint16 unit)
{
    // With a shift of 6, unit 0x00E9 would take blocks[3] and add 0x29.
    return values[blocks[unit >> shift] + (unit & ((1 << shift) - 1))];
}

} // namespace

namespace unicodeMaps {

quint16 map(Mapping mapping, quint16 unit)
{
    quint16 mapped = Identity;
    switch (mapping) {
    case Fold: mapped = lookup(foldBlocks, foldLowerValues, foldShift, unit); break;
    case Lower: mapped = lookup(lowerBlocks, foldLowerValues, lowerShift, unit); break;
    case Upper: mapped = lookup(upperBlocks, upperTitleValues, upperShift, unit); break;
    case Title: mapped = lookup(titleBlocks, upperTitleValues, titleShift, unit); break;
    }
    return mapped == Identity ? unit : mapped;
}

const quint16 *unaccent(quint16 unit, int *length)
{
    const quint16 offset = lookup(unaccentBlocks, unaccentValues, unaccentShift, unit);
    if (offset == Identity) {
        *length = 1;
        return nullptr;
    }
    *length = unaccentSequences[offset];
    // The sequence starts with its length, so the letters begin one further on.
    return unaccentSequences + offset + 1;
}

quint32 key(quint32 codePoint)
{
    // Without this the cast below would cut 0x10041 to 0x0041, the letter "A".
    if (codePoint > 0xFFFF)
        return codePoint;
    const quint16 unit = quint16(codePoint);
    const quint16 offset = lookup(unaccentBlocks, unaccentValues, unaccentShift, unit);
    const quint16 first = offset == Identity ? unit : unaccentSequences[offset + 1];
    return map(Fold, first);
}

} // namespace unicodeMaps
