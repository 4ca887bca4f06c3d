#pragma once

#include <QString>

class MainHost;

namespace linkTotalWidth {

// The width of a total's value label for a text in the program font, with
// room for the row height and padding; an empty sample measures a nine-digit
// number with decimals.
int valueWidth(MainHost *host, const QString &sample);

} // namespace linkTotalWidth
