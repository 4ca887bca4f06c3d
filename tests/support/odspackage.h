#pragma once

#include <QByteArray>

// A minimal ".ods" package written by hand, for the shapes the readers
// must take or refuse.
struct OdsPackage {
    // The package whose first row holds `cells` (<table:table-cell> elements);
    // empty when it could not be written.
    static QByteArray bytes(const QByteArray &cells);
    // The package whose first table holds `rows` (<table:table-row> elements),
    // and `more` after it (further tables).
    static QByteArray withRows(const QByteArray &rows, const QByteArray &more = QByteArray());
    // The content XML of such a package; `before` stands before its body
    // (automatic styles and the like).
    static QByteArray content(const QByteArray &rows, const QByteArray &more = QByteArray(),
                              const QByteArray &before = QByteArray());
    // A package holding `xml` as written, in the entry `entry`.
    static QByteArray withContent(const QByteArray &xml, const QByteArray &entry = "content.xml");
    // A cell of a text: `paragraph` is what its <text:p> holds.
    static QByteArray textCell(const QByteArray &paragraph);
    // A cell of a number, standing `repeat` times across the row.
    static QByteArray numberCell(double value, int repeat = 1);
    // A row of `cells`, standing `repeat` times down the table.
    static QByteArray row(const QByteArray &cells, int repeat = 1);
};
