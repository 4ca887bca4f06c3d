/*
 * Cuts overlong editor text in place and turns typed lists into string lists. The multiple-choice
 * and time readers strip their own unwanted characters and then share one splitter, while the
 * radio reader splits at commas only.
 */
#include "designer/fields/pagetools.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextCursor>

namespace pageTools {

bool capText(QPlainTextEdit *editor, int max)
{
    const int excess = editor->toPlainText().size() - max;
    if (excess <= 0)
        return false;
    const QSignalBlocker block(editor);
    QTextCursor cursor = editor->textCursor();
    cursor.clearSelection();
    const int pos = cursor.position();
    // With a cap of 10, 13 characters and the cursor at 2, the excess is 3: two characters go
    // before the cursor and the last one from the end.
    const int before = qMin(excess, pos);
    cursor.setPosition(pos - before);
    cursor.setPosition(pos, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (excess > before) {
        QTextCursor tail(editor->document());
        tail.movePosition(QTextCursor::End);
        tail.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess - before);
        tail.removeSelectedText();
    }
    cursor.setPosition(pos - before);
    editor->setTextCursor(cursor);
    return true;
}

QStringList radioVariants(const QString &text)
{
    QStringList variants = text.split(QLatin1Char(','));
    for (QString &v : variants)
        v = v.simplified();
    return variants;
}

namespace {
// One entry per line (commas dropped) when the text has several lines, else
// the parts between commas; every entry trimmed.
QStringList entries(const QString &text)
{
    QStringList parts;
    if (text.contains(QLatin1Char('\n'))) {
        parts = text.split(QLatin1Char('\n'));
        // A final line break adds no entry: "09:00\n10:00\n" gives two. Empty lines further up
        // stay as empty entries.
        if (parts.last().isEmpty())
            parts.removeLast();
        for (QString &line : parts)
            line = line.trimmed().remove(QLatin1Char(','));
    } else {
        parts = text.split(QLatin1Char(','));
    }
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}
} // namespace

QStringList combiVariants(const QString &text)
{
    static const QRegularExpression barred(QStringLiteral("[|^<>()=\"#]"));
    return entries(QString(text).remove(barred));
}

QStringList timeEntries(const QString &text)
{
    return entries(QString(text).remove(QLatin1Char('&')));
}

void setTabTooltips(const QList<QPushButton *> &tabs, const QStringList &titles)
{
    // k counts buttons from 1, so index k - 1 serves both lists. Buttons without a title keep
    // their tooltip.
    for (int k = 2; k <= tabs.size(); ++k)
        if (titles.size() >= k)
            tabs[k - 1]->setToolTip(titles.at(k - 1));
}

} // namespace pageTools
