#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QObject;
class avSublist;

// What the form views make of a sub-record list's members: its request
// section and the routing of its answers.
namespace sublistSection {

// The requested columns in the order of the answer's cells, joined by "||:":
// the record id, the visible and condition columns (not for a single-file
// list), the file columns, the go-to columns, then `extraRefs`.
QString columns(const avSublist &list, const QStringList &extraRefs = QStringList());

// "t<child>" for child records; the link table of the main and the far
// object, the smaller id first, for equal links.
QString table(const avSublist &list, int mainObjId);

// The whole section, parts joined by "||;".
QString section(avSublist &list, int mainObjId, const QString &condition,
                const QStringList &extraRefs = QStringList());

// The object id an answer section names ("SL.<id>"); -1 for any other tag.
int answerObjId(const QString &section);

// The rows of an answer section's fifth part ("||:" between rows, empty rows
// left out; "||," between cells). The section is read once for where its
// cells lie; a row's cells are copied out when asked for.
class answerRows
{
public:
    // False, and no rows, when the section has not exactly five parts.
    bool read(const QString &section);
    int size() const { return rowCells.size() - 1; }
    QStringList cells(int row) const;

private:
    QString text;
    QVector<int> rowCells{0};  // each row's first cell in `cellSpans`, then their count
    QVector<int> cellSpans;    // per cell its start and its end in `text`
};

// A finished download for `widget`: a sub-record list (object name beginning
// with "avSublist") refreshes its thumbnails or opens its file; false, and
// nothing happens, for any other widget.
bool routeDownload(QObject *widget, bool thumbs);

} // namespace sublistSection
