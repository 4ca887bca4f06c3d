#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class excelBackEnd;
class TextFunc;

// The totals of an Excel list document, after its regions are filled: each
// "[total.%1]" marker takes its total without the locale's group separator
// (the result view "0" for an empty one), and a number or money function of
// a total ("[NumW(total.Sum)]") its text of it; on every worksheet from the
// last, within its used range.
class excelTotals
{
public:
    explicit excelTotals(excelBackEnd &backEnd);

    void excel_replaceTotals();

    // The replacements the totals make of the template's markers.
    static QHash<QString, QString> replacements(const QHash<QString, QString> &totals, const QStringList &markers,
                                                TextFunc &functions, const QString &separator, bool emptyAsZero);

private:
    excelBackEnd &backEnd;
};
