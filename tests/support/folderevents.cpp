/*
 * Watches one folder through a non-blocking inotify descriptor that the constructor opens, take()
 * drains and the destructor closes; after a failed setup watch is -1 and take() returns an empty
 * list.
 */
#include "tests/support/folderevents.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

FolderEvents::FolderEvents(const QString &folder)
{
    watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch >= 0 && ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(watch);
        watch = -1;
    }
}

FolderEvents::~FolderEvents()
{
    if (watch >= 0)
        ::close(watch);
}

QStringList FolderEvents::take()
{
    QStringList appeared;
    alignas(inotify_event) char buffer[64 * 1024];
    // The events of a finished step are all queued: reading until none is
    // left waits for nothing.
    for (ssize_t size; watch >= 0 && (size = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            const QString name = QFile::decodeName(event->len ? event->name : "");
            appeared << ((event->mask & IN_MOVED_TO) ? QStringLiteral("renamed ") : QStringLiteral("made ")) + name;
            // The name field follows the fixed part, padding included in len: with a len of 16 the
            // next event starts 16 + 16 = 32 bytes on.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return appeared;
}
