/*
 * Accepts a decimals count only from 0 to maxDecimals and leaves the caller's value untouched
 * otherwise.
 */
#include "data/sql/requestdecimals.h"

#include "data/sql/sqlident.h"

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
