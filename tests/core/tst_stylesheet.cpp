/*
 * Fills the style sheet template with known fonts, colours and sizes and searches the resulting
 * text for the values worked out from them. Font height 16 with density 1 serves the larger
 * checks, while height 15 with density 0 shows the rounding alone. The last two tests hand the
 * sheet to live widgets, where Qt has to parse it without complaint and paint a table header with
 * it. The parsing test gathers Qt's messages in a list outside the class, which has to be emptied
 * before use.
 */
#include "core/settings.h"
#include "core/stylesheettemplate.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// At namespace scope because a Qt message handler is a plain function and cannot capture a local
// list.
QStringList warnings;

void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Debug output is let go; information, warnings and critical messages count against the sheet.
    if (type != QtDebugMsg)
        warnings << text;
}
}

class tst_StyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void lightColor_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("light");
        // Each channel moves halfway to 255, rounded down: b0 is 176, (176 + 255) / 2 = 215, which
        // is d7. Black gives 127, which is 7f.
        QTest::newRow("work area default") << "#b0c4de" << "#d7e1ee";
        QTest::newRow("invalid counts as black") << "no colour" << "#7f7f7f";
        QTest::newRow("empty counts as black") << "" << "#7f7f7f";
        QTest::newRow("black") << "#000000" << "#7f7f7f";
        QTest::newRow("white") << "#ffffff" << "#ffffff";
        QTest::newRow("named") << "red" << "#ff7f7f";
    }
    void lightColor()
    {
        QFETCH(QString, color);
        QFETCH(QString, light);
        QCOMPARE(Settings::lightColor(color), light);
    }

    void placeholdersFilled()
    {
        // The two light colours differ in their last digit, so a swap of the final two arguments
        // shows. With density 1 the scaled sizes gain 2: 1.5 × 16 + 2 = 26, and 0.6 × 16 = 9.6
        // becomes 9 + 2 = 11.
        const QString sheet = styleSheetFromTemplate("DejaVu Sans", 10, "#b0c4de", 16, 1, "#d7e1ee", "#d7e1ef");
        // The last rule names %2 … %20 in order.
        QVERIFY2(sheet.contains(QStringLiteral(
                     "par_18_26_22_11_0_DejaVu Sans_10_9_1_2_3_4_5_16_21_21_0_#d7e1ee_#d7e1ef\"]")),
                 qPrintable(sheet.right(200)));
        QVERIFY(sheet.contains(QStringLiteral("QWidget#workWidget { background: #b0c4de; }")));
        QVERIFY(sheet.contains(QStringLiteral("font-size: 10pt; font-family: \"DejaVu Sans\"")));
        QVERIFY(sheet.contains(QStringLiteral("font-size: 9pt")));
        QVERIFY(sheet.contains(QStringLiteral("min-height: 18px")));
        QVERIFY(sheet.contains(QStringLiteral("QListView#list::item { height: 22px; }")));
        QVERIFY(sheet.contains(QStringLiteral("width: 11px; height: 11px")));
        QVERIFY(sheet.contains(QStringLiteral("QMenu::icon { left: 21px; }")));
        QVERIFY(sheet.contains(QStringLiteral("padding-left: 16px")));
        QVERIFY(sheet.contains(QStringLiteral("background: #d7e1ee")));
        QVERIFY(!sheet.contains(QRegularExpression(QStringLiteral("%\\d"))));
    }

    void roundingOfScaledSizes()
    {
        // 1.5 × 15 = 22.5 and 0.6 × 15 = 9 are rounded down before the density is added.
        const QString sheet = styleSheetFromTemplate("F", 9, "#000000", 15, 0, "#7f7f7f", "#7f7f7f");
        // Density 0 adds nothing, which leaves the bare results 22 and 9 in second and fourth
        // place after par_.
        QVERIFY(sheet.contains(QStringLiteral("par_15_22_19_9_0_F_9_8_0_1_2_3_4_15_20_18_0_")));
    }

    void valuesAreNotFilledTwice()
    {
        // A font name that looks like a placeholder: filling by chained QString::arg calls would
        // put a later value into it.
        const QString sheet = styleSheetFromTemplate("Odd %2 Font", 10, "#b0c4de", 16, 1, "#d7e1ee", "#d7e1ee");
        QVERIFY(sheet.contains(QStringLiteral("font-family: \"Odd %2 Font\"")));
    }

    void fillPlaceholders()
    {
        QStringList values;
        for (int i = 1; i <= 20; ++i)
            values << QStringLiteral("v%1").arg(i);
        // %20 has to be read with both digits, not as %2 and a 0. %0 and a percent sign without a
        // digit are no placeholders and stay. The leading :: is needed because this slot has the
        // same name as the function.
        QCOMPARE(::fillPlaceholders("%1 %2 %20 %10% %0 x%", values), QStringLiteral("v1 v2 v20 v10% %0 x%"));
    }

    void settingsSheetUsesItsMembers()
    {
        Settings settings;
        settings.fontFamily = QStringLiteral("DejaVu Serif");
        settings.fontSize = 12;
        settings.color = QStringLiteral("#b0c4de");
        settings.fontHeight = 16;
        settings.density = 1;
        // Both light colours follow from the one colour member, hence the same value twice at the
        // end; the 11 is the font size 12 less one.
        QVERIFY(settings.styleSheet().contains(
            QStringLiteral("par_18_26_22_11_0_DejaVu Serif_12_11_1_2_3_4_5_16_21_21_0_#d7e1ee_#d7e1ee")));
    }

    void toolkitParsesTheSheet()
    {
        const QString sheet = styleSheetFromTemplate("DejaVu Sans", 10, "#b0c4de", 16, 1, "#d7e1ee", "#d7e1ee");
        warnings.clear();
        // No check stands between here and the restoring call: a failing one returns at once and
        // would leave collect installed for the following tests.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *button = new QPushButton("x");
        button->setAccessibleDescription("search");
        layout->addWidget(button);
        layout->addWidget(new QLabel("y"));
        window.setStyleSheet(sheet);
        window.ensurePolished();
        button->ensurePolished();
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // The list headers stay see-through: a header without a section
    // background of its own painted its captions black on black.
    void tableHeaderShowsThroughToTheWindow()
    {
        const QString sheet = styleSheetFromTemplate("DejaVu Sans", 10, "#b0c4de", 16, 1, "#d7e1ee", "#d7e1ee");
        QWidget window;
        window.setObjectName("top");
        // The id selector keeps this background on the window itself, so the table and its header
        // do not get the colour from this rule.
        window.setStyleSheet("QWidget#top { background: #b0c4de; }");
        auto *layout = new QVBoxLayout(&window);
        auto *table = new QTableWidget(1, 1);
        table->setStyleSheet(sheet);
        table->setHorizontalHeaderLabels({"Name"});
        layout->addWidget(table);
        window.resize(200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView *header = table->horizontalHeader();
        const QImage shot = window.grab().toImage();
        // A point in the section away from its caption and its border line.
        const QPoint inSection = header->mapTo(&window, QPoint(header->sectionViewportPosition(0) + 3, 3));
        const QColor seen = shot.pixelColor(inSection);
        QCOMPARE(seen.name(), QColor("#b0c4de").name());
    }
};

QTEST_MAIN(tst_StyleSheet)
#include "tst_stylesheet.moc"
