#pragma once

#include <QString>

#include <functional>

class UnoCalc;
class officeObject;

// One cell written by a layout in cells, rows and columns counted from 1:
// the same rows reach an Excel sheet or the first sheet of a Calc document.
namespace templateCells {

using writer = std::function<void(int row, int column, const QString &text)>;

// "Cells(row, column)" of the sheet, then "SetValue" with the text.
writer excel(const officeObject &sheet);
// `UnoCalc::setCellText`; nothing without a document.
writer calc(UnoCalc *calc);

} // namespace templateCells
