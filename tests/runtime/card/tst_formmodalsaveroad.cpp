// A record typed into a card on the main window's road of a single-user
// project: the add request, the row in the project's table, the record's
// files in its folder, the pane told what to select, then an edit of it.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "runtime/controls/ctrlfile.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "tests/support/runtime/cardroad.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
QToolButton *saveButton(formModal *card)
{
    return card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
}

enum Ids { Clients = 12, Cities = 13 };

// "Clients": Name, Notes, a Photo and a link to "Cities".
struct Shop : CardRoad
{
    Shop()
    {
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        project.addField(clients, 1, 2, QStringLiteral("Notes"));
        project.addField(clients, 22, 3, QStringLiteral("Photo"));
        project.addLink(clients, 4, Cities, QStringLiteral("City"));
        omObject *cities = project.addObject(Cities, QStringLiteral("Cities"));
        project.addField(cities, 1, 1, QStringLiteral("Name"));
        ready = start(project);
    }

    QStringList row(int id, const QString &columns = QStringLiteral("f1, f2, f3"))
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("db")));
        query.prepare(QStringLiteral("SELECT %1 FROM t12 WHERE f0 = ?").arg(columns));
        query.addBindValue(id);
        if (!query.exec() || !query.next())
            return {};
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        return values;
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
    void twoCardsKeepBothChanges();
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

// Two cards on one record: the one saved last sends only its own change, so
// the link the other one changed meanwhile stays.
void tst_FormModalSaveRoad::twoCardsKeepBothChanges()
{
    Shop shop;
    QVERIFY(shop.ready);
    QSqlQuery sql(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(sql.exec(QStringLiteral("INSERT INTO t13 (f0, f1) VALUES (1, 'Rome'), (2, 'Paris')")));
    QVERIFY(sql.exec(QStringLiteral("INSERT INTO t12 (f0, f1, f4) VALUES (5, 'Cleo', 1)")));
    TapWindow *pane = shop.pane(Clients);
    QVERIFY(pane);

    QStringList edits;
    const auto recordEdits = [&edits](formModal *card) {
        QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), card,
                         [&edits](Enums::RCode code, const QByteArray &data, bool) {
                             if (code == Enums::RC_EditRecord)
                                 edits << QString::fromUtf8(data);
                         });
    };
    QVERIFY(shop.runCard(pane, 5, [&](formModal *notes) {
        recordEdits(notes);
        QCOMPARE(notes->linkRecordIds.value(4), 1);
        QVERIFY(shop.runCard(pane, 5, [&](formModal *city) {
            recordEdits(city);
            city->linkObjSelect(4, 2, QStringLiteral("Paris"));
            QTest::mouseClick(saveButton(city), Qt::LeftButton);
        }));
        QCOMPARE(shop.row(5, QStringLiteral("f4")), QStringList{"2"});
        Shop::type(notes, "edit_2", QStringLiteral("regular"));
        QTest::mouseClick(saveButton(notes), Qt::LeftButton);
    }));
    QCOMPARE(edits.size(), 2);
    QVERIFY2(edits.at(0).startsWith(QStringLiteral("12||;t12||;4||,2||;")), qPrintable(edits.at(0)));
    QVERIFY2(edits.at(1).startsWith(QStringLiteral("12||;t12||;2||,regular||;")), qPrintable(edits.at(1)));
    QCOMPARE(shop.row(5, QStringLiteral("f1, f2, f4")), (QStringList{"Cleo", "regular", "2"}));
}

QTEST_MAIN(tst_FormModalSaveRoad)
#include "tst_formmodalsaveroad.moc"
