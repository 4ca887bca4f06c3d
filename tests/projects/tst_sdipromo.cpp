/*
 * Runs an sdiPromo pane against a local fake HTTP server and checks which addresses it asks for,
 * what its browser then shows, and what it leaves in the ini file and the picture folder. The ini
 * keys "LU" and "PC" hold the day of the last fetch and the compressed page, so tests write them
 * beforehand to steer the pane or read them afterwards. Server answers are set before makePane(),
 * so that a request finds its answer waiting. Tests that expect silence wait a fixed time first,
 * because an unwanted request would need the event loop to show up.
 */
#include "projects/sdipromo.h"

#include "core/settings.h"
#include "core/translator.h"
#include "resources/vekoresources.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/samplebytes.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/temphome.h"
#include "widgets/picturefetch.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {
// The accented letter is two bytes in UTF-8 and one character in pageText, so a page decoded with
// the wrong charset fails the comparison.
const QByteArray page = "<p>News of the day: caf\xc3\xa9</p>";
const QString pageText = QString::fromUtf8("News of the day: caf\xc3\xa9");

// Encodes a one-colour picture in memory. The 3 x 2 size is what hasImage() recognises, so the two
// must change together.
QByteArray png(const QColor &color)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An answer the server keeps back until releaseHeld(). Tests use it to freeze a request in flight,
// or to let the pane run into its reply timeout.
FakeHttpAnswer held(int status, const QByteArray &body)
{
    FakeHttpAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.hold = true;
    return answer;
}
} // namespace

class tst_sdiPromo : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, while init() and cleanup() run around each
    // test and each data row.
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void firstStartFetchesThenSameDayKeeps();
    void cacheDecidesTheRequest_data();
    void cacheDecidesTheRequest();
    void keptPageWithALyingLength();
    void unpackPage_data();
    void unpackPage();
    void failedFirstAnswerTriesFallback_data();
    void failedFirstAnswerTriesFallback();
    void bothAttemptsFailing_data();
    void bothAttemptsFailing();
    void redirectOnSameServerFollowed();
    void givenPageKeptOverArrival();
    void noFeedNoRequest();
    void picturesOneAfterAnother();
    void localSourcesNeitherFetchedNorRead();
    void linksOnlyToWebAndMail_data();
    void linksOnlyToWebAndMail();
    void showingsInQuickSuccession();
    void linkLineFromSettings();

private:
    sdiPromo *makePane();
    // Looked up by object name, so the name in the pane's form must stay "htmlDetail" for the
    // tests that read the page.
    QTextBrowser *browser() { return pane->findChild<QTextBrowser *>(QStringLiteral("htmlDetail")); }
    QStringList paths(const QByteArray &prefix) const;
    QString ini() { return host->iniPath(); }
    QString cachedFile(const QString &address, const char *suffix) const;
    bool hasImage(const QString &source);

    std::unique_ptr<TempHome> home;
    std::unique_ptr<TempEnvFolder> cache;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<Translator> translator;
    std::unique_ptr<FakeHttpServer> server;
    // Not an owner: the pointer turns null when the pane is deleted. A test may therefore delete
    // its pane half-way, and the delete in cleanup() then does nothing.
    QPointer<sdiPromo> pane;
};

// The server has to run before its base address goes into the settings. The "%1" in NewsUrl takes
// the language code: with "de" the pane asks for /news/de.html.
void tst_sdiPromo::init()
{
    home = std::make_unique<TempHome>();
    // On Linux, Qt takes its cache location from this variable, which gives each test an empty
    // picture folder of its own.
    cache = std::make_unique<TempEnvFolder>("XDG_CACHE_HOME");
    host = std::make_unique<FakeHost>();
    translator = std::make_unique<Translator>(QStringLiteral("en"));
    server = std::make_unique<FakeHttpServer>();
    QVERIFY(server->start());
    QVERIFY(Settings::writeIniValue(ini(), QStringLiteral("NewsUrl"), server->baseUrl() + "/news/%1.html"));
}

// Takes things down in the reverse order of init(). The pane goes first, since it may still have a
// request open to the server when a test ends.
void tst_sdiPromo::cleanup()
{
    delete pane.data();
    server.reset();
    translator.reset();
    host.reset();
    cache.reset();
    home.reset();
}

// The pane has no parent, so cleanup() or the test must delete it. A second call without a delete
// in between would lose the first pane.
sdiPromo *tst_sdiPromo::makePane()
{
    pane = new sdiPromo(nullptr);
    pane->resize(300, 300);
    pane->show();
    return pane.data();
}

// Lists the requested paths in order of arrival, repeats included. Comparing the whole list thus
// checks order, number and duplicates at once; the prefix "/" takes in the page requests as well
// as the pictures.
QStringList tst_sdiPromo::paths(const QByteArray &prefix) const
{
    QStringList all;
    for (const FakeHttpRequest &request : server->requests)
        if (request.path.startsWith(prefix))
            all << QString::fromLatin1(request.path);
    return all;
}

// Rebuilds the name under which the pane keeps a picture: 40 hex digits of SHA-1 over the address,
// then the suffix. The address has to be the full one with the server in front, not the short form
// written in the page, or the hash differs.
QString tst_sdiPromo::cachedFile(const QString &address, const char *suffix) const
{
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
    return cache->path() + "/" + QCoreApplication::applicationName() + "/news/" + QString::fromLatin1(hash) + suffix;
}

bool tst_sdiPromo::hasImage(const QString &source)
{
    // Every picture of the tests is 3 x 2 pixels.
    const QVariant resource = browser()->document()->resource(QTextDocument::ImageResource, QUrl(source));
    // The document may hold a picture as raw bytes or as a decoded image. If it has neither, the
    // result is a null image of size 0 x 0 and the check is false.
    const QImage image = resource.userType() == QMetaType::QByteArray ? QImage::fromData(resource.toByteArray())
                                                                      : qvariant_cast<QImage>(resource);
    return image.size() == QSize(3, 2);
}

// Two starts on one day: the first has nothing kept and must fetch, the second must live from what
// the first stored.
void tst_sdiPromo::firstStartFetchesThenSameDayKeeps()
{
    translator->language = QStringLiteral("de");
    server->setAnswer("/news/de.html", 200, page);
    makePane();
    // Shown before the page came: it follows as soon as it arrives.
    pane->showContent();
    // The event loop has not run since the pane was made, so the answer cannot be there yet. The
    // flag remembers the wish to show until it is.
    QVERIFY(pane->showWhenLoaded);
    QCOMPARE(browser()->toPlainText(), QString());
    QTRY_COMPARE(browser()->toPlainText(), pageText);
    QCOMPARE(paths("/"), QStringList({"/news/de.html"}));
    QCOMPARE(Settings::readIniValue(ini(), "LU").toLongLong(), QDate::currentDate().toJulianDay());
    QCOMPARE(qUncompress(Settings::readIniValue(ini(), "PC").toByteArray()), page);

    delete pane.data();
    makePane();
    // Gives a second request time to reach the server. Without the wait the count would still be 1
    // even if the pane had asked again.
    QTest::qWait(100);
    QCOMPARE(server->requests.size(), 1);
    pane->showContent();
    QCOMPARE(browser()->toPlainText(), pageText);
    QVERIFY(!pane->showWhenLoaded);
}

void tst_sdiPromo::cacheDecidesTheRequest_data()
{
    QTest::addColumn<qint64>("dayOffset"); // against today; 1 means no "LU"
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("shown");
    QTest::newRow("today with a page") << qint64(0) << QByteArray("<p>kept</p>") << false << "kept";
    // The day alone decides: an empty page stored today is not a reason to ask again before
    // tomorrow.
    QTest::newRow("today without a page") << qint64(0) << QByteArray() << false << "";
    QTest::newRow("yesterday") << qint64(-1) << QByteArray("<p>kept</p>") << true << pageText;
    QTest::newRow("never") << qint64(1) << QByteArray() << true << pageText;
}

void tst_sdiPromo::cacheDecidesTheRequest()
{
    QFETCH(qint64, dayOffset);
    QFETCH(QByteArray, kept);
    QFETCH(bool, requested);
    QFETCH(QString, shown);
    // The "never" row has offset 1, so neither key is written and the pane starts as on a fresh
    // installation.
    if (dayOffset <= 0) {
        // Days are stored as Julian day numbers. If today were 2460000, offset -1 would store
        // 2459999, which counts as old.
        QVERIFY(Settings::writeIniValue(ini(), "LU", QDate::currentDate().toJulianDay() + dayOffset));
        // qCompress() of nothing still returns a four-byte header, so an absent page is written as
        // a truly empty value.
        QVERIFY(Settings::writeIniValue(ini(), "PC", kept.isEmpty() ? QByteArray() : qCompress(kept)));
    }
    server->setAnswer("/news/en.html", 200, page);
    makePane();
    pane->showContent();
    if (requested) {
        QTRY_COMPARE(browser()->toPlainText(), shown);
    } else {
        // With no request expected there is no event to wait for, and a retrying comparison with
        // an unchanged text would pass at once, before a wrong fetch could replace it.
        QTest::qWait(150);
        QCOMPARE(browser()->toPlainText(), shown);
    }
    QCOMPARE(server->requests.size(), requested ? 1 : 0);
}

// Today's kept page whose length lies shows nothing and is not fetched again.
void tst_sdiPromo::keptPageWithALyingLength()
{
    QVERIFY(Settings::writeIniValue(ini(), "LU", QDate::currentDate().toJulianDay()));
    // The block holds 11 bytes of page but claims 64 MiB. The day is today's, so the refusal must
    // not lead to a request either.
    QVERIFY(Settings::writeIniValue(ini(), "PC", lyingBlock("<p>kept</p>", 64 * 1024 * 1024)));
    server->setAnswer("/news/en.html", 200, page);
    makePane();
    pane->showContent();
    QTest::qWait(150);
    QCOMPARE(browser()->toPlainText(), QString());
    QCOMPARE(server->requests.size(), 0);
}

// Packed pages carry their unpacked length in the first four bytes, as qCompress() writes it. The
// rows pair honest and false lengths with the result; a refused block gives an empty array, the
// same as nothing kept.
void tst_sdiPromo::unpackPage_data()
{
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<QByteArray>("page");
    const QByteArray html("<p>kept</p>");
    QTest::newRow("page") << qCompress(html) << html;
    QTest::newRow("nothing") << QByteArray() << QByteArray();
    QTest::newRow("empty page") << qCompress(QByteArray()) << QByteArray();
    // Claims nearly 2 GiB for 11 bytes, so the length must be judged before memory is set aside
    // for it.
    QTest::newRow("length above the cap") << lyingBlock(html, 0x7ffffff0) << QByteArray();
    // The page is 11 bytes long, so this row claims 12 and the next one 10. Both are refused: the
    // length has to match exactly, and a page is neither padded nor cut.
    QTest::newRow("length too long") << lyingBlock(html, html.size() + 1) << QByteArray();
    QTest::newRow("length too short") << lyingBlock(html, html.size() - 1) << QByteArray();
    // Here the length is honest, 16777217 bytes, and the block is refused for its size alone.
    QTest::newRow("true length above the cap") << qCompress(QByteArray(16 * 1024 * 1024 + 1, 'a')) << QByteArray();
    // Keeps the four length bytes and four bytes of the stream, so the length is right but the
    // data ends too early.
    QTest::newRow("cut stream") << qCompress(html).left(8) << QByteArray();
}

void tst_sdiPromo::unpackPage()
{
    QFETCH(QByteArray, packed);
    QFETCH(QByteArray, page);
    QCOMPARE(sdiPromo::unpackPage(packed), page);
}

// Each row names a language, the way its first answer fails, and the language asked next. The rows
// "ru", "by", "ua", "kz" and "ro" go on to "ru", and "de" goes on to "en"; for "ru" this means
// asking the same address twice.
void tst_sdiPromo::failedFirstAnswerTriesFallback_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("ru 500") << "ru" << "500" << "ru";
    QTest::newRow("by hang") << "by" << "hang" << "ru";
    QTest::newRow("ua empty") << "ua" << "empty" << "ru";
    QTest::newRow("kz 500") << "kz" << "500" << "ru";
    QTest::newRow("ro hang") << "ro" << "hang" << "ru";
    QTest::newRow("de empty") << "de" << "empty" << "en";
    QTest::newRow("de 500") << "de" << "500" << "en";
    QTest::newRow("ru past the bound") << "ru" << "long" << "ru";
    QTest::newRow("ru compressed") << "ru" << "gzip" << "ru";
    QTest::newRow("ru compressed, no length") << "ru" << "gzip, no length" << "ru";
}

void tst_sdiPromo::failedFirstAnswerTriesFallback()
{
    QFETCH(QString, language);
    QFETCH(QString, mode);
    QFETCH(QString, fallback);
    translator->language = language;
    const QByteArray first = "/news/" + language.toLatin1() + ".html";
    const QByteArray second = "/news/" + fallback.toLatin1() + ".html";
    // Five ways to fail. The "long" body is maxBytes spaces plus the page itself, so it passes the
    // bound by the page's 29 bytes, although it begins with a perfectly good page.
    if (mode == "500")
        server->setAnswer(first, 500, page);
    else if (mode == "hang")
        server->setAnswer("GET", first, held(200, page));
    else if (mode == "long")
        server->setAnswer(first, 200, page + QByteArray(pictureFetch::maxBytes, ' '));
    else if (mode.startsWith("gzip"))
        server->setAnswer("GET", first, FakeHttpAnswer::gzip(page, pictureFetch::maxBytes, mode.endsWith("no length")));
    else
        server->setAnswer(first, 200, QByteArray());
    // The fallback may be the same address: from the second request on it answers.
    connect(server.get(), &FakeHttpServer::requestReceived, this,
            [this, second] { server->setAnswer("GET", second, FakeHttpAnswer{200, page, {}, false}); });
    // Made only after the handler is connected: the handler has to put the good answer in place
    // between the first request and the second.
    makePane();
    pane->replyTimeoutMs = 1000; // long enough for a loaded machine, short for the held rows
    pane->showContent();
    // Retries for five seconds by default, which leaves room for the one-second timeout of the
    // held rows and the second request after it.
    QTRY_COMPARE(browser()->toPlainText(), pageText);
    QCOMPARE(paths("/"), QStringList({QString::fromLatin1(first), QString::fromLatin1(second)}));
    // What is kept is the page of the second answer, unpacked to the same bytes the server sent.
    QCOMPARE(qUncompress(Settings::readIniValue(ini(), "PC").toByteArray()), page);
}

void tst_sdiPromo::bothAttemptsFailing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("500") << "500";
    QTest::newRow("hang") << "hang";
    QTest::newRow("empty") << "empty";
}

void tst_sdiPromo::bothAttemptsFailing()
{
    QFETCH(QString, mode);
    translator->language = QStringLiteral("de");
    // "de" is asked first and "en" is its fallback, so both addresses have to fail in the same
    // way.
    for (const QByteArray &path : {QByteArray("/news/de.html"), QByteArray("/news/en.html")}) {
        if (mode == "500")
            server->setAnswer(path, 500, page);
        else if (mode == "hang")
            server->setAnswer("GET", path, held(200, page));
        else
            server->setAnswer(path, 204, QByteArray());
    }
    makePane();
    pane->replyTimeoutMs = 150;
    pane->showContent();
    QVERIFY(server->waitForRequests(2));
    // The second request has just arrived. Its own 150 ms timeout ends well inside this wait, and
    // a third attempt would still have time to appear in the list.
    QTest::qWait(500);
    QCOMPARE(paths("/"), QStringList({"/news/de.html", "/news/en.html"}));
    QCOMPARE(browser()->toPlainText(), QString());
    // Without a stored day the next start asks again, as the "never" row of
    // cacheDecidesTheRequest() shows. Storing it after a failure would silence the feed for the
    // rest of the day.
    QVERIFY(!Settings::readIniValue(ini(), "LU").isValid());
    QVERIFY(!Settings::readIniValue(ini(), "PC").isValid());
}

void tst_sdiPromo::redirectOnSameServerFollowed()
{
    // The Location has no server name, so it has to be resolved against the address that was
    // asked.
    server->setAnswer("GET", "/news/en.html", FakeHttpAnswer{302, QByteArray(), {{"Location", "/moved/page.html"}}, false});
    server->setAnswer("/moved/page.html", 200, page);
    makePane();
    pane->showContent();
    QTRY_COMPARE(browser()->toPlainText(), pageText);
    QCOMPARE(paths("/"), QStringList({"/news/en.html", "/moved/page.html"}));
}

void tst_sdiPromo::givenPageKeptOverArrival()
{
    server->setAnswer("GET", "/news/en.html", held(200, page));
    makePane();
    pane->showContent();
    // showContent() has left a wish to show the page on arrival, and this call must cancel it.
    // Otherwise the late answer would replace the given text.
    pane->showHtml(QStringLiteral("<p>given</p>"));
    // Released only once the request is there, since an answer that is not yet held cannot be let
    // go.
    QVERIFY(server->waitForRequests(1));
    server->releaseHeld();
    // The late page is still taken over as content; it just isn't put on screen.
    QTRY_COMPARE(pane->content, QString::fromUtf8(page));
    QTest::qWait(50);
    QCOMPARE(browser()->toPlainText(), QStringLiteral("given"));
}

void tst_sdiPromo::noFeedNoRequest()
{
    // Overwrites the address from init(). No day may be stored in this case, so that a feed
    // entered later is fetched without waiting for tomorrow.
    QVERIFY(Settings::writeIniValue(ini(), "NewsUrl", QString()));
    makePane();
    pane->showContent();
    QTest::qWait(150);
    QVERIFY(server->requests.isEmpty());
    QCOMPARE(browser()->toPlainText(), QString());
    QVERIFY(!Settings::readIniValue(ini(), "LU").isValid());
}

// The page names five pictures: one held back, one with a full address, one that fails, one
// already in the folder and one ordinary. Four requests are expected, in page order and one at a
// time.
void tst_sdiPromo::picturesOneAfterAnother()
{
    const QString base = server->baseUrl();
    const QByteArray html = "<p>x<img src=\"/img/a.png\"><img src=\"" + base.toLatin1()
                            + "/img/b.jpg\"><img src=\"/img/missing.png\"><img src=\"/img/kept.png\">"
                              "<img src=\"/img/c.png\"></p>";
    server->setAnswer("/news/en.html", 200, html);
    server->setAnswer("GET", "/img/a.png", held(200, png(Qt::red)));
    server->setAnswer("/img/b.jpg", 200, png(Qt::green));
    server->setAnswer("/img/missing.png", 404, "gone");
    server->setAnswer("/img/c.png", 200, png(Qt::blue));
    // QImage::save() does not create folders, and nothing has made the news folder at this point.
    QVERIFY(QDir().mkpath(QFileInfo(cachedFile(base + "/img/kept.png", ".png")).path()));
    QVERIFY(QImage::fromData(png(Qt::gray)).save(cachedFile(base + "/img/kept.png", ".png")));

    makePane();
    pane->showContent();
    // The two requests are the page and a.png, whose answer stays held.
    QVERIFY(server->waitForRequests(2));
    // While the first picture is open, no other is asked for.
    QTest::qWait(200);
    QCOMPARE(paths("/img/"), QStringList({"/img/a.png"}));
    // A picture from the folder does not wait in the queue behind the open request.
    QVERIFY(hasImage("/img/kept.png"));
    server->releaseHeld();
    // The 404 in third place must not stop the queue, or c.png would never be asked for.
    QTRY_COMPARE(paths("/img/").size(), 4);
    QCOMPARE(paths("/img/"), QStringList({"/img/a.png", "/img/b.jpg", "/img/missing.png", "/img/c.png"}));
    QTRY_VERIFY(hasImage("/img/c.png"));
    QVERIFY(hasImage("/img/a.png"));
    QVERIFY(hasImage(base + "/img/b.jpg"));
    QVERIFY(!hasImage("/img/missing.png"));
    QVERIFY(QFile::exists(cachedFile(base + "/img/a.png", ".png")));
    QVERIFY(QFile::exists(cachedFile(base + "/img/b.jpg", ".jpg")));
    QVERIFY(QFile::exists(cachedFile(base + "/img/c.png", ".png")));
    // A failed picture leaves no file, which is why the next showing asks for this one again and
    // for no other.
    QVERIFY(!QFile::exists(cachedFile(base + "/img/missing.png", ".png")));

    // Shown again: every picture is in the folder now, or failed before.
    pane->showContent();
    QTest::qWait(200);
    QCOMPARE(paths("/img/"), QStringList({"/img/a.png", "/img/b.jpg", "/img/missing.png", "/img/c.png",
                                          "/img/missing.png"}));
}

void tst_sdiPromo::localSourcesNeitherFetchedNorRead()
{
    TempEnvFolder pictures("VEKO_TEST_PICTURES");
    const QString local = pictures.filePath("local.png");
    // The file is a real 3 x 2 picture, so hasImage() would find it if the pane read it from disk.
    QVERIFY(QImage::fromData(png(Qt::red)).save(local));
    const QString fileSource = QUrl::fromLocalFile(local).toString();
    const QString html = "<p><img src=\"" + fileSource + "\"><img src=\"qrc:/img/img/veko6.ico\">"
                         "<img src=\"" + local + "\"></p>";
    makePane();
    pane->showHtml(html);
    QTest::qWait(200);
    // The pane may ask for its news page meanwhile, so only picture paths count here.
    QVERIFY(paths("/").filter("/img").isEmpty());
    QVERIFY(!hasImage(fileSource));
    QVERIFY(!hasImage("qrc:/img/img/veko6.ico"));
    QVERIFY(!hasImage(local));
}

void tst_sdiPromo::linksOnlyToWebAndMail_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened"); // empty: nothing handed over
    QTest::newRow("http") << "http://example.org/a?b=1" << "http://example.org/a?b=1";
    QTest::newRow("https") << "https://example.org/" << "https://example.org/";
    QTest::newRow("mailto") << "mailto:news@example.org" << "mailto:news@example.org";
    // Against the page's address, on the test's server.
    QTest::newRow("relative") << "more.html" << "<server>/news/more.html";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("smb") << "smb://host/share" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
}

void tst_sdiPromo::linksOnlyToWebAndMail()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    // With today's date stored the pane has no page to fetch, so nothing arrives to replace the
    // one given below.
    QVERIFY(Settings::writeIniValue(ini(), "LU", QDate::currentDate().toJulianDay()));
    // Has to exist before the link is activated in order to catch the address handed over.
    UrlRecorder recorder;
    makePane();
    pane->showHtml("<a href=\"" + link + "\">go</a>");
    emit browser()->anchorClicked(QUrl(link));
    QCOMPARE(recorder.urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(recorder.urls.first().toString(), opened.replace("<server>", server->baseUrl()));
    // The page is still there: the browser must not follow the link itself, whether or not it was
    // handed over.
    QCOMPARE(browser()->toPlainText(), QStringLiteral("go"));
}

// A page is replaced while its first picture is open. The open request must be dropped, the
// remaining pictures forgotten and the new page's picture asked for next.
void tst_sdiPromo::showingsInQuickSuccession()
{
    const QByteArray first = "<p><img src=\"/img/1.png\"><img src=\"/img/2.png\"><img src=\"/img/3.png\"></p>";
    server->setAnswer("/news/en.html", 200, first);
    for (const char *name : {"/img/1.png", "/img/2.png", "/img/3.png", "/img/9.png"})
        server->setAnswer("GET", name, held(200, png(Qt::yellow)));
    makePane();
    pane->showContent();
    // One request for the page and one for 1.png, which is now held.
    QVERIFY(server->waitForRequests(2));
    // Another page while the first picture is in flight, and the first again.
    pane->showHtml(QStringLiteral("<p><img src=\"%1/img/9.png\"></p>").arg(server->baseUrl()));
    QTRY_COMPARE(paths("/img/"), QStringList({"/img/1.png", "/img/9.png"}));
    // The first page's picture was given up: one request is open.
    QTRY_COMPARE(server->heldCount(), 1);
    server->releaseHeld();
    QTRY_VERIFY(hasImage(server->baseUrl() + "/img/9.png"));
    // Time for 2.png or 3.png to be requested, which would happen if the first page's queue had
    // survived.
    QTest::qWait(200);
    QCOMPARE(paths("/img/"), QStringList({"/img/1.png", "/img/9.png"}));
    QCOMPARE(server->heldCount(), 0);
}

void tst_sdiPromo::linkLineFromSettings()
{
    QVERIFY(Settings::writeIniValue(ini(), "LU", QDate::currentDate().toJulianDay()));
    makePane();
    auto *label = pane->findChild<QLabel *>(QStringLiteral("labelLink"));
    QCOMPARE(label->text(), QString());
    // A fresh pane is made for the second half, as NewsLink is written only after the first one
    // was built.
    delete pane.data();

    QVERIFY(Settings::writeIniValue(ini(), "NewsLink", QStringLiteral("https://example.org/news?a=1&b=2")));
    UrlRecorder recorder;
    makePane();
    label = pane->findChild<QLabel *>(QStringLiteral("labelLink"));
    // In the label's markup the "&" must be written as "&amp;", while the address handed over
    // further down has the plain sign again.
    QVERIFY(label->text().contains(
        QStringLiteral("href=\"https://example.org/news?a=1&amp;b=2\">News of VekoBase<br/>All news</a>")));
    emit label->linkActivated(QStringLiteral("https://example.org/news?a=1&b=2"));
    // The label is held to web addresses too: the recorder must end up with the first link alone.
    emit label->linkActivated(QStringLiteral("file:///etc/passwd"));
    QCOMPARE(recorder.urls, QList<QUrl>({QUrl("https://example.org/news?a=1&b=2")}));
}

// The class is declared in a source file, so its generated meta-object code has to be included
// after it.
QTEST_MAIN(tst_sdiPromo)
#include "tst_sdipromo.moc"
