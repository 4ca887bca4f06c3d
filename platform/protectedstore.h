#pragma once

#include "platform/platformservice.h"

#include <QString>

// Protects secrets (passwords) for the current user before they are stored in
// a settings file. Protected texts start with a marker, so plain values of
// older files can still be told apart.
class protectedStore : public platformService<protectedStore>
{
public:
    virtual ~protectedStore() = default;

    // The protected text form of a secret; false (and no text) on failure.
    virtual bool protect(const QString &plain, QString &protectedText) = 0;
    // The secret of a protected text; false when it cannot be recovered.
    virtual bool unprotect(const QString &protectedText, QString &plain) = 0;
    // A readable reason for the last failure.
    virtual QString lastError() const = 0;

    // Whether a stored text is in the protected form.
    static bool isProtected(const QString &text) { return text.startsWith(marker()); }
    static QString marker() { return QStringLiteral("vps1:"); }

    static protectedStore *system();
};
