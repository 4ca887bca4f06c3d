#pragma once

#include "tests/support/office/officefake.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWeakPointer>

class fakeAutomation;

// A place in a story that moves with the edits before it, as Word's ranges do.
struct wordSpan
{
    int start = 0;
    int end = 0;
};

// One story of a Word document (main text 1, text frames 5, primary header
// 7, primary footer 9) or the text of one table cell.
struct wordStory
{
    int type = 1;
    QString text;
    QList<QWeakPointer<wordSpan>> spans;

    QSharedPointer<wordSpan> span(int start, int end);
    // Replaces `removed` characters at `pos`; every span keeps its place.
    void edit(int pos, int removed, const QString &inserted);
};

struct wordTable
{
    QList<QList<QSharedPointer<wordStory>>> rows;
    // Where a table added to a range of the main text stands: it takes the
    // range's place as one character, U+FFF9, and counts among the
    // document's tables and those of the main text.
    QSharedPointer<wordSpan> place;
    // The cell, from 1; a row below the last one adds rows, which the list
    // regions' filling relies on (Word itself fails there).
    QSharedPointer<wordStory> cell(int row, int column);
};

struct wordDocumentData
{
    QString templatePath;
    QMap<int, QSharedPointer<wordStory>> stories;
    QList<QSharedPointer<wordTable>> tables;
    QSharedPointer<wordStory> selectionStory;
    QSharedPointer<wordSpan> selection;
    QStringList pictures;
    QStringList insertedFiles;
    bool saved = false;
    bool closed = false;
    QString savedAs; // the file "SaveAs" wrote: the main text, paragraph marks as line feeds
    int prints = 0;
    QList<QVariantList> printArguments; // each PrintOut's arguments
    // Stretches of the main text that lie in a table; when there are any, a
    // range's Tables are those it touches (a collapsed range: the character
    // behind it).
    QList<QSharedPointer<wordSpan>> mainTables;
    QVariantMap properties;             // the document's other properties put
};

// The Word the tests start: "Word.Application" made through the fake
// automation while it lives. Documents are made from the template file's
// text (line feeds become paragraph marks "\r"), with the stories and tables
// the test gives every new document; "Add" without a template makes an empty
// one. Text inserted after a range has its line feeds made paragraph marks
// too. A picture added to the inline shapes of
// a range or the selection takes the range's place as one character, U+FFFC.
class fakeWord : public officeProgram
{
public:
    explicit fakeWord(fakeAutomation &automation);

    // The main text of a document made so far (the last one by default).
    QString mainText(int document = -1) const;
    // The same with paragraph marks as line feeds and each table added to
    // it as "{table a|b / c|d}", its rows apart by " / ".
    QString layoutText(int document = -1) const;
    QSharedPointer<wordDocumentData> document(int index = -1) const;

    QHash<int, QString> templateStories; // type -> text of every new document
    QList<QList<QStringList>> templateTables; // rows of cell texts of every new document
    QStringList tableTexts;              // texts of the template's main text that lie in a table
    QStringList macros;                  // the macros the templates hold
    QStringList ranMacros;
    QVariantMap properties;              // the application's properties put
    QList<QSharedPointer<wordDocumentData>> documents;
};
