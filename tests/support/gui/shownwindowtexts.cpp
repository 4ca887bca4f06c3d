#include "tests/support/gui/shownwindowtexts.h"

#include "widgets/captionroom.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The text as drawn: a single '&' marks the accelerator, "&&" is one '&'.
QString withoutMark(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

int widest(const QFontMetrics &metrics, const QString &text)
{
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = qMax(width, metrics.horizontalAdvance(line));
    return width;
}

QString placeName(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

const char *kindName(ShownText::Kind kind)
{
    switch (kind) {
    case ShownText::Caption: return "caption";
    case ShownText::Tab: return "tab";
    case ShownText::Title: return "title";
    case ShownText::Tip: return "tip";
    case ShownText::Placeholder: return "placeholder";
    case ShownText::MenuEntry: return "menu entry";
    case ShownText::Header: return "header";
    case ShownText::Cell: return "cell";
    }
    return "";
}

// The least room a button's text needs: the text, its icon beside it and a
// few pixels of frame. A style may ask for more (its size hint), and asks a
// minimum width of short captions that no text needs.
int buttonNeed(const QAbstractButton *button, const QString &text)
{
    const int textWidth = widest(button->fontMetrics(), text);
    int beside = 0;
    const auto *tool = qobject_cast<const QToolButton *>(button);
    const bool iconBeside = !button->icon().isNull()
                            && (!tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon);
    if (iconBeside)
        beside = button->iconSize().width() + 4;
    QStyle *style = button->style();
    if (qobject_cast<const QCheckBox *>(button))
        beside += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                  + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    else if (qobject_cast<const QRadioButton *>(button))
        beside += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                  + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    else
        beside += 8;
    return qMin(button->sizeHint().width(), textWidth + beside);
}

// A widget inside a scroll area's viewport may lie beyond the window: the
// area scrolls to it.
bool scrolls(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(up->parentWidget()))
            if (area->viewport() == up)
                return true;
    return false;
}

// The part of a widget that the scroll areas holding it show, in its own
// coordinates: its whole rect where none holds it. The areas named in
// `unmeasured` are left out.
QRect seenPart(const QWidget *widget, const QWidget *window, const QSet<QString> &unmeasured)
{
    QRect seen = widget->rect();
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(up->parentWidget()))
            if (area->viewport() == up && !unmeasured.contains(area->objectName()))
                seen &= QRect(widget->mapFrom(up, QPoint(0, 0)), up->size());
    return seen;
}

// The pixels of the span [left, left + width) that a scroll area's edge
// hides. A span scrolled wholly out of view is not cut: scrolling shows it
// whole. Only its own width measures it then.
int hiddenByEdge(int left, int width, const QRect &seen)
{
    const int shown = qMin(left + width, seen.right() + 1) - qMax(left, seen.left());
    return seen.isEmpty() || shown <= 0 ? 0 : width - shown;
}

// The pixels of a header's section that the edge of a scroll area holding
// the header hides; a list scrolling its own columns sideways cuts none.
int hiddenSection(const QHeaderView *header, int section, const QRect &seen)
{
    if (seen == header->rect())
        return 0;
    return hiddenByEdge(header->sectionViewportPosition(section), header->sectionSize(section), seen);
}

// The least room a column header's text needs: the text, its icon, the sort
// mark when the column shows it, and the style's margins.
int headerNeed(const QHeaderView *header, int section, const QString &text)
{
    QStyle *style = header->style();
    // Two headers side by side read as one unless a space keeps them apart.
    const int margin = qMax(style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header),
                            header->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // The header of a column with a selected cell is drawn bold.
    QFont font = header->font();
    if (header->highlightSections())
        font.setBold(true);
    int need = widest(QFontMetrics(font), text) + 2 * margin;
    const QVariant icon = header->model()->headerData(section, header->orientation(), Qt::DecorationRole);
    if (icon.isValid() && !icon.isNull())
        need += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) + margin;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        need += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    return need;
}

} // namespace

ShownWindowTexts::ShownWindowTexts(QWidget *window, bool scrollEdges, const QSet<QString> &edgesUnmeasured)
    : window(window), scrollEdges(scrollEdges), edgesUnmeasured(edgesUnmeasured)
{
    if (!window || !window->isVisible())
        return;
    add(QStringLiteral("window"), window->windowTitle(), ShownText::Title);
    gather(window, placeName(window));
    for (QMenu *menu : window->findChildren<QMenu *>())
        if (!menus.contains(menu)) {
            menus.append(menu);
            menuNames.append(placeName(menu));
        }
    for (int m = 0; m < menus.size(); ++m) {
        if (!menus.at(m))
            continue;
        for (QAction *action : menus.at(m)->actions())
            if (action->isVisible() && !action->isSeparator())
                add(menuNames.at(m) + QLatin1Char('/') + action->objectName(), action->text(),
                    ShownText::MenuEntry, 0, 0, menus.at(m)->title());
    }
}

void ShownWindowTexts::add(const QString &where, const QString &text, ShownText::Kind kind, int need, int room,
                           const QString &menu)
{
    shown.append({where + QLatin1Char(' ') + QLatin1String(kindName(kind)), text, kind, need, room, menu});
}

void ShownWindowTexts::gather(QWidget *widget, const QString &path)
{
    if (widget != window && !scrolls(widget, window)) {
        const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
        // A widget collapsed to nothing (a splitter's empty side) shows nothing.
        if (!place.isEmpty() && !window->rect().adjusted(-1, -1, 1, 1).contains(place))
            outside << QStringLiteral("%1: reaches outside its window (%2,%3 %4×%5 in %6×%7)")
                           .arg(path)
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(window->width())
                           .arg(window->height());
    }
    if (!widget->toolTip().isEmpty())
        add(path, widget->toolTip(), ShownText::Tip);
    // A caption that runs past the edge of the scroll area showing it is cut
    // where the user reads it.
    const QRect seen = scrollEdges ? seenPart(widget, window, edgesUnmeasured) : widget->rect();
    const int hidden = hiddenByEdge(0, widget->width(), seen);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const QString text = label->text();
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        int need = 0;
        int room = 0;
        if (!label->wordWrap() && !rich && !text.isEmpty()) {
            const QFontMetrics metrics = label->fontMetrics();
            need = widest(metrics, label->buddy() ? withoutMark(text) : text);
            int indent = label->indent();
            if (indent < 0)
                indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
            room = label->contentsRect().width() - 2 * label->margin() - indent - hidden;
        }
        add(path, text, ShownText::Caption, need, room);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        auto *tool = qobject_cast<QToolButton *>(button);
        const bool iconOnly = tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
        if (!iconOnly) {
            const QString drawn = withoutMark(button->text());
            add(path, button->text(), ShownText::Caption, drawn.isEmpty() ? 0 : buttonNeed(button, drawn),
                button->width() - hidden);
        }
        if (tool && tool->menu() && !menus.contains(tool->menu())) {
            menus.append(tool->menu());
            menuNames.append(path + QStringLiteral(" menu"));
        }
    } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            // A tab scrolled out of the bar is as cut as a squeezed one.
            const QRect tab = bar->tabRect(i).intersected(bar->rect());
            const int shown = tab.width() - hiddenByEdge(tab.left(), tab.width(), seen);
            // The least a tab's text needs: itself, its icon and a few pixels.
            // An elided tab whose tip is its text shows it whole on hover.
            const bool elidedWithTip = bar->elideMode() != Qt::ElideNone && bar->tabToolTip(i) == bar->tabText(i);
            const int icon = bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4;
            add(path + QStringLiteral("#%1").arg(i), bar->tabText(i), ShownText::Tab,
                elidedWithTip ? 0 : widest(bar->fontMetrics(), withoutMark(bar->tabText(i))) + icon + 4, shown);
            if (!bar->tabToolTip(i).isEmpty())
                add(path + QStringLiteral("#%1").arg(i), bar->tabToolTip(i), ShownText::Tip);
        }
    } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
        if (header->orientation() == Qt::Horizontal && header->model())
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString text =
                    header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
                const QString tip =
                    header->model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString();
                // A header whose tip is its text shows it whole on hover. One
                // that is the start of its tip ("T" for "Total") stands for the
                // tip's word, which the language checks read; the room it needs
                // is its own letters'.
                const QString whole = tip.size() > text.size() && tip.startsWith(text) ? tip : text;
                add(path + QStringLiteral("#%1").arg(section), whole, ShownText::Header,
                    text.isEmpty() || tip == text ? 0 : headerNeed(header, section, text),
                    header->sectionSize(section) - hiddenSection(header, section, seen));
            }
    } else if (auto *table = qobject_cast<QTableView *>(widget)) {
        gatherCells(table, path);
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        add(path, group->title(), ShownText::Caption);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (!edit->placeholderText().isEmpty())
            add(path, edit->placeholderText(), ShownText::Placeholder);
        // A read-only value is read like a caption: nothing scrolls it.
        if (edit->isReadOnly() && !edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal)
            add(path, edit->text(), ShownText::Caption, widest(edit->fontMetrics(), edit->text()),
                lineEditTextRoom(edit, edit->contentsRect().width() - hidden));
    }
    int unnamed = 0;
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || !child->isVisible() || child->isWindow())
            continue;
        QString name = placeName(child);
        if (child->objectName().isEmpty())
            name += QStringLiteral("%1").arg(unnamed++);
        gather(child, path + QLatin1Char('/') + name);
    }
}

// A cell cut short is a fault only where the list had the room: the widths
// of its columns and what the cell lacks still fit its viewport. The first
// rows stand for the rest.
void ShownWindowTexts::gatherCells(const QTableView *table, const QString &path)
{
    const QAbstractItemModel *model = table->model();
    if (!model)
        return;
    int used = 0;
    for (int column = 0; column < model->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            used += table->columnWidth(column);
    const int free = table->viewport()->width() - used;
    QStyle *style = table->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int row = 0; row < qMin(model->rowCount(), 20); ++row) {
        if (table->isRowHidden(row))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QVariant display = index.data(Qt::DisplayRole);
            if (display.userType() != QMetaType::QString || display.toString().isEmpty())
                continue;
            const QString text = display.toString();
            const QVariant font = index.data(Qt::FontRole);
            // The text's room as the style lays the cell out (its frame,
            // padding and picture), less the margin text keeps on each side.
            QStyleOptionViewItem option;
            option.initFrom(table);
            option.widget = table;
            option.index = index;
            option.rect = table->visualRect(index);
            option.font = font.isValid() ? font.value<QFont>() : table->font();
            option.fontMetrics = QFontMetrics(option.font);
            option.text = text;
            option.features = QStyleOptionViewItem::HasDisplay;
            option.decorationSize = table->iconSize().isValid()
                                        ? table->iconSize()
                                        : QSize(style->pixelMetric(QStyle::PM_SmallIconSize),
                                                style->pixelMetric(QStyle::PM_SmallIconSize));
            if (!index.data(Qt::DecorationRole).isNull())
                option.features |= QStyleOptionViewItem::HasDecoration;
            const int shown = style->subElementRect(QStyle::SE_ItemViewItemText, &option, table).width() - 2 * margin;
            const int need = widest(option.fontMetrics, text);
            const int room = shown;
            // Where the list has no room left, eliding is its answer.
            add(path + QStringLiteral("#%1,%2").arg(row).arg(column), text, ShownText::Cell,
                need - room <= free ? need : 0, room);
        }
    }
}

QStringList ShownWindowTexts::faults(const Translator::Dictionary &dictionary, const QSet<QString> &asWritten,
                                     const QSet<QString> &symbolMenus) const
{
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QSet<QString> translations;
    for (const QString &translation : dictionary)
        translations.insert(translation);
    QStringList out;
    for (const ShownText &item : shown) {
        const QString plain = withoutMark(item.text);
        if (item.text.trimmed().isEmpty())
            continue;
        const bool written = asWritten.contains(item.text) || asWritten.contains(plain);
        const bool symbol = item.kind == ShownText::MenuEntry && symbolMenus.contains(item.menu);
        const bool translated = translations.contains(item.text) || translations.contains(plain);
        if (!written && !symbol && !translated) {
            for (const QString &key : {item.text, plain}) {
                const QString translation = dictionary.value(key);
                if (!translation.isEmpty() && translation != key) {
                    out << QStringLiteral("%1: \"%2\" left untranslated (\"%3\")").arg(item.where, item.text, translation);
                    break;
                }
            }
        }
        if (!written && item.text.contains(marker))
            out << QStringLiteral("%1: \"%2\" has an unfilled marker").arg(item.where, item.text);
        if (item.need > 0 && item.need > item.room + 1)
            out << QStringLiteral("%1: \"%2\" cut off (needs %3 px, has %4)")
                       .arg(item.where, item.text)
                       .arg(item.need)
                       .arg(item.room);
    }
    for (int m = 0; m < menus.size(); ++m)
        if (menus.at(m))
            out += acceleratorClashes(menus.at(m), menuNames.at(m));
    return out + outside;
}

QHash<QString, QString> ShownWindowTexts::captionsByPlace() const
{
    QHash<QString, QString> out;
    for (const ShownText &item : shown)
        if (item.kind != ShownText::Tip && item.kind != ShownText::Placeholder)
            out.insert(item.where, item.text);
    return out;
}

QStringList ShownWindowTexts::emptiedSince(const QHash<QString, QString> &before) const
{
    QStringList out;
    const QHash<QString, QString> now = captionsByPlace();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value().trimmed().isEmpty() && !before.value(it.key()).trimmed().isEmpty())
            out << QStringLiteral("%1: empty, was \"%2\"").arg(it.key(), before.value(it.key()));
    return out;
}

QStringList ShownWindowTexts::acceleratorClashes(const QMenu *menu, const QString &name)
{
    QStringList out;
    QHash<QString, QString> taken; // accelerator -> the entry that has it
    for (const QAction *action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString key = QKeySequence::mnemonic(action->text()).toString(QKeySequence::PortableText);
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            out << QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(name, taken.value(key), action->text(), key);
        else
            taken.insert(key, action->text());
    }
    return out;
}
