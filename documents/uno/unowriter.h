#pragma once

#include "documents/uno/unosuite.h"

#include <QMap>
#include <QString>

// One LibreOffice (or OpenOffice) Writer document driven through the suite's
// automation bridge: opened from a template or new, read, searched and
// replaced, cut into list regions that are pasted back once per record,
// given pictures and tables, saved, shown, printed and closed. The document
// stays open in the suite when the object goes.
class UnoWriter
{
public:
    UnoWriter();
    ~UnoWriter();
    UnoWriter(const UnoWriter &) = delete;
    UnoWriter &operator=(const UnoWriter &) = delete;

    bool isReady() const { return suite.isReady(); }
    // The outcome of the office's start, or of the last open or save.
    qint32 lastResult() const { return suite.lastResult; }
    void terminate() { suite.terminate(); }

    // "private:factory/swriter" opens a new document; true only when a
    // document was loaded.
    bool open(const QString &path, bool hidden, bool asTemplate);
    void close();
    void setUnmodified();
    void setVisible(bool visible);
    QString title() const;
    void setTitle(const QString &text);
    // False when the suite did not store the document.
    bool saveAs(const QString &path);
    QString text() const;

    // Writing and tables: each answers whether its calls went through.
    void gotoEnd();
    bool insertText(const QString &text, bool atEnd);
    bool insertTable(const QString &name, int columns);
    bool selectTable(const QString &name);
    bool gotoCell(int column, int row);

    // Every search finds its text as written, letter case included.
    void replaceAll(const QString &search, const QString &replacement);
    void findText(const QString &text);
    // The text of the view cursor's selection.
    QString selectedText() const;
    // `algorithm` 0 is plain text; with `inSelection` only the selection is
    // touched, and it is selected again afterwards.
    void searchReplace(const QString &search, const QString &replacement, int algorithm = 0, bool inSelection = false);
    // Every occurrence of the marker becomes the picture, sized pixels × 15.
    void replaceWithImage(const QString &marker, const QString &imagePath, int width, int height);
    // Inserts the picture at the selection after waitTenths × 100 ms.
    void insertGraphic(const QString &path, int waitTenths);

    // The inner text of the region from the begin marker to the first end
    // marker after it, which is kept (formatted) and cut out with its
    // markers; empty, and nothing changed, when a marker is missing.
    QString takeRegion(const QString &beginMarker, const QString &endMarker);
    // One copy of the taken region at the view cursor, its markers replaced.
    void pasteRegion(const QMap<QString, QString> &values);

    void backspace();
    void deleteSelection();
    void gotoStartOfDocument();
    void hideSpellMarks();
    void dispatchCommand(const QString &command);
    // ".uno:Print", returning once the job is handed to the printer.
    void print();
    // Whether the suite runs without windows (nothing it shows is seen).
    bool headless() const { return suite.headless(); }
    bool executeDispatch(const QString &command, const automationValue &properties);
    automationValue makeArgs() const { return suite.makeArgs(); }
    automationValue propertyList(const unoProperties &properties) const { return suite.propertyList(properties); }
    automationHandle makePropertyValue() const { return suite.makePropertyValue(); }
    static QString toFileUrl(const QString &path) { return unoSuite::toFileUrl(path); }

private:
    automationHandle controller() const;
    // The document's descriptor of every search and replacement, made once.
    automationHandle literalSearch();
    bool moveViewCursor(const automationHandle &to, bool extend);

    unoSuite suite;
    automationHandle document;
    automationHandle searchDescriptor;
    automationHandle currentTable;
    automationHandle viewCursor;
    automationHandle insertRange;
    automationHandle regionTransferable;
    bool regionStartsWithBreak = false;
};
