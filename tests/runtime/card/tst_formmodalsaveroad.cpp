// A record typed into a card on the main window's road of a single-user
// project: the add request, the row in the project's table, the record's
// files in its folder, the pane told what to select, then an edit of it.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "runtime/controls/ctrlfile.h"
#include "model/omobject.h"
#include "runtime/detail/recordfilerules.h"
#include "tests/support/runtime/cardroad.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
QToolButton *saveButton(formModal *card)
{
    return card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
}

enum Ids { Clients = 12 };

// "Clients": Name, Notes and a Photo.
struct Shop : CardRoad
{
    Shop()
    {
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        project.addField(clients, 1, 2, QStringLiteral("Notes"));
        project.addField(clients, 22, 3, QStringLiteral("Photo"));
        ready = start(project);
    }

    QStringList row(int id)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("db")));
        query.prepare(QStringLiteral("SELECT f1, f2, f3 FROM t12 WHERE f0 = ?"));
        query.addBindValue(id);
        if (!query.exec() || !query.next())
            return {};
        return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
    }

    // Runs the card the pane opens through `fill`, which returns false when a check failed.
    bool runCard(TapWindow *pane, int recId, const std::function<void(formModal *)> &fill)
    {
        bool ran = false;
        fixture.interaction.expectDialog([&](QDialog *dialog) {
            auto *card = qobject_cast<formModal *>(dialog);
            if (!card)
                return int(QDialog::Rejected);
            [&] {
                QTRY_VERIFY(card->computeDone);
                fill(card);
                ran = true;
            }();
            return card->result();
        });
        emit pane->OpenModal(-1, Clients, recId, {1}, 1, false, -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ran && fixture.interaction.allUsed();
    }

    static void type(formModal *card, const char *name, const QString &text)
    {
        auto *edit = card->findChild<QLineEdit *>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    FixtureProject project{QStringLiteral("Shop")};
    bool ready = false;
};
} // namespace

class tst_FormModalSaveRoad : public QObject
{
    Q_OBJECT

private slots:
    void typedRecordIsStored();
};

void tst_FormModalSaveRoad::typedRecordIsStored()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *pane = shop.pane(Clients);
    QVERIFY(pane);
    QTemporaryDir elsewhere;
    const QString photo = QDir(elsewhere.path()).filePath(QStringLiteral("photo.png"));
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(photo, "PNG"));

    QVERIFY(shop.runCard(pane, -1, [&](formModal *card) {
        Shop::type(card, "edit_1", QStringLiteral("Cleo"));
        shop.fixture.interaction.expectFile(photo);
        QTest::mouseClick(card->fileControls.value(3)->findChild<QPushButton *>("obj_Add"), Qt::LeftButton);
        QTest::mouseClick(saveButton(card), Qt::LeftButton);
    }));
    QSqlQuery last(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(last.exec(QStringLiteral("SELECT MAX(f0) FROM t12")) && last.next());
    const int id = last.value(0).toInt();
    QCOMPARE(shop.row(id), (QStringList{"Cleo", "", "photo.png"}));
    QVERIFY2(pane->calls.contains(QStringLiteral("AfterAddEdit 1 12 %1").arg(id)), qPrintable(pane->calls.join(", ")));
    MainHost *host = MainHost::instance();
    QDir folder(recordFileRules::folderOf(host, Clients, id));
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), (QStringList{"photo.png", "~~photo.png"}));
    QVERIFY(!QFileInfo::exists(QDir(recordFileRules::filesFolder(host)).filePath(QStringLiteral("12/-1"))));

    // Edited: only the change is sent, and the row follows.
    QStringList edits;
    QVERIFY(shop.runCard(pane, id, [&](formModal *card) {
        QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(), QStringLiteral("Cleo"));
        QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), card,
                         [&edits](Enums::RCode code, const QByteArray &data, bool) {
                             if (code == Enums::RC_EditRecord)
                                 edits << QString::fromUtf8(data);
                         });
        Shop::type(card, "edit_2", QStringLiteral("regular"));
        QTest::mouseClick(saveButton(card), Qt::LeftButton);
    }));
    QCOMPARE(edits, QStringList{QStringLiteral("12||;t12||;2||,regular||;||;Cleo||;%1").arg(id)});
    QCOMPARE(shop.row(id), (QStringList{"Cleo", "regular", "photo.png"}));
    QVERIFY2(pane->calls.contains(QStringLiteral("AfterAddEdit 0 12 %1").arg(id)), qPrintable(pane->calls.join(", ")));
}

QTEST_MAIN(tst_FormModalSaveRoad)
#include "tst_formmodalsaveroad.moc"
