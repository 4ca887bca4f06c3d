#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder: VEKO_HOME points at it while the object lives.
class TempHome
{
public:
    TempHome();
    ~TempHome();

    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    QByteArray previous;
    bool hadPrevious;
};
