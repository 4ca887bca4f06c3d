#include "platform/linuxprotectedstore.h"
#include "tests/support/tempenvfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {
int unixMode(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}
}

class tst_ProtectedStore : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::newRow("ascii") << "s3cret";
        QTest::newRow("unicode") << QString::fromUtf8("пароль ✓");
        QTest::newRow("empty") << "";
        QTest::newRow("long") << QString(5000, QLatin1Char('x'));
    }
    void roundTrip()
    {
        QFETCH(QString, secret);
        TempConfigHome config;
        linuxProtectedStore store;
        QString text;
        QVERIFY2(store.protect(secret, text), qPrintable(store.lastError()));
        QVERIFY(protectedStore::isProtected(text));
        if (!secret.isEmpty())
            QVERIFY(!text.contains(secret));
        QString back;
        QVERIFY2(store.unprotect(text, back), qPrintable(store.lastError()));
        QCOMPARE(back, secret);
    }

    void keyFileOnlyForTheUser()
    {
        TempConfigHome config;
        linuxProtectedStore store;
        QString text;
        QVERIFY(store.protect("x", text));
        const QString path = linuxProtectedStore::keyFilePath();
        QVERIFY(path.startsWith(config.path()));
        QFileInfo info(path);
        QVERIFY(info.exists());
        QCOMPARE(info.size(), qint64(32));
        QCOMPARE(unixMode(path), 0600);
        QCOMPARE(unixMode(info.absolutePath()), 0700);
        // The same key serves every later call and another store object.
        linuxProtectedStore other;
        QString back;
        QVERIFY(other.unprotect(text, back));
        QCOMPARE(back, QStringLiteral("x"));
    }

    void freshNonceEachTime()
    {
        TempConfigHome config;
        linuxProtectedStore store;
        QString first;
        QString second;
        QVERIFY(store.protect("same", first));
        QVERIFY(store.protect("same", second));
        QVERIFY(first != second);
    }

    void alteredTextRejected()
    {
        TempConfigHome config;
        linuxProtectedStore store;
        QString text;
        QVERIFY(store.protect("secret", text));
        QByteArray sealed = QByteArray::fromBase64(text.mid(protectedStore::marker().size()).toLatin1());
        sealed[sealed.size() / 2] = char(sealed.at(sealed.size() / 2) ^ 1);
        const QString altered = protectedStore::marker() + QString::fromLatin1(sealed.toBase64());
        QString back = "untouched";
        QVERIFY(!store.unprotect(altered, back));
        QVERIFY(back.isEmpty());
        QVERIFY(!store.lastError().isEmpty());
        QVERIFY(!store.unprotect(protectedStore::marker() + "!!not base64!!", back));
        QVERIFY(!store.unprotect(protectedStore::marker() + "AAAA", back));
        QVERIFY(!store.unprotect("plain text", back));
    }

    void anotherUsersKeyCannotRead()
    {
        QString text;
        {
            TempConfigHome config;
            linuxProtectedStore store;
            QVERIFY(store.protect("secret", text));
        }
        TempConfigHome other;
        linuxProtectedStore store;
        QString back;
        QVERIFY(!store.unprotect(text, back));
    }

    void damagedKeyFileKept()
    {
        TempConfigHome config;
        const QString path = linuxProtectedStore::keyFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("short");
        file.close();
        linuxProtectedStore store;
        QString text;
        QVERIFY(!store.protect("secret", text));
        QVERIFY(text.isEmpty());
        QVERIFY(store.lastError().contains(path));
        QCOMPARE(QFileInfo(path).size(), qint64(5)); // not replaced behind the user's back
    }
};

QTEST_GUILESS_MAIN(tst_ProtectedStore)
#include "tst_protectedstore.moc"
