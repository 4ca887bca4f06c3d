#pragma once

#include "core/translator.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QMenu;
class QWidget;

// A text a user sees on a window: a caption, tab, title, tip, placeholder or
// menu entry, with the room its widget gives it where the widget neither
// wraps nor elides.
struct ShownText
{
    enum Kind { Caption, Tab, Title, Tip, Placeholder, MenuEntry, Header, Cell };

    QString where; // the widget's object name path below the window, and the kind
    QString text;  // as set, with its accelerator mark
    Kind kind = Caption;
    int need = 0;  // pixels the text needs; 0 where the widget wraps, elides or shows no text
    int room = 0;  // pixels the widget gives it
    QString menu;  // a menu entry's menu title
};

// What a user sees of a window in one language, gathered from its visible
// widgets (and the menus of its buttons, seen or not): its texts, the column
// headers of its lists, and the widgets that lie partly outside it.
class ShownWindowTexts
{
public:
    // With `scrollEdges`, a text running past the edge of a scroll area that
    // shows it counts as cut where the user reads it, except in the areas
    // named in `edgesUnmeasured`.
    explicit ShownWindowTexts(QWidget *window, bool scrollEdges = false,
                              const QSet<QString> &edgesUnmeasured = QSet<QString>());

    const QVector<ShownText> &texts() const { return shown; }

    // The faults a user sees in a language whose dictionary is given: a text
    // left in English that the dictionary has, a "%1" marker left unfilled, a
    // caption or column header cut off by its widget (or, asked for, by the
    // edge of a scroll area it runs past, not one scrolled wholly out of
    // view), a list's cell cut
    // although the list has room to the right of its columns, two entries of one
    // menu on the same accelerator, a widget reaching outside the window.
    // `asWritten` are the texts a user wrote (object, field and form names,
    // values), shown as they stand, and `symbolMenus` the
    // titles of menus whose entries are symbols (the formula language's
    // function names). A text that is some other text's translation is no
    // English left over. Each fault is one line.
    QStringList faults(const Translator::Dictionary &dictionary, const QSet<QString> &asWritten,
                       const QSet<QString> &symbolMenus = QSet<QString>()) const;
    // The captions that were not empty in `before` (the same window in
    // another language) and are empty now.
    QStringList emptiedSince(const QHash<QString, QString> &before) const;
    // The captions by place, for emptiedSince in a later language.
    QHash<QString, QString> captionsByPlace() const;

    // The clashes of one menu, as "menu: A and B share Alt+X".
    static QStringList acceleratorClashes(const QMenu *menu, const QString &name);

private:
    void gather(QWidget *widget, const QString &path);
    void gatherCells(const class QTableView *table, const QString &path);
    void add(const QString &where, const QString &text, ShownText::Kind kind, int need = 0, int room = 0,
             const QString &menu = QString());

    QWidget *window = nullptr;
    bool scrollEdges = false;
    QSet<QString> edgesUnmeasured;
    QVector<ShownText> shown;
    QStringList outside; // the widgets reaching outside the window, as faults
    QVector<QPointer<QMenu>> menus;
    QStringList menuNames;
};
