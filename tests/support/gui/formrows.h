#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// The caption-and-editor rows of a window as they are laid out: every row of
// a visible grid layout with a label in column 0 and something in column 1,
// in window coordinates.
struct FormRow
{
    QString label;   // the label's object name
    QRect caption;   // the label's own rectangle
    int textRight;   // where the label's text ends
    QRect editor;    // the column-1 item's rectangle (widget or layout)
    QString editorName;
};

namespace FormRows {

QList<FormRow> of(QWidget *window);

} // namespace FormRows
