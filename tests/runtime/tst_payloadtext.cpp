// Typed texts cleaned before they go into a payload.
#include "runtime/payloadtext.h"

#include <QtTest>

// Checks payloadText::clean in two ways: a table of inputs with exact results, and a property test
// that joins cleaned texts with the payload separators and splits them again. The table fixes what
// is removed, the property shows why.
class tst_PayloadText : public QObject
{
    Q_OBJECT
private slots:
    void clean_data();
    void clean();
    void cleanedTextSplitsAsOne();
};

void tst_PayloadText::clean_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain") << "O\"Brien" << "O\"Brien";
    QTest::newRow("item separator") << "a||:2||.x" << "a:2.x";
    QTest::newRow("section separator") << "a|||b" << "a|b";
    // Pipes go in pairs: four leave nothing, three leave one.
    QTest::newRow("four pipes") << "a||||b" << "ab";
    QTest::newRow("single pipe kept") << "a|b" << "a|b";
    // A pipe left at the end would merge with the separator after it: ab| before ||; would read
    // ab|||; and contain a section separator.
    QTest::newRow("trailing pipe") << "ab|" << "ab";
    QTest::newRow("trailing run") << "ab|||" << "ab";
    QTest::newRow("only pipes") << "|||" << "";
    QTest::newRow("leading pipe kept") << "|ab" << "|ab";
    QTest::newRow("empty") << "" << "";
}

void tst_PayloadText::clean()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(payloadText::clean(in), out);
}

// Whatever was typed, a cleaned text put between separators splits back as
// one piece under every separator of the payloads.
void tst_PayloadText::cleanedTextSplitsAsOne()
{
    const QStringList typed{"x||;y", "x||", "x|", "|||:", "a|||||b", "||,||.||+"};
    const QStringList separators{"|||", "||;", "||:", "||,", "||.", "||+"};
    for (const QString &text : typed) {
        const QString cleaned = payloadText::clean(text);
        for (const QString &separator : separators) {
            const QString joined = QStringLiteral("k") + separator + cleaned + separator + QStringLiteral("k");
            // Three pieces are the two k markers and the text between them.
            QCOMPARE(joined.split(separator).size(), 3);
            // An item separator next to the text must not form a section separator.
            QVERIFY2(!joined.contains(QStringLiteral("|||")) || separator == QLatin1String("|||"),
                     qPrintable(joined));
        }
    }
}

// Only strings are handled, so no application object is needed.
QTEST_APPLESS_MAIN(tst_PayloadText)
#include "tst_payloadtext.moc"
