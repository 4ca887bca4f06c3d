#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class ContextMenu;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The pop-up menu of a condition or formula box of the result-form dialogs:
// copy, paste, select all (line edits may go without) and square brackets
// around the selection. It works on one box, a line edit or a plain-text box,
// and it and its menu are children of the dialog that owns the box.
class formulaEditMenu : public QObject
{
    Q_OBJECT
public:
    formulaEditMenu(QLineEdit *edit, bool withSelectAll, QWidget *dialog);
    formulaEditMenu(QPlainTextEdit *edit, QWidget *dialog);

    ContextMenu *menu() const { return popupMenu; }
    // The screen point the menu opens at for a request at `pos` of the box:
    // lowered by half the box's height (line edit) or by half the height of
    // the text cursor's rectangle (plain text).
    QPoint popupPoint(QPoint pos) const;
    // Moves the menu there and shows it without blocking.
    void popup(QPoint pos);

    void copy();
    void paste();
    void selectAll();
    void squareBrackets();
    // "[name(selection)]" from the text of the action; nothing without one.
    void insertFunction(const QAction *action);

private:
    void build(QWidget *dialog, bool withSelectAll);
    QString selection() const;
    void replaceSelection(const QString &text);

    QLineEdit *line = nullptr;
    QPlainTextEdit *plain = nullptr;
    ContextMenu *popupMenu = nullptr;
};
