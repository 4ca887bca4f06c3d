/*
 * Checks how secrets are sealed into text with a key file kept in the user's config folder.
 * protect() makes the key at first use and returns a marker followed by base64; unprotect() takes
 * that text back with the same key. Each test has its own temporary config folder, so it starts
 * without a key and leaves the user's own alone. The later tests change the text or the key file
 * and expect a refusal with empty output and the file kept.
 */
#include "platform/linuxprotectedstore.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempenvfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Permission bits of what the path leads to, links followed, or -1 when stat fails, which equals
// no mode expected here. The mask drops the file type: 0100600 becomes 0600.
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
        // An empty string is contained in every text, so the check would fail for the "empty" row.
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
        // The first protect() call creates the key file examined below.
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
        // Equal texts would show that two stored secrets are the same.
        QVERIFY(first != second);
    }

    void alteredTextRejected()
    {
        TempConfigHome config;
        linuxProtectedStore store;
        QString text;
        QVERIFY(store.protect("secret", text));
        QByteArray sealed = QByteArray::fromBase64(text.mid(protectedStore::marker().size()).toLatin1());
        // Flips the lowest bit of the middle byte. The result is encoded again as valid base64, so
        // it is the changed content that must be noticed, not a broken encoding.
        sealed[sealed.size() / 2] = char(sealed.at(sealed.size() / 2) ^ 1);
        const QString altered = protectedStore::marker() + QString::fromLatin1(sealed.toBase64());
        // Filled beforehand to show that a refusal clears the output.
        QString back = "untouched";
        QVERIFY(!store.unprotect(altered, back));
        QVERIFY(back.isEmpty());
        QVERIFY(!store.lastError().isEmpty());
        QVERIFY(!store.unprotect(protectedStore::marker() + "!!not base64!!", back));
        // Valid base64, but it decodes to only three bytes.
        QVERIFY(!store.unprotect(protectedStore::marker() + "AAAA", back));
        QVERIFY(!store.unprotect("plain text", back));
    }

    void anotherUsersKeyCannotRead()
    {
        QString text;
        {
            // This config folder ends with the block while the sealed text lives on, so the store
            // below looks in a new folder that has no such key.
            TempConfigHome config;
            linuxProtectedStore store;
            QVERIFY(store.protect("secret", text));
        }
        TempConfigHome other;
        linuxProtectedStore store;
        QString back;
        QVERIFY(!store.unprotect(text, back));
    }

    // A key file that others may read or write, or that is not a plain file of
    // the user, is refused and left as it is; a key file the owner alone may
    // only read still serves.
    void keyFileOthersCanReach_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("usable");
        QTest::newRow("owner only") << "file" << 0600 << true;
        QTest::newRow("owner read only") << "file" << 0400 << true;
        QTest::newRow("world-readable") << "file" << 0644 << false;
        QTest::newRow("group-readable") << "file" << 0640 << false;
        // Writing alone is enough for a refusal: whoever can write the file could put in a key of
        // their own.
        QTest::newRow("world-writable") << "file" << 0602 << false;
        QTest::newRow("group-writable") << "file" << 0620 << false;
        QTest::newRow("symbolic link") << "link" << 0600 << false;
        QTest::newRow("folder") << "folder" << 0700 << false;
    }
    void keyFileOthersCanReach()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(bool, usable);
        TempConfigHome config;
        QString text;
        // Makes a good key and a text sealed with it, so that only the change made below can cause
        // a refusal.
        QVERIFY(linuxProtectedStore().protect("secret", text));
        const QString path = linuxProtectedStore::keyFilePath();
        const QByteArray key = fileContents(path);
        QCOMPARE(key.size(), 32);
        if (kind == "link") {
            const QString target = config.filePath("elsewhere.key");
            // The key moves within the config folder and keeps its content, so the link leads to a
            // usable key and is refused for being a link.
            QVERIFY(QFile::rename(path, target));
            QVERIFY(QFile::link(target, path));
        } else if (kind == "folder") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }
        // chmod follows a link, so in the "link" row the mode lands on the target.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);

        // Made after the change, so this object meets the key file as it now stands.
        linuxProtectedStore store;
        QString again;
        QString back;
        QCOMPARE(store.protect("other", again), usable);
        QCOMPARE(store.unprotect(text, back), usable);
        if (usable) {
            QCOMPARE(back, QStringLiteral("secret"));
            return;
        }
        QVERIFY(again.isEmpty() && back.isEmpty());
        QVERIFY2(store.lastError().contains(path) && store.lastError().contains("not used"),
                 qPrintable(store.lastError()));
        // Nothing was replaced: the next start still finds the file as it was.
        const QFileInfo info(path);
        QCOMPARE(info.isSymLink(), kind == "link");
        QCOMPARE(info.isDir(), kind == "folder");
        // Only for plain files: unixMode() would report a link's target, and a folder has no key
        // to compare.
        if (kind == "file") {
            QCOMPARE(fileContents(path), key);
            QCOMPARE(unixMode(path), mode);
        }
    }

    void damagedKeyFileKept()
    {
        TempConfigHome config;
        const QString path = linuxProtectedStore::keyFilePath();
        // No protect() call has run yet, so the key's folder has to be made here.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("short");
        file.close();
        // With an owner-only mode, the wrong length of 5 bytes instead of 32 is what is left to
        // refuse.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        linuxProtectedStore store;
        QString text;
        QVERIFY(!store.protect("secret", text));
        QVERIFY(text.isEmpty());
        QVERIFY(store.lastError().contains(path));
        // A new key in its place would make every text sealed with the old one unreadable for
        // good.
        QCOMPARE(QFileInfo(path).size(), qint64(5)); // not replaced behind the user's back
    }
};

QTEST_GUILESS_MAIN(tst_ProtectedStore)
#include "tst_protectedstore.moc"
