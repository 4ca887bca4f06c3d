/*
 * Reads site and page addresses from the program's ini file and passes them to labels or the
 * browser, and maps the pair of notification buttons to a stored number and back.
 */
#include "designer/operations/macroservice.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/trtext.h"
#include "widgets/webaddress.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QUrl>

namespace macroService {

QString setting(const QString &key)
{
    return Settings::readIniValue(programPath(Enums::iniFileName()), key).toString().trimmed();
}

void showSite(QLabel *label, const QString &siteKey)
{
    // Escaped because the address lands in rich text twice, as the link and as its caption.
    const QString site = setting(siteKey).toHtmlEscaped();
    label->setText(site.isEmpty() ? QString() : trText(QStringLiteral("Web service <a href=\"%1\">%1</a> used")).arg(site));
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { openWebAddress(QUrl(link, QUrl::TolerantMode)); });
}

bool openPage(const QString &key)
{
    return openWebAddress(QUrl(setting(key), QUrl::TolerantMode));
}

void loadNotify(QPushButton *whenError, QPushButton *always, int notify)
{
    if (notify == 1)
        whenError->setChecked(true);
    else if (notify == 2)
        always->setChecked(true);
}

int notify(const QPushButton *whenError)
{
    // Yields 2 whenever the first button is unchecked.
    return whenError->isChecked() ? 1 : 2;
}

} // namespace macroService
