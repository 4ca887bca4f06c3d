// Links in the detail card's text views: what the view is given and what it may open.
#include "runtime/detail/detaillinks.h"

#include <QtTest>

class tst_DetailLinks : public QObject
{
    Q_OBJECT

private slots:
    void linkifyText_data();
    void linkifyText();
    void isOpenable_data();
    void isOpenable();
};

void tst_DetailLinks::linkifyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // Text without any link is wrapped in a span and gets a trailing space.
    QTest::newRow("plain") << "hello" << "<span>hello </span>";
    QTest::newRow("markup characters") << "a < b & c" << "<span>a &lt; b &amp; c </span>";
    QTest::newRow("line feeds") << "one\ntwo" << "<span>one<br/>two </span>";
    QTest::newRow("www keeps its host") << "see www.example.com now"
                                        << "see <a href=\"http://www.example.com\">www.example.com</a> now ";
    // The "&" is escaped in the attribute and in the visible text alike.
    QTest::newRow("https with query") << "https://a.org/p?x=1&y=2"
                                      << "<a href=\"https://a.org/p?x=1&amp;y=2\">https://a.org/p?x=1&amp;y=2</a> ";
    // The "www" inside a full address must not be linked a second time.
    QTest::newRow("http www untouched") << "http://www.a.org" << "<a href=\"http://www.a.org\">http://www.a.org</a> ";
    // The closing bracket and the line feed both end a link and stay outside it.
    QTest::newRow("in brackets, two links")
        << "(www.a.org)\nhttp://b.org"
        << "(<a href=\"http://www.a.org\">www.a.org</a>)<br/><a href=\"http://b.org\">http://b.org</a> ";
    QTest::newRow("tags without anchor are text") << "<b>x</b> www.a.org"
                                                  << "&lt;b&gt;x&lt;/b&gt; <a href=\"http://www.a.org\">www.a.org</a> ";
    // A text with an anchor is treated as HTML: the anchor survives, other tags turn into visible
    // text, and no trailing space is added.
    QTest::newRow("anchor kept, script escaped")
        << "<a href=\"https://x.org\">x</a><script>alert(1)</script>"
        << "<a href=\"https://x.org\">x</a>&lt;script&gt;alert(1)&lt;/script&gt;";
    // The anchor itself stays but loses both attributes, so its text is shown without a target.
    QTest::newRow("foreign scheme and handler dropped")
        << "<a href=\"javascript:alert(1)\" onclick=\"steal()\">y</a>"
        << "<a>y</a>";
    // Quotes are normalised to double ones, style and handlers are dropped, and <br> becomes
    // <br/>. The line feed stays as it is, unlike in plain text, where it turns into a break.
    QTest::newRow("mailto, span and break kept")
        << "<a href='mailto:me@x.org' style=\"x\">m</a><span onmouseover=\"e()\">s</span><br>\nz"
        << "<a href=\"mailto:me@x.org\">m</a><span>s</span><br/>\nz";
    QTest::newRow("img escaped beside an anchor") << "<img src=x onerror=e()><a href=\"http://a.b\">k</a>"
                                                  << "&lt;img src=x onerror=e()&gt;<a href=\"http://a.b\">k</a>";
}

void tst_DetailLinks::linkifyText()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(detailLinks::linkifyText(text), html);
}

void tst_DetailLinks::isOpenable_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("openable");
    QTest::newRow("http") << "http://a.org" << true;
    // QUrl lowers the case of the scheme when it parses, so upper-case input counts as https.
    QTest::newRow("https upper case") << "HTTPS://a.org" << true;
    QTest::newRow("mailto") << "mailto:me@a.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    // A relative address has no scheme at all and is refused like an unlisted one.
    QTest::newRow("relative") << "page.html" << false;
}

void tst_DetailLinks::isOpenable()
{
    QFETCH(QString, url);
    QFETCH(bool, openable);
    QCOMPARE(detailLinks::isOpenable(QUrl(url)), openable);
}

// Only strings and QUrl are handled, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_DetailLinks)
#include "tst_detaillinks.moc"
