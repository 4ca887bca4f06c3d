// The watch over XML bytes before a parser sees them: nesting, one tag's
// length and the number of nodes, with what the bytes hide from it
// (comments, CDATA, instructions, quoted values) and bytes in any pieces.
#include "data/transfer/xmlbounds.h"
#include "tests/support/xlsxpackage.h"

#include <QDomDocument>
#include <QtTest>

namespace {
// Levels of <a> with the given opening tag's inside, closed again.
QByteArray levels(int count, const QByteArray &inside = QByteArray())
{
    return QByteArray("<a" + inside + ">").repeated(count) + QByteArray("</a>").repeated(count);
}

// Whether the bytes pass in pieces of every size up to seven bytes.
bool withinInPieces(const QByteArray &xml, qint64 maxNodes = -1)
{
    XmlBounds pieces(maxNodes);
    bool ok = true;
    for (int at = 0, size = 1; at < xml.size() && ok; at += size, size = size % 7 + 1)
        ok = pieces.add(xml.mid(at, size));
    return ok && !pieces.failed();
}

// An element of `count` distinct empty attributes.
QByteArray manyAttributes(int count)
{
    QByteArray tag = "<e";
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    return tag + "/>";
}
}

class tst_XmlBounds : public QObject
{
    Q_OBJECT
private slots:
    void bounds_data();
    void bounds();
    void nodeCount_data();
    void nodeCount();
    void treeOfManyAttributes();
    void treesRefuseDeclarations();
};

void tst_XmlBounds::bounds_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("within");
    const int most = XmlBounds::maxDepth;
    QTest::newRow("a sheet") << XlsxPackage::sheet("<row r=\"1\">" + XlsxPackage::inlineCell("A1", "<r><t>x</t></r>") + "</row>")
                             << true;
    QTest::newRow("at the most levels") << levels(most) << true;
    QTest::newRow("one level more") << levels(most + 1) << false;
    QTest::newRow("closed levels do not add up") << levels(most).repeated(50) << true;
    QTest::newRow("empty elements do not nest") << "<r>" + QByteArray("<a/><a x=\"1\" />").repeated(5000) + "</r>" << true;
    // A slash or closing sign in a value neither closes nor ends the tag.
    QTest::newRow("quoted signs") << levels(most + 1, " x=\"/>\" y='>/'") << false;
    QTest::newRow("quoted slash last") << levels(most + 1, " x=\"/\"") << false;
    QTest::newRow("tags in a comment")
        << QByteArray("<r><!-- " + QByteArray("<a>").repeated(1000) + " -- - -><a> --></r>") << true;
    QTest::newRow("tags in CDATA") << QByteArray("<r><![CDATA[" + QByteArray("<a>").repeated(1000) + "] ]>]]></r>")
                                   << true;
    QTest::newRow("tags in an instruction")
        << QByteArray("<?xml version=\"1.0\"?><?pi " + QByteArray("<a>").repeated(1000) + " ? >?><r/>") << true;
    QTest::newRow("nesting after a comment")
        << QByteArray("<!-- <a></a></a></a> -->" + levels(most + 1)) << false;
    const QByteArray attribute = " a=\"\"";
    QTest::newRow("the most attributes") << "<r" + attribute.repeated(XmlBounds::maxAttributes) + "/>" << true;
    QTest::newRow("one attribute more") << "<r" + attribute.repeated(XmlBounds::maxAttributes + 1) + "/>" << false;
    QTest::newRow("signs in values are no attributes")
        << "<r a=\"" + QByteArray("=").repeated(XmlBounds::maxAttributes * 2) + "\"/>" << true;
    QTest::newRow("a long tag") << "<r a=\"" + QByteArray(XmlBounds::maxTagSize, 'x') + "\"/>" << false;
    QTest::newRow("a long text") << "<r>" + QByteArray(XmlBounds::maxTagSize * 2, 'x') + "</r>" << true;
    QTest::newRow("a long comment") << "<r><!--" + QByteArray(XmlBounds::maxTagSize * 2, 'x') + "--></r>" << true;
}

void tst_XmlBounds::bounds()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, within);
    QCOMPARE(XmlBounds::within(xml), within);
    // The same in pieces of every size up to seven bytes.
    XmlBounds pieces;
    bool ok = true;
    for (int at = 0, size = 1; at < xml.size() && ok; at += size, size = size % 7 + 1)
        ok = pieces.add(xml.mid(at, size));
    QCOMPARE(ok, within);
    QCOMPARE(pieces.failed(), !within);
    // Once past a bound, nothing more is taken.
    if (!within)
        QVERIFY(!pieces.add(QByteArrayLiteral("<r/>")));
}

void tst_XmlBounds::nodeCount_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("nodes");
    QTest::newRow("elements") << "<r>" + QByteArray("<a/>").repeated(9) + "</r>" << 10;
    QTest::newRow("attributes") << QByteArray("<r a=\"1\" b='2'><a c=\"=\"/></r>") << 5;
    QTest::newRow("texts") << QByteArray("<r>x<a/>y&amp;z<a/> </r>") << 5;
    QTest::newRow("blanks are no text") << QByteArray("<r>\n <a/>\t\r\n</r>") << 2;
    QTest::newRow("comments") << QByteArray("<r><!----><!-- <a b=\"\"/> --></r>") << 3;
    QTest::newRow("CDATA") << QByteArray("<r><![CDATA[<a/>]]>x</r>") << 3;
    QTest::newRow("instructions") << QByteArray("<?xml version=\"1.0\"?><r><?p a=\"1\"?></r>") << 3;
}

void tst_XmlBounds::nodeCount()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, nodes);
    QVERIFY(XmlBounds::within(xml, nodes));
    QVERIFY(!XmlBounds::within(xml, nodes - 1));
    QVERIFY(withinInPieces(xml, nodes));
    QVERIFY(!withinInPieces(xml, nodes - 1));
    QDomDocument document;
    QVERIFY(XmlBounds::setContent(document, xml, nodes));
    QVERIFY(!document.documentElement().isNull());
    QVERIFY(!XmlBounds::setContent(document, xml, nodes - 1));
    QVERIFY(document.documentElement().isNull());
}

// Each attribute of a tree costs about what an element does: a few thousand
// tags of the most attributes make millions of nodes, though few elements.
void tst_XmlBounds::treeOfManyAttributes()
{
    const QByteArray tag = manyAttributes(XmlBounds::maxAttributes);
    const int fitting = int(XmlBounds::maxStructureNodes / (XmlBounds::maxAttributes + 1)) - 1;
    QByteArray xml = "<r>" + tag.repeated(fitting) + "</r>";
    QVERIFY(XmlBounds::within(xml, XmlBounds::maxStructureNodes));
    xml = "<r>" + tag.repeated(fitting + 2) + "</r>";
    QVERIFY(!XmlBounds::within(xml, XmlBounds::maxStructureNodes));
    QDomDocument document;
    QVERIFY(!XmlBounds::setContent(document, xml, XmlBounds::maxStructureNodes));
    QVERIFY(document.documentElement().isNull());
}

// A declared entity of markup would nest past what the bytes show.
void tst_XmlBounds::treesRefuseDeclarations()
{
    const QByteArray entity = "<!DOCTYPE r [<!ENTITY e \"" + QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40)
                              + "\">]><r>&e;</r>";
    QVERIFY(XmlBounds::within(entity));
    QDomDocument document;
    QVERIFY(!XmlBounds::setContent(document, entity, -1));
    QVERIFY(!XmlBounds::setContent(document, QString::fromUtf8(entity), -1));
    // A decoded text keeps its characters whatever its declaration says.
    QVERIFY(XmlBounds::setContent(document, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r n=\"Жук\"/>"), -1));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("n")), QStringLiteral("Жук"));
}

QTEST_MAIN(tst_XmlBounds)
#include "tst_xmlbounds.moc"
