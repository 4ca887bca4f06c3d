#pragma once

// Checks shared by the tests of the field pages with editors and choice rows.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace ChoicePageChecks {

// The keys of two member maps whose values differ.
inline QStringList changed(const QVariantMap &before, const QVariantMap &after)
{
    QStringList keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    return keys;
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

// A paste of `text` at the cursor, as the user's paste does it.
inline void paste(QPlainTextEdit *editor, const QString &text)
{
    editor->insertPlainText(text);
}

} // namespace ChoicePageChecks
