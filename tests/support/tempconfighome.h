#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary user configuration folder: XDG_CONFIG_HOME points at it while
// the object lives.
class TempConfigHome
{
public:
    TempConfigHome();
    ~TempConfigHome();

    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QByteArray previous;
    bool hadPrevious;
};
