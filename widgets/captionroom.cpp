#include "widgets/captionroom.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <QVariant>

namespace {

void fitCaption(QAbstractButton *button)
{
    button->setMinimumWidth(qMin(button->maximumWidth(), qMax(button->minimumWidth(), button->sizeHint().width())));
}

// Puts the caption's width back after each polish, which sets the style
// sheet's minimum again.
class CaptionWidthKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::FontChange)
            fitCaption(static_cast<QAbstractButton *>(watched));
        return false;
    }
};

bool showsCaption(const QAbstractButton *button)
{
    const auto *tool = qobject_cast<const QToolButton *>(button);
    return !button->text().isEmpty()
           && !(tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly);
}

// As the layout's activation does: a nested layout keeps its cache through
// its parent's invalidation.
void invalidateNested(QLayoutItem *item)
{
    item->invalidate();
    if (QLayout *layout = item->layout())
        for (int i = 0; QLayoutItem *child = layout->itemAt(i); ++i)
            if (child->layout())
                invalidateNested(child);
}

// The panes above the area have only been asked to update: until the event
// loop reaches each in turn, their cached sizes hold the old minimums, and a
// splitter tells nobody that its own grew.
void refreshAbove(QScrollArea *area)
{
    for (QWidget *up = area->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (QLayout *layout = up->layout())
            invalidateNested(layout);
        up->updateGeometry();
    }
}

// A pane up to the splitter with a minimum of its own ("at least 200 pixels")
// hides what it holds from that splitter: an explicit minimum stands for the
// widget's whole need. Such a minimum becomes the larger of itself, as first
// set, and what the pane's contents need.
void raiseFloors(QScrollArea *area)
{
    static const char floorName[] = "veko_widthFloor";
    refreshAbove(area);
    for (QWidget *up = area->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        QVariant floor = up->property(floorName);
        if (!floor.isValid() && up->minimumWidth() > 0 && up->minimumWidth() < up->maximumWidth()) {
            floor = up->minimumWidth();
            up->setProperty(floorName, floor);
        }
        if (floor.isValid()) {
            const int wanted = qMax(floor.toInt(), up->minimumSizeHint().width());
            if (up->minimumWidth() != wanted)
                up->setMinimumWidth(wanted);
        }
        if (qobject_cast<QSplitter *>(up->parentWidget()))
            break;
    }
    refreshAbove(area);
}

// Asks the area for its page's width again whenever the page's layout
// changes: a caption translated, a row shown or a page of a stack switched.
class PageWidthKeeper : public QObject
{
public:
    explicit PageWidthKeeper(QScrollArea *area)
        : QObject(area), area(area)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a posted request: others come while the page is destroyed.
        if (event->type() == QEvent::LayoutRequest && watched == area->widget())
            fitPageWidth(area, QWIDGETSIZE_MAX);
        return false;
    }

private:
    QScrollArea *area;
};

// A width wider than any editor, to measure what the style takes off it.
constexpr int probeWidth = 1000;

// The sample with each "0" made the widest digit of the font.
QString widestDigits(const QFontMetrics &metrics, const QString &sample)
{
    QChar widest = QLatin1Char('0');
    int most = -1;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const int width = metrics.horizontalAdvance(QLatin1Char(digit));
        if (width > most) {
            most = width;
            widest = QLatin1Char(digit);
        }
    }
    QString text = sample;
    return text.replace(QLatin1Char('0'), widest);
}

int spinBoxWidthFor(const QAbstractSpinBox *spin, int textWidth)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = QRect(0, 0, probeWidth, spin->height());
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect field = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
    const auto *line = spin->findChild<QLineEdit *>();
    return probeWidth - field.width() + (line ? lineEditWidthFor(line, textWidth) : textWidth);
}

// Sets the editor's width for its sample whenever its font or style may
// have changed what the sample needs.
class TextWidthKeeper : public QObject
{
public:
    TextWidthKeeper(QWidget *editor, const QString &sample) : QObject(editor), editor(editor), sample(sample)
    {
        editor->installEventFilter(this);
        editor->ensurePolished();
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == editor
            && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
                || event->type() == QEvent::FontChange))
            fit();
        return false;
    }

private:
    void fit()
    {
        const QFontMetrics metrics = editor->fontMetrics();
        const int textWidth = metrics.horizontalAdvance(widestDigits(metrics, sample));
        const auto *spin = qobject_cast<QAbstractSpinBox *>(editor);
        const int width = spin ? spinBoxWidthFor(spin, textWidth)
                               : lineEditWidthFor(static_cast<QLineEdit *>(editor), textWidth);
        if (editor->minimumWidth() != width || editor->maximumWidth() != width)
            editor->setFixedWidth(width);
    }

    QWidget *editor;
    QString sample;
};

} // namespace

void keepCaptionsWhole(QWidget *root)
{
    auto *keeper = new CaptionWidthKeeper(root);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!showsCaption(button))
            continue;
        button->installEventFilter(keeper);
        button->ensurePolished();
        fitCaption(button);
    }
}

int lineEditTextRoom(const QLineEdit *edit, int width)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, width, edit->height());
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

int lineEditWidthFor(const QLineEdit *edit, int textWidth)
{
    return textWidth + probeWidth - lineEditTextRoom(edit, probeWidth) + 1;
}

void keepValueWhole(QLineEdit *value, int most)
{
    value->ensurePolished();
    const int need = lineEditWidthFor(value, value->fontMetrics().horizontalAdvance(value->text()));
    value->setMinimumWidth(qMax(value->minimumWidth(), qMin(need, most)));
}

void keepWidthForText(QLineEdit *edit, const QString &sample)
{
    new TextWidthKeeper(edit, sample);
}

void keepWidthForText(QAbstractSpinBox *spin, const QString &sample)
{
    new TextWidthKeeper(spin, sample);
}

void fitPageWidth(QScrollArea *area, int most)
{
    const QWidget *page = area->widget();
    if (!page)
        return;
    const int bar = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : area->verticalScrollBar()->sizeHint().width();
    const int need = qMax(page->minimumSizeHint().width(), page->minimumWidth()) + 2 * area->frameWidth() + bar;
    if (area->minimumWidth() != qMin(need, most))
        area->setMinimumWidth(qMin(need, most));
    raiseFloors(area);
}

void keepPageWidth(QScrollArea *area)
{
    auto *keeper = new PageWidthKeeper(area);
    if (area->widget())
        area->widget()->installEventFilter(keeper);
    fitPageWidth(area, QWIDGETSIZE_MAX);
}

void keepPagesWidth(QWidget *root)
{
    for (QScrollArea *area : root->findChildren<QScrollArea *>())
        keepPageWidth(area);
}
