/*
 * Gives a text box its own context menu and carries out the menu's actions on that box. Each
 * constructor sets one of two box pointers, and the methods that touch the box test the line edit
 * first, so the plain-text pointer must be set whenever that one is null. Copying reads the
 * selection, while pasting, bracketing and inserting a function all write over it through
 * replaceSelection(). Building only switches the box to custom menu requests; the menu opens when
 * popup() is called with the position of such a request.
 */
#include "designer/forms/formulaeditmenu.h"

#include "core/trtext.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>

formulaEditMenu::formulaEditMenu(QLineEdit *edit, bool withSelectAll, QWidget *dialog)
    : QObject(dialog), line(edit)
{
    build(dialog, withSelectAll);
}

formulaEditMenu::formulaEditMenu(QPlainTextEdit *edit, QWidget *dialog) : QObject(dialog), plain(edit)
{
    build(dialog, true);
}

void formulaEditMenu::build(QWidget *dialog, bool withSelectAll)
{
    popupMenu = new ContextMenu(dialog, true);
    popupMenu->addAction(trText(QStringLiteral("Copy")), this, &formulaEditMenu::copy)->setShortcut(QKeySequence::Copy);
    popupMenu->addAction(trText(QStringLiteral("Paste")), this, &formulaEditMenu::paste)
        ->setShortcut(QKeySequence::Paste);
    if (withSelectAll)
        popupMenu->addAction(trText(QStringLiteral("Select all")), this, &formulaEditMenu::selectAll)
            ->setShortcut(QKeySequence::SelectAll);
    popupMenu->addAction(trText(QStringLiteral("Square brackets [ ]")), this, &formulaEditMenu::squareBrackets);
    QWidget *box = line ? static_cast<QWidget *>(line) : static_cast<QWidget *>(plain);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
}

QPoint formulaEditMenu::popupPoint(QPoint pos) const
{
    if (line)
        return line->mapToGlobal(pos) + QPoint(0, line->height() / 2);
    return plain->mapToGlobal(pos) + QPoint(0, plain->cursorRect().height() / 2);
}

void formulaEditMenu::popup(QPoint pos)
{
    popupMenu->move(popupPoint(pos));
    popupMenu->show();
}

QString formulaEditMenu::selection() const
{
    if (line)
        return line->selectedText();
    // QTextCursor separates selected blocks with U+2029 instead of a newline, so the text is
    // converted before it reaches the clipboard or is inserted again.
    return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void formulaEditMenu::replaceSelection(const QString &text)
{
    if (line)
        line->insert(text);
    else
        plain->insertPlainText(text);
}

void formulaEditMenu::copy()
{
    QApplication::clipboard()->setText(selection());
}

void formulaEditMenu::paste()
{
    replaceSelection(QApplication::clipboard()->text());
}

void formulaEditMenu::selectAll()
{
    if (line)
        line->selectAll();
    else
        plain->selectAll();
}

void formulaEditMenu::squareBrackets()
{
    replaceSelection(QStringLiteral("[%1]").arg(selection()));
}

void formulaEditMenu::insertFunction(const QAction *action)
{
    // The two-argument arg() fills both places in one pass, so a "%2" in the action's text is left
    // alone. Action "SUM" with "a" selected gives "[SUM(a)]"; with nothing selected, "[SUM()]".
    if (action)
        replaceSelection(QStringLiteral("[%1(%2)]").arg(action->text(), selection()));
}
