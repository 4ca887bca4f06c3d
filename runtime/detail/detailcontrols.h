#pragma once

#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <Qt>

class QFrame;
class QLabel;
class QLineEdit;
class QSplitter;
class QVBoxLayout;
class QWidget;
class SmartTextBrowser;

// The read-only value controls and captions the two detail cards build, and
// how they show a stored value. Both cards lay out and fill them the same way.
namespace detailControls {

// "---" and "===" give the separator labels "sep" and "sep_bold", any other
// text a label "ll_"; a valid colour paints the text on a clear background.
QLabel *makeLabel(QWidget *parent, const QString &text, const QString &colour);
// A read-only line, Expanding x Preferred.
QLineEdit *makeLine(QWidget *parent, const QString &name, int minimumWidth = 0);
// A read-only line that may grow made as wide as its text needs, up to
// `most`, and never narrower than `least`: the card and the splitter beside
// it make room instead of cutting a value that nothing scrolls. A line of
// fixed width keeps it.
void fitLineToText(QLineEdit *line, int least, int most);
// A centred read-only line of fixed size ("date_%1" or "time_%1"); a width
// of 0 leaves the width to the caller.
QLineEdit *makeFixedLine(QWidget *parent, const QString &name, int width);
// The frame "frameNumber_<id>" with the line "line_<id>" of fixed width and
// the suffix after it.
QFrame *makeNumberFrame(QWidget *parent, int fieldId, const QString &suffix, Qt::Alignment alignment,
                        int lineWidth);
// The read-only browser "text_<id>"; with a line count its height is fixed
// to that many lines of `metrics` plus 11. It opens no link by itself.
SmartTextBrowser *makeTextView(QWidget *parent, int fieldId, int lineCount, const QFontMetrics &metrics);

// The first inner line whose name begins with "line" of a composite control.
void setLineText(QWidget *holder, const QString &text);
// A stored day number as the program shows dates; empty for none.
QString dateText(const QString &value);
// "HHmm" as "HH:mm"; empty for an invalid time.
QString timeText(const QString &value);
// "#Red##Blue#" as "Red, Blue".
QString combiText(const QString &value);

// The height of the program's tool icons (the font's height plus 6 before
// the icon size is set).
int iconHeight(const QWidget *widget);
// A tab's icon: the project image of its case-folded title scaled to
// `height`, else the detail icon when `fallback` is set, else none.
QIcon tabIcon(const QHash<QString, QString> &images, const QString &title, int height, bool fallback);

// All captions get the width of the widest one's natural size.
void alignCaptions(const QList<QLabel *> &captions);
// The files column of a tab's splitter shown or squeezed away.
void showFilesColumn(QSplitter *splitter, QVBoxLayout *files, bool shown);

} // namespace detailControls
