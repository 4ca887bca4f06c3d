#pragma once

#include "platform/protectedstore.h"

#include <QByteArray>
#include <QMutex>

// AES-256-GCM under a random key of the user, kept in a file that only the
// user may read ("VekoBase/user.key" in the user's configuration folder).
class linuxProtectedStore : public protectedStore
{
public:
    bool protect(const QString &plain, QString &protectedText) override;
    bool unprotect(const QString &protectedText, QString &plain) override;
    QString lastError() const override;

    // The key file of the current user.
    static QString keyFilePath();

private:
    bool userKey(QByteArray &key);
    bool readKey(const QString &path, QByteArray &key);
    bool createKey(const QString &path, QByteArray &key);
    // Why the open key file may not be used; empty when it may.
    static QString keyFileRefusal(int descriptor);
    void fail(const QString &text);

    mutable QMutex mutex;
    QString error;
};
