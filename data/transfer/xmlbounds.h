#pragma once

#include <QByteArray>

class QDomDocument;
class QString;

// A watch over XML bytes as they stream in, before any parser sees them:
// how deep the elements nest, how long one tag runs and how many nodes
// (elements, attributes, texts, comments and the like) there are. A parser keeps an entry per open element and builds a tag's
// attribute list whole, so a small file of nested or endless tags would
// otherwise cost it gigabytes. The watch reads bytes only (comments, CDATA,
// processing instructions, declarations and quoted values skipped), so it
// works alike on what any parser will make of them.
class XmlBounds
{
public:
    // Real files nest a handful of levels, a drawing or a list some more.
    static constexpr int maxDepth = 64;
    // A start tag with its attributes, and its attributes: a parser builds a
    // tag's list whole, and checks each name against all before it. Real
    // tags hold a few, the root some namespaces more.
    static constexpr int maxTagSize = 4 * 1024 * 1024;
    static constexpr int maxAttributes = 1024;

    // `maxNodes` < 0: any number.
    explicit XmlBounds(qint64 maxNodes = -1) : maxNodes(maxNodes) {}

    // The next bytes; false once the XML has passed a bound.
    bool add(const char *data, qint64 size);
    bool add(const QByteArray &chunk) { return add(chunk.constData(), chunk.size()); }
    bool failed() const { return broken; }

    // Whole texts.
    static bool within(const QByteArray &xml, qint64 maxNodes = -1);
    // A document read into a tree, whose every node costs far more than its
    // bytes (an attribute of a few bytes some hundreds): within the bounds and
    // at most `maxNodes` nodes.
    static bool setContent(QDomDocument &document, const QByteArray &xml, qint64 maxNodes);
    static bool setContent(QDomDocument &document, const QString &xml, qint64 maxNodes);

    // The nodes of an older structure: tens of thousands of elements with a
    // few attributes each in the largest real one. A node costs the tree and
    // the definitions read from it about 550 bytes, so the import of this
    // many, with the longest text the structure may hold, stays under 450 MB.
    static constexpr qint64 maxStructureNodes = 500000;

private:
    enum State : quint8 { Text, Open, StartTag, EndTag, Bang, Comment, CData, Instruction, Declaration };

    bool fail();
    // Follows a quoted value; true while `c` belongs to one.
    bool inQuote(char c);
    bool addNode();
    static bool treeWithin(const QByteArray &xml, qint64 maxNodes);

    qint64 maxNodes;
    qint64 nodes = 0;
    bool textNode = false; // the text being read holds more than blanks
    int depth = 0;
    int tagSize = 0;
    int attributes = 0; // of the start tag being read
    State state = Text;
    char quote = 0;
    char last = 0;
    QByteArray bang; // what follows "<!" until it tells its kind
    int matched = 0; // how much of an end marker ("-->", "]]>", "?>") was seen
    bool broken = false;
    bool declares = false; // a document type or entity declaration was seen
};
