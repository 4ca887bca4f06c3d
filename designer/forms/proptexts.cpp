#include "designer/forms/proptexts.h"

#include "core/trtext.h"

#include <QLabel>
#include <QPushButton>

void propTexts::translate(QWidget *panel, const QList<const QWidget *> &kept)
{
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (!kept.contains(label))
            label->setText(trText(label->text()));
    for (QPushButton *button : panel->findChildren<QPushButton *>())
        if (!kept.contains(button))
            button->setText(trText(button->text()));
}
