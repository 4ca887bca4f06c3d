/*
 * Checks a folder field with a chooser button. A scripted chooser answers the click, and the tests
 * compare the folder where it started, the text then stored and the DirEdited signals. A folder
 * below the program folder is stored relative to it with a leading "..", and one elsewhere keeps
 * its full path.
 */
#include "runtime/controls/ctrldirset.h"

#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/namedhome.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlDirSet : public QObject
{
    Q_OBJECT
private slots:
    void chosenFolderIsStored_data();
    void chosenFolderIsStored();
    void cancelChangesNothing();
};

namespace {

QPushButton *chooserButton(ctrlDirSet &control)
{
    return control.findChild<QPushButton *>(QStringLiteral("goto_Dir"));
}

} // namespace

void tst_ctrlDirSet::chosenFolderIsStored_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("start");   // below the program folder
    QTest::addColumn<QString>("below");   // the chosen folder below it, or "" for one elsewhere
    QTest::addColumn<QString>("stored");

    QTest::newRow("relative, backslashes") << "..\\docs" << "docs" << "docs\\old" << "..\\docs\\old";
    // Forward slashes in the old text are understood when the chooser starts, but the new text is
    // written with backslashes.
    QTest::newRow("relative, forward slashes") << "../docs" << "docs" << "Project" << "..\\Project";
    // The temporary folder's path is known only at run time, so the row holds a marker that the
    // test replaces.
    QTest::newRow("chosen elsewhere") << "..\\docs" << "docs" << "" << "ELSEWHERE";
}

void tst_ctrlDirSet::chosenFolderIsStored()
{
    QFETCH(QString, initial);
    QFETCH(QString, start);
    QFETCH(QString, below);
    QFETCH(QString, stored);
    NamedHome home(QStringLiteral("Prog"));
    QTemporaryDir elsewhere;
    ScriptedInteraction seam;
    ctrlDirSet control(nullptr, 44, initial);
    QSignalSpy edited(&control, &ctrlDirSet::DirEdited);

    // The rows use backslashes, the file system path needs forward slashes: "docs\old" becomes
    // docs/old below the home. The copy is needed because replace works in place.
    const QString chosen = below.isEmpty() ? elsewhere.path()
                                           : home.filePath(QString(below).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // The answer must be queued before the click, which runs the chooser.
    seam.expectFile(chosen);
    QTest::mouseClick(chooserButton(control), Qt::LeftButton);

    QCOMPARE(seam.choosers().size(), 1);
    QCOMPARE(seam.choosers().at(0).kind, ScriptedInteraction::ChooserKind::Directory);
    QCOMPARE(seam.choosers().at(0).caption, QStringLiteral("Choose a folder"));
    QCOMPARE(seam.choosers().at(0).dir, home.filePath(start));
    QCOMPARE(control.dirText(), stored == QLatin1String("ELSEWHERE") ? elsewhere.path() : stored);
    QVERIFY(!edited.isEmpty());
    QCOMPARE(edited.last().at(0).toInt(), 44);
}

void tst_ctrlDirSet::cancelChangesNothing()
{
    NamedHome home(QStringLiteral("Prog"));
    ScriptedInteraction seam;
    ctrlDirSet control(nullptr, 1, QStringLiteral("../docs"));
    QSignalSpy edited(&control, &ctrlDirSet::DirEdited);
    seam.expectCancel();
    QTest::mouseClick(chooserButton(control), Qt::LeftButton);
    // Cancelling does not even rewrite the slashes of the old text.
    QCOMPARE(control.dirText(), QStringLiteral("../docs"));
    QVERIFY(edited.isEmpty());
    control.setText(QStringLiteral("..\\x"));
    // Text set by code is reported as well, which also shows that the spy was listening during the
    // cancelled choice.
    QCOMPARE(edited.count(), 1);
}

QTEST_MAIN(tst_ctrlDirSet)
#include "tst_ctrldirset.moc"
