/*
 * Loads and saves the total mode and the number filter that number and calculated columns share.
 */
#include "model/resultentries/omformresnumbers.h"

#include "model/omkeys.h"

namespace {

template <class Source>
void readFrom(omFormResNumbers &numbers, const Source &source, int filter)
{
    numbers.numberFilter.read(source, filter);
    // Reset first, so that an object holding total 2 goes back to 0 when the source has no "tot".
    numbers.total = 0;
    omKeys::read(source, QStringLiteral("tot"), numbers.total);
}

} // namespace

void omFormResNumbers::write(QJsonObject &json, int filter) const
{
    numberFilter.write(json, filter);
    omKeys::putInt(json, QStringLiteral("tot"), total, 0);
}

void omFormResNumbers::read(const QJsonObject &json, int filter)
{
    readFrom(*this, json, filter);
}

void omFormResNumbers::read(const QDomNode &node, int filter)
{
    readFrom(*this, node, filter);
}
