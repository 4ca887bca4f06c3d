/*
 * Checks that the pictures compiled into the resources exist, decode and hold the format their
 * suffix names. Data functions turn lists of paths into rows, and their tests run one shared check
 * on the path of the current row. A walk over the whole resource tree then reaches pictures that
 * no list names, and two more tests look closer at the program icon and the progress animation.
 * The resources are set up once, before the first row is built.
 */
#include "core/str.h"
#include "resources/vekoresources.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QSet>
#include <QtTest>

// Qt Test runs the private slots in the order declared and calls a test once for each row of the
// slot named like it with _data. The helpers at the end are plain members, so they are not taken
// for tests.
class tst_Icons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strIcons_data();
    void strIcons();
    void headerIcons_data();
    void headerIcons();
    void embeddedPictures_data();
    void embeddedPictures();
    void everyPictureDecodesAsItsKind();
    void programIconIsAnIconFile();
    void progressIsAnAnimation();

private:
    // The path is also the row's name, so a failure names its picture. The caller must have added
    // the one QString column first.
    static void addPathRow(const QString &path);
    static void checkIcon();
};

namespace {

// An image with at least one visible pixel.
bool hasInk(const QImage &image)
{
    // A format without alpha becomes fully opaque here, so a plain black picture still counts as
    // visible. A null image has no rows to scan and gives false.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

void tst_Icons::initTestCase()
{
    vekoInitResources();
}

void tst_Icons::addPathRow(const QString &path)
{
    QTest::newRow(qPrintable(path)) << path;
}

void tst_Icons::checkIcon()
{
    // QFETCH reads the row of the running test, so it works in this helper as long as the test's
    // data function has a "path" column.
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImageReader reader(path);
    // The format comes from the file's content, so a JPEG renamed to .png fails here even though
    // it would decode.
    QCOMPARE(QString::fromLatin1(QImageReader::imageFormat(path)), QFileInfo(path).suffix().toLower());
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(path + QLatin1String(": ") + reader.errorString()));
    QVERIFY(image.width() >= 16 && image.height() >= 16);
    QVERIFY(hasInk(image));
}

void tst_Icons::strIcons_data()
{
    QTest::addColumn<QString>("path");
    QSet<QString> paths;
    // An empty answer means no picture for that input and is skipped. The set keeps a picture
    // shared by several inputs once, so the count below is of distinct paths.
    const auto take = [&](const QString &path) {
        if (!path.isEmpty())
            paths.insert(path);
    };
    for (int kind = 0; kind <= 5; ++kind)
        take(Str::connectionIcon(kind));
    // Ten extensions with both flag values make 20 calls, which may yield only nine distinct
    // pictures. DOTX asks for dotx again in capitals.
    for (const char *extension : {"dot", "dotx", "dotm", "xlt", "xltx", "xltm", "ott", "ots", "oft", "DOTX"})
        for (bool libreOffice : {false, true})
            take(Str::templateIcon(QString::fromLatin1(extension), libreOffice));
    take(Str::noFileIcon());
    take(Str::cancelIcon());
    take(Str::okIcon());
    for (int kind = 0; kind <= 5; ++kind)
        take(Str::objectIcon(kind));
    // 22 calls for seven form pictures: the range deliberately goes past the inputs that have a
    // picture of their own.
    for (int form = 0; form <= 10; ++form)
        for (bool table : {false, true})
            take(Str::formIcon(form, table));
    take(Str::sortIcon(true));
    take(Str::sortIcon(false));
    for (int type = 0; type <= 64; ++type)
        take(Str::fieldTypeIcon(type));
    // Every icon function answered for its known inputs: 2 connection kinds,
    // 9 template pictures, 3 single ones, 2 object kinds, 7 form pictures,
    // 2 sort arrows and 20 field types.
    QCOMPARE(paths.size(), 2 + 9 + 3 + 2 + 7 + 2 + 20);
    // Reached only with 45 distinct paths, as a failed comparison returns before any row is added.
    // A QSet has no fixed order, so sorting keeps the rows the same from run to run.
    QStringList sorted = paths.values();
    sorted.sort();
    for (const QString &path : qAsConst(sorted))
        addPathRow(path);
}

void tst_Icons::strIcons()
{
    checkIcon();
}

void tst_Icons::headerIcons_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         {":/ctrl/img/ctrl/projects.png", ":/ctrl/img/ctrl/constructor.png", ":/ctrl/img/ctrl/magic.png",
          ":/tool/img/tool/net.png", ":/ctrl/img/ctrl/exclamation.png", ":/tool/img/tool/tools.png",
          ":/ctrl/img/ctrl/more.png", ":/ctrl/img/ctrl/min.png", ":/ctrl/img/ctrl/max.png",
          ":/ctrl/img/ctrl/restore.png", ":/ctrl/img/ctrl/quit.png", ":/tool/img/tool/macro.png",
          ":/tool/img/tool/strings.png", ":/tool/img/tool/images.png", ":/tool/img/tool/embedded.png",
          ":/tool/img/tool/settings.png", ":/tool/img/tool/help.png", ":/tool/img/tool/letter.png",
          ":/ctrl/img/ctrl/folders.png", ":/img/img/veko6.ico"})
        addPathRow(QString::fromLatin1(path));
}

void tst_Icons::headerIcons()
{
    checkIcon();
}

void tst_Icons::embeddedPictures_data()
{
    QTest::addColumn<QString>("path");
    // The pictures and flags the embedded objects and the language list offer.
    for (const char *name :
         {"check", "delete", "plus", "minus", "opened", "closed", "active", "inactive", "help", "information",
          "attention", "bonus", "man", "woman", "group", "file", "clock", "calendar", "lock", "mail1", "mail2",
          "options", "pencil", "search", "star1", "star2", "star3", "play", "pause", "stop"})
        addPathRow(QStringLiteral(":/emb/img/emb/icons/%1.png").arg(QLatin1String(name)));
    // The name goes into the path as it stands, so "United Kingdom" needs a file with the space in
    // its name.
    for (const char *country :
         {"Belarus", "Kazakhstan", "Lithuania", "Poland", "Romania", "Russia", "Ukraine", "China",
          "United Kingdom", "Uzbekistan", "Germany", "France", "Spain"})
        addPathRow(QStringLiteral(":/emb/img/emb/countries/%1.png").arg(QLatin1String(country)));
}

void tst_Icons::embeddedPictures()
{
    checkIcon();
}

void tst_Icons::everyPictureDecodesAsItsKind()
{
    QStringList checked;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (!path.contains(QLatin1String("/img/")))
            continue; // the toolkit's own resources
        if (suffix != QLatin1String("png") && suffix != QLatin1String("ico") && suffix != QLatin1String("gif"))
            continue;
        // Looser than checkIcon(): size and visible pixels are not checked, so a tiny or blank
        // picture passes if it decodes as its kind.
        QImageReader reader(path);
        QCOMPARE(QString::fromLatin1(QImageReader::imageFormat(path)), suffix);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(path + QLatin1String(": ") + reader.errorString()));
        checked << path;
    }
    // A walk that found nothing would pass the loop without a check. These two paths prove that it
    // reached both branches and let png and gif through.
    QVERIFY(checked.contains(QStringLiteral(":/ctrl/img/ctrl/projects.png")));
    QVERIFY(checked.contains(QStringLiteral(":/img/img/progress.gif")));
}

void tst_Icons::programIconIsAnIconFile()
{
    QImageReader reader(QStringLiteral(":/img/img/veko6.ico"));
    QCOMPARE(QImageReader::imageFormat(reader.fileName()), QByteArray("ico"));
    // One read gives the reader's first image, so that is the one that must be square, at least 48
    // wide and with alpha.
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 48);
    QCOMPARE(image.width(), image.height());
    QVERIFY(image.hasAlphaChannel());
}

void tst_Icons::progressIsAnAnimation()
{
    // The overlay names the animation without the slash after the colon.
    QVERIFY(QFile::exists(QStringLiteral(":img/img/progress.gif")));
    QMovie movie(QStringLiteral(":img/img/progress.gif"));
    QVERIFY(movie.isValid());
    // QMovie gives 0 when the format cannot tell its number of frames, so that case fails here
    // too.
    QVERIFY(movie.frameCount() > 1);
    QImage first;
    bool moves = false;
    for (int frame = 0; frame < movie.frameCount(); ++frame) {
        QVERIFY(movie.jumpToFrame(frame));
        // All frames are brought to one format, so the comparison with the first frame is about
        // pixels and not about how they are stored.
        const QImage image = movie.currentImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        QVERIFY(hasInk(image));
        if (frame == 0)
            first = image;
        else if (image != first)
            moves = true;
    }
    // Several identical frames would pass the count above; at least one must differ from frame 0.
    QVERIFY(moves);
}

QTEST_MAIN(tst_Icons)
#include "tst_icons.moc"
