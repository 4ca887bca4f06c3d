// The application style under the program's style sheet, both applied by the
// main window as the program applies them: states and labels must show.
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "designer/forms/modalresultformcalc.h"
#include "formula/usefulfunctions.h"
#include "projects/sdiembedded.h"
#include "runtime/controls/ctrldatecalendar.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/pixels.h"
#include "widgets/multibox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Blue must lead red and green by more than 60 each, so #0000ff passes while (100, 100, 160)
// fails, since 160 is not above 160. Greys have equal channels and never pass.
bool isBluish(const QColor &colour)
{
    return colour.blue() > colour.red() + 60 && colour.blue() > colour.green() + 60;
}

// The icons of these buttons are green or red; frames and fills are grey.
bool isIconColour(const QColor &colour)
{
    // The spread between the strongest and weakest channel stands for saturation. A grey such as
    // (128, 128, 128) has spread 0 and is left out; (40, 160, 60) has spread 120 and counts. Blue
    // text would pass the spread test too, so it is excluded by name.
    const int high = qMax(colour.red(), qMax(colour.green(), colour.blue()));
    const int low = qMin(colour.red(), qMin(colour.green(), colour.blue()));
    return high - low > 60 && !isBluish(colour);
}

// Lightness is the mean of the strongest and weakest channel, from 0 to 255. Black gives 0 and
// passes; pure blue gives 127 and does not, so this test suits black text only.
bool isDark(const QColor &colour)
{
    return colour.lightness() < 110;
}

// A checkable button of a form file, with the properties that decide how
// the style sheet draws it.
struct FormButton
{
    QString file;
    QString name;
    QString kind; // QPushButton or QToolButton
    QString text;
    QString accessibleName;
    QString description;
    QString icon;
    Qt::ToolButtonStyle toolStyle = Qt::ToolButtonIconOnly;
    bool checkable = false;
};

// Expects the reader on the start of a property element and leaves it on that element's end, which
// lets the caller go on with the next sibling. The value is the text of the child element,
// whatever its type: string, bool, enum or set. A property without children gives an empty string.
QString propertyValue(QXmlStreamReader &xml)
{
    QString value;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("iconset")) {
            // The normal-off picture, else the set's own text.
            QString own;
            // Reads token by token because an icon set mixes its own text with child elements. The
            // text of the normal-off child is consumed by readElementText and so never lands in
            // the fallback.
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("iconset")) {
                if (xml.isCharacters() && !xml.isWhitespace())
                    own += xml.text().trimmed();
                if (xml.isStartElement() && xml.name() == QLatin1String("normaloff"))
                    value = xml.readElementText().trimmed();
                // A broken or cut-off file never delivers the closing tag, so without this exit
                // the loop would not end.
                if (xml.atEnd())
                    break;
            }
            if (value.isEmpty())
                value = own;
        } else {
            value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return value;
}

// Collects the push and tool buttons of one form file, checkable or not; the caller filters them.
// A file that cannot be opened gives an empty list, and an XML error ends the loop because atEnd()
// is then true, keeping what was read so far.
QList<FormButton> buttonsOf(const QString &path, const QString &shownName)
{
    QList<FormButton> buttons;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return buttons;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("widget"))
            continue;
        const QString kind = xml.attributes().value(QLatin1String("class")).toString();
        if (kind != QLatin1String("QPushButton") && kind != QLatin1String("QToolButton"))
            continue;
        FormButton button;
        button.file = shownName;
        button.kind = kind;
        button.name = xml.attributes().value(QLatin1String("name")).toString();
        // Walks the direct children of the widget element. Anything but a property is skipped
        // whole, so the reader stays at this depth and stops at the widget's own end tag.
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("property")) {
                xml.skipCurrentElement();
                continue;
            }
            // Copied into a string before propertyValue moves the reader on, as the attributes
            // belong to the current element only.
            const QString property = xml.attributes().value(QLatin1String("name")).toString();
            // The tool button style is matched below by its ending, so the value counts with or
            // without an enum scope in front: "Qt::ToolButtonTextUnderIcon" gives text under icon.
            // A value with none of the three endings falls back to icon only.
            const QString value = propertyValue(xml);
            if (property == QLatin1String("text"))
                button.text = value;
            else if (property == QLatin1String("accessibleName"))
                button.accessibleName = value;
            else if (property == QLatin1String("accessibleDescription"))
                button.description = value;
            else if (property == QLatin1String("icon"))
                button.icon = value;
            else if (property == QLatin1String("checkable"))
                button.checkable = value == QLatin1String("true");
            else if (property == QLatin1String("toolButtonStyle"))
                button.toolStyle = value.endsWith(QLatin1String("TextUnderIcon")) ? Qt::ToolButtonTextUnderIcon
                                   : value.endsWith(QLatin1String("TextBesideIcon")) ? Qt::ToolButtonTextBesideIcon
                                   : value.endsWith(QLatin1String("TextOnly"))       ? Qt::ToolButtonTextOnly
                                                                                     : Qt::ToolButtonIconOnly;
        }
        buttons << button;
    }
    return buttons;
}

// Every checkable button with a text in the program's form files.
QList<FormButton> checkableButtonsWithText()
{
    QList<FormButton> found;
    const QDir source(QStringLiteral(VEKO_SOURCE_DIR));
    QDirIterator files(source.path(), {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Paths are compared relative to the source folder, so the filter looks at the top level
        // only: "build-debug/a.ui" and "tests/a.ui" are dropped, while "forms/build.ui" stays. The
        // same relative path later names the test row.
        const QString shown = source.relativeFilePath(path);
        if (shown.startsWith(QLatin1String("build")) || shown.startsWith(QLatin1String("tests/")))
            continue;
        for (const FormButton &button : buttonsOf(path, shown)) {
            // An icon-only tool button shows no text to cover.
            const bool textShown = button.kind == QLatin1String("QPushButton") || button.icon.isEmpty()
                                   || button.toolStyle != Qt::ToolButtonIconOnly;
            if (button.checkable && !button.text.isEmpty() && textShown)
                found << button;
        }
    }
    return found;
}

// Whether the style sheet gives buttons of this description a picture.
bool sheetGivesPicture(const QString &kind, const QString &description)
{
    // Without a description there is no attribute selector to look for, and the answer is no.
    if (description.isEmpty())
        return false;
    // Matches the selector, then anything up to the opening brace, such as a :checked state or
    // further selectors, then a picture property before the closing brace.
    // QPushButton[accessibleDescription="yes"]:checked { image: url(x) } matches for kind
    // QPushButton and description yes. Since "image" is not anchored, background-image and
    // border-image count as well.
    const QRegularExpression rule(QStringLiteral("%1\\[accessibleDescription=\"%2\"\\][^{]*\\{[^}]*(image|qproperty-icon):")
                                      .arg(kind, QRegularExpression::escape(description)));
    // Searches the application's sheet, which is in place only once initTestCase has started the
    // main window.
    return rule.match(qApp->styleSheet()).hasMatch();
}

// The button as shown: its icon's pixels and its text's do not meet, and the
// text shows whole. The text is told by the pixels that change with its
// colour (icons may hold any colour); without `iconExpected` a button that
// shows no icon passes.
void expectIconBesideText(QAbstractButton *button, const QString &shown, bool iconExpected)
{
    // Both grabs differ only in the text colour, which is what separates text from icon. This
    // replaces any sheet the button had of its own; the application's sheet still applies
    // underneath. The checks return from this function only, so a caller with more to do must ask
    // QTest::currentTestFailed().
    button->setStyleSheet(QStringLiteral("color: #000000;"));
    const QImage dark = Pixels::grab(button);
    button->setStyleSheet(QStringLiteral("color: #0000ff;"));
    const QImage shot = Pixels::grab(button);
    // The loop reads both images at the same coordinates, so they must be equally large.
    QCOMPARE(dark.size(), shot.size());
    QRect textRect;
    QRect iconRect;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            // Each hit grows a bounding rectangle, starting from a null one. Text pixels at (30,
            // 8) and (52, 19) give a rectangle at 30,8 of 23x12. Changed pixels are tested first,
            // so a text pixel is never counted as icon.
            if (!Pixels::near(colour, dark.pixelColor(x, y), 60))
                textRect |= QRect(x, y, 1, 1);
            else if (isIconColour(colour))
                iconRect |= QRect(x, y, 1, 1);
        }
    }
    if (iconExpected)
        QVERIFY2(!iconRect.isNull(), "no icon");
    QVERIFY2(!textRect.isNull(), "no text");
    // Bounding rectangles are compared, not single pixels, so an icon lying in a gap between
    // letters fails too. A null icon rectangle intersects nothing, which is how a button without
    // an icon gets through.
    QVERIFY2(!iconRect.intersects(textRect), qPrintable(QStringLiteral("icon %1,%2 %3x%4 over text %5,%6 %7x%8")
                                                            .arg(iconRect.x()).arg(iconRect.y())
                                                            .arg(iconRect.width()).arg(iconRect.height())
                                                            .arg(textRect.x()).arg(textRect.y())
                                                            .arg(textRect.width()).arg(textRect.height())));
    // The same text drawn in the button's font gives the width to reach. Elided or clipped text
    // comes out narrower: with a whole width of 57, 56 still passes and 55 fails. Blue matches the
    // colour of the second grab.
    const QImage whole = Pixels::drawnText(button->font(), shown, Qt::blue);
    const int wholeWidth = Pixels::boundsOf(whole, whole.rect(), isBluish).width();
    QVERIFY2(textRect.width() >= wholeWidth - 1,
             qPrintable(QStringLiteral("text %1 wide, whole %2").arg(textRect.width()).arg(wholeWidth)));
}

} // namespace

// Runs the program's main window once for all tests, since its style sheet and style are
// application-wide. Qt Test calls initTestCase first, fills each test from the _data slot of the
// same name, and calls cleanup after every row. The tests build small widgets, grab them as images
// and judge the pixels. Language and icon style are global, so a test that changes them relies on
// cleanup to put them back.
class tst_VekoStyleSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void checkIndicatorsShowState_data();
    void checkIndicatorsShowState();
    void checkedButtonIsMarked_data();
    void checkedButtonIsMarked();
    void iconBesideText_data();
    void iconBesideText();
    void formCheckableButtonsShowIconAndText_data();
    void formCheckableButtonsShowIconAndText();
    void resultCalcOperationShowsIconAndWord();
    void calendarShowsMonthAndYear_data();
    void calendarShowsMonthAndYear();

private:
    void setLanguage(const QString &code);
    std::unique_ptr<MainWindowFixture> fixture;
    int iconStyle = 0;
};

void tst_VekoStyleSheet::initTestCase()
{
    // The main window sets the application's style sheet and style.
    fixture = std::make_unique<MainWindowFixture>();
    fixture->start(false);
    // An empty sheet would make the pixel tests judge plain widgets. A failure here stops the run
    // before any of them.
    QVERIFY(!qApp->styleSheet().isEmpty());
    iconStyle = uiPrefs::iconStyle;
}

void tst_VekoStyleSheet::cleanupTestCase()
{
    fixture.reset();
}

// Runs after failed rows as well, where a check has returned early. Restoring at the end of a test
// body would be skipped in that case and leak the setting into the next row.
void tst_VekoStyleSheet::cleanup()
{
    setLanguage(QStringLiteral("en"));
    uiPrefs::iconStyle = iconStyle;
}

// Sets the program's translation language and Qt's default locale together, so that translated
// texts and month names agree. Widgets take the default locale when they are created, so call this
// before building them. Every code but "de" gets the English locale.
void tst_VekoStyleSheet::setLanguage(const QString &code)
{
    Translator::instance()->language = code;
    QLocale::setDefault(QLocale(code == QLatin1String("de") ? QLocale::German : QLocale::English));
}

void tst_VekoStyleSheet::checkIndicatorsShowState_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("multi-choice pop-up") << "multi";
    QTest::newRow("embedded-object table") << "embedded";
}

void tst_VekoStyleSheet::checkIndicatorsShowState()
{
    QFETCH(QString, where);
    // Two inner rows alike but for their check state.
    QAbstractItemView *view = nullptr;
    QModelIndex checked;
    QModelIndex unchecked;
    std::unique_ptr<QWidget> owner;
    if (where == QLatin1String("multi")) {
        auto *box = new MultiBox;
        // Ownership is taken at once, because a failing check returns from the test and would
        // otherwise leak the widget.
        owner.reset(box);
        box->addItems({"Same", "Same", "Same", "Same"});
        qobject_cast<QStandardItemModel *>(box->model())->item(1)->setCheckState(Qt::Checked);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->showPopup();
        view = box->view();
        QTRY_VERIFY(view->isVisible());
        checked = view->model()->index(1, 0);
        unchecked = view->model()->index(2, 0);
    } else {
        auto *pane = new sdiEmbedded(nullptr, nullptr, nullptr);
        owner.reset(pane);
        pane->resize(800, 600);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
        // The pane's own table, given rows as its data sets give them
        // (the sets themselves need the structure pane).
        auto *table = pane->findChild<QTableWidget *>(QStringLiteral("tableRecords"));
        QVERIFY(table);
        table->setColumnCount(2);
        table->setRowCount(4);
        for (int row = 0; row < 4; ++row) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
            table->setItem(row, 0, item);
            table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Same")));
        }
        view = table;
        checked = table->model()->index(1, 0);
        unchecked = table->model()->index(2, 0);
    }
    // Makes sure the models really hold the two states; otherwise equal pictures would be blamed
    // on the drawing.
    QVERIFY(view->model()->data(checked, Qt::CheckStateRole).toInt() == Qt::Checked);
    QVERIFY(view->model()->data(unchecked, Qt::CheckStateRole).toInt() == Qt::Unchecked);

    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the view,
    // whose frame and headers would shift the picture.
    const QImage shot = Pixels::grab(view->viewport());
    const QRect checkedRect = view->visualRect(checked);
    const QRect uncheckedRect = view->visualRect(unchecked);
    QCOMPARE(checkedRect.size(), uncheckedRect.size());
    // In the table the rectangles cover column 0 only, the one with the indicator.
    const QImage on = shot.copy(checkedRect);
    const QImage off = shot.copy(uncheckedRect);
    // A tick's worth of pixels, not a shade.
    const int strong = Pixels::differingPixels(on, off, 60);
    QVERIFY2(strong >= 10, qPrintable(QStringLiteral("%1 pixels tell checked from unchecked").arg(strong)));
}

void tst_VekoStyleSheet::checkedButtonIsMarked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    QTest::newRow("push pair") << "push" << QString() << "tab";
    QTest::newRow("yes of a yes/no pair") << "push" << "yes" << "yes";
    QTest::newRow("ascending of the sort pair") << "tool" << "sort_asc" << QString();
}

void tst_VekoStyleSheet::checkedButtonIsMarked()
{
    QFETCH(QString, kind);
    QFETCH(QString, description);
    QFETCH(QString, text);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QAbstractButton *first = nullptr;
    QAbstractButton *second = nullptr;
    // Goes over the addresses of both pointers, so one body creates and sets up the pair.
    // Auto-exclusive works among siblings, which the layout makes them by giving both to the
    // window. Without a focus policy no focus frame can add to the pixel difference.
    for (QAbstractButton **button : {&first, &second}) {
        if (kind == QLatin1String("push"))
            *button = new QPushButton(text);
        else
            *button = new QToolButton;
        (*button)->setCheckable(true);
        (*button)->setAutoExclusive(true);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setAccessibleDescription(description);
        layout->addWidget(*button);
    }
    // The names differ so that the sheet can tell the two ends of the pair apart. The ends may
    // therefore look different, which rules out comparing one button with the other.
    first->setAccessibleName(QStringLiteral("first"));
    second->setAccessibleName(QStringLiteral("last"));
    first->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The two in either state: each button's own look is compared with itself.
    const QImage firstOn = Pixels::grab(first);
    const QImage secondOff = Pixels::grab(second);
    // Checking the second button unchecks the first through auto-exclusivity. The next check
    // confirms it, as firstOff would otherwise be another picture of the checked state.
    second->setChecked(true);
    QVERIFY(!first->isChecked());
    const QImage firstOff = Pixels::grab(first);
    const QImage secondOn = Pixels::grab(second);
    for (const auto &[on, off] : {std::make_pair(firstOn, firstOff), std::make_pair(secondOn, secondOff)}) {
        QCOMPARE(on.size(), off.size());
        // The limit grows with the button: one of 80x24 needs 104 clearly changed pixels, half of
        // its 208 pixel outline.
        const int strong = Pixels::differingPixels(on, off, 48);
        // Half the frame's length of pixels at least, not a faint tint.
        QVERIFY2(strong >= on.width() + on.height(),
                 qPrintable(QStringLiteral("%1 pixels tell checked from unchecked").arg(strong)));
    }
}

void tst_VekoStyleSheet::iconBesideText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("toolStyle");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    const int beside = Qt::ToolButtonTextBesideIcon;
    const int under = Qt::ToolButtonTextUnderIcon;
    // Each language gives eight rows, two push buttons and three tool button texts in two styles,
    // so sixteen in all. The style is part of the tool rows' names to keep them distinct.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("de")}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, qPrintable(language));
        };
        row("yes") << language << beside << "push" << "yes" << "yes";
        row("no") << language << beside << "push" << "no" << "no";
        for (const int style : {beside, under}) {
            const char *const where = style == beside ? "beside" : "under";
            QTest::addRow("Clear, %s, %s", where, qPrintable(language)) << language << style << "tool" << "cancel" << "Clear";
            QTest::addRow("Create, %s, %s", where, qPrintable(language)) << language << style << "tool" << "add" << "Create";
            QTest::addRow("Add to base, %s, %s", where, qPrintable(language))
                << language << style << "tool" << "add" << "Add to base";
        }
    }
}

void tst_VekoStyleSheet::iconBesideText()
{
    QFETCH(QString, language);
    QFETCH(int, toolStyle);
    QFETCH(QString, kind);
    QFETCH(QString, description);
    QFETCH(QString, text);
    setLanguage(language);
    // Translated after the language is set. The German rows insist on a text that differs from the
    // source, or they would only repeat the English ones.
    const QString shown = trText(text);
    if (language == QLatin1String("de"))
        QVERIFY(shown != text);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("push")) {
        button = new QPushButton(shown);
    } else {
        auto *tool = new QToolButton;
        tool->setText(shown);
        tool->setAccessibleName(QStringLiteral("menu"));
        button = tool;
    }
    button->setAccessibleDescription(description);
    // Blue text, told apart from the green and red icons.
    button->setStyleSheet(QStringLiteral("color: #0000ff;"));
    layout->addWidget(button);
    // The stretch takes the spare width, so the button keeps its own size. A widened button could
    // hide an overlap or a cut-off text.
    layout->addStretch();
    // The tool buttons as the panes style them, by the icon style setting.
    uiPrefs::iconStyle = toolStyle;
    // The cast gives null for a push button, which skips the pane styling. It happens before the
    // window is shown, so the layout works with the final style.
    if (auto *tool = qobject_cast<QToolButton *>(button))
        usefulFunctions::instance()->styleToolButtons(QList<QToolButton *>{tool}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // At the button's own size: both whole, side by side.
    expectIconBesideText(button, shown, true);
}

void tst_VekoStyleSheet::formCheckableButtonsShowIconAndText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("toolStyle");
    const QList<FormButton> buttons = checkableButtonsWithText();
    // Guards against a wrong source folder or a reader that finds nothing: with few or no rows the
    // test would pass without having looked at the forms.
    QVERIFY(buttons.size() > 100);
    for (const FormButton &button : buttons)
        QTest::addRow("%s %s", qPrintable(button.file), qPrintable(button.name))
            << button.kind << button.text << button.accessibleName << button.description << button.icon
            << int(button.toolStyle);
}

void tst_VekoStyleSheet::formCheckableButtonsShowIconAndText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(QString, description);
    QFETCH(QString, icon);
    QFETCH(int, toolStyle);
    const QString shown = trText(text);

    // The button as its form makes it, checked, under the program's sheet.
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("QPushButton")) {
        button = new QPushButton(shown);
    } else {
        auto *tool = new QToolButton;
        tool->setText(shown);
        tool->setToolButtonStyle(Qt::ToolButtonStyle(toolStyle));
        button = tool;
    }
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setAccessibleName(accessibleName);
    button->setAccessibleDescription(description);
    // Must come before setChecked, which has no effect on a button that is not checkable.
    button->setCheckable(true);
    button->setChecked(true);
    layout->addWidget(button);
    layout->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // An icon is demanded if the form names one or the sheet has a picture rule for the
    // description. An icon path that fails to load thus shows up as "no icon". With neither, only
    // the text has to show whole.
    expectIconBesideText(button, shown, !icon.isEmpty() || sheetGivesPicture(kind, description));
}

void tst_VekoStyleSheet::resultCalcOperationShowsIconAndWord()
{
    // The calculation dialog of a result form, as the structure pane opens it.
    modalResultFormCalc dialog(nullptr, -1, -1, false);
    dialog.setStyleSheet(usefulFunctions::instance()->styleSheet());
    dialog.resize(600, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char *name : {"radio_OperationPlus", "radio_OperationMinus"}) {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        expectIconBesideText(button, button->text(), true);
        // A failed check inside the helper ends the helper alone, so the loop has to stop by
        // itself.
        if (QTest::currentTestFailed())
            return;
    }
}

void tst_VekoStyleSheet::calendarShowsMonthAndYear_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("German") << "de";
}

void tst_VekoStyleSheet::calendarShowsMonthAndYear()
{
    QFETCH(QString, language);
    // Comes before the control is built, so that its calendar starts out with the right locale.
    setLanguage(language);
    ctrlDateCalendar control(nullptr, 1, 0, false);
    // The month with the longest name in either language.
    control.setDate(QDate(2026, 9, 17));
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    auto *edit = control.findChild<QDateEdit *>();
    QVERIFY(edit);
    // A click on the drop-down at the editor's right end.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 4, edit->height() / 2));
    QCalendarWidget *calendar = edit->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());

    // These object names are internal to Qt's calendar widget, not public interface. The check
    // below catches a Qt that names them differently, before the pointers are used.
    const auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    const auto *year = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(month && year);
    // A default-constructed QLocale is the one setLanguage has just set, so the expected name
    // follows the row's language.
    const QString monthName = QLocale().standaloneMonthName(9);
    QCOMPARE(month->text(), monthName);
    QCOMPARE(year->text(), QStringLiteral("2026"));
    for (const QToolButton *button : {month, year}) {
        const QImage shot = Pixels::grab(const_cast<QToolButton *>(button));
        // The button's dark pixels are measured against the same text drawn in black in its font,
        // with one pixel of tolerance. The text property alone would not reveal a cut-off, as it
        // holds the full name even when only part is drawn.
        const QRect text = Pixels::boundsOf(shot, shot.rect(), isDark);
        const QImage whole = Pixels::drawnText(button->font(), button->text(), Qt::black);
        const int wholeWidth = Pixels::boundsOf(whole, whole.rect(), isDark).width();
        QVERIFY2(text.width() >= wholeWidth - 1,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels shown")
                                .arg(button->text()).arg(text.width()).arg(wholeWidth)));
    }
    // The calendar sits in a pop-up window of its own, so that window is hidden and not just the
    // widget inside it.
    calendar->window()->hide();
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_VekoStyleSheet)
#include "tst_vekostylesheet.moc"
