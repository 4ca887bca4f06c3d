// Hint buttons, hint requests and paging buttons shared by the record lists.
#include "core/str.h"
#include "model/fields/omhintfield.h"
#include "runtime/lists/listactions.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include <memory>

// Checks three helpers that work on buttons. The name hintButton gives a button is the text
// hintRequest later splits to build its request, so the first two tests hold both ends of one
// naming format. The paging test runs once per row of its data slot. Each test builds its own
// widgets, and QTEST_MAIN supplies the application object they need.
class tst_ListActions : public QObject
{
    Q_OBJECT

private slots:
    void hintButtonNamedAndEnabledByFormula()
    {
        omHintField field(7, QStringLiteral("Advice"));
        // The expected name joins the field's id 7 and the 42 passed here. The button gets no
        // parent, so the unique_ptr must delete it.
        std::unique_ptr<QPushButton> empty(listActions::hintButton(&field, 42, true));
        QCOMPARE(empty->objectName(), QStringLiteral("btn_7_42"));
        QCOMPARE(empty->text(), QStringLiteral("Advice"));
        QVERIFY(!empty->isEnabled());
        QCOMPARE(empty->focusPolicy(), Qt::NoFocus);

        // Any change in the enabled state comes from the formula: with none the button was
        // disabled, with one it is enabled.
        field.formula = QStringLiteral("1+1");
        std::unique_ptr<QPushButton> plain(listActions::hintButton(&field, 42, false));
        QVERIFY(plain->isEnabled());
        QVERIFY(plain->styleSheet().isEmpty());
        QVERIFY(plain->focusPolicy() != Qt::NoFocus);
    }

    void hintRequestFromButtonName()
    {
        QWidget viewport;
        auto *button = new QPushButton(&viewport);
        // The geometry is relative to the viewport, while the rectangle handed back is expected in
        // global coordinates, hence mapToGlobal below.
        button->setGeometry(10, 20, 30, 15);
        button->setObjectName(QStringLiteral("btn_7_42"));
        QRect rect;
        QCOMPARE(listActions::hintRequest(button, &viewport, 3, nullptr, rect),
                 QStringLiteral("3") + Str::sepParts() + QStringLiteral("7") + Str::sepParts() + QStringLiteral("42"));
        QCOMPARE(rect.size(), QSize(30, 15));
        QCOMPARE(rect.topLeft(), viewport.mapToGlobal(QPoint(10, 20)));

        // A name with one number instead of two yields an empty request, and so does a null
        // button.
        button->setObjectName(QStringLiteral("btn_7"));
        QVERIFY(listActions::hintRequest(button, &viewport, 3, nullptr, rect).isEmpty());
        QVERIFY(listActions::hintRequest(nullptr, &viewport, 3, nullptr, rect).isEmpty());
    }

    void pagingButtonsFollowPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::newRow("only page") << 1 << 1 << false << false;
        QTest::newRow("first of three") << 1 << 3 << false << true;
        QTest::newRow("middle") << 2 << 3 << true << true;
        QTest::newRow("last") << 3 << 3 << true << false;
    }

    void pagingButtonsFollowPage()
    {
        QFETCH(int, page);
        QFETCH(int, pages);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        QToolButton prevButton;
        QToolButton nextButton;
        // Fresh Qt buttons are enabled, so the rows expecting false prove that the call disables
        // them.
        listActions::enablePaging(&prevButton, &nextButton, page, pages);
        QCOMPARE(prevButton.isEnabled(), prev);
        QCOMPARE(nextButton.isEnabled(), next);
    }
};

QTEST_MAIN(tst_ListActions)
#include "tst_listactions.moc"
