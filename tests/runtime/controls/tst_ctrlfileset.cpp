/*
 * Checks a file field with a chooser button, in both directions: how a chosen path is stored, and
 * where the chooser starts for a stored one. Paths below the program folder are stored with a
 * leading ".." and backslashes, others as they are. A scripted chooser answers the clicks, and
 * short prefixes in the data rows stand for folders known only at run time.
 */
#include "runtime/controls/ctrlfileset.h"

#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/namedhome.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_ctrlFileSet : public QObject
{
    Q_OBJECT
private slots:
    void chosenPathIsStored_data();
    void chosenPathIsStored();
    void chooserStartsAtTheStoredPath_data();
    void chooserStartsAtTheStoredPath();
    void cancelChangesNothing();
    void typedAndSetText();
};

namespace {

// "P/…" is below the program folder, "S/…" beside it (the sibling folder
// whose name begins with the folder's), anything else is taken as written.
QString expand(const NamedHome &home, const QString &path)
{
    // Cuts the two characters of the prefix: "P/docs/a.pdf" becomes docs/a.pdf below the home.
    if (path.startsWith(QLatin1String("P/")))
        return home.filePath(path.mid(2));
    // With a home that ends in Prog, "S/a.pdf" becomes a path that ends in Prog2/a.pdf.
    if (path.startsWith(QLatin1String("S/")))
        return home.path() + QStringLiteral("2/") + path.mid(2);
    return path;
}

QPushButton *chooserButton(ctrlFileSet &control)
{
    return control.findChild<QPushButton *>(QStringLiteral("goto_File"));
}

QLineEdit *editor(ctrlFileSet &control)
{
    return control.findChild<QLineEdit *>(QStringLiteral("editFile"));
}

} // namespace

void tst_ctrlFileSet::chosenPathIsStored_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");

    QTest::newRow("inside") << "P/docs/a.pdf" << "..\\docs\\a.pdf";
    QTest::newRow("directly inside") << "P/a.pdf" << "..\\a.pdf";
    // Two dots inside a name are no step to a parent folder.
    QTest::newRow("two dots in a name") << "P/a..b.pdf" << "..\\a..b.pdf";
    // Only the leading program folder is replaced; a folder of the same name further down stays.
    QTest::newRow("folder name repeated below") << "P/x/Prog/y.pdf" << "..\\x\\Prog\\y.pdf";
    // Prog2 begins with the same letters as Prog, so comparing the bare start of the paths would
    // wrongly take this file as inside.
    QTest::newRow("sibling folder") << "S/a.pdf" << "S/a.pdf";
    QTest::newRow("elsewhere") << "/srv/shared/a.pdf" << "/srv/shared/a.pdf";
}

void tst_ctrlFileSet::chosenPathIsStored()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    NamedHome home(QStringLiteral("Prog"));
    ScriptedInteraction seam;
    ctrlFileSet control(nullptr, 31, QStringLiteral("old.txt"));
    QSignalSpy edited(&control, &ctrlFileSet::FileEdited);

    seam.expectFile(expand(home, chosen));
    QTest::mouseClick(chooserButton(control), Qt::LeftButton);

    // The expected text is expanded too: "..\docs\a.pdf" passes through unchanged, while "S/a.pdf"
    // becomes the full sibling path.
    QCOMPARE(control.fileText(), expand(home, stored));
    QVERIFY(!edited.isEmpty());
    // How many signals a choice sends is left open, but all must carry the control's id.
    for (const QList<QVariant> &signal : qAsConst(edited))
        QCOMPARE(signal.at(0).toInt(), 31);
    QCOMPARE(seam.choosers().size(), 1);
    QCOMPARE(seam.choosers().at(0).kind, ScriptedInteraction::ChooserKind::OpenFile);
    QCOMPARE(seam.choosers().at(0).caption, QStringLiteral("Choose a file"));
    QCOMPARE(seam.choosers().at(0).filter, QString());
    QVERIFY(seam.failures().isEmpty());
}

void tst_ctrlFileSet::chooserStartsAtTheStoredPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");

    QTest::newRow("backslashes") << "..\\docs\\a.pdf" << "P/docs/a.pdf";
    QTest::newRow("forward slashes") << "../docs/a.pdf" << "P/docs/a.pdf";
    QTest::newRow("elsewhere") << "/srv/shared/a.pdf" << "/srv/shared/a.pdf";
    // With no stored path the chooser is given no start at all, not the program folder.
    QTest::newRow("empty") << "" << "";
}

void tst_ctrlFileSet::chooserStartsAtTheStoredPath()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    NamedHome home(QStringLiteral("Prog"));
    ScriptedInteraction seam;
    ctrlFileSet control(nullptr, 1, text);
    // Cancelling is enough, as the test reads only what the chooser was asked.
    seam.expectCancel();
    QTest::mouseClick(chooserButton(control), Qt::LeftButton);
    QCOMPARE(seam.choosers().size(), 1);
    // The start is the full path of the stored file, not just its folder.
    QCOMPARE(seam.choosers().at(0).dir, expand(home, start));
}

void tst_ctrlFileSet::cancelChangesNothing()
{
    NamedHome home(QStringLiteral("Prog"));
    ScriptedInteraction seam;
    ctrlFileSet control(nullptr, 1, QStringLiteral("..\\docs\\a.pdf"));
    QSignalSpy edited(&control, &ctrlFileSet::FileEdited);
    seam.expectCancel();
    QTest::mouseClick(chooserButton(control), Qt::LeftButton);
    QCOMPARE(control.fileText(), QStringLiteral("..\\docs\\a.pdf"));
    QVERIFY(edited.isEmpty());
    // The queued cancel was used up, so the chooser really was opened and the unchanged text is
    // not due to a dead button.
    QVERIFY(seam.allUsed());
}

void tst_ctrlFileSet::typedAndSetText()
{
    ctrlFileSet control(nullptr, 12, QString());
    QSignalSpy edited(&control, &ctrlFileSet::FileEdited);
    QTest::keyClicks(editor(control), QStringLiteral(" a.txt "));
    // One signal for each of the seven typed characters, the two blanks included, although
    // fileText leaves the outer blanks out.
    QCOMPARE(edited.count(), 7);
    QCOMPARE(control.fileText(), QStringLiteral("a.txt"));
    control.setText(QStringLiteral("b.txt"));
    // setText replaces the whole text and adds a single signal to the seven.
    QCOMPARE(edited.count(), 8);
    QCOMPARE(edited.last().at(0).toInt(), 12);
}

QTEST_MAIN(tst_ctrlFileSet)
#include "tst_ctrlfileset.moc"
