#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class MainHost;
class QWidget;

// Where the windows that show record files get the dialogs of a file: the
// name dialog of a rename and the chooser of "Open with".
struct recordFileDialogs
{
    // The name dialog of a rename: shows `name` for the file at `path` and
    // gives true with the new name chosen; unset, nothing is renamed.
    std::function<bool(MainHost *host, const QString &name, const QString &path, QWidget *parent,
                       QString &newName)>
        askName;
    // The chooser of "Open with": the index of the program picked among
    // `names`, -1 when none; unset, a pop-up menu at the cursor asks.
    std::function<int(const QStringList &names, QWidget *parent)> chooseApplication;

    static recordFileDialogs &current();
};
