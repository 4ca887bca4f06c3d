/*
 * Checks how a picture name in a template is matched to a file in a resource folder, and how
 * EAN-13, Code 25 and Code 128 barcodes are drawn, named and saved. Slots ending in _data fill a
 * table, and Qt Test runs the slot of the same base name once for each row. The barcode tests draw
 * a picture and read its bars back as text, so they check the content as well as the size. Saved
 * barcodes go into one folder per run, so the tests that save successfully delete their file
 * again.
 */
#include "formula/templateimages.h"
#include "tests/support/barcodereader.h"
#include "tests/support/modulesampler.h"
#include "tests/support/tempenvfolder.h"
#include "tests/support/temphome.h"
#include "core/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class tst_TemplateImages : public QObject
{
    Q_OBJECT
private slots:
    void plainNames_data();
    void plainNames();
    void findResource_data();
    void findResource();
    void barcodeFolderIsPrivate();
    void barcodeFileNames_data();
    void barcodeFileNames();
    void longNamesKeepApartAndFit();
    void ean13AtNominalSize();
    void code25Reads();
    void code128Reads();
    void code128Heights_data();
    void code128Heights();
    void failedSaveGivesNoPath();
};

// A name is refused when it is empty, a dot, two dots, or holds a slash, a backslash or a NUL.
// Wildcard characters pass, so the lookup itself has to treat them literally.
void tst_TemplateImages::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << "logo" << true;
    QTest::newRow("dots inside") << "my.logo" << true;
    QTest::newRow("wildcards are plain text") << "*" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "../secret" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    // Joined from pieces because a plain C string literal would end at the NUL and test just "a".
    QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
}

void tst_TemplateImages::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(TemplateImages::isPlainImageName(name), plain);
}

void tst_TemplateImages::findResource_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    // The expected value of the flag that tells a project's own picture from a copy whose file
    // name starts with a tilde.
    QTest::addColumn<bool>("own");
    // Both logo.png and ~logo.png exist in the folder, so this row fixes which one wins.
    QTest::newRow("own before copy") << "logo" << "logo.png" << true;
    // On disk there is just ~stamp.jpg. The returned name lacks the tilde, so the caller needs the
    // flag to find the real file.
    QTest::newRow("copy without its tilde") << "stamp" << "stamp.jpg" << false;
    // The name is compared with everything before the last dot, so "my.logo" finds my.logo.png.
    QTest::newRow("complete base name") << "my.logo" << "my.logo.png" << true;
    QTest::newRow("no prefix match") << "log" << "" << false;
    QTest::newRow("star matches nothing") << "*" << "" << false;
    // Used as a file pattern this would match logo.png. An empty result shows that the name is
    // compared as text.
    QTest::newRow("brackets match nothing") << "[a-z]ogo" << "" << false;
    QTest::newRow("question mark matches nothing") << "l?go" << "" << false;
    QTest::newRow("path outside") << "../outside" << "" << false;
    QTest::newRow("empty") << "" << "" << false;
}

void tst_TemplateImages::findResource()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(bool, own);
    // A fresh folder for each row, deleted with its files when the slot returns.
    QTemporaryDir project;
    QDir dir(project.path());
    dir.mkdir("_resource");
    const QString folder = dir.filePath("_resource");
    for (const char *existing : {"logo.png", "~logo.png", "~stamp.jpg", "my.logo.png"}) {
        QFile f(QDir(folder).filePath(existing));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Placed next to the resource folder, so that a lookup of "../outside" that left the folder
    // would have a file to find.
    QFile outside(dir.filePath("outside.png"));
    QVERIFY(outside.open(QIODevice::WriteOnly));

    // Starts as the opposite of the expected value, so a row passes just when findResource sets
    // the flag, even if nothing is found.
    bool foundOwn = !own;
    QCOMPARE(TemplateImages::findResource(folder, name, foundOwn), file);
    QCOMPARE(foundOwn, own);
}

void tst_TemplateImages::barcodeFolderIsPrivate()
{
    // In the folder of this run, which the next start clears, never loose in
    // the system's temporary folder.
    TempEnvFolder runtime("XDG_RUNTIME_DIR");
    const QString folder = TemplateImages::barcodeFolder();
    QVERIFY(!folder.isEmpty());
    QVERIFY(folder.startsWith(runtime.path() + QStringLiteral("/veko-run-")));
    QVERIFY(QFileInfo(folder).isDir());
    // A second call must give the same folder, since files saved earlier in the run are expected
    // there.
    QCOMPARE(TemplateImages::barcodeFolder(), folder);
    // Collects every right of the group and of others. Masking the folder's permissions with it
    // must leave nothing, while the owner can still write.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(folder).permissions() & others, QFile::Permissions());
    QVERIFY(QFileInfo(folder).permissions() & QFile::WriteOwner);
}

void tst_TemplateImages::barcodeFileNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::newRow("ean") << "barcode_" << "4600000000000" << "barcode_4600000000000.png";
    // The slash would otherwise split the name into a folder and a file, so it becomes an
    // underscore.
    QTest::newRow("slash") << "barcode_code128_" << "A/B" << "barcode_code128_A_B.png";
    // Blanks around the value stay in the file name, although code25Picture encodes the same kind
    // of value without them.
    QTest::newRow("untrimmed") << "barcode_code25_" << " 12 " << "barcode_code25_ 12 .png";
    // Two dots from the value and one from ".png" make three. With the prefix in front they are no
    // longer a step to the parent folder.
    QTest::newRow("dots stay inside") << "barcode_code128_" << ".." << "barcode_code128_...png";
}

void tst_TemplateImages::barcodeFileNames()
{
    QFETCH(QString, prefix);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QCOMPARE(TemplateImages::barcodeFileName(prefix, value), file);
}

void tst_TemplateImages::longNamesKeepApartAndFit()
{
    // 300 letters make 600 bytes, well over the 255 bytes that common file systems allow for one
    // name.
    const QString base = QString(300, QChar(0x0416)); // two UTF-8 bytes each
    // The two values differ in their last letter alone, so cutting the name at a fixed length
    // would give both barcodes the same file.
    const QString a = TemplateImages::barcodeFileName("barcode_code128_", base + "a");
    const QString b = TemplateImages::barcodeFileName("barcode_code128_", base + "b");
    QVERIFY(a != b);
    QCOMPARE(TemplateImages::barcodeFileName("barcode_code128_", base + "a"), a);
    // Measured in bytes, not in characters, because that is how the limit counts.
    QVERIFY(a.toUtf8().size() <= 255);
    QVERIFY(a.startsWith("barcode_code128_"));
    QVERIFY(a.endsWith(".png"));

    const QImage picture = TemplateImages::code128Picture("A", 80);
    // Saving for real proves that the file system accepts the shortened name.
    const QString path = TemplateImages::saveBarcode(picture, a);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFile::exists(path));
    QFile::remove(path);
}

void tst_TemplateImages::ean13AtNominalSize()
{
    const QImage picture = TemplateImages::ean13Picture("4006381333931");
    // The resolution Qt gives a new image depends on the platform, so the expected size is worked
    // out from it.
    const int dpi = QImage(1, 1, QImage::Format_Mono).physicalDpiX();
    // Millimetres to pixels, cut down to a whole number: at 96 dpi 37.29 * 96 / 25.4 is 140.9,
    // giving 140, and 25.93 gives 98.
    QCOMPARE(picture.width(), int(37.29 * dpi / 25.4));
    QCOMPARE(picture.height(), int(25.93 * dpi / 25.4));
    if (dpi == 96)
        QCOMPARE(picture.size(), QSize(140, 98));
    QCOMPARE(picture.format(), QImage::Format_Mono);

    const QString path = TemplateImages::saveBarcode(
        picture, TemplateImages::barcodeFileName("barcode_", "4006381333931"));
    QVERIFY(path.endsWith("/barcode_4006381333931.png"));
    QImage saved(path, "PNG");
    QVERIFY(!saved.isNull());
    // 113 modules in 140 pixels: read at the module centres.
    const QString modules = ModuleSampler::modulesOfRow(saved, 10, 113);
    QCOMPARE(BarcodeReader::ean13Digits(BarcodeReader::runsOfModules(modules)),
             QString("4006381333931"));
    QFile::remove(path);
}

void tst_TemplateImages::code25Reads()
{
    // The blanks around the digits must not reach the bars. Interleaved 2 of 5 encodes digits in
    // pairs, and six digits fill three pairs.
    const QImage picture = TemplateImages::code25Picture(" 123456 ");
    QCOMPARE(picture.size(), QSize(180, 60));
    QCOMPARE(BarcodeReader::readInterleaved2of5(picture), QString("123456"));
}

void tst_TemplateImages::code128Reads()
{
    // Height 0 asks for the default of 80. The slash stays in the bars, although the file name
    // replaces it.
    QImage picture = TemplateImages::code128Picture("A/B", 0);
    QCOMPARE(picture.size(), QSize(250, 80));
    QCOMPARE(BarcodeReader::readCode128(picture), QString("A/B"));
    picture = TemplateImages::code128Picture("A/B", 120);
    QCOMPARE(picture.height(), 120);
}

void tst_TemplateImages::code128Heights_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");
    QTest::newRow("none given") << 0 << QSize(250, 80);
    QTest::newRow("below zero") << -5 << QSize(250, 80);
    QTest::newRow("tallest") << 32767 << QSize(250, 32767);
    // 32767 is the last height accepted. One more gives a null image, not a picture cut to the
    // limit.
    QTest::newRow("past the tallest") << 32768 << QSize();
    QTest::newRow("two billion") << 2000000000 << QSize();
}

void tst_TemplateImages::code128Heights()
{
    QFETCH(int, height);
    QFETCH(QSize, size);
    const QImage picture = TemplateImages::code128Picture("A/B", height);
    // QSize() counts as empty, so a row with that size expects a null image and skips the checks
    // below.
    QCOMPARE(picture.isNull(), size.isEmpty());
    if (!picture.isNull()) {
        QCOMPARE(picture.size(), size);
        QCOMPARE(BarcodeReader::readCode128(picture), QString("A/B"));
    }
}

void tst_TemplateImages::failedSaveGivesNoPath()
{
    // Set up before the logger, because the log is expected in this temporary home and not in the
    // user's own.
    TempHome home;
    logger log;
    QCOMPARE(TemplateImages::saveBarcode(QImage(), "barcode_x.png"), QString());
    // This picture is valid, so the failure can come from the missing folder alone.
    QCOMPARE(TemplateImages::saveBarcode(TemplateImages::code128Picture("A", 80),
                                         "missing-folder/barcode_y.png"),
             QString());
    // Read while the logger still exists, so its lines must have reached the disk by now. Each
    // failed save must name its file there.
    QFile file(home.filePath("vlog.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(file.readAll());
    QVERIFY(lines.contains("barcode_x.png"));
    QVERIFY(lines.contains("missing-folder/barcode_y.png"));
}

// Makes a GUI application where Qt's GUI module is in use. The .moc include is needed because a
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_TemplateImages)
#include "tst_templateimages.moc"
