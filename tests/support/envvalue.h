/*
 * Saves the variable's state on construction and restores it on destruction, so objects for the
 * same variable must end in the reverse order of their creation.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets or clears an environment variable while it lives.
class EnvValue
{
public:
    EnvValue(const char *name, const QByteArray &value, bool set)
        : name(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name))
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvValue()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    EnvValue(const EnvValue &) = delete;
    EnvValue &operator=(const EnvValue &) = delete;

private:
    // Only the pointer is kept, so the text must outlive this object.
    const char *name;
    // qgetenv returns an empty array both for an unset and for an empty variable; this flag keeps
    // the two apart.
    bool had;
    QByteArray old;
};
