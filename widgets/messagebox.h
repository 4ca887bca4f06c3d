#pragma once

#include <QString>

class QWidget;

// Boxes for windows that do not go through the main window's. Texts come
// translated; simple HTML such as bold tags is shown formatted. Neither
// writes a log line.

// One OK button; the icon by kind: 0 critical, 1 warning, 4 the exclamation
// picture, any other information.
void messageBox(const QString &title, const QString &text, int kind, QWidget *parent);

// Yes and No with the given texts; Escape and closing the box answer No,
// also when Yes is the default. The standard button that closed the box.
int askQuestion(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                bool defaultYes, QWidget *parent);
