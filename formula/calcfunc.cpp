/*
 * Builds the whole table when the object is made; a name inserted twice would keep only the later
 * count, since insert replaces an existing key.
 */
#include "formula/calcfunc.h"

CalcFunc::CalcFunc(QObject *parent)
    : QObject(parent)
{
    functions.insert(QStringLiteral("SQRT"), 1);
    functions.insert(QStringLiteral("INT"), 1);
    functions.insert(QStringLiteral("FRAC"), 2);
    functions.insert(QStringLiteral("POW"), 2);
    functions.insert(QStringLiteral("ABS"), 1);
    functions.insert(QStringLiteral("LN"), 1);
    functions.insert(QStringLiteral("ADDDAY"), 2);
    functions.insert(QStringLiteral("ADDMONTH"), 2);
    functions.insert(QStringLiteral("ADDYEAR"), 2);
}
