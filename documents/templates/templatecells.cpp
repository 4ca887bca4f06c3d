/*
 * Wraps an Excel sheet or a Calc document in a function that writes one cell; the sheet handle is
 * copied into it, but the Calc document is only pointed to and must outlive it.
 */
#include "documents/templates/templatecells.h"

#include "documents/officeobject.h"
#include "documents/uno/unocalc.h"

namespace templateCells {

writer excel(const officeObject &sheet)
{
    return [sheet](int row, int column, const QString &text) {
        const officeObject cell =
            sheet.querySubObject(QStringLiteral("Cells(const QVariant&,const QVariant&)"), {row, column});
        cell.dynamicCall(QStringLiteral("SetValue(const QVariant&)"), {text});
    };
}

writer calc(UnoCalc *calc)
{
    return [calc](int row, int column, const QString &text) {
        if (calc)
            calc->setCellText(text, row, column);
    };
}

} // namespace templateCells
