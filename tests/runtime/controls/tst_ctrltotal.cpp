/*
 * Checks a read-only display for a total, built from a key, a caption, a suffix, a number of
 * decimals and a width for the value. The tests look straight into its form object and public
 * members: setTotal and clear change the shown text and the value together, and setValueWidth
 * fixes the width of the value field.
 */
#include "runtime/controls/ctrltotal.h"
#include "ui_ctrltotal.h"

#include <QLocale>
#include <QtTest>

class tst_ctrlTotal : public QObject
{
    Q_OBJECT
private slots:
    // The default locale belongs to the whole process, so it is put back after each test, or a
    // German row would affect the tests that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void totalKeepsTheLocalesDecimalPoint_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value");
        QTest::newRow("German") << "de_DE" << "1234,50";
        QTest::newRow("English") << "en_US" << "1234.50";
    }
    void totalKeepsTheLocalesDecimalPoint()
    {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QLocale::setDefault(QLocale(locale));
        ctrlTotal total("sum_3", "Sum", "EUR", 2, 80);
        total.setTotal("1234.50");
        // The field shows the text as it was passed, while value takes the locale's decimal point:
        // 1234.50 becomes 1234,50 under de_DE.
        QCOMPARE(total.ui->editValue->text(), QStringLiteral("1234.50"));
        QCOMPARE(total.value, value);
        total.clear();
        QVERIFY(total.value.isEmpty());
        QVERIFY(total.ui->editValue->text().isEmpty());
    }

    void formShowsNameAndSuffix()
    {
        ctrlTotal total("sum_3", "Sum", "EUR", 2, 80);
        QCOMPARE(total.key, QStringLiteral("sum_3"));
        QCOMPARE(total.decimals, 2);
        QCOMPARE(total.ui->labelName->text(), QStringLiteral("Sum"));
        QCOMPARE(total.ui->labelSuffix->text(), QStringLiteral("EUR"));
        QVERIFY(total.ui->editValue->isReadOnly());
        QCOMPARE(total.ui->editValue->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        total.show();
        QVERIFY(QTest::qWaitForWindowExposed(&total));
        QVERIFY(total.ui->labelSuffix->width() > 0);
    }

    void noSuffixTakesNoRoom()
    {
        ctrlTotal total("sum_3", "Sum", "", 2, 80);
        total.show();
        QVERIFY(QTest::qWaitForWindowExposed(&total));
        QCOMPARE(total.ui->labelSuffix->width(), 0);
    }

    void valueWidthIsFixed()
    {
        ctrlTotal total("sum_3", "Sum", "EUR", 2, 80);
        total.resize(600, 25);
        total.show();
        QVERIFY(QTest::qWaitForWindowExposed(&total));
        QCOMPARE(total.ui->editValue->width(), 80);
        total.setValueWidth(150);
        total.resize(700, 25);
        // The layout follows the resize through the event loop, so the new width is polled for.
        QTRY_COMPARE(total.ui->editValue->width(), 150);
        QCOMPARE(total.ui->editValue->minimumWidth(), 150);
        QCOMPARE(total.ui->editValue->maximumWidth(), 150);
    }
};

QTEST_MAIN(tst_ctrlTotal)
#include "tst_ctrltotal.moc"
