/*
 * Checks how a project password turns into stored bytes and back through Settings, with a fake in
 * place of the protected store. Reading covers the protected form, the older compressed form, an
 * empty value and a broken one; writing covers success, an empty password and a store that fails.
 */
#include "core/settings.h"
#include "tests/support/fakeplatform.h"

#include <QtTest>

// The "Dw" value of a connection: written protected, read in both forms.
class tst_projectpassword : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void roundTripNeverStoresPlain();
    void failedProtectionStoresNothing();
};

void tst_projectpassword::reading_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ok");

    // This store is gone when reading() runs with one of its own, so the protected text has to be
    // readable through another instance.
    fakeProtectedStore store;
    QString text;
    QVERIFY(store.protect(QStringLiteral("sécret"), text));
    QTest::newRow("protected") << text.toUtf8() << QStringLiteral("sécret") << true;
    QTest::newRow("older compressed form") << qCompress(QStringLiteral("pässword").toUtf8())
                                           << QStringLiteral("pässword") << true;
    // The length of 7 is given so that the bytes after the zero get compressed too; only "abc" is
    // expected back.
    QTest::newRow("older form cut at the first zero byte")
        << qCompress(QByteArray("abc\0def", 7)) << QStringLiteral("abc") << true;
    QTest::newRow("empty") << QByteArray() << QString() << true;
    QTest::newRow("protected but unreadable") << QByteArray("vps1:broken") << QString() << false;
}

void tst_projectpassword::reading()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, password);
    QFETCH(bool, ok);
    fakeProtectedStore store;
    // Starts as the opposite of the expected result, so the comparison passes only if the call
    // really sets it.
    bool readable = !ok;
    QCOMPARE(Settings::projectPassword(stored, &readable), password);
    QCOMPARE(readable, ok);
}

void tst_projectpassword::roundTripNeverStoresPlain()
{
    fakeProtectedStore store;
    const QString password = QStringLiteral("open sesame");
    bool ok = false;
    const QByteArray stored = Settings::projectPasswordBytes(password, &ok);
    QVERIFY(ok);
    QVERIFY(stored.startsWith("vps1:"));
    QVERIFY(!stored.contains(password.toUtf8()));
    QCOMPARE(Settings::projectPassword(stored), password);
    // An empty password also gives empty bytes, but with ok true; ok is what separates this from a
    // failed protection.
    QVERIFY(Settings::projectPasswordBytes(QString(), &ok).isEmpty());
    QVERIFY(ok);
}

void tst_projectpassword::failedProtectionStoresNothing()
{
    fakeProtectedStore store;
    store.failing = true;
    bool ok = true;
    QVERIFY(Settings::projectPasswordBytes(QStringLiteral("secret"), &ok).isEmpty());
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(tst_projectpassword)
#include "tst_projectpassword.moc"
