// The HTML form view: its pictures from the project's folder, the cache and
// a fake web server on 127.0.0.1, its links, and its windows.
#include "model/forms/omformhtml.h"
#include "runtime/views/htmllinkrule.h"
#include "runtime/views/viewformhtml.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/tempenvfolder.h"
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
    void linkRule_data();
    void linkRule();
    void linksByClicks();
    void windows();
};

// The project's folder first, then the cache, then the web, one picture at a
// time in the order of their sources; a failed one is skipped, one that is
// no web address never asked for; two sources of one file name share it.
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
    QVERIFY(writeFile(QDir(viewFormHtml::cacheFolder()).filePath("kept.png"), pngBytes(Qt::magenta)));
    page.view->showHtml();

    // Taken at once from the folders.
    QCOMPARE(pictureOf(*page.view, web + "/res.png"), QColor(Qt::cyan));
    QCOMPARE(pictureOf(*page.view, "kept.png"), QColor(Qt::magenta));
    QTRY_COMPARE(pictureOf(*page.view, web + "/two/same.png"), QColor(Qt::blue));
    QCOMPARE(paths(server), (QStringList{"/a%20b.png", "/a.png", "/missing.png", "/one/same.png"}));
    QCOMPARE(pictureOf(*page.view, web + "/a.png"), QColor(Qt::red));
    QCOMPARE(pictureOf(*page.view, web + "/a b.png"), QColor(Qt::green));
    QCOMPARE(pictureOf(*page.view, web + "/one/same.png"), QColor(Qt::blue));
    QCOMPARE(pictureOf(*page.view, web + "/missing.png"), QColor());
    QCOMPARE(pictureOf(*page.view, "ftp://127.0.0.1/f.png"), QColor());
    QVERIFY(QFileInfo::exists(QDir(viewFormHtml::cacheFolder()).filePath("a b.png")));
    QVERIFY(!QFileInfo::exists(QDir(viewFormHtml::cacheFolder()).filePath("missing.png")));

    // Shown again: everything from the cache; only the failed one is asked again.
    server.requests.clear();
    page.view->showHtml();
    QCOMPARE(pictureOf(*page.view, web + "/a.png"), QColor(Qt::red));
    QVERIFY(server.waitForRequests(1));
    QTest::qWait(100);
    QCOMPARE(paths(server), QStringList{"/missing.png"});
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
// file never opens.
void tst_ViewFormHtml::linksByClicks()
{
    QTemporaryDir files;
    const QString doc = files.filePath("doc.txt");
    const QString program = files.filePath("run.bin");
    QVERIFY(writeFile(doc, "text") && writeFile(program, "#!"));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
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
    click(browser, linkPoint(browser, "Program"), linkPoint(browser, "Program"));
    QCOMPARE(recorder.urls.size(), 1);
    click(browser, linkPoint(browser, "Doc"), linkPoint(browser, "Doc"));
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls.last().toLocalFile(), doc);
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
