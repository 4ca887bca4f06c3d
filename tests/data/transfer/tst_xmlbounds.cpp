// The watch over XML bytes before a parser sees them: nesting, one tag's
// length and the number of elements, with what the bytes hide from it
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
}

class tst_XmlBounds : public QObject
{
    Q_OBJECT
private slots:
    void bounds_data();
    void bounds();
    void elementCount();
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

void tst_XmlBounds::elementCount()
{
    const QByteArray xml = "<r>" + QByteArray("<a/>").repeated(9) + "</r>";
    QVERIFY(XmlBounds::within(xml, 10));
    QVERIFY(!XmlBounds::within(xml + "<b></b>", 10));
    QDomDocument document;
    QVERIFY(XmlBounds::setContent(document, xml, 10));
    QCOMPARE(document.documentElement().childNodes().count(), 9);
    QVERIFY(!XmlBounds::setContent(document, "<r>" + QByteArray("<a/>").repeated(10) + "</r>", 10));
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
