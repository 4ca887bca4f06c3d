#pragma once

#include <QByteArray>
#include <QVector>

#include <memory>

// The tables of an ".ods" package as its content XML holds them, read before
// the spreadsheet library sees them: how many cells with a value the library
// will build (a cell repeated across columns is built as often as it
// repeats), how much text the cells' paragraphs hold, and the rows of the
// first table that repeat, which the library leaves empty after the first.
// Only the package's own "content.xml" is read; a document type declaration
// is refused, so no entity is expanded.
class OdsContentScan
{
public:
    // A row of the first table holding a value, and how often it stands
    // (more than once); `row` counts from 0, as the library places it.
    struct RepeatedRow {
        int row = 0;
        int count = 0;
    };
    // A cell as the sheet shows it, from 0.
    struct Cell {
        int row = 0;
        int column = 0;
    };
    // Lost cells named at most.
    static constexpr int maxLostCells = 1000;

    OdsContentScan();
    ~OdsContentScan();
    OdsContentScan(const OdsContentScan &) = delete;
    OdsContentScan &operator=(const OdsContentScan &) = delete;

    // Scans the package's (its bytes) content; false when it has none, it is
    // no well-formed XML or a repeat count is no whole number within the
    // sheet. The scan stops early, still true, once `maxCells` cells or
    // `maxText` bytes of text are passed.
    bool readPackage(const QByteArray &package, qint64 maxCells, qint64 maxText);

    // The content's XML in pieces, as they are unpacked; false once it failed.
    bool addData(const QByteArray &chunk);
    // Ends the content; false when it failed or is incomplete.
    bool finish();

    // The cells with a value of every table, each repeat across columns
    // counted, and down rows of the first table counted too (they are read
    // as often as they stand).
    qint64 cellCount() const { return cells; }
    // The UTF-8 bytes of the cells' paragraphs.
    qint64 textSize() const { return text; }
    // The first table's repeated rows holding a value, in sheet order.
    const QVector<RepeatedRow> &repeatedRows() const { return repeats; }
    // How many rows holding a value directly follow the sheet's last row in
    // the first table: rows no sheet can hold.
    int rowsPastSheet() const { return pastSheet; }
    // The first table's cells with a value the library reads empty or in
    // another place (a kind it drops, a formula's text, a cell after a
    // covered one), in sheet order, the first of a repeat only.
    const QVector<Cell> &lostCells() const { return lost; }

private:
    struct Content;

    void startCell(bool covered);
    void endRow();

    std::unique_ptr<Content> content;
    qint64 cells = 0;
    qint64 text = 0;
    qint64 maxCells = -1;
    qint64 maxText = -1;
    QVector<RepeatedRow> repeats;
    int pastSheet = 0;
    QVector<Cell> lost;
};
