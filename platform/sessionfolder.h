#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

// The folder of this user's runtime files: $XDG_RUNTIME_DIR when it is a
// folder of this user's alone, else "veko-<uid>" in the temporary folder,
// made (unless `make` is false) and kept owner-only; empty when neither can
// be had (another user's folder under that name is never used).
QString userRuntimeFolder(bool make = true);

// A private folder of one run of the program, "<prefix>-XXXXXX" in a runtime
// folder, owner-only, its lock file held while the run lasts. What it holds
// may still be read by programs the run opened it with, so it stays when the
// run ends; the next folder of the prefix removes every earlier one whose
// lock is free (its run ended or died), never one of an instance still
// running.
class sessionFolder
{
public:
    explicit sessionFolder(const QString &prefix, const QString &base = userRuntimeFolder());
    ~sessionFolder();
    sessionFolder(const sessionFolder &) = delete;
    sessionFolder &operator=(const sessionFolder &) = delete;

    // Empty when none could be made.
    QString path() const { return folder; }

    // Removes the folders of `prefix` in `base` that no running instance
    // holds; how many went.
    static int removeLeftovers(const QString &prefix, const QString &base = userRuntimeFolder(false));

private:
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

// This run's folder of scratch files ("veko-run-XXXXXX" in the runtime
// folder), made at its first use; empty when none could be had. Scratch
// folders go inside it, so that what a killed run leaves goes at the next
// start.
QString runScratchFolder();
// A fresh scratch folder "<name>-XXXXXX" in runScratchFolder(); null when
// there is none.
std::unique_ptr<QTemporaryDir> makeScratchDir(const QString &name);
// Removes the run folders of ended runs; how many went.
int removeRunScratchLeftovers();
