#pragma once

#include "runtime/lists/listpaging.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include <functional>

class MainHost;
class QPushButton;
class QToolButton;
class QWidget;
class hintWidget;
class omField;
class listDocumentsDialog;

// The button actions the record lists share: the documents dialog, the
// network journal, the hint buttons of the hint columns, the paging buttons
// and the button widths.
namespace listActions {

// Shows the templates in `dialog` and runs it: read locally on a local host,
// taken from the answer already received, or else the dialog waits while
// `requestTemplates` asks the server for them.
void runDocuments(listDocumentsDialog *dialog, MainHost *host, bool templatesReceived,
                  const std::function<void()> &requestTemplates);

// Notes that the templates answer came and hands it to the dialog if it exists.
void takeTemplates(listDocumentsDialog *dialog, bool &templatesReceived, const QByteArray &answer);

// Runs the network journal with the host's notices received after `readMark`.
void runJournal(MainHost *host, int readMark);

// The read mark a window takes at its load: every notice so far.
int journalReadMark(const MainHost *host);

// The button of a hint column's cell, named "btn_<field>_<record>" and enabled
// when the hint has a formula; `tinted` gives it the light background and keeps
// the focus off it.
QPushButton *hintButton(omField *field, int recId, bool tinted);

// The hint request of a hint button named "<prefix>_<field>_<record>" in a
// table whose viewport is `viewport`: `hintRect` receives the button's place
// on screen, and the result is "object||;field||;record" (empty, with no
// progress shown, when the name has another shape).
QString hintRequest(QPushButton *button, QWidget *viewport, int objectId, MainHost *host, QRect &hintRect);

// Shows a hint answer at `hintRect`; other answers are left alone.
void showHint(hintWidget *hints, MainHost *host, int code, const QString &text, const QRect &hintRect);

// Prev and Next as `buttons` says (enabled and shown).
void applyPaging(QToolButton *prev, QToolButton *next, const listPaging::PagingButtons &buttons);

// Enables Prev and Next for page `page` of `pages`.
void enablePaging(QToolButton *prev, QToolButton *next, int page, int pages);

// The `records` buttons share the widest one's width (with room for the text
// beside the icon, measured in `owner`'s style); each pair shares the wider
// one's width.
void limitButtonWidths(QWidget *owner, const QList<QToolButton *> &records,
                       const QList<QPair<QToolButton *, QToolButton *>> &pairs);

} // namespace listActions
