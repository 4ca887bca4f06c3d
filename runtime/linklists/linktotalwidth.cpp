/*
 * Measures a total's text in the program font and adds an allowance for the label around it.
 */
#include "runtime/linklists/linktotalwidth.h"

#include "core/mainhost.h"
#include "formula/usefulfunctions.h"

#include <QFontMetrics>

namespace linkTotalWidth {

int valueWidth(MainHost *host, const QString &sample)
{
    const QString text = sample.isEmpty() ? QStringLiteral("100 000 000.000") : sample;
    usefulFunctions *functions = usefulFunctions::instance();
    // Without the functions instance no allowance is added; without a host the default font is
    // measured.
    const int extra = functions ? functions->rowHeight() + 2 * functions->density() : 0;
    const QFontMetrics metrics = host ? host->programFontMetrics() : QFontMetrics(QFont());
    return metrics.horizontalAdvance(text) + extra;
}

} // namespace linkTotalWidth
