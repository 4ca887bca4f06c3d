/*
 * Scans XML byte by byte, without building anything, to keep tag size, attributes, nesting and the
 * number of nodes within limits before a real parser gets the data. The state is kept between
 * calls, so a document may come in pieces cut at any byte, and once a limit is passed every later
 * piece is refused. It does not check that the XML is well formed; that stays with the parser. The
 * static helpers run a fresh scan over a whole document, and those that fill a DOM tree also
 * refuse declarations.
 */
#include "data/transfer/xmlbounds.h"

#include <QDomDocument>
#include <QString>

namespace {
const QByteArray commentStart = QByteArrayLiteral("--");
const QByteArray cdataStart = QByteArrayLiteral("[CDATA[");

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}

// Returns false so that a check can record the failure and leave in one statement.
bool XmlBounds::fail()
{
    broken = true;
    return false;
}

// Text runs, tags, attributes, comments, CDATA sections and instructions each count as one; a
// negative limit means no limit.
bool XmlBounds::addNode()
{
    ++nodes;
    return maxNodes < 0 || nodes <= maxNodes || fail();
}

// True for both quote marks and everything between them, so a ">" inside a value does not end the
// tag. The other kind of quote mark is plain text there.
bool XmlBounds::inQuote(char c)
{
    if (quote) {
        if (c == quote)
            quote = 0;
        return true;
    }
    if (c == '"' || c == '\'') {
        quote = c;
        return true;
    }
    return false;
}

bool XmlBounds::add(const char *data, qint64 size)
{
    if (broken)
        return false;
    for (qint64 i = 0; i < size; ++i) {
        const char c = data[i];
        switch (state) {
        case Text:
            if (c == '<') {
                state = Open;
                tagSize = 1;
                textNode = false;
            } else if (!textNode && !blank(c)) {
                // Counted once a run, at its first non-blank byte; indentation between tags costs
                // nothing.
                textNode = true;
                if (!addNode())
                    return false;
            }
            break;
        case Open:
            ++tagSize;
            if (c == '/') {
                state = EndTag;
            } else if (c == '?') {
                state = Instruction;
                matched = 0;
                if (!addNode())
                    return false;
            } else if (c == '!') {
                state = Bang;
                bang.clear();
            } else {
                state = StartTag;
                quote = 0;
                attributes = 0;
                last = c;
            }
            break;
        case StartTag:
            if (++tagSize > maxTagSize)
                return fail();
            if (inQuote(c)) {
                last = '"'; // a slash in a value closes nothing
            } else if (c == '=') {
                if (++attributes > maxAttributes || !addNode())
                    return fail();
                last = c;
            } else if (c == '>') {
                // A slash right before the ">", blanks aside, marks an empty element, which opens
                // no level.
                if (last != '/' && ++depth > maxDepth)
                    return fail();
                if (!addNode())
                    return false;
                state = Text;
            } else if (!blank(c)) {
                last = c;
            }
            break;
        case EndTag:
            if (++tagSize > maxTagSize)
                return fail();
            if (c == '>') {
                // Stray end tags cannot push the depth below zero and so gain room for deeper
                // nesting later.
                depth = qMax(0, depth - 1);
                state = Text;
            }
            break;
        case Bang:
            // Bytes after "<!" are collected while they can still become one of the two openings.
            // "D" of a DOCTYPE fits neither, so it is taken as a declaration at once.
            bang += c;
            if (bang == commentStart || bang == cdataStart) {
                state = bang == commentStart ? Comment : CData;
                matched = 0;
                if (!addNode())
                    return false;
            } else if (!commentStart.startsWith(bang) && !cdataStart.startsWith(bang)) {
                declares = true;
                state = c == '>' ? Text : Declaration;
                quote = 0;
            }
            break;
        case Comment:
        case CData: {
            const char closing = state == Comment ? '-' : ']';
            if (c == closing)
                matched = qMin(matched + 1, 2);
            else if (c == '>' && matched == 2)
                state = Text;
            else
                matched = 0;
            break;
        }
        case Instruction:
            // Here it only tells whether the byte before was a question mark; the one that opened
            // the instruction does not count.
            if (c == '>' && matched)
                state = Text;
            else
                matched = c == '?';
            break;
        case Declaration:
            if (++tagSize > maxTagSize)
                return fail();
            if (!inQuote(c) && c == '>')
                state = Text;
            break;
        }
    }
    return true;
}

bool XmlBounds::within(const QByteArray &xml, qint64 maxNodes)
{
    // Declarations pass here; the caller's reader has to refuse them, as the sheet scan does on a
    // DTD token.
    return XmlBounds(maxNodes).add(xml);
}

bool XmlBounds::treeWithin(const QByteArray &xml, qint64 maxNodes)
{
    XmlBounds bounds(maxNodes);
    // A declared entity would be expanded past every bound the bytes keep.
    return bounds.add(xml) && !bounds.declares;
}

bool XmlBounds::setContent(QDomDocument &document, const QByteArray &xml, qint64 maxNodes)
{
    // Cleared first, so refused input leaves an empty document instead of the previous one; the
    // parser runs only after the scan has passed.
    document.clear();
    return treeWithin(xml, maxNodes) && document.setContent(xml);
}

bool XmlBounds::setContent(QDomDocument &document, const QString &xml, qint64 maxNodes)
{
    document.clear();
    // The text is decoded already: its encoding declaration no longer counts.
    return treeWithin(xml.toUtf8(), maxNodes) && document.setContent(xml);
}
