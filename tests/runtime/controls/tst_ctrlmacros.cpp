/*
 * Checks a row of tool buttons that start operations. Each button is named "macro_" plus its
 * operation's id, and a click reads the id back from that name and sends it with MacroClicked. The
 * tests build the same three-button row and look at icons, styles, widths and the closing stretch,
 * then at the ids that clicks report.
 */
#include "runtime/controls/ctrlmacros.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"

#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class tst_ctrlMacros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsOfARow();
    void clickReportsTheId_data();
    void clickReportsTheId();
};

namespace {

// A row as the hosts build it: operations 7 and 9 with the program's icon, 8 with its own.
struct Row
{
    // With styled set to false the row keeps the button style given to its constructor, which lets
    // a test tell the two styles apart.
    explicit Row(const QString &icon, bool styled = true)
        : row(Qt::ToolButtonTextBesideIcon, 2)
    {
        // An empty icon path makes the row fall back to the program's own macro icon.
        row.addMacro(QStringLiteral("Invoice"), 7, QString());
        row.addMacro(QStringLiteral("Offer"), 8, icon);
        row.addMacro(QStringLiteral("Letter"), 9, QString());
        row.addStretch();
        if (styled)
            row.styleButtons();
    }

    QToolButton *button(int id) { return row.findChild<QToolButton *>(QStringLiteral("macro_%1").arg(id)); }

    ctrlMacros row;
};

} // namespace

void tst_ctrlMacros::initTestCase()
{
    // Registers the resources first, as the fallback icon is loaded from a ":/" path.
    vekoInitResources();
    auto *functions = new usefulFunctions(this);
    // These two settings differ from the row's own style, so a button that carries them must have
    // got them from styleButtons.
    functions->setIconSize(QSize(24, 24));
    functions->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void tst_ctrlMacros::buttonsOfARow()
{
    QTemporaryDir folder;
    const QString icon = folder.filePath(QStringLiteral("offer.png"));
    // Larger than the 24 pixel icon size, so that the scaling shows.
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(icon));

    Row row(icon);
    QCOMPARE(row.row.tab, 2);
    QCOMPARE(row.row.findChildren<QToolButton *>().size(), 3);
    for (int id : {7, 8, 9}) {
        QToolButton *button = row.button(id);
        QVERIFY2(button, qPrintable(QString::number(id)));
        QCOMPARE(button->accessibleName(), QStringLiteral("menu"));
        // The program's style, given by styleButtons after the row's own.
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QVERIFY(!button->icon().isNull());
    }
    QCOMPARE(row.button(7)->property("iconSource").toString(), QStringLiteral(":/tool/img/tool/macro.png"));
    QCOMPARE(row.button(8)->property("iconSource").toString(), icon);
    // The 64 pixel picture was scaled to 24. If the icon had no sizes, value(0) would give an
    // invalid size with height -1 and the check would fail without an index error.
    QCOMPARE(row.button(8)->icon().availableSizes().value(0).height(), 24);
    QCOMPARE(row.button(7)->text(), QStringLiteral("Invoice"));

    // The stretch closes the row.
    auto *layout = qobject_cast<QHBoxLayout *>(row.row.layout());
    QVERIFY(layout->itemAt(layout->count() - 1)->spacerItem());
    QVERIFY(row.row.lastButtonWidth > 0);

    Row unstyled(icon, false);
    QCOMPARE(unstyled.button(9)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Holds the width of the button added last, here operation 9.
    QCOMPARE(unstyled.row.lastButtonWidth, unstyled.button(9)->width());
}

void tst_ctrlMacros::clickReportsTheId_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("reported");

    QTest::newRow("operation 8") << "macro_8" << QList<int>{8};
    // Without a number after an underscore there is no id, and the click reports nothing rather
    // than 0.
    QTest::newRow("no separator") << "macro" << QList<int>();
    QTest::newRow("not a number") << "macro_x" << QList<int>();
}

void tst_ctrlMacros::clickReportsTheId()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, reported);
    // The braces matter: with round brackets this line would declare a function.
    Row row{QString()};
    QSignalSpy clicked(&row.row, &ctrlMacros::MacroClicked);
    QToolButton *button = row.button(8);
    // Renamed after the row was built, which shows that the id is taken from the name at the
    // click. The pointer is fetched before, since button(8) would no longer find some of the new
    // names.
    button->setObjectName(name);
    QTest::mouseClick(button, Qt::LeftButton);
    QList<int> ids;
    for (const QList<QVariant> &signal : qAsConst(clicked))
        ids << signal.at(0).toInt();
    QCOMPARE(ids, reported);

    clicked.clear();
    // The neighbour still reports its own id, so a silent click above is due to the name alone.
    QTest::mouseClick(row.button(9), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 9);
}

QTEST_MAIN(tst_ctrlMacros)
#include "tst_ctrlmacros.moc"
