#include "designer/forms/proptexts.h"

#include "core/trtext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

void propTexts::translate(QWidget *panel, const QList<const QWidget *> &kept)
{
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (!kept.contains(label))
            label->setText(trText(label->text()));
    for (QPushButton *button : panel->findChildren<QPushButton *>())
        if (!kept.contains(button))
            button->setText(trText(button->text()));
    translatePlaceholders(panel, kept);
}

void propTexts::translatePlaceholders(QWidget *window, const QList<const QWidget *> &kept)
{
    // Placeholders are texts of the window too, whatever language the form
    // writes them in: the dictionaries hold a line for each.
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (!kept.contains(edit) && !edit->placeholderText().isEmpty())
            edit->setPlaceholderText(trText(edit->placeholderText()));
    for (QPlainTextEdit *edit : window->findChildren<QPlainTextEdit *>())
        if (!kept.contains(edit) && !edit->placeholderText().isEmpty())
            edit->setPlaceholderText(trText(edit->placeholderText()));
}

void propTexts::fitPlaceholder(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QFontMetrics metrics(edit->font());
    const QMargins margins = edit->textMargins();
    // The line edit keeps 2 pixels beside its text and room for a glyph
    // reaching left of its origin.
    const int text = metrics.horizontalAdvance(edit->placeholderText()) + 2 * 2 + margins.left() + margins.right()
                     + qMax(0, -metrics.minLeftBearing()) + 1;
    const QSize size =
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), edit);
    edit->setMinimumWidth(qMax(edit->minimumWidth(), size.width()));
}
