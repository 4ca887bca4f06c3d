#pragma once

#include "platform/com/comtypes.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

// One property of a property list: a text, a bool or an int value.
struct unoProperty
{
    QString name;
    comArg value;
};
using unoProperties = QVector<unoProperty>;

// What the Writer and Calc objects share: COM for the thread, the suite's
// service manager and desktop, property lists, ".uno:" commands and file
// URLs. Objects are owned references; the destructor releases the desktop,
// then the service manager, then ends COM.
class unoSuite
{
public:
    unoSuite();
    ~unoSuite();
    unoSuite(const unoSuite &) = delete;
    unoSuite &operator=(const unoSuite &) = delete;

    bool isReady() const { return !desktop.isNull(); }
    // An office without a desktop (started headless, or a "-nogui" build):
    // its clipboard is VCL's generic one of its own.
    bool headless() const;
    // Ends the suite ("terminate()") and lets the desktop go.
    void terminate();

    // Loads `url` into a new frame with "Hidden" and "AsTemplate", in that
    // order, through the desktop's member `loadMember` (the Writer and Calc
    // spell it differently); null when no document came back.
    automationHandle load(const QString &loadMember, const QString &url, bool hidden, bool asTemplate) const;

    // "com.sun.star.beans.PropertyValue" from the service manager.
    automationHandle makePropertyValue() const;
    // The list as an array of objects; an entry that cannot be made is left
    // out. Its structures are the suite's own, one per name, reused: the
    // office copies a list's values when it is passed, so a list holds until
    // the next list with one of its names is made.
    automationValue propertyList(const unoProperties &properties) const;
    // The argument list of a command without arguments: one empty element,
    // an unnamed property value, which the office ignores (a bare null it
    // cannot convert to a property). Made once.
    automationValue makeArgs() const;
    // Runs the command on the frame of the document's controller; dropped
    // when no dispatcher can be made. The outcome of the call.
    bool executeDispatch(const automationHandle &document, const QString &command,
                         const automationValue &properties) const;
    bool executeDispatch(const automationHandle &document, const QString &command,
                         const unoProperties &properties) const;
    // The document's frame ("getCurrentController().getFrame()").
    static automationHandle frameOf(const automationHandle &document);
    // Stores the document with the author "VekoBase"; false when the suite
    // refused (a folder without write rights, a broken URL).
    bool storeAs(const automationHandle &document, const QString &path) const;

    // The properties of ".uno:ExecuteSearch" that select the next occurrence,
    // and those that replace every one (inside the selection, or everywhere);
    // both match letter case.
    static unoProperties findProperties(const QString &text);
    static unoProperties replaceProperties(const QString &search, const QString &replacement, int algorithm,
                                           bool inSelection);
    // A replace descriptor of a Writer document or a Calc sheet, which serves
    // the searches too, that finds its text as written: letter case matched,
    // no regular expression, not only as a whole word (a marker may stand
    // inside a word). Null when one cannot be made so.
    static automationHandle literalDescriptor(const automationHandle &from);
    // The object a member path gives; null when it gives none.
    static automationHandle objectAt(const automationHandle &from, const QString &path, comArgs arguments = {});

    // "file://localhost" and the absolute path with "/" for "\", each segment
    // percent-encoded as UTF-8, so that a blank, "#", "%" or "?" stays part
    // of the name.
    static QString toFileUrl(const QString &path);

    automationHandle serviceManager;
    automationHandle desktop;
    // The outcome of the last start, load or store: what a failure was
    // (no office, a call past its time-out, a refusal of the office).
    mutable qint32 lastResult = 0;

private:
    // A list's structure of one name and the value it was last given.
    struct namedProperty
    {
        automationHandle structure;
        comArg value;
    };
    automationHandle namedStructure(const unoProperty &entry) const;
    // A structure of the name and value of its own, not kept.
    automationHandle freshStructure(const unoProperty &entry) const;

    int comInitGuard = 1;
    // Each property structure costs the bridge three calls to make and fill:
    // the lists of a document's many commands reuse them.
    mutable QHash<QString, namedProperty> structures;
    mutable automationHandle emptyProperty;
    // The dispatcher of the commands, and the frame of the document they
    // went to last.
    mutable automationHandle dispatcher;
    mutable automationHandle frameDocument;
    mutable automationHandle documentFrame;
};
