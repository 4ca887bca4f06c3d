/*
 * Checks that the popup turns a list of text pairs into form rows in the given order, takes its
 * preferred size on construction, and closes and deletes itself on a click outside it.
 */
#include "runtime/controls/ctrlpopupworkinfo.h"
#include "ui_ctrlpopupworkinfo.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QtTest>

class tst_ctrlPopupWorkInfo : public QObject
{
    Q_OBJECT
private slots:
    void rowsInTheirOrder()
    {
        const QList<QPair<QString, QString>> rows{
            {"User", "anna"}, {"Connection", "network"}, {"Files", "cloud disk"}};
        QPointer<ctrlPopupWorkInfo> popup = new ctrlPopupWorkInfo(nullptr, rows);
        QFormLayout *form = popup->ui->formLayout;
        QCOMPARE(form->rowCount(), 3);
        for (int row = 0; row < rows.size(); ++row) {
            auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto *value = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            QVERIFY(label && value);
            QCOMPARE(label->text(), rows.at(row).first);
            QCOMPARE(value->text(), rows.at(row).second);
        }
        // Holds before the popup is shown, so a caller can use its size to place it.
        QCOMPARE(popup->size(), popup->sizeHint());
        delete popup;
    }

    void clickElsewhereClosesAndDeletes()
    {
        QPointer<ctrlPopupWorkInfo> popup = new ctrlPopupWorkInfo(nullptr, {{"User", "anna"}});
        popup->move(200, 200);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup.data()));
        // The point is relative to the popup, so with the popup at 200,200 the click falls at
        // 160,160, outside its area.
        QTest::mouseClick(popup.data(), Qt::LeftButton, {}, QPoint(-40, -40));
        // QPointer turns null once the object is destroyed; the wait leaves the event loop time to
        // do that.
        QTRY_VERIFY(popup.isNull());
    }
};

QTEST_MAIN(tst_ctrlPopupWorkInfo)
#include "tst_ctrlpopupworkinfo.moc"
