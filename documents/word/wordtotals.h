#pragma once

#include <QString>

class wordBackEnd;

// The totals of a Word list document, after its regions are written: each
// "[total.%1]" marker takes its total as the list shows it, and a number or
// money function of a total ("[NumW(total.Sum)]") the total in words, from
// the insertion point on. The result view replaces the totals everywhere
// and reads them as shown; the link view replaces them too from the
// insertion point on and reads them without the locale's group separators.
class wordTotals
{
public:
    explicit wordTotals(wordBackEnd &backEnd);

    void word_replaceTotals();

private:
    wordBackEnd &backEnd;
};
