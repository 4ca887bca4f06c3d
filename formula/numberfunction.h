#pragma once

#include <QString>

// One entry of the number-function table of template texts ("NumW(", "MoneyW_de(", ...).
struct NumberFunction
{
    int code = 0;          // kind of conversion, see TextFunc::formatNumber
    bool capital = false;  // upper-case the first letter of the result
    QString language;      // empty: the interface language
};
