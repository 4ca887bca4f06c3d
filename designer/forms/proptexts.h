#pragma once

#include <QList>

class QLineEdit;
class QWidget;

namespace propTexts {

// Passes the text of every label and button and the placeholder of every
// editor of the panel through the translator once, as the panel is built; the
// widgets in `kept` keep theirs.
void translate(QWidget *panel, const QList<const QWidget *> &kept = {});

// Passes the placeholder of every editor of a window through the translator.
void translatePlaceholders(QWidget *window, const QList<const QWidget *> &kept = {});

// Widens an editor so that its placeholder shows whole in any language.
void fitPlaceholder(QLineEdit *edit);

} // namespace propTexts
