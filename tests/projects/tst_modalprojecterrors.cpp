/*
 * Checks a window that shows the text of an error file and offers to delete that file. The tests
 * write error.txt into a temporary folder, build the window on its path and read or click its
 * widgets directly through `ui`. Closing destroys the window, so tests that click a button create
 * it on the heap and follow it with a QPointer, while shownText keeps it on the stack and never
 * closes it.
 */
#include "projects/modalprojecterrors.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "ui_modalprojecterrors.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_modalProjectErrors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        vekoInitResources();
        functions = std::make_unique<usefulFunctions>();
    }
    void shownText_data();
    void shownText();
    void deleteRemovesTheFile_data();
    void deleteRemovesTheFile();
    void closeKeepsTheFile();

private:
    std::unique_ptr<usefulFunctions> functions;
};

void tst_modalProjectErrors::shownText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lines") << QByteArray("Object 4: no name\nForm 7: no object\n")
                           << QStringLiteral("Object 4: no name\nForm 7: no object\n");
    // The length 12 (6 + 1 + 5) is needed, since without it QByteArray would itself stop at the
    // zero byte and the window would never meet one.
    QTest::newRow("cut at a zero byte") << QByteArray("before\0after", 12) << QStringLiteral("before");
    // Written as escaped bytes, so the row does not depend on the encoding of the source.
    QTest::newRow("UTF-8") << QByteArray("\xd0\x9e\xd1\x88\xd0\xb8\xd0\xb1\xd0\xba\xd0\xb0")
                           << QString::fromUtf8("\xd0\x9e\xd1\x88\xd0\xb8\xd0\xb1\xd0\xba\xd0\xb0");
}

void tst_modalProjectErrors::shownText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("error.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the window reads them.
    file.close();
    modalProjectErrors window(path);
    QCOMPARE(window.ui->plainTextEdit->toPlainText(), shown);
    QCOMPARE(window.windowTitle(), QStringLiteral("Project structure errors"));
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.isWindow() && !window.parentWidget());
    // Half the available area of the 800 x 600 offscreen screen.
    QCOMPARE(window.size(), QGuiApplication::primaryScreen()->availableGeometry().size() / 2);
}

void tst_modalProjectErrors::deleteRemovesTheFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("permissions"); // 0 leaves them as created
    QTest::newRow("a file") << true << 0;
    // On Windows a read-only file resists removal, while on Unix the folder's permissions decide;
    // the button has to work in both cases.
    QTest::newRow("a read-only file") << true << int(QFile::ReadOwner);
    QTest::newRow("read-only for all (0444)") << true
                                              << int(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QTest::newRow("no file") << false << 0;
}

void tst_modalProjectErrors::deleteRemovesTheFile()
{
    QFETCH(bool, exists);
    QFETCH(int, permissions);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("error.txt"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        if (permissions)
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(permissions)));
    }
    // On the heap because WA_DeleteOnClose makes the window delete itself; a stack object would be
    // destroyed twice.
    QPointer<modalProjectErrors> window = new modalProjectErrors(path);
    QSignalSpy destroyed(window.data(), &QObject::destroyed);
    window->show();
    QCOMPARE(window->ui->plainTextEdit->toPlainText(), exists ? QStringLiteral("x") : QString());
    QTest::mouseClick(window->ui->ctrl_Delete, Qt::LeftButton);
    // The file must be gone as soon as the click returns, but the window may be destroyed later in
    // the event loop, hence the QTRY below.
    QVERIFY(!QFileInfo::exists(path));
    QTRY_COMPARE(destroyed.count(), 1);
}

// The text is changed before closing to prove that the window never writes its contents back: the
// file still holds "kept".
void tst_modalProjectErrors::closeKeepsTheFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("error.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    QPointer<modalProjectErrors> window = new modalProjectErrors(path);
    window->show();
    window->ui->plainTextEdit->setPlainText(QStringLiteral("edited"));
    QTest::mouseClick(window->ui->ctrl_Close, Qt::LeftButton);
    // The QPointer turns null when the window is destroyed.
    QTRY_VERIFY(!window);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

QTEST_MAIN(tst_modalProjectErrors)
#include "tst_modalprojecterrors.moc"
