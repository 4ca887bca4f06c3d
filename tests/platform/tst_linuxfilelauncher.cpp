// The desktop entries that open a file: their Exec lines as argument lists
// and the entries that declare a file type.
#include "platform/linuxfilelauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks only the argument lists and entries that are returned; no application is launched.
class tst_LinuxFileLauncher : public QObject
{
    Q_OBJECT

private slots:
    void execArguments_data();
    void execArguments();
    void entriesForAType();
};

void tst_LinuxFileLauncher::execArguments_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("arguments");
    // The space, semicolon and tilde would all mean something to a shell, so the path must come
    // through as one untouched argument.
    const QString file = "/home/u/a b;rm -rf ~.pdf";
    QTest::newRow("file code") << "evince %f" << QStringList{"evince", file};
    QTest::newRow("url code") << "viewer --new %U" << QStringList{"viewer", "--new", file};
    QTest::newRow("no code appends") << "gimp" << QStringList{"gimp", file};
    // Dropped codes leave no empty arguments behind: five words become two.
    QTest::newRow("other codes dropped") << "app %i %c %k %F" << QStringList{"app", file};
    QTest::newRow("quoted program") << "\"/opt/my app/run\" %f" << QStringList{"/opt/my app/run", file};
    // Without the C++ escaping the line reads sh "a\"b" %f, and the backslash keeps the inner
    // quote from ending the argument.
    QTest::newRow("escapes in quotes") << "sh \"a\\\"b\" %f" << QStringList{"sh", "a\"b", file};
    QTest::newRow("percent sign") << "app 100%% %f" << QStringList{"app", "100%", file};
    // An unclosed quote rejects the whole line instead of giving a partial command. A blank line
    // is also empty, with no file appended.
    QTest::newRow("open quote") << "app \"broken %f" << QStringList{};
    QTest::newRow("empty") << "  " << QStringList{};
}

void tst_LinuxFileLauncher::execArguments()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, arguments);
    // This path must stay equal to the one in the data function, as the expected lists contain it.
    QCOMPARE(linuxFileLauncher::execArguments(exec, "/home/u/a b;rm -rf ~.pdf"), arguments);
}

void tst_LinuxFileLauncher::entriesForAType()
{
    QTemporaryDir first;
    QTemporaryDir second;
    // Returns false on a failed open or a short write. The file closes when the lambda returns, so
    // the text is on disk before the entries are read.
    const auto entry = [](const QTemporaryDir &dir, const QString &name, const QByteArray &text) {
        QFile file(QDir(dir.path()).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    // The second group has its own Name and Exec, which must not replace those of the main group.
    QVERIFY(entry(first, "viewer.desktop",
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nMimeType=application/pdf;\n"
                  "[Desktop Action New]\nName=Other\nExec=other %f\n"));
    QVERIFY(entry(first, "hidden.desktop",
                  "[Desktop Entry]\nType=Application\nName=Hidden\nExec=h %f\nMimeType=application/pdf;\n"
                  "NoDisplay=true\n"));
    QVERIFY(entry(first, "text.desktop",
                  "[Desktop Entry]\nType=Application\nName=Editor\nExec=ed %f\nMimeType=text/plain;\n"));
    // Same file name as in the first folder, so the earlier folder wins and "shadow" must not
    // appear.
    QVERIFY(entry(second, "viewer.desktop",
                  "[Desktop Entry]\nType=Application\nName=Shadowed\nExec=shadow %f\nMimeType=application/pdf;\n"));
    // The wanted type stands last with no closing semicolon, and %u sits inside an argument,
    // giving "--open=/x/r.pdf".
    QVERIFY(entry(second, "atlas.desktop",
                  "[Desktop Entry]\nType=Application\nName=Atlas\nExec=atlas --open=%u\n"
                  "MimeType=image/png;application/pdf\n"));
    QVERIFY(entry(second, "link.desktop",
                  "[Desktop Entry]\nType=Link\nName=Link\nExec=l %f\nMimeType=application/pdf;\n"));
    const QList<fileLauncher::application> apps =
        linuxFileLauncher::entriesFor({first.path(), second.path()}, "application/pdf", "/x/r.pdf");
    // Of six entries, the hidden, text, shadowed and link ones drop out. Atlas precedes Viewer
    // although its folder is listed second, so folder order does not decide the result's order.
    QCOMPARE(apps.size(), 2);
    QCOMPARE(apps.at(0).name, QString("Atlas"));
    QCOMPARE(apps.at(0).program, QString("atlas"));
    QCOMPARE(apps.at(0).arguments, QStringList{"--open=/x/r.pdf"});
    QCOMPARE(apps.at(1).name, QString("Viewer"));
    QCOMPARE(apps.at(1).program, QString("viewer"));
    QCOMPARE(apps.at(1).arguments, QStringList{"/x/r.pdf"});
}

QTEST_GUILESS_MAIN(tst_LinuxFileLauncher)
#include "tst_linuxfilelauncher.moc"
