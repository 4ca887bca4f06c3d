/*
 * Builds the application style sheet by filling the numbered markers of one fixed text with sizes,
 * colours and a font name derived from the appearance settings. styleSheetFromTemplate turns its
 * arguments into an ordered list of strings and hands it, with the text, to fillPlaceholders,
 * which copies the text once and swaps each marker for its value. A marker's number is its value's
 * position in that list, so the text and the list must change together. Nothing is kept between
 * calls.
 */
#include "core/stylesheettemplate.h"

#include <cmath>

namespace {
// Placeholders %1 … %20, in the order of the values below.
const char *const sheetTemplate = R"sheet(
* { font-size: %8pt; font-family: "%7"; }
QWidget#workWidget { background: %1; }

QWidget[accessibleName="widgetFilter"] { background: #6655ff7f; }
QWidget[accessibleName="widgetParam"] { background: #66ffff7f; }
QWidget[accessibleName="widgetInitial"] { background: #66aaffff; }
QWidget[accessibleName="widgetCopy"] { background: #66ff9395; }
QWidget[accessibleName="widgetSource"] { background: #66bcd8c0; }
QWidget[accessibleName="widgetResult"] { background: #66d8bfd8; }
QWidget[accessibleName="widgetGroup"] { background: #668bbcff; }
QWidget[accessibleName="widgetTotal"] { background: #66ff75df; }
QWidget[accessibleName="widgetChild"] { background: #66ffbf9e; }
QWidget#transparent, QScrollArea#transparent, QStackedWidget#transparent { background: transparent; }

QLineEdit, QSpinBox, QDoubleSpinBox, QPushButton, QComboBox, QLabel, QDateEdit, QTimeEdit, QDateTimeEdit { min-height: %2px; }
/* A message box's text keeps all its lines: the least height above would cut a second one. */
QLabel#qt_msgbox_label, QLabel#qt_msgbox_informativelabel { min-height: 0px; }
QMenu::separator { height: %2px; }
QTabBar::tab { min-height: %3px; }
QListView#list::item { height: %4px; }
QLabel#sep { max-height: 1px; min-height: 1px; border-image: url(:/tool/img/tool/sep.png); margin-top: %10px; margin-bottom: %10px; }
QLabel#sep_bold { max-height: 4px; min-height: 4px; border-image: url(:/tool/img/tool/sep_bold.png); margin-top: %10px; margin-bottom: %10px; }

QMenu, QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox, QDateEdit, QTimeEdit, QDateTimeEdit, QPushButton, QToolButton, QToolBox::tab, QTextEdit, QPlainTextEdit, QTabWidget::pane, QListView, QTableView, QScrollBar::handle { border-radius: 3px; }
QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox, QDateEdit, QTimeEdit, QDateTimeEdit, QPushButton, QToolButton, QToolBox::tab, QTextEdit, QPlainTextEdit, QScrollBar::handle { border: 1px solid #66666666; }
QListView#list::item { border-left: 1px solid #66666666; border-right: 1px solid #66666666; }
QListView#list::item:first { border-top: 1px solid #66666666; }
QListView#list::item:last { border-bottom: 1px solid #66666666; }
QTabBar::tab, QTabWidget::pane, QToolButton#menu { border: 1px solid #55333333; }

QToolButton, QPushButton, QLineEdit:read-only, QLineEdit:disabled, QSpinBox:disabled, QComboBox:disabled, QDateEdit:disabled, QTimeEdit:disabled, QTextEdit:read-only, QTextEdit:disabled, QPlainTextEdit:read-only, QListView#list::item, QTabBar::tab:selected, QTabWidget::pane { background: #66ffffff; }
QLineEdit, QComboBox, QDateEdit, QTimeEdit, QDateTimeEdit, QToolBox::tab:selected, QMenu::item:pressed, QPushButton:pressed, QPushButton:checked, QToolButton:pressed, QToolButton:checked { background: white; }
QWidget:disabled { color: #7f7f7f; }
/* White alone is barely lighter than an unchecked button: the frame marks the checked one. */
QPushButton:checked, QToolButton:checked { border: 1px solid #333333; }

QLineEdit, QDateEdit, QTimeEdit, QDateTimeEdit { padding-left: %12px; padding-right: %12px; }
QSpinBox, QDoubleSpinBox { padding: %10px; }
QPushButton, QComboBox { padding-left: %14px; padding-right: %14px; }
QListView#list::item { padding: %10px; }
QTabBar::tab { padding-left: %10px; padding-right: %12px; margin-left: 1px; margin-right: 1px; }
QTextEdit, QPlainTextEdit { padding: %11px; color: black; background: white; }
QMenu::item { padding-top: %14px; padding-bottom: %14px; padding-left: %15px; padding-right: %15px; }
QMenu::icon { left: %16px; }
QMenu { padding: 6px; background: %19; }

QSpinBox::up-button, QSpinBox::down-button, QDoubleSpinBox::up-button, QDoubleSpinBox::down-button, QTimeEdit::up-button, QTimeEdit::down-button { width: 0px; }
QDateEdit::drop-down, QComboBox::drop-down { width: %3px; border: none; }
QDateEdit::down-arrow, QComboBox::down-arrow { image: url(:/tool/img/tool/down.png); width: %5px; height: %5px; }
QDateEdit::down-arrow:disabled, QComboBox::down-arrow:disabled { image: url(:/btn/img/btn/down_dis.png); }
QCalendarWidget QWidget, QDateEdit QAbstractItemView { background: %19; selection-background-color: white; selection-color: black; }
QCalendarWidget QToolButton#qt_calendar_prevmonth { qproperty-icon: url(:/tool/img/tool/left.png); qproperty-iconSize: %5px; }
QCalendarWidget QToolButton#qt_calendar_nextmonth { qproperty-icon: url(:/tool/img/tool/right.png); qproperty-iconSize: %5px; }
QComboBox:editable { background: %19; }

/* A minimum width given here is a fixed minimum that a tight row squeezes a caption down to; a button with a caption
   is as wide as its caption, only a picture button needs one. */
QPushButton { qproperty-iconSize: %5px; }
QPushButton[text=""] { min-width: %2px; }
QPushButton#first, QLineEdit#first, QComboBox#first { border-top-right-radius: 1px; border-bottom-right-radius: 1px; border-right: none; }
QPushButton#mid, QLineEdit#mid, QComboBox#mid { border-radius: 1px; border-right: none; }
QPushButton#last, QLineEdit#last, QComboBox#last { border-top-left-radius: 1px; border-bottom-left-radius: 1px; }
QDateEdit, QTimeEdit { border-top-right-radius: 1px; border-bottom-right-radius: 1px; border-right: none; }
QDateEdit + QPushButton, QTimeEdit + QPushButton { border-top-left-radius: 1px; border-bottom-left-radius: 1px; }

QLabel { padding-left: 1px; padding-right: 1px; }
QLabel#pp, QLabel#ul { font-style: italic; font-size: %9pt; }

QSplitter::handle { background: transparent; }
QSplitter::handle:vertical { image: url(:/tool/img/tool/split_hor.png); }
QSplitter::handle:horizontal { image: url(:/tool/img/tool/split_ver.png); }
QScrollBar { background: transparent; }
QScrollBar:vertical { width: %4px; }
QScrollBar:horizontal { height: %4px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollBar::handle { background: #66cccccc; }
QScrollBar::handle:vertical { min-height: %3px; image: url(:/tool/img/tool/up_down.png); }
QScrollBar::handle:horizontal { min-width: %3px; image: url(:/tool/img/tool/left_right.png); }

QTabBar::tab { color: black; border-top-left-radius: 3px; border-top-right-radius: 3px; }
QTabBar::tab:!selected { background: transparent; }
QTabWidget::pane { top: -1px; }
QTabWidget::tab-bar { left: 1px; }

QPushButton[accessibleDescription="right"] { image: url(:/tool/img/tool/right.png); }
QPushButton[accessibleDescription="obj"] { image: url(:/field/img/field/object.png); width: %3px; }
QPushButton[accessibleDescription="search"] { image: url(:/tool/img/tool/search.png); width: %3px; }
QPushButton[accessibleDescription="map"] { image: url(:/tool/img/tool/map.png); width: %3px; }
QPushButton[accessibleDescription="email"] { image: url(:/tool/img/tool/email.png); width: %3px; }
QPushButton[accessibleDescription="web"] { image: url(:/tool/img/tool/net.png); width: %3px; }
QPushButton[accessibleDescription="sms"] { image: url(:/field/img/field/sms.png); width: %3px; }
QPushButton[accessibleDescription="file"] { image: url(:/field/img/field/file.png); width: %3px; }
QPushButton[accessibleDescription="dir"] { image: url(:/ctrl/img/ctrl/folder.png); width: %3px; }
QPushButton[accessibleDescription="paint"] { image: url(:/field/img/field/paint.png); width: %3px; }
QPushButton[accessibleDescription="select"] { image: url(:/ctrl/img/ctrl/more.png); width: %3px; }
QPushButton[accessibleDescription="time"] { image: url(:/field/img/field/time.png); width: %3px; }
QPushButton[accessibleDescription="date"] { image: url(:/field/img/field/date.png); width: %3px; }
QPushButton[accessibleDescription="exec"] { image: url(:/field/img/field/execute.png); width: %3px; border-left: none; }
QPushButton[accessibleDescription="sort_asc"], QToolButton[accessibleDescription="sort_asc"] { image: url(:/tool/img/tool/sort_asc.png); width: %3px; }
QPushButton[accessibleDescription="sort_desc"], QToolButton[accessibleDescription="sort_desc"] { image: url(:/tool/img/tool/sort_desc.png); width: %3px; }
/* Buttons with a text get the picture as their icon, laid out beside the text; an image would be painted over it. */
QPushButton[accessibleDescription="yes"] { qproperty-icon: url(:/ctrl/img/ctrl/ok.png); }
QPushButton[accessibleDescription="no"] { qproperty-icon: url(:/tool/img/tool/cancel.png); }
QPushButton[accessibleDescription="plus"] { qproperty-icon: url(:/tool/img/tool/plus.png); }
QPushButton[accessibleDescription="minus"] { qproperty-icon: url(:/tool/img/tool/minus.png); }
QPushButton[accessibleDescription="help"] { image: url(:/tool/img/tool/help.png); width: %2px; }
QToolButton[accessibleDescription="add"] { qproperty-icon: url(:/tool/img/tool/add.png); }
QToolButton[accessibleDescription="cancel"] { qproperty-icon: url(:/tool/img/tool/cancel.png); }
QPushButton#hint { border: none; border-right: 1px solid #666666; background: transparent; image: url(:/field/img/field/hint.png); }

QListView, QTableView, QHeaderView { background: transparent; }
QListView::item:selected { color: black; background: white; }
QTableView::item:selected { color: white; font-style: italic; }
QTableWidget::item { color: black; border-left: 1px solid #66666666; border-bottom: 1px solid #66666666; }
/* Without room of their own two headers side by side read as one word. */
QHeaderView::section:horizontal { background: transparent; border: none; border-bottom: 1px solid #66666666; padding-left: %12px; padding-right: %12px; }
QListView::item:first, QTableView::item:first { border-top-left-radius: 3px; border-top-right-radius: 3px; border-top: 1px solid #66666666; }
QListView::item:last, QTableView::item:last { border-bottom-left-radius: 3px; border-bottom-right-radius: 3px; border-bottom: 1px solid #66666666; }
QComboBox QAbstractItemView { border: 1px solid #55333333; selection-background-color: white; selection-color: black; }
/* The views' transparent base left the platform's check boxes solid black. */
QAbstractItemView::indicator { background: white; border: 1px solid #666666; border-radius: 2px; }
QAbstractItemView::indicator:checked { image: url(:/ctrl/img/ctrl/ok.png); }
QTextBrowser#promo { border: none; background: transparent; }
QListWidget#toolbox::item, QListWidget#icons::item { background: transparent; border: none; }

QPushButton:focus, QToolButton:focus, QTabBar::tab:focus, QListView::item:focus, QTableView::item:focus, QComboBox:focus { outline: none; }

QWidget[objectName="par_%2_%3_%4_%5_%6_%7_%8_%9_%10_%11_%12_%13_%14_%15_%16_%17_%18_%19_%20"] {}
)sheet";
}

// Walks the text by index and builds a new string. A marker is a percent sign with one or two
// digits, and how many digits belong to it depends on the list: with 20 values "%14px" becomes
// value 14 and "px", with 9 values it becomes value 1 and "4px". There is no escape for a percent
// sign that should stand before a valid number.
QString fillPlaceholders(const QString &text, const QStringList &values)
{
    QString result;
    // Only a capacity, to spare reallocations while single characters are appended; a longer
    // result still grows as needed.
    result.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The length test must stand before at(i + 1), which may not be called past the end. A
        // percent sign that closes the text is copied as it is, and so is one before anything but
        // a digit, as in "50%;".
        if (c != QLatin1Char('%') || i + 1 >= text.size() || !text.at(i + 1).isDigit()) {
            result.append(c);
            continue;
        }
        // The longest number that names a value: "%20" before "%2".
        int number = text.at(i + 1).digitValue();
        // Counts the digits taken, without the percent sign; the step at the end of the loop
        // relies on it.
        int length = 1;
        // A second digit is taken only when the two together name a value. With 20 values "%25"
        // fails here and stays value 2 followed by "5", while "%05" gives value 5.
        if (i + 2 < text.size() && text.at(i + 2).isDigit()) {
            const int two = number * 10 + text.at(i + 2).digitValue();
            if (two >= 1 && two <= values.size()) {
                number = two;
                length = 2;
            }
        }
        // Reached with "%0" or a number past the list, and for every marker when the list is
        // empty. Only the percent sign is copied here; the digits follow as ordinary characters in
        // the next rounds, so an unknown marker stays readable in the result.
        if (number < 1 || number > values.size()) {
            result.append(c);
            continue;
        }
        // Markers count from 1, the list from 0. The value goes straight to the result and is not
        // scanned itself.
        result.append(values.at(number - 1));
        // Moves to the marker's last digit; the loop's own increment then goes past it. For
        // "%14px" at index 0 the length is 2, i becomes 2, and the next round starts at 3 with
        // "p".
        i += length;
    }
    return result;
}

// The font size is in points, the font height and the density in pixels, as the units in the sheet
// show. The colours and the font name go in as given, so they must be spelt in a way Qt style
// sheets accept. With a font height of 16 and a density of 2 a control is 20 pixels high, a large
// one 28, a list row 24 and a small icon 13.
QString styleSheetFromTemplate(const QString &fontFamily, int fontSize, const QString &color, int fontHeight,
                               int density, const QString &lightColor, const QString &lightColor2)
{
    // QString::number ignores the locale, so no group separator can get into a size and spoil its
    // rule.
    const auto number = [](int value) { return QString::number(value); };
    // The density enters every height and icon size twice but each padding once: 3 adds 6 pixels
    // to a control's height and 3 to the padding %10.
    const int twoDensity = 2 * density;
    // Rounded down before the density is added, so the result is a whole number of pixels: a font
    // height of 15 gives 22, not 22.5. This size serves tabs, drop-down buttons, picture buttons
    // and the least length of a scroll bar handle.
    const int large = int(std::floor(1.5 * fontHeight)) + twoDensity;
    // The edge of button icons and of the calendar and drop-down arrows. A font height of 16 gives
    // 9 from 9.6, plus twice the density.
    const int smallIcon = int(std::floor(0.6 * fontHeight)) + twoDensity;
    // The order is the contract with the sheet: entry 0 fills %1. Removing or inserting an entry
    // moves every later value to another marker without any error, so the zeros for %6 and %18
    // hold their places. %6, %13, %17, %18 and %20 appear only in the last rule, whose body is
    // empty: it sets no property and merely carries the values from %2 on inside the finished
    // text.
    const QStringList values {
        color,                                  // %1
        number(fontHeight + twoDensity),        // %2 control height
        number(large),                          // %3 large control size
        number(fontHeight + twoDensity + 4),    // %4 list row height
        number(smallIcon),                      // %5 small icon size
        number(0),                              // %6
        fontFamily,                             // %7
        number(fontSize),                       // %8
        number(fontSize - 1),                   // %9
        number(density),                        // %10
        number(density + 1),                    // %11
        number(density + 2),                    // %12
        number(density + 3),                    // %13
        number(density + 4),                    // %14
        number(density + 15),                   // %15
        number(density + 20),                   // %16
        number(fontHeight + twoDensity + 3),    // %17
        number(0),                              // %18
        lightColor,                             // %19
        lightColor2,                            // %20
    };
    // The trim takes off the line breaks that the raw literal has next to its delimiters.
    // fromLatin1 maps each byte to one character, so the sheet itself must stay within Latin-1;
    // other characters can still come in through the values, such as a font name.
    return fillPlaceholders(QString::fromLatin1(sheetTemplate).trimmed(), values);
}
