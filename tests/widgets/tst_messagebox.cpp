/*
 * Checks messageBox() and askQuestion() with a ScriptedInteraction that answers in place of a user
 * and records each box. An answer has to be queued before the call that shows the box; afterwards
 * title, text, icon and buttons are read from the record. The first table maps the kind number to
 * an icon, the second the way of answering to the returned button.
 */
#include "widgets/messagebox.h"

#include "resources/vekoresources.h"
#include "tests/support/gui/scriptedinteraction.h"

#include <QMessageBox>
#include <QTest>

class tst_MessageBox : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test; the picture for kind 4 is loaded from a resource path.
    void initTestCase() { vekoInitResources(); }
    void iconPerKind_data();
    void iconPerKind();
    void answers_data();
    void answers();
};

void tst_MessageBox::iconPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("0 critical") << 0 << int(QMessageBox::Critical);
    QTest::newRow("1 warning") << 1 << int(QMessageBox::Warning);
    QTest::newRow("2 information") << 2 << int(QMessageBox::Information);
    QTest::newRow("3 information") << 3 << int(QMessageBox::Information);
    // Kind 4 has no standard icon but a pixmap of its own, while 3 and 7 fall back to Information.
    QTest::newRow("4 exclamation picture") << 4 << int(QMessageBox::NoIcon);
    QTest::newRow("7 information") << 7 << int(QMessageBox::Information);
}

void tst_MessageBox::iconPerKind()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    ScriptedInteraction seam;
    seam.expect(QMessageBox::Ok);
    messageBox(QStringLiteral("Error"), QStringLiteral("Field <b>Name</b> is empty"), kind, nullptr);
    QCOMPARE(seam.boxes().size(), 1);
    const ScriptedInteraction::Box &box = seam.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Field <b>Name</b> is empty"));
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.buttons, QStringList({QStringLiteral("OK")}));
    QCOMPARE(box.iconPixmapSet, kind == 4);
    // QPixmap offers no comparison of contents, so both are turned into images.
    if (kind == 4)
        QCOMPARE(box.iconPixmap.toImage(), QPixmap(QStringLiteral(":/ctrl/img/ctrl/exclamation.png")).toImage());
}

void tst_MessageBox::answers_data()
{
    QTest::addColumn<bool>("defaultYes");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    // Dismissing the box answers No even when Yes is the default; Enter and Return take the
    // default button.
    QTest::newRow("Escape, Yes default") << true << "escape" << int(QMessageBox::No);
    QTest::newRow("close, Yes default") << true << "close" << int(QMessageBox::No);
    QTest::newRow("Enter, Yes default") << true << "enter" << int(QMessageBox::Yes);
    QTest::newRow("Return, No default") << false << "return" << int(QMessageBox::No);
    QTest::newRow("Escape, No default") << false << "escape" << int(QMessageBox::No);
    QTest::newRow("Replace clicked") << false << "yes" << int(QMessageBox::Yes);
}

void tst_MessageBox::answers()
{
    QFETCH(bool, defaultYes);
    QFETCH(QString, how);
    QFETCH(int, answer);
    ScriptedInteraction seam;
    // A word without a branch of its own, such as "yes", leads to a click on the button captioned
    // Replace.
    if (how == QLatin1String("escape"))
        seam.expectKey(Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        seam.expectClose();
    else if (how == QLatin1String("enter"))
        seam.expectKey(Qt::Key_Enter);
    else if (how == QLatin1String("return"))
        seam.expectKey(Qt::Key_Return);
    else
        seam.expectButton(QStringLiteral("Replace"));
    QWidget parent;
    // Whatever the captions, the result is QMessageBox::Yes for the first button and No for the
    // second.
    const int got = askQuestion(QStringLiteral("Export"), QStringLiteral("Replace existing file?"),
                                QStringLiteral("Replace"), QStringLiteral("Keep"), defaultYes, &parent);
    QCOMPARE(got, answer);
    QVERIFY(seam.allUsed());
    const ScriptedInteraction::Box &box = seam.boxes().first();
    QCOMPARE(int(box.icon), int(QMessageBox::Information));
    QCOMPARE(box.buttons.size(), 2);
    QVERIFY(box.buttons.contains(QStringLiteral("Replace")));
    QVERIFY(box.buttons.contains(QStringLiteral("Keep")));
    QCOMPARE(box.defaultButton, defaultYes ? QStringLiteral("Replace") : QStringLiteral("Keep"));
}

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
