/*
 * Turns stored text into the markup a text view shows and decides which links may be opened. Text
 * that already holds "<a href" goes through a tag filter that rebuilds the few tags it keeps;
 * other text is escaped first and then searched for addresses to wrap in anchors. isOpenable() is
 * a separate check on the parsed address, with the same three schemes as the filter.
 */
#include "runtime/detail/detaillinks.h"

#include <QRegularExpression>

namespace detailLinks {

namespace {

bool allowedTarget(const QString &href)
{
    const QString lower = href.trimmed().toLower();
    return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))
           || lower.startsWith(QLatin1String("mailto:"));
}

// The href of an anchor's attribute text; empty when it has none.
QString hrefOf(const QString &attributes)
{
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = href.match(attributes);
    if (!m.hasMatch())
        return QString();
    // One group per way of quoting: double, single or none. A start of 0 or more marks the group
    // that matched, even if its value is empty.
    for (int i = 1; i <= 3; ++i)
        if (m.capturedStart(i) >= 0)
            return m.captured(i);
    return QString();
}

// Tags are built anew, never copied, so attributes such as style or onclick are dropped. A refused
// target still gives a bare "<a>", which keeps a later "</a>" paired.
QString keptTag(const QString &slash, const QString &name, const QString &attributes)
{
    const QString tag = name.toLower();
    if (tag == QLatin1String("br"))
        return QStringLiteral("<br/>");
    if (!slash.isEmpty())
        return QStringLiteral("</%1>").arg(tag);
    if (tag == QLatin1String("span"))
        return QStringLiteral("<span>");
    const QString href = hrefOf(attributes);
    if (!allowedTarget(href))
        return QStringLiteral("<a>");
    QString safe = href.trimmed();
    // A single-quoted href may contain a double quote, which would end the attribute written
    // below.
    safe.replace(QLatin1Char('"'), QLatin1String("%22"));
    safe.replace(QLatin1Char('<'), QLatin1String("%3C"));
    safe.replace(QLatin1Char('>'), QLatin1String("%3E"));
    return QStringLiteral("<a href=\"%1\">").arg(safe);
}

// Markup written by the user: anchors, breaks and spans stay (an anchor with
// its href only, and only to an allowed target), everything else is text.
QString keepAnchors(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(a|br|span)\\b([^<>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Text between kept tags is escaped, so "<b>" comes out as "&lt;b&gt;".
        out += text.mid(from, m.capturedStart() - from).toHtmlEscaped();
        out += keptTag(m.captured(1), m.captured(2), m.captured(3));
        from = m.capturedEnd();
    }
    out += text.mid(from).toHtmlEscaped();
    return out;
}

} // namespace

QString linkifyText(const QString &text)
{
    if (text.contains(QLatin1String("<a href"), Qt::CaseInsensitive))
        return keepAnchors(text);
    static const QRegularExpression start(QStringLiteral("(http://|www\\.|https://)"));
    static const QRegularExpression end(QStringLiteral("[ ()\\n\\r\\s\\t]+"));
    // Escaping comes before the anchors are added, or they would be escaped as well. The extra
    // space gives an address at the very end a stop.
    QString work = (text + QLatin1Char(' ')).toHtmlEscaped();
    bool linked = false;
    int position = 0;
    for (;;) {
        const QRegularExpressionMatch m = start.match(work, position);
        if (!m.hasMatch())
            break;
        const int from = m.capturedStart();
        const QRegularExpressionMatch stop = end.match(work, m.capturedEnd());
        const int to = stop.hasMatch() ? stop.capturedStart() : work.size();
        const QString shown = work.mid(from, to - from);
        const QString href = shown.startsWith(QLatin1String("http")) ? shown : QStringLiteral("http://") + shown;
        const QString anchor = QStringLiteral("<a href=\"%1\">%2</a>").arg(href, shown);
        work.replace(from, to - from, anchor);
        // The search resumes after the new anchor, whose own text holds the address again and
        // would otherwise match endlessly. An address at 4 with 9 characters ends at 13, and the
        // next search starts at 4 plus the anchor's length.
        position = from + anchor.size();
        linked = true;
    }
    // Done last, because a line feed also ends an address; a break put in earlier would become
    // part of it.
    work.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return linked ? work : QStringLiteral("<span>%1</span>").arg(work);
}

bool isOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
               || scheme == QLatin1String("mailto"));
}

} // namespace detailLinks
