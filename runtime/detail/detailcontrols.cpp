/*
 * Builds the read-only widgets of a detail card and turns stored values into the text they show.
 * The builders and the fillers are tied together by object names: makeNumberFrame() names its
 * inner line so that setLineText() can find it, and detailCardCore::showIn() picks a value's form
 * by the prefix of a control's name. The remaining functions adjust widths, icons and the files
 * column of a finished layout. Nothing is kept between calls; the widgets hold all the state.
 */
#include "runtime/detail/detailcontrols.h"

#include "core/str.h"
#include "core/uiprefs.h"
#include "model/fields/omtimefield.h"
#include "runtime/lists/projectimages.h"
#include "widgets/captionroom.h"
#include "widgets/smarttextbrowser.h"

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTime>
#include <QVBoxLayout>

namespace detailControls {

QLabel *makeLabel(QWidget *parent, const QString &text, const QString &colour)
{
    auto *label = new QLabel(parent);
    // A separator gets a name but no text, so the name is all that sets it apart from a caption.
    if (text == QLatin1String("---")) {
        label->setObjectName(QStringLiteral("sep"));
    } else if (text == QLatin1String("===")) {
        label->setObjectName(QStringLiteral("sep_bold"));
    } else {
        label->setText(text);
        label->setObjectName(QStringLiteral("ll_"));
        label->setAccessibleName(QStringLiteral("ul"));
    }
    const QColor color(colour);
    // An empty or unknown colour name skips this block, and the label keeps its inherited palette.
    if (QColor::isValidColor(colour) && color.isValid()) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setBrush(QPalette::Window, Qt::transparent);
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit *makeLine(QWidget *parent, const QString &name, int minimumWidth)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setReadOnly(true);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (minimumWidth > 0)
        line->setMinimumWidth(minimumWidth);
    return line;
}

void fitLineToText(QLineEdit *line, int least, int most)
{
    // Equal minimum and maximum width mark a line of fixed width, which must not be stretched.
    if (line->minimumWidth() == line->maximumWidth())
        return;
    const int need = lineEditWidthFor(line, line->fontMetrics().horizontalAdvance(line->text()));
    // `least` wins over `most`. With least 80 and most 300, a need of 500 gives 300 and a need of
    // 40 gives 80; with least 350 the result is 350.
    const int width = qMax(least, qMin(need, most));
    if (line->minimumWidth() != width)
        line->setMinimumWidth(width);
}

QLineEdit *makeFixedLine(QWidget *parent, const QString &name, int width)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setReadOnly(true);
    line->setAlignment(Qt::AlignCenter);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (width > 0)
        line->setFixedWidth(width);
    return line;
}

QFrame *makeNumberFrame(QWidget *parent, int fieldId, const QString &suffix, Qt::Alignment alignment,
                        int lineWidth)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("frameNumber_%1").arg(fieldId));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *line = new QLineEdit(frame);
    // The name must begin with "line", or setLineText() would pass over this line and the number
    // would never appear.
    line->setObjectName(QStringLiteral("line_%1").arg(fieldId));
    line->setReadOnly(true);
    line->setAlignment(alignment | Qt::AlignVCenter);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->setFixedWidth(lineWidth);
    layout->addWidget(line);
    if (!suffix.isEmpty())
        layout->addWidget(new QLabel(suffix, frame));
    layout->addStretch(0);
    return frame;
}

SmartTextBrowser *makeTextView(QWidget *parent, int fieldId, int lineCount, const QFontMetrics &metrics)
{
    auto *view = new SmartTextBrowser(parent);
    view->setObjectName(QStringLiteral("text_%1").arg(fieldId));
    view->setReadOnly(true);
    view->setAcceptDrops(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card decides which links reach the system.
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    if (lineCount > 0) {
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // For 5 lines and a font height of 16 the view is 5 * 16 + 11 = 91 pixels high. Without a
        // line count it grows with the layout instead.
        view->setFixedHeight(lineCount * metrics.height() + 11);
    } else {
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    return view;
}

// Searches the children of `holder`, not `holder` itself, so a bare line edit passed in is not
// filled. Without a matching child nothing happens.
void setLineText(QWidget *holder, const QString &text)
{
    const QList<QLineEdit *> lines = holder->findChildren<QLineEdit *>();
    for (QLineEdit *line : lines) {
        if (!line->objectName().startsWith(QLatin1String("line")))
            continue;
        line->setText(text);
        line->setCursorPosition(0);
        return;
    }
}

QString dateText(const QString &value)
{
    bool ok = false;
    const qint64 day = value.toLongLong(&ok, 10);
    // 0 counts as "no date", like text that is no number; both end as an invalid QDate and so as
    // empty text. "2451545" gives 1 January 2000.
    const QDate date = ok && day != 0 ? QDate::fromJulianDay(day) : QDate();
    return date.isValid() ? date.toString(uiPrefs::dateFormat) : QString();
}

QString timeText(const QString &value)
{
    const QTime time = omTimeField::readStored(value);
    return time.isValid() ? time.toString(Str::timeFormat()) : QString();
}

QString combiText(const QString &value)
{
    QString shown = value;
    // The order matters: "#Red##Blue#" first becomes "#Red, Blue#", then "Red, Blue". Removing the
    // single signs first would run the entries together as "RedBlue".
    shown.replace(QLatin1String("##"), QLatin1String(", "));
    shown.remove(QLatin1Char('#'));
    return shown;
}

int iconHeight(const QWidget *widget)
{
    const QSize size = uiPrefs::iconSize;
    // A QSize that was never set has a height of -1, so the test also covers the time before the
    // icon size is known.
    return size.height() > 0 ? size.height() : widget->fontMetrics().height() + 6;
}

QIcon tabIcon(const QHash<QString, QString> &images, const QString &title, int height, bool fallback)
{
    const QString file = images.value(projectImages::key(title));
    const QPixmap image = file.isEmpty() ? QPixmap() : QPixmap(file);
    // A title without an image and a file that cannot be loaded both leave a null pixmap and take
    // the same fallback.
    if (!image.isNull())
        return QIcon(image.scaledToHeight(height, Qt::SmoothTransformation));
    return fallback ? QIcon(QStringLiteral(":/tool/img/tool/detail.png")) : QIcon();
}

void alignCaptions(const QList<QLabel *> &captions)
{
    int widest = 0;
    for (QLabel *label : captions) {
        // Lifts the fixed width an earlier call may have set, so that captions can also become
        // narrower again. The width can be fixed only in a second loop, once the widest is known.
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        label->adjustSize();
        widest = qMax(widest, label->sizeHint().width());
    }
    for (QLabel *label : captions)
        label->setFixedWidth(widest);
}

// Changes margins and handles only; showing or hiding the widgets in the column is left to the
// caller.
void showFilesColumn(QSplitter *splitter, QVBoxLayout *files, bool shown)
{
    splitter->setHandleWidth(shown ? 9 : 0);
    if (shown)
        files->setContentsMargins(4, 1, 2, 2);
    else
        files->setContentsMargins(0, 1, 0, 2);
    // A hidden column's handle is disabled as well as 0 wide, so it cannot be dragged open.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(shown);
}

} // namespace detailControls
