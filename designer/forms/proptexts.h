#pragma once

#include <QList>

class QWidget;

namespace propTexts {

// Passes the text of every label and button of the panel through the
// translator once, as the panel is built; the widgets in `kept` keep theirs.
void translate(QWidget *panel, const QList<const QWidget *> &kept = {});

} // namespace propTexts
