#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <functional>

class MainHost;
class QPushButton;
class QWidget;
class hintWidget;
class listDocumentsDialog;

// The button actions the record lists share: the documents dialog, the
// network journal and the hint buttons of the hint columns.
namespace listActions {

// Shows the templates in `dialog` and runs it: read locally on a local host,
// taken from the answer already received, or else the dialog waits while
// `requestTemplates` asks the server for them.
void runDocuments(listDocumentsDialog *dialog, MainHost *host, bool templatesReceived,
                  const std::function<void()> &requestTemplates);

// Notes that the templates answer came and hands it to the dialog if it exists.
void takeTemplates(listDocumentsDialog *dialog, bool &templatesReceived, const QByteArray &answer);

// Runs the network journal with the host's unread notices.
void runJournal(MainHost *host);

// The hint request of a hint button named "<prefix>_<field>_<record>" in a
// table whose viewport is `viewport`: `hintRect` receives the button's place
// on screen, and the result is "object||;field||;record" (empty, with no
// progress shown, when the name has another shape).
QString hintRequest(QPushButton *button, QWidget *viewport, int objectId, MainHost *host, QRect &hintRect);

// Shows a hint answer at `hintRect`; other answers are left alone.
void showHint(hintWidget *hints, MainHost *host, int code, const QString &text, const QRect &hintRect);

} // namespace listActions
