#pragma once

#include <QString>
#include <QStringList>

// What appears in one folder (not below it) while the object lives, as the
// kernel tells it: "made NAME" for an entry made there, "renamed NAME" for
// one moved in.
class FolderEvents
{
public:
    explicit FolderEvents(const QString &folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents &) = delete;
    FolderEvents &operator=(const FolderEvents &) = delete;

    bool isValid() const { return watch >= 0; }
    // What appeared since the last call, in order.
    QStringList take();

private:
    int watch = -1;
};
