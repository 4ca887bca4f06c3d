/*
 * Accepts a decimals count from 0 to maxDecimals; on failure `decimals` keeps its value.
 */
#include "data/requestdecimals.h"

#include "data/sqlident.h"

namespace requestDecimals
{
bool read(const QString &text, int *decimals)
{
    int value = -1;
    if (!sqlIdent::parseInt(text, &value) || value < 0 || value > maxDecimals)
        return false;
    *decimals = value;
    return true;
}
}
