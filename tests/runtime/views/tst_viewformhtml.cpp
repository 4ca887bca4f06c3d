// The HTML form view: its pictures from the project's folder, the cache and
// a fake web server on 127.0.0.1, its links, and its windows.
#include "model/forms/omformhtml.h"
#include "runtime/views/htmllinkrule.h"
#include "runtime/views/viewformhtml.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/tempenvfolder.h"
#include "widgets/picturefetch.h"
#include "ui_viewformhtml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

QByteArray pngBytes(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The picture the page's document holds for a source; the closed document
// answers a 1 x 1 dot for one it was not given.
QColor pictureOf(viewFormHtml &view, const QString &source)
{
    const QImage image = view.ui->htmlDetail->document()->resource(QTextDocument::ImageResource, QUrl(source))
                             .value<QImage>();
    return image.width() == 8 ? image.pixelColor(0, 0) : QColor();
}

QStringList paths(const FakeHttpServer &server)
{
    QStringList out;
    for (const FakeHttpRequest &request : server.requests)
        out << QString::fromLatin1(request.path);
    return out;
}

// The point inside the link text shown in the browser.
QPoint linkPoint(QTextBrowser *browser, const QString &text)
{
    QTextCursor cursor = browser->document()->find(text);
    cursor.setPosition(cursor.selectionStart() + 1);
    return browser->cursorRect(cursor).center();
}

void click(QTextBrowser *browser, const QPoint &press, const QPoint &release)
{
    QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, release);
}

struct Page
{
    explicit Page(const QString &source, int mode = 1) : form(12, QStringLiteral("Promo"))
    {
        form.viewMode = mode;
        form.source = source;
        view.reset(new viewFormHtml(&f.host, &form, 12));
    }
    TempEnvFolder cache{"XDG_CACHE_HOME"};
    ListFixture f;
    omFormHtml form;
    std::unique_ptr<viewFormHtml> view;
};

} // namespace

class tst_ViewFormHtml : public QObject
{
    Q_OBJECT
private slots:
    void picturesInTheirOrder();
    void picturesStayWithTheirProjectAndAddress();
    void oversizedPictureIsDropped();
    void linkRule_data();
    void linkRule();
    void linksByClicks();
    void windows();
};

// The project's folder first, then the cache, then the web, one picture at a
// time in the order of their sources; a failed one is skipped, one that is
// no web address never asked for; two addresses of one file name are two
// pictures.
void tst_ViewFormHtml::picturesInTheirOrder()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    const QString web = server.baseUrl();
    server.setAnswer("/a.png", 200, pngBytes(Qt::red));
    server.setAnswer("/a%20b.png", 200, pngBytes(Qt::green));
    server.setAnswer("/one/same.png", 200, pngBytes(Qt::blue));
    server.setAnswer("/two/same.png", 200, pngBytes(Qt::yellow));
    server.setAnswer("/missing.png", 404, "no");
    server.setAnswer("/res.png", 200, pngBytes(Qt::black));
    const QStringList sources{web + "/two/same.png", web + "/a.png",   web + "/missing.png",
                              web + "/a b.png",      web + "/res.png", "kept.png",
                              "ftp://127.0.0.1/f.png", web + "/one/same.png"};
    QString html = "<p>Hello&nbsp;there</p>";
    for (const QString &source : sources)
        html += "<img src=\"" + source + "\"/>";
    Page page(html);
    QVERIFY(page.cache.isValid());
    QVERIFY(writeFile(QDir(page.f.resourceFolder()).filePath("res.png"), pngBytes(Qt::cyan)));
    const QDir cache(viewFormHtml::cacheFolder());
    QVERIFY(writeFile(cache.filePath(viewFormHtml::cacheName(&page.f.host, "kept.png")), pngBytes(Qt::magenta)));
    page.view->showHtml();

    // Taken at once from the folders.
    QCOMPARE(pictureOf(*page.view, web + "/res.png"), QColor(Qt::cyan));
    QCOMPARE(pictureOf(*page.view, "kept.png"), QColor(Qt::magenta));
    QTRY_COMPARE(pictureOf(*page.view, web + "/two/same.png"), QColor(Qt::yellow));
    QCOMPARE(paths(server), (QStringList{"/a%20b.png", "/a.png", "/missing.png", "/one/same.png", "/two/same.png"}));
    QCOMPARE(pictureOf(*page.view, web + "/a.png"), QColor(Qt::red));
    QCOMPARE(pictureOf(*page.view, web + "/a b.png"), QColor(Qt::green));
    QCOMPARE(pictureOf(*page.view, web + "/one/same.png"), QColor(Qt::blue));
    QCOMPARE(pictureOf(*page.view, web + "/missing.png"), QColor());
    QCOMPARE(pictureOf(*page.view, "ftp://127.0.0.1/f.png"), QColor());
    QVERIFY(QFileInfo::exists(cache.filePath(viewFormHtml::cacheName(&page.f.host, web + "/a b.png"))));
    QVERIFY(!QFileInfo::exists(cache.filePath(viewFormHtml::cacheName(&page.f.host, web + "/missing.png"))));
    QVERIFY(!QFileInfo::exists(cache.filePath("same.png")));

    // Shown again: everything from the cache; only the failed one is asked again.
    server.requests.clear();
    page.view->showHtml();
    QCOMPARE(pictureOf(*page.view, web + "/a.png"), QColor(Qt::red));
    QVERIFY(server.waitForRequests(1));
    QTest::qWait(100);
    QCOMPARE(paths(server), QStringList{"/missing.png"});
}

// A picture of one file name from another project or another host is a
// picture of its own; each is kept and found again.
void tst_ViewFormHtml::picturesStayWithTheirProjectAndAddress()
{
    FakeHttpServer first;
    FakeHttpServer second;
    QVERIFY(first.start() && second.start());
    first.setAnswer("/p/logo.png", 200, pngBytes(Qt::red));
    second.setAnswer("/p/logo.png", 200, pngBytes(Qt::green));
    const QString a = first.baseUrl() + "/p/logo.png";
    const QString b = second.baseUrl() + "/p/logo.png";
    Page page(QStringLiteral("<img src=\"%1\"/><img src=\"%2\"/>").arg(a, b));
    page.view->showHtml();
    // The two answers come in either order.
    QTRY_COMPARE(pictureOf(*page.view, b), QColor(Qt::green));
    QTRY_COMPARE(pictureOf(*page.view, a), QColor(Qt::red));
    QCOMPARE(first.requests.size(), 1);
    QCOMPARE(second.requests.size(), 1);

    // Another project: its own pictures, fetched anew.
    const QString own = page.f.host.project;
    page.f.host.projectDir("Other", true);
    page.f.host.project = "Other";
    first.setAnswer("/p/logo.png", 200, pngBytes(Qt::blue));
    page.view->showHtml();
    QTRY_COMPARE(pictureOf(*page.view, a), QColor(Qt::blue));
    QTRY_COMPARE(second.requests.size(), 2);
    QCOMPARE(first.requests.size(), 2);

    // Back in the first project: its pictures from the cache, nothing asked.
    page.f.host.project = own;
    page.view->showHtml();
    QCOMPARE(pictureOf(*page.view, a), QColor(Qt::red));
    QCOMPARE(pictureOf(*page.view, b), QColor(Qt::green));
    QTest::qWait(100);
    QCOMPARE(first.requests.size() + second.requests.size(), 4);
}

// An answer above the download limit is stopped: no picture, nothing kept,
// and the next picture comes as usual.
void tst_ViewFormHtml::oversizedPictureIsDropped()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    const QByteArray big = pngBytes(Qt::red) + QByteArray(int(pictureFetch::maxBytes), '\0');
    server.setAnswer("/big.png", 200, big);
    server.setAnswer("/small.png", 200, pngBytes(Qt::green));
    const QString web = server.baseUrl();
    Page page(QStringLiteral("<img src=\"%1/big.png\"/><img src=\"%1/small.png\"/>").arg(web));
    page.view->showHtml();
    QTRY_COMPARE(pictureOf(*page.view, web + "/small.png"), QColor(Qt::green));
    QCOMPARE(paths(server), (QStringList{"/big.png", "/small.png"}));
    // Asked for as they are sent, so that the bound counts bytes not inflated yet.
    for (const FakeHttpRequest &request : server.requests)
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("identity"));
    QCOMPARE(pictureOf(*page.view, web + "/big.png"), QColor());
    const QDir cache(viewFormHtml::cacheFolder());
    QVERIFY(!QFileInfo::exists(cache.filePath(viewFormHtml::cacheName(&page.f.host, web + "/big.png"))));
    QVERIFY(QFileInfo::exists(cache.filePath(viewFormHtml::cacheName(&page.f.host, web + "/small.png"))));
}

void tst_ViewFormHtml::linkRule_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    QTest::newRow("web") << " https://shop.test/a " << int(htmlLinkRule::Web) << "https://shop.test/a";
    QTest::newRow("www") << "www.shop.test" << int(htmlLinkRule::Web) << "http://www.shop.test";
    QTest::newRow("a name") << "Mails" << int(htmlLinkRule::Name) << "";
    QTest::newRow("upper-case scheme is a name") << "HTTP://shop.test" << int(htmlLinkRule::Name) << "";
    QTest::newRow("missing file") << "file:///no/such/file.txt" << int(htmlLinkRule::Nothing) << "";
    QTest::newRow("folder") << "file:///tmp" << int(htmlLinkRule::Nothing) << "";
    // Opened only after the question (see linksByClicks).
    QTest::newRow("program") << "file://" + QCoreApplication::applicationFilePath() << int(htmlLinkRule::File)
                             << QUrl::fromLocalFile(QCoreApplication::applicationFilePath()).toString();
    QTest::newRow("empty") << "  " << int(htmlLinkRule::Nothing) << "";
}

void tst_ViewFormHtml::linkRule()
{
    QFETCH(QString, link);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QUrl url;
    QCOMPARE(int(htmlLinkRule::classify(link, &url)), kind);
    QCOMPARE(url.toString(), target);
}

// Press and release on one link open it; on two links nothing. A program
// file opens only when the user agrees.
void tst_ViewFormHtml::linksByClicks()
{
    QTemporaryDir files;
    const QString doc = files.filePath("doc.txt");
    const QString program = files.filePath("tool.jar");
    QVERIFY(writeFile(doc, "text") && writeFile(program, "PK"));
    const QString html = QStringLiteral("<p><a href=\"www.shop.test\">Shop</a></p><p><a href=\"Mails\">Mails</a></p>"
                                        "<p><a href=\"file://%1\">Program</a></p><p><a href=\"file://%2\">Doc</a></p>")
                             .arg(program, doc);
    Page page(html);
    page.view->resize(400, 300);
    page.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
    page.view->showHtml();
    UrlRecorder recorder;
    QTextBrowser *browser = page.view->ui->htmlDetail;

    click(browser, linkPoint(browser, "Shop"), linkPoint(browser, "Mails"));
    QVERIFY(recorder.urls.isEmpty());
    QVERIFY(page.f.host.openedNames.isEmpty());

    click(browser, linkPoint(browser, "Shop"), linkPoint(browser, "Shop"));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl("http://www.shop.test")});
    click(browser, linkPoint(browser, "Mails"), linkPoint(browser, "Mails"));
    QCOMPARE(page.f.host.openedNames, QStringList{"Mails"});
    page.f.host.questionAnswer = false;
    click(browser, linkPoint(browser, "Program"), linkPoint(browser, "Program"));
    QCOMPARE(page.f.host.questionsAsked, 1);
    QVERIFY(page.f.host.messages.last().contains("<b>tool.jar</b>"));
    QCOMPARE(recorder.urls.size(), 1);
    click(browser, linkPoint(browser, "Doc"), linkPoint(browser, "Doc"));
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls.last().toLocalFile(), doc);
    QCOMPARE(page.f.host.questionsAsked, 1);
    page.f.host.questionAnswer = true;
    click(browser, linkPoint(browser, "Program"), linkPoint(browser, "Program"));
    QCOMPARE(page.f.host.questionsAsked, 2);
    QCOMPARE(recorder.urls.size(), 3);
    QCOMPARE(recorder.urls.last().toLocalFile(), program);
}

void tst_ViewFormHtml::windows()
{
    Page inArea("<p>a</p>", 1);
    QVERIFY(inArea.view->windowTitle() != QLatin1String("Promo"));
    QSignalSpy areaClosed(inArea.view.get(), &viewFormHtml::Close);
    inArea.view->show();
    inArea.view->close();
    QCOMPARE(areaClosed.size(), 0);

    Page own("<p>b</p>", 2);
    QVERIFY(own.view->windowFlags() & Qt::Window);
    QVERIFY(own.view->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(own.view->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(own.view->windowTitle(), QString("Promo"));
    QSignalSpy closed(own.view.get(), &viewFormHtml::Close);
    own.view->show();
    own.view->close();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toInt(), 12);

    Page onTop("<p>c</p>", 3);
    QVERIFY(onTop.view->windowFlags() & Qt::WindowStaysOnTopHint);
}

QTEST_MAIN(tst_ViewFormHtml)
#include "tst_viewformhtml.moc"
