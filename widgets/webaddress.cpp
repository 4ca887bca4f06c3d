#include "widgets/webaddress.h"

#include <QDesktopServices>

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    QDesktopServices::openUrl(url);
    return true;
}
