#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that an environment variable names while the object
// lives; the variable gets its old value back afterwards.
class TempEnvFolder
{
public:
    explicit TempEnvFolder(const char *variable);
    ~TempEnvFolder();
    TempEnvFolder(const TempEnvFolder &) = delete;
    TempEnvFolder &operator=(const TempEnvFolder &) = delete;

    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    const char *name;
    QByteArray previous;
    bool hadPrevious;
};

// A temporary user configuration folder (XDG_CONFIG_HOME).
class TempConfigHome : public TempEnvFolder
{
public:
    TempConfigHome() : TempEnvFolder("XDG_CONFIG_HOME") {}
};
