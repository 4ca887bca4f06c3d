/*
 * Writes compressed structure files into a temporary home and reads them back by project name
 * through projectSchema::readStructureFile. A good read returns the text as UTF-8 and leaves the
 * error empty; a missing project, a damaged file or a refused name returns nothing and sets the
 * error. Files are also placed where a wrongly built path would end up, so an empty result shows
 * that the path was not followed.
 */
#include "data/projectschema.h"
#include "data/sqlite/vekozip.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_projectSchema : public QObject
{
    Q_OBJECT
private slots:
    void readStructureFile();
    void refusedNames_data();
    void refusedNames();
};

void tst_projectSchema::readStructureFile()
{
    TempHome home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Project/Shop")));
    const QString text = QStringLiteral(R"({"OO":{"OL":[]}})");
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Project/Shop/Veko6_0.vst")), text));

    QString error;
    QCOMPARE(projectSchema::readStructureFile(QStringLiteral("Shop"), &error), text.toUtf8());
    QVERIFY(error.isEmpty());

    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Missing"), &error).isEmpty());
    QVERIFY(!error.isEmpty());

    // A file in "Project" itself is never taken for a missing project's file.
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Project/Veko6_0.vst")), text));
    // Called without the error argument, which may be left out.
    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Missing")).isEmpty());

    QFile damaged(home.filePath(QStringLiteral("Project/Shop/Veko6_0.vst")));
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    // Three bytes off the end leave the file in place but its packed data incomplete, and that
    // must give an error, not part of the text.
    damaged.resize(damaged.size() - 3);
    damaged.close();
    // The failed read above left its message here, which would satisfy the last check by itself.
    error.clear();
    QVERIFY(projectSchema::readStructureFile(QStringLiteral("Shop"), &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void tst_projectSchema::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    // With no name the path would fall back to "Project" itself.
    QTest::newRow("empty") << QString();
    QTest::newRow("parent") << "..";
    QTest::newRow("self") << ".";
    QTest::newRow("climbing") << "../Other";
    QTest::newRow("backslash") << "..\\Other";
}

// Names that would lead outside "Project" read nothing, even when a
// structure file lies at the place they point to.
void tst_projectSchema::refusedNames()
{
    QFETCH(QString, name);
    TempHome home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Project")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Other")));
    // The targets of "../Other" and, below, of ".." both exist, so only the check of the name can
    // keep them from being read.
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Other/Veko6_0.vst")), "{}"));
    QVERIFY(vekoZip::writeCompressedFile(home.filePath(QStringLiteral("Veko6_0.vst")), "{}"));
    QString error;
    QVERIFY(projectSchema::readStructureFile(name, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_projectSchema)
#include "tst_projectschema.moc"
