#pragma once

#include "tests/support/office/officefake.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <QWeakPointer>

#include <functional>

class fakeAutomation;

// The in-process office of the Writer and Calc tests: "com.sun.star.ServiceManager"
// made through the fake automation while it lives, reached through the
// dispatch library like the real bridge, names resolved without regard to
// case. Templates are small text fixtures: a Writer file is its text (a line
// per paragraph, "{table Name|cell|cell}" for a table, "{graphic url w h}"
// for a picture); a Calc file is its sheets apart by form feeds, rows by line
// feeds, cells by tabs. "private:factory/swriter" and "private:factory/scalc"
// give empty documents; stores write the same form back.

// A place in a Writer text that moves with the edits before it.
struct unoMark
{
    int story = 0;   // 0 the body, else a table cell's text
    int pos = 0;
    bool end = false; // an end mark stays behind text inserted at it
};
using unoMarkHandle = QSharedPointer<unoMark>;

struct unoGraphic
{
    QString url;
    int width = 0;
    int height = 0;
    int anchorType = -1;
    bool inserted = false; // by ".uno:InsertGraphic"
};

struct unoTable
{
    int id = 0;
    QString name;
    int columns = 0;
    QVector<int> cells; // the stories of its cells, row by row
};

// One dispatched command with its properties in their order ("Name=value").
struct unoCommand
{
    QString command;
    QStringList properties;
    QString property(const QString &name) const;
};

struct unoDocumentData
{
    virtual ~unoDocumentData() = default;
    QString path;             // the file it was loaded from; empty for a new one
    QStringList loadProperties; // "Name=value", in their order
    QStringList storeProperties; // those of the last store
    QString storedUrl;
    QList<unoCommand> commands;
    bool modified = false;
    bool closed = false;
    bool visible = false;
    QString title;
    int prints = 0;
    bool calc = false;
};

// A Writer document: the body and the cell texts are stories; U+FFFC in a
// story stands for a picture (its data in `graphics`, in text order), U+FFF9
// for a table (in `tables`, in text order). A paragraph break is "\n".
struct unoWriterData : unoDocumentData
{
    QStringList stories{QString()};
    QList<unoGraphic> graphics;
    QList<unoTable> tables;
    QList<QWeakPointer<unoMark>> marks;
    unoMarkHandle viewStart, viewEnd; // the view cursor

    unoMarkHandle mark(int story, int pos, bool end);
    // Replaces [from, to) of a story; marks follow, pictures of the removed
    // text go and `pictures` (one per U+FFFC of `with`) come in.
    void replace(int story, int from, int to, const QString &with, const QList<unoGraphic> &pictures = {});
    const QString &body() const { return stories.first(); }
    // The body with its pictures and tables in the stored form.
    QString storedText() const;
    int graphicIndex(int pos) const;
};

struct unoCalcSheet
{
    QString name;
    QVector<QStringList> rows;
    QString cell(int row, int column) const; // from 0
    void setCell(int row, int column, const QString &text);
    int endRow() const;    // of the used area; 0 when empty
    int endColumn() const;
};

struct unoCalcData : unoDocumentData
{
    unoCalcData() { calc = true; }
    QList<QSharedPointer<unoCalcSheet>> sheets;
    int shown = 0;                       // the sheet in the view
    int selection[4] = {0, 0, 0, 0};     // top, left, bottom, right (from 0) of the shown sheet
    QString storedText() const;
};

class fakeUnoOffice : public officeProgram
{
public:
    explicit fakeUnoOffice(fakeAutomation &automation);
    ~fakeUnoOffice() override;

    QSharedPointer<unoWriterData> writer(int index = -1) const;
    QSharedPointer<unoCalcData> calc(int index = -1) const;
    // Writes a Writer template from its stored form (or a Calc one from its
    // text); the folder must exist.
    static bool writeFixture(const QString &path, const QString &text);

    QList<QSharedPointer<unoDocumentData>> documents;
    QStringList loadUrls;
    bool terminated = false;
    bool failLoads = false;     // every load gives no document
    bool noDispatcher = false;  // "com.sun.star.frame.DispatchHelper" cannot be made
    // An office without a desktop: its clipboard is VCL's generic one of its own.
    bool headless = false;
    // The block a Calc copy put on the clipboard, and its texts.
    QVector<QStringList> copiedRows;
    QString copiedText, copiedHtml;
    // After this many copies another program writes what `intruder` makes of
    // the copied text to the clipboard (an empty text empties it); 0: never.
    int intrudeAfterCopy = 0;
    std::function<QString(const QString &copied)> intruder;
    int copies = 0;

private:
    fakeAutomation &runtime;
};
