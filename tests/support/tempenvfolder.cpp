#include "tests/support/tempenvfolder.h"

#include <QSettings>

#include <cstring>

namespace {

// Qt keeps the user settings folder it met first for the whole run, and
// writes there later (the colour dialog's custom colours, the file dialog's
// state): after a temporary home went, that would make it anew. Such writes
// go to a folder of the run's own instead, removed when the run ends.
void pinQtUserSettings()
{
    static QTemporaryDir folder;
    static const bool pinned = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder.path());
        return true;
    }();
    Q_UNUSED(pinned);
}

} // namespace

TempEnvFolder::TempEnvFolder(const char *variable)
    : name(variable), previous(qgetenv(variable)), hadPrevious(qEnvironmentVariableIsSet(variable))
{
    if (std::strcmp(variable, "HOME") == 0 || std::strcmp(variable, "XDG_CONFIG_HOME") == 0)
        pinQtUserSettings();
    qputenv(name, dir.path().toUtf8());
}

TempEnvFolder::~TempEnvFolder()
{
    if (hadPrevious)
        qputenv(name, previous);
    else
        qunsetenv(name);
}
