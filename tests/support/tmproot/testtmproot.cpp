// Linked into every test program: its temporary folders go under the build's
// one root, which each ctest run empties, also when the program is run by
// hand. A program that aborts then leaves nothing in /tmp.
#include <QByteArray>
#include <QtGlobal>

#include <cerrno>

#include <sys/stat.h>

namespace {
bool putUnderRoot()
{
    const QByteArray given = qgetenv("TMPDIR");
    // A folder chosen by whoever runs the test is kept.
    if (!given.isEmpty() && given != "/tmp" && given != "/tmp/")
        return false;
    const QByteArray root = VEKO_TEST_TMP;
    if (::mkdir(root.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return qputenv("TMPDIR", root);
}

const bool underRoot = putUnderRoot();
}
