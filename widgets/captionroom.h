#pragma once

class QAbstractSpinBox;
class QLineEdit;
class QString;
class QScrollArea;
class QWidget;

// Gives every push and tool button below `root` that shows a caption at
// least the width of that caption. The style sheet's "min-width" becomes
// each button's explicit minimum whenever the button is polished, and an
// explicit minimum lets a tight row squeeze a caption below its text (long
// languages); with the caption's own width as the minimum, the row and the
// scroll area or splitter around it make room instead.
void keepCaptionsWhole(QWidget *root);

// Gives a read-only value its text's width as its minimum, up to `most`
// pixels, for the same reason: nothing scrolls a value that is only read, so
// the grid and the splitter around it make room instead of cutting it.
void keepValueWhole(QLineEdit *value, int most);

// The width a line edit of `width` pixels shows its text in, as the style
// lays it out: less its frame, padding, text margins and the two pixels
// QLineEdit leaves on each side.
int lineEditTextRoom(const QLineEdit *edit, int width);
// The width a line edit needs to show a text `textWidth` pixels wide whole,
// its cursor after it included.
int lineEditWidthFor(const QLineEdit *edit, int textWidth);

// Keeps an editor exactly as wide as `sample` needs in the editor's own font
// and style, each "0" of it standing for the font's widest digit: set now
// and again after every polish, font or style change, so that a time or a
// number of that form is never cut, at any font size of the settings.
void keepWidthForText(QLineEdit *edit, const QString &sample);
// The same for a spin box or a time editor, around its text field.
void keepWidthForText(QAbstractSpinBox *spin, const QString &sample);

// Keeps `area`, which scrolls its page up and down only, at least as wide as
// the page's layout needs, with room for its vertical scroll bar, whenever
// that need changes. A scroll area asks its splitter or layout for almost
// nothing, so without this the page's minimum stops at its edge and the
// captions and values past it are cut.
void keepPageWidth(QScrollArea *area);
// keepPageWidth's step, once: the area at least as wide as its page needs,
// but no wider than `most` (a wider page scrolls), and the panes above it
// up to their splitter asked for that width at once.
void fitPageWidth(QScrollArea *area, int most);
// keepPageWidth for every scroll area below `root`: the pages of a
// designer's panes and dialogs, which scroll up and down only.
void keepPagesWidth(QWidget *root);
