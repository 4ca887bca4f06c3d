#pragma once

#include <QString>

// A number of decimals that arrives in request text. Every handler reads it
// here, so one range holds everywhere: a number is written with at most
// maxDecimals places (dbText::fixed), and a request asking for more is
// malformed rather than a reason to build a huge text.
namespace requestDecimals
{
const int maxDecimals = 99;

// A decimal integer from 0 to maxDecimals; false for anything else.
bool read(const QString &text, int *decimals);
}
