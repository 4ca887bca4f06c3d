// The project's image folder and its images by key.
#include "runtime/lists/projectimages.h"

#include "core/programfolder.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Checks where a project's images are looked for and how the files found there are keyed. Each
// data row sets the host's current project, decides whether that project's folder exists on disk,
// and says whether a path or an empty string must come back. The key test fills a temporary folder
// with empty files and reads the resulting hash.
class tst_ProjectImages : public QObject
{
    Q_OBJECT
private slots:
    void resourceFolder_data();
    void resourceFolder();
    void imageFilesByKey();
};

void tst_ProjectImages::resourceFolder_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("found");
    QTest::newRow("current project") << "shop" << true << true;
    QTest::newRow("no current project") << "" << true << false;
    // The host answers the projects' root for a missing project.
    QTest::newRow("missing project") << "gone" << false << false;
}

void tst_ProjectImages::resourceFolder()
{
    QFETCH(QString, current);
    QFETCH(bool, made);
    QFETCH(bool, found);
    TempHome home;
    FakeHost host;
    // The projects' root has a _resource folder of its own, so a lookup that fell back to the root
    // would find one and fail the two rows that expect an empty string.
    QVERIFY(QDir().mkpath(programPath("Project/_resource")));
    if (made)
        QVERIFY(QDir().mkpath(programPath("Project/shop")));
    host.project = current;
    const QString folder = projectImages::resourceFolder(&host);
    QCOMPARE(folder, found ? QDir(programPath("Project/shop")).filePath("_resource") : QString());
    QVERIFY(projectImages::resourceFolder(nullptr).isEmpty());
}

void tst_ProjectImages::imageFilesByKey()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"Red.png", "~red.jpg", "~Blue.png", "notes.txt"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Keys drop the tilde and the extension and are lower case. Red.png and ~red.jpg meet at
    // "red", where the name without a tilde wins; notes.txt gets no key, which leaves two.
    const QHash<QString, QString> files = projectImages::imageFiles(dir.path());
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.value("red"), dir.filePath("Red.png"));
    QCOMPARE(files.value("blue"), dir.filePath("~Blue.png"));
    QVERIFY(projectImages::imageFiles(QString()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ProjectImages)
#include "tst_projectimages.moc"
