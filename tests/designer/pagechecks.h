#pragma once

// Checks the field page tests share: which members an edit changed, which
// buttons are on, what a combo box lists, the invalid mark, untranslated
// texts, the aligned label widths and the shown menu entries.
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace PageChecks {

// The keys of two member maps whose values differ.
inline QStringList changed(const QVariantMap &before, const QVariantMap &after)
{
    QStringList keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    return keys;
}

// The names of the checked push buttons of the page, in the order given.
inline QStringList checkedOf(const QWidget *page, const QStringList &names)
{
    QStringList on;
    for (const QString &name : names) {
        auto *b = page ? page->findChild<QPushButton *>(name) : nullptr;
        if (b && b->isChecked())
            on << name;
    }
    return on;
}

// "text=data" per item.
inline QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return texts;
}

// True when the widget carries the invalid-input mark.
inline bool marked(const QWidget *w)
{
    return w && w->styleSheet().contains(QStringLiteral(" QWidget { background: rgb(255, 170, 170);}"));
}

// Labels and buttons whose worded text did not pass the marked translator
// (digits are never translated).
inline QStringList untranslated(const QWidget *page)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    QStringList names;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (!digits.match(label->text()).hasMatch() && !label->text().startsWith(QString::fromUtf8("«")))
            names << label->objectName();
    for (const QPushButton *button : page->findChildren<QPushButton *>())
        if (!digits.match(button->text()).hasMatch() && !button->text().startsWith(QString::fromUtf8("«")))
            names << button->objectName();
    return names;
}

// The widths of the labels marked "fix", one entry per distinct width.
inline QList<int> fixWidths(const QWidget *page)
{
    QList<int> widths;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (label->accessibleDescription() == QLatin1String("fix")) {
            if (label->minimumWidth() != label->maximumWidth())
                return {-1};
            if (!widths.contains(label->maximumWidth()))
                widths << label->maximumWidth();
        }
    return widths;
}

// Visible entries of a menu: plain entries by text, submenus as "> title".
inline QStringList shownEntries(const QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            texts << (a->menu() ? QStringLiteral("> ") + a->menu()->title() : a->text());
    return texts;
}

// A paste of `text` at the cursor, as the user's paste does it.
inline void paste(QPlainTextEdit *editor, const QString &text)
{
    editor->insertPlainText(text);
}

} // namespace PageChecks
