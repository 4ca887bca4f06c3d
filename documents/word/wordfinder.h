#pragma once

#include "documents/officeobject.h"
#include "documents/word/wordexecute.h"

// The Find of one search range, executed with the member of the installed
// Word. A successful Find narrows its range to the hit; every execution
// after the first therefore sets the range back to its origin first (a range
// that moves with the edits, as Word's do), so that a later marker, or the
// placeholder of another occurrence of a long value, is still looked for
// where the first search looked.
class wordFinder
{
public:
    // `clear`: the Find's formatting and its Replacement's are cleared once.
    // A null `origin` is a copy of the range made before its first search.
    wordFinder(const officeObject &range, int wordVersion, bool clear, const officeObject &origin = officeObject());

    bool isNull() const { return find.isNull(); }
    const officeObject &searchRange() const { return range; }

    // One execution of the arguments as they stand; true on a hit.
    bool execute(const wordFindArguments &arguments);
    // Finds `findText` (escaped) with the ten arguments that replace nothing;
    // true on a hit, which the search range then covers.
    bool findOnly(const QString &findText, bool matchCase, int wrap);

    // Replaces `findText` by `value`, both escaped (wordExecute::escaped):
    // one execution with these settings up to 255 characters, else the
    // pieces, each followed by a placeholder that the next one replaces, and
    // a last execution that removes it. Pieces match case and replace every
    // hit (the first piece with `replace`). True when `findText` was found.
    bool replace(const QString &findText, const QString &value, bool matchCase, int wrap, int replace);

private:
    bool run(const QString &call, const QVariantList &arguments);
    void restoreRange();

    officeObject range;
    officeObject origin;
    officeObject find;
    QString member;
    QString findMember;
    int executions = 0;
};
