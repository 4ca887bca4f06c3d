/*
 * Runs a table of project names through unsafeProjectName and projectNameRefused and expects the
 * same verdict from both.
 */
#include "projects/projectrecords.h"

#include <QTest>

class tst_projectRecords : public QObject
{
    Q_OBJECT
private slots:
    void unsafeName_data();
    void unsafeName();
};

void tst_projectRecords::unsafeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsafe");
    QTest::newRow("plain") << "Shop 2" << false;
    QTest::newRow("dots inside") << "a..b" << false;
    // Only the exact word is reserved, so a longer name that starts with it passes.
    QTest::newRow("import with more") << "_import2" << false;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("slash") << "a/b" << true;
    QTest::newRow("backslash") << "a\\b" << true;
    QTest::newRow("colon") << "c:x" << true;
    QTest::newRow("dot") << "." << true;
    QTest::newRow("dot dot") << ".." << true;
    // The length 3 keeps the character after the NUL, which would otherwise end the string.
    QTest::newRow("NUL") << QString::fromUtf16(u"a\u0000b", 3) << true;
    QTest::newRow("tab") << "a\tb" << true;
    QTest::newRow("line feed") << "a\nb" << true;
    QTest::newRow("C1 control") << QString::fromUtf16(u"a\u0085b") << true;
    QTest::newRow("import") << "_import" << true;
    // The reserved name is refused in any letter case.
    QTest::newRow("import, other case") << "_IMPORT" << true;
}

void tst_projectRecords::unsafeName()
{
    QFETCH(QString, name);
    QFETCH(bool, unsafe);
    QCOMPARE(unsafeProjectName(name), unsafe);
    // With no taken names in the list, a refusal can come only from the name itself.
    QCOMPARE(projectNameRefused(name, QStringList()), unsafe);
}

QTEST_MAIN(tst_projectRecords)
#include "tst_projectrecords.moc"
