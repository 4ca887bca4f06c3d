#include "runtime/views/htmllinkrule.h"

#include "widgets/webaddress.h"

#include <QFileInfo>

namespace htmlLinkRule {

Kind classify(const QString &link, QUrl *target)
{
    const QString text = link.trimmed();
    QUrl url;
    Kind kind = Name;
    if (text.isEmpty()) {
        kind = Nothing;
    } else if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
        url = QUrl(text, QUrl::TolerantMode);
        kind = isWebAddress(url) ? Web : Nothing;
    } else if (text.startsWith(QLatin1String("www."))) {
        url = QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
        kind = isWebAddress(url) ? Web : Nothing;
    } else if (text.startsWith(QLatin1String("file://"))) {
        url = QUrl(text, QUrl::TolerantMode);
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        // A page may name any path: a folder is never opened, a program
        // only after the question (when it is opened).
        kind = !path.isEmpty() && QFileInfo(path).isFile() ? File : Nothing;
    }
    if (target)
        *target = kind == Web || kind == File ? url : QUrl();
    return kind;
}

} // namespace htmlLinkRule
