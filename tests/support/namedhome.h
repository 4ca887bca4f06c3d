#pragma once

#include "tests/support/temphome.h"

#include <QDir>

// A temporary program folder with a name of the test's choosing, made inside
// a temporary folder; VEKO_HOME names it while the object lives.
class NamedHome
{
public:
    explicit NamedHome(const QString &name)
        : folder(QDir::cleanPath(base.filePath(name)))
    {
        QDir().mkpath(folder);
        qputenv("VEKO_HOME", folder.toLocal8Bit());
    }

    QString path() const { return folder; }
    QString filePath(const QString &name) const { return folder + QLatin1Char('/') + name; }

private:
    TempHome base; // gives VEKO_HOME its old value back
    QString folder;
};
