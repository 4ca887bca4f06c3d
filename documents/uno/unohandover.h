#pragma once

#include <QString>

#include <functional>

class MainHost;

// A finished LibreOffice document shown on an office without windows, where
// showing it would leave it open, unseen and lost: it is stored as ODF in
// this user's private documents folder, closed in the office and opened with
// the desktop's program for its type.
class unoHandOver
{
public:
    // The folder (owner only, "veko-documents-XXXXXX" in the user's runtime
    // folder), made once per run; empty when none can be made.
    static QString folder();
    // Removes the folders of earlier runs that no running instance holds;
    // how many went. The program's start calls it.
    static int removeLeftovers();
    // A new file in it: the template's base name, the time and `suffix`.
    static QString fileFor(const QString &templatePath, const QString &suffix);
    // Stores the document through `store` (the path in, false when the
    // office did not store it) and closes it (`close`: the office lets go of
    // the file), then opens the file; when no program opens it, an
    // information box names it. False, and nothing closed, when nothing was
    // stored.
    static bool toDesktop(MainHost *host, const QString &templatePath, const QString &suffix,
                          const std::function<bool(const QString &path)> &store, const std::function<void()> &close);
};
