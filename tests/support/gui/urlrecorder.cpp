/*
 * Takes over five URL schemes for as long as the object lives, so that QDesktopServices::openUrl
 * ends in `urls`; other schemes keep their usual handling.
 */
#include "tests/support/gui/urlrecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder()
{
    // Qt finds the slot by this name at run time, so renaming handle() means changing the string
    // too.
    for (const char *scheme : {"http", "https", "mailto", "file", "smb"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "handle");
}

UrlRecorder::~UrlRecorder()
{
    for (const char *scheme : {"http", "https", "mailto", "file", "smb"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UrlRecorder::handle(const QUrl &url)
{
    urls.append(url);
}
