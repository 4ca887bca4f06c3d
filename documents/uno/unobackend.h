#pragma once

#include "documents/documentbackend.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <functional>

class MainHost;
class documentDriver;
struct documentState;

// What the LibreOffice back ends (Writer, Calc) of the link view and the
// object pane share: the opening's progress, the stop when another program
// used the clipboard, and the end that prints and closes the document or
// shows it (through a stored file when the office has no windows).
class unoBackEnd : public documentBackEnd
{
protected:
    explicit unoBackEnd(documentDriver &engine);

    // The pane's images folder, the link view's debug line ("vfl:make" and
    // the program) and the progress "Opening" with the program; false for a
    // host without these documents.
    bool opening(const QString &program);
    static QString notAvailable(const QString &program);
    // The document given up and the user told that the clipboard was used.
    void stopForClipboard();
    // Without a display (or in an office without windows, `headless`) the
    // document stored as `suffix` and opened on the desktop (then `close`);
    // else `setVisible`.
    void showDocument(bool headless, const QString &suffix, const std::function<bool(const QString &)> &save,
                      const std::function<void()> &close, const std::function<void()> &setVisible);
    // The end: with print-or-send "Sending to print", the overlay hidden and
    // `print`, else `show` and the overlay hidden; then the document's
    // objects released (`release`) and the engine told.
    void endDocument(const std::function<void()> &print, const std::function<void()> &show,
                     const std::function<void()> &release);

    bool isPane() const;
    int hostKind() const;
    QString formName() const;
    documentState &state() const;
    MainHost *mainWindow() const;
    static QMap<QString, QString> toMap(const QHash<QString, QString> &hash);

    documentDriver &driver;
};
