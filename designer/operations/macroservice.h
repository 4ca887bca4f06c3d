#pragma once

// What the dialogs of the web-service operations share: the note naming the
// service's site, the page addresses kept as program settings, and the pair
// of buttons that says when the user is told about a request.
#include <QString>

class QLabel;
class QPushButton;

namespace macroService {

// The program setting `key`, trimmed; empty when it is not set.
QString setting(const QString &key);
// Names the site of the setting `siteKey` in `label`, escaped; an empty site
// leaves the label empty. The label opens no link itself: an activated link
// goes to the browser only when it is a web address.
void showSite(QLabel *label, const QString &siteKey);
// Hands the address of the setting `key` to the browser when it is a web
// address; true when it did.
bool openPage(const QString &key);

// "notif": 1 told only when the request was not carried out, 2 always; any
// other value leaves the first button checked.
void loadNotify(QPushButton *whenError, QPushButton *always, int notify);
int notify(const QPushButton *whenError);

} // namespace macroService
