/*
 * Moves the two comparisons of a number filter between members and keys. Both directions do
 * nothing when the placement passed in is 0, so the caller must have read the placement first.
 */
#include "model/linkentries/omformlinknumberfilter.h"

#include "model/omkeys.h"

namespace {

void writeComparison(QJsonObject &json, const char *signKey, const char *valueKey, int sign,
                     int value)
{
    // With sign 2 and value 10 the first comparison gives "fini1_t" 2 and "fini1_v" 10; with sign
    // -1 the value is dropped too.
    if (sign == -1)
        return;
    json.insert(QLatin1String(signKey), sign);
    json.insert(QLatin1String(valueKey), value);
}

// The value goes with its code: without the code neither is read.
template <class Source>
void readComparison(const Source &source, const char *signKey, const char *valueKey, int &sign,
                    int &value)
{
    if (!omKeys::read(source, QLatin1String(signKey), sign))
        return;
    // A code that comes without its value compares with 0, not with a value left from an earlier
    // read.
    value = 0;
    omKeys::read(source, QLatin1String(valueKey), value);
}

template <class Source>
void readBoth(omFormLinkNumberFilter &f, const Source &source, int filter)
{
    // The members keep what they held, but write leaves them out as long as the placement is 0.
    if (filter == 0)
        return;
    readComparison(source, "fini1_t", "fini1_v", f.firstSign, f.firstValue);
    readComparison(source, "fini2_t", "fini2_v", f.secondSign, f.secondValue);
}

} // namespace

void omFormLinkNumberFilter::write(QJsonObject &json, int filter) const
{
    if (filter == 0)
        return;
    writeComparison(json, "fini1_t", "fini1_v", firstSign, firstValue);
    writeComparison(json, "fini2_t", "fini2_v", secondSign, secondValue);
}

void omFormLinkNumberFilter::read(const QJsonObject &json, int filter)
{
    readBoth(*this, json, filter);
}

void omFormLinkNumberFilter::read(const QDomNode &node, int filter)
{
    readBoth(*this, node, filter);
}
