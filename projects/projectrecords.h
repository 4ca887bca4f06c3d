#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

class MainHost;
class QDialog;
class QLineEdit;

// A local project: a folder under "Project" with its own database.
struct dbOwn
{
    QString name;
    int pageSize = 500;
    int autoArchive = 0; // 0 none, 1 daily, 2 weekly, 3 monthly
    int type = -1;       // 1 single-user, 2 multi-user
    int port = 0;        // 0: no fixed port
};

// A connection to a project served by the host program.
struct dbRemote
{
    QString name;
    QString login;
    QString password;
    int port = 0;
};

Q_DECLARE_METATYPE(dbOwn)
Q_DECLARE_METATYPE(dbRemote)

// A name that cannot become a folder of its own directly inside "Project":
// a separator, NUL or another control character, "." or "..", anything the
// main window's folder look-up refuses, or the import's working folder in any
// case (the next import deletes that one).
bool unsafeProjectName(const QString &name);
// The check of the project and connection dialogs: empty after trimming,
// unsafe, or taken (compared ignoring case) is refused. `typed` is checked as
// it stands, so a taken name with a trailing blank passes while typing.
bool projectNameRefused(const QString &typed, const QStringList &takenNames);
// Another project or connection has the name, compared ignoring case.
bool projectNameTaken(const QString &name, const QStringList &takenNames);
// A project dialog's Save refused the name in `field`: it is marked red, a box
// says so when the name is taken (the red field alone does not tell why), and
// the field gets the focus unless the dialog went while the box was shown.
void refuseProjectName(QDialog *dialog, QLineEdit *field, bool taken, MainHost *host);

// What a sub-folder of "Project" holds, with the record read from it.
struct projectFolder
{
    bool isProject = false;
    int kind = 0; // the "Type"; 3 a connection
    dbOwn own;
    dbRemote remote;
};

// Classifies the folder at `path` (its last part is the name). May create its
// ini file or add the missing "Type" = 1. With `debugLog` the reason a folder
// is not a project goes to the general log.
projectFolder readProjectFolder(const QString &path, bool debugLog);
