#pragma once

#include <QByteArray>

// A minimal ".ods" package written by hand: one table of one row, for the
// shapes the readers must take or refuse.
struct OdsPackage {
    // The package whose first row holds `cells` (<table:table-cell> elements);
    // empty when it could not be written.
    static QByteArray bytes(const QByteArray &cells);
    // A cell of a text: `paragraph` is what its <text:p> holds.
    static QByteArray textCell(const QByteArray &paragraph);
};
