#pragma once

#include <QString>

class MainHost;
class officeObject;

// The office programs' side of the templates manager: the steps the
// opening and the creation of templates share, and the opening of a
// template file for editing in the program its suffix names.
namespace templateOffice {

// "Quit()" on the application, which is released.
void quitOffice(officeObject &application);
// Word's "Visible" and "ScreenUpdating" (Excel's also "EnableEvents" and
// "DisplayStatusBar") set to `shown`: off while the program works unseen.
void setWorkingShown(const officeObject &application, int templateType, bool shown);
// The overlay text while a program starts: "Opening" and the program's
// name (" Word"); empty for a type outside 1 to 5.
QString openingText(int templateType);
// Opens the template itself (an Outlook template: a new message made from
// it) in its program and leaves the program showing it; a program that
// could not open it is told to quit. Nothing is shown to the user; true when
// the program reported the template opened.
bool openForEditing(MainHost *host, const QString &path);

} // namespace templateOffice
