// A record typed into a card on the main window's road of a single-user
// project: the add request, the row in the project's table, the record's
// files in its folder, the pane told what to select, then an edit of it.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omradiofield.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrldatecalendar.h"
#include "runtime/controls/ctrlfile.h"
#include "model/omobject.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "tests/support/runtime/cardroad.h"

#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Looks the button up by its object name. The result is null when the card has no such child, and
// the tests hand it straight to mouseClick.
QToolButton *saveButton(formModal *card)
{
    return card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
}

// The numbers double as table suffixes in the SQL below: Clients is t12, Cities t13 and Items t14.
enum Ids { Clients = 12, Cities = 13, Items = 14 };

// Runs the card of `objectId` the pane opens through `fill`; false when a check failed.
bool runCardOf(CardRoad &road, TapWindow *pane, int objectId, int recId, const std::function<void(formModal *)> &fill)
{
    // Stays false when the dialog is not a formModal or when the wait for computeDone runs out.
    bool ran = false;
    // The handler has to be registered before OpenModal is emitted, because the dialog comes up
    // during that emit and is answered from here.
    road.fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *card = qobject_cast<formModal *>(dialog);
        if (!card)
            return int(QDialog::Rejected);
        // QTRY_VERIFY leaves its function with a bare return, which a lambda returning int cannot
        // do. The inner void lambda takes that return, so a timeout skips fill and still reaches
        // the return of the card's result.
        [&] {
            QTRY_VERIFY(card->computeDone);
            fill(card);
            ran = true;
        }();
        // Whatever result the Save click left on the card is passed on as the dialog's answer, so
        // fill decides how the card ends.
        return card->result();
    });
    emit pane->OpenModal(-1, objectId, recId, {1}, 1, false, -1);
    // Deletions posted with deleteLater wait for an event loop. Delivering them here destroys such
    // objects before the caller opens the next card or reads the database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Also demands that the scripted answers were used up, so a card or file dialog that did not
    // come up fails the run.
    return ran && road.fixture.interaction.allUsed();
}

// Keeps the texts of the edit requests the card sends.
void recordEdits(formModal *card, QStringList &edits)
{
    // The qOverload picks the three-argument RequestData signal. The card is the context object,
    // so the connection ends with it, while edits is held by reference and must outlive the card.
    // Two cards may share one list, which then shows the order in which they saved.
    QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), card,
                     [&edits](Enums::RCode code, const QByteArray &data, bool) {
                         if (code == Enums::RC_EditRecord)
                             edits << QString::fromUtf8(data);
                     });
}

// The values part of an edit request.
QString valuesOf(const QString &edit)
{
    // Cutting "12||;t12||;2||,regular||;||;Cleo||;5" at "||;" gives 12, t12, "2||,regular", an
    // empty part, Cleo and 5, and index 2 is the values part. Several fields stay together in it
    // because they are parted by "||:", as in "2||,4||:9||,8".
    return edit.split(QStringLiteral("||;")).value(2);
}

// The record's columns joined by "|".
QString sqlValue(const QString &table, int id, const QString &columns)
{
    // The table and column names are pasted into the statement and the id is bound. The default
    // text tells a missing record from one whose columns are empty.
    return FixtureProject::rows(QSqlDatabase::database(QStringLiteral("db")),
                                QStringLiteral("SELECT %1 FROM %2 WHERE f0 = ?").arg(columns, table), {id})
        .value(0, QStringLiteral("<no row>"));
}

// "Clients": Name, Notes, a Photo and a link to "Cities".
struct Shop : CardRoad
{
    // The number given to addField or addLink is the field's column: Name is f1, Notes f2, Photo
    // f3 and City f4. The objects are declared before start gets the project.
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
        // Empty columns keep their place: "Cleo||photo.png" becomes Cleo, an empty string and
        // photo.png. A missing record gives the single entry "<no row>", and a value that itself
        // holds "|" would be cut too.
        return sqlValue(QStringLiteral("t12"), id, columns).split(QLatin1Char('|'));
    }

    // Runs the card the pane opens through `fill`, which returns false when a check failed.
    bool runCard(TapWindow *pane, int recId, const std::function<void(formModal *)> &fill)
    {
        return runCardOf(*this, pane, Clients, recId, fill);
    }

    // The name must belong to a line edit on the card; it is "edit_" and the field number, so
    // edit_2 is Notes in Clients. Selecting first makes the keys replace the old text, and real
    // key events mark the text as edited by a user, which setText would not.
    static void type(formModal *card, const char *name, const QString &text)
    {
        auto *edit = card->findChild<QLineEdit *>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    FixtureProject project{QStringLiteral("Shop")};
    bool ready = false;
};

// "Items": a field of every kind the card edits and saves, Secret hidden
// from the card, Other a string. Record 5 as both cards load it.
struct ItemShop : CardRoad
{
    // Each number is the column suffix in t14 and also ends the names of the controls looked up
    // below, such as dspin_2, text_4 and radio_6.
    enum Fields {
        Name = 1, Amount = 2, Day = 3, Notes = 4, At = 5, Size = 6, Tags = 7, Label = 8, Total = 9, City = 10,
        Secret = 11, Other = 12,
    };
    // The order must match the list of values in the INSERT of the constructor.
    static QString allColumns() { return QStringLiteral("f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12"); }
    // Dates are stored as Julian day numbers, here 2461043.
    static qint64 loadedDay() { return QDate(2026, 1, 2).toJulianDay(); }

    ItemShop()
    {
        omObject *items = project.addObject(Items, QStringLiteral("Items"));
        project.addField(items, Enums::FT_String, Name, QStringLiteral("Name"));
        project.addField(items, Enums::FT_Number, Amount, QStringLiteral("Amount"));
        project.addField(items, Enums::FT_Date, Day, QStringLiteral("Day"));
        project.addField(items, Enums::FT_Text, Notes, QStringLiteral("Notes"));
        project.addField(items, Enums::FT_Time, At, QStringLiteral("At"));
        // addField returns the general field type, so variants and formula need a cast. Each cast
        // is right only as long as it matches the FT_ kind passed in the same call.
        static_cast<omRadioField *>(project.addField(items, Enums::FT_Radio, Size, QStringLiteral("Size")))->variants =
            QStringList{"S", "M"};
        static_cast<omCombiField *>(project.addField(items, Enums::FT_Combi, Tags, QStringLiteral("Tags")))->variants =
            QStringList{"a", "b"};
        static_cast<omCompositeField *>(project.addField(items, Enums::FT_Composite, Label, QStringLiteral("Label")))
            ->formula = QStringLiteral("[Name]!");
        static_cast<omCalcField *>(project.addField(items, Enums::FT_Calc, Total, QStringLiteral("Total")))->formula =
            QStringLiteral("[Amount]*2");
        project.addLink(items, City, Cities, QStringLiteral("City"));
        project.addField(items, Enums::FT_String, Secret, QStringLiteral("Secret"))->display = 3;
        project.addField(items, Enums::FT_String, Other, QStringLiteral("Other"));
        omObject *cities = project.addObject(Cities, QStringLiteral("Cities"));
        project.addField(cities, Enums::FT_String, 1, QStringLiteral("Name"));
        // The pane is asked for only after a successful start. On failure the constructor returns
        // before it touches the database, and ready stays false for the tests to check.
        if (!start(project) || !(itemsPane = pane(Items)))
            return;
        QSqlQuery sql(QSqlDatabase::database(QStringLiteral("db")));
        // Cities go in first, so the link value 1 of the item has a record to point to. The item
        // already holds what its formulas yield, "Cleo!" from Cleo and 6 from 3 * 2, so at load
        // the computed columns agree with their inputs.
        ready = sql.exec(QStringLiteral("INSERT INTO t13 (f0, f1) VALUES (1, 'Rome'), (2, 'Paris')"))
                && sql.exec(QStringLiteral("INSERT INTO t14 (f0, %1) VALUES (5, 'Cleo', 3, %2, 'old notes', '0800', "
                                           "'S', '#a#', 'Cleo!', 6, 1, 'secret', 'other')")
                                .arg(allColumns())
                                .arg(loadedDay()));
    }

    bool run(const std::function<void(formModal *)> &fill) { return runCardOf(*this, itemsPane, Items, 5, fill); }

    // Another user's change of one field, made on a card of their own as a
    // user makes it; the hidden field is changed where another form shows it.
    bool theirChange(int field)
    {
        // No card is opened for the hidden field. The column is written directly, and the return
        // value is the success of that statement.
        if (field == Secret) {
            QSqlQuery sql(QSqlDatabase::database(QStringLiteral("db")));
            return sql.exec(QStringLiteral("UPDATE t14 SET f11 = 'told' WHERE f0 = 5"));
        }
        // The tests call this from inside the fill of their own card, so this second card on
        // record 5 opens and closes while the first is still up with the old values. Label and
        // Total have no case because they follow Name and Amount.
        return run([field](formModal *card) {
            switch (field) {
            case Name:
                Shop::type(card, "edit_1", QStringLiteral("Zed"));
                break;
            case Amount:
                card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_2"))->setValue(7);
                break;
            case Day:
                card->findChild<ctrlDateCalendar *>()->setDate(QDate(2026, 3, 4));
                break;
            case Notes: {
                auto *notes = card->findChild<QPlainTextEdit *>(QStringLiteral("text_4"));
                notes->selectAll();
                QTest::keyClicks(notes, QStringLiteral("new notes"));
                break;
            }
            case At:
                // The time is set through the card's own method instead of a widget, in the stored
                // form of four digits.
                card->setFieldValue(At, QStringLiteral("0930"), false, true);
                break;
            case Size:
                // The buttons of the field share one object name, so the text picks the one to
                // click.
                for (QRadioButton *button : card->findChildren<QRadioButton *>(QStringLiteral("radio_6")))
                    if (button->text() == QLatin1String("M"))
                        button->click();
                break;
            case Tags:
                // Replaces the loaded choice a with b, which the table then holds as "#b#".
                card->findChild<ctrlCombi *>(QStringLiteral("ctrlCombi_7"))->SetCombination({QStringLiteral("b")});
                break;
            case City:
                card->linkObjSelect(City, 2, QStringLiteral("Paris"));
                break;
            default:
                return;
            }
            // One Save click serves the cases above; the default branch returns before it.
            QTest::mouseClick(saveButton(card), Qt::LeftButton);
        });
    }

    FixtureProject project{QStringLiteral("Items")};
    TapWindow *itemsPane = nullptr; // the cards' opener
    bool ready = false;
};
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows of its
// namesake. Each test builds its own Shop or ItemShop, so no record passes from one to the next.
class tst_FormModalSaveRoad : public QObject
{
    Q_OBJECT

private slots:
    void typedRecordIsStored();
    void twoCardsKeepBothChanges();
    void twoCardsKeepEveryKind_data();
    void twoCardsKeepEveryKind();
    void calculatedGoesWithItsInput();
    void unchangedSaveSendsNothing();
};

// Adds a record with a photo through one card, then reopens it by its new id in a second card and
// changes one field. The id is not known beforehand, so the checks on row, folder and pane wait
// until it has been read from the table.
void tst_FormModalSaveRoad::typedRecordIsStored()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *pane = shop.pane(Clients);
    QVERIFY(pane);
    // The photo starts outside the project's folders, so finding it in the record's folder later
    // shows that it was copied there.
    QTemporaryDir elsewhere;
    const QString photo = QDir(elsewhere.path()).filePath(QStringLiteral("photo.png"));
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(photo, "PNG"));

    QVERIFY(shop.runCard(pane, -1, [&](formModal *card) {
        Shop::type(card, "edit_1", QStringLiteral("Cleo"));
        // The answer must be queued before the click, since the Add button asks for the file while
        // the click is being handled. fileControls is keyed by field number, and 3 is Photo.
        shop.fixture.interaction.expectFile(photo);
        QTest::mouseClick(card->fileControls.value(3)->findChild<QPushButton *>("obj_Add"), Qt::LeftButton);
        QTest::mouseClick(saveButton(card), Qt::LeftButton);
    }));
    QSqlQuery last(QSqlDatabase::database(QStringLiteral("db")));
    // Saving assigned the id. This test adds the only client, so the largest f0 is its record.
    QVERIFY(last.exec(QStringLiteral("SELECT MAX(f0) FROM t12")) && last.next());
    const int id = last.value(0).toInt();
    QCOMPARE(shop.row(id), (QStringList{"Cleo", "", "photo.png"}));
    // The first number is 1 after an add and 0 after an edit, followed by the object and the
    // record. The match is on the whole entry.
    QVERIFY2(pane->calls.contains(QStringLiteral("AfterAddEdit 1 12 %1").arg(id)), qPrintable(pane->calls.join(", ")));
    MainHost *host = MainHost::instance();
    QDir folder(recordFileRules::folderOf(host, Clients, id));
    // Sorted by name, "p" comes before "~", which fixes the order of the expected list.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), (QStringList{"photo.png", "~~photo.png"}));
    // The card was opened for record -1, so a folder 12/-1 would mean that files stayed behind
    // under the provisional number.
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
    // Comparing whole lists also proves that a single request went out. Its values part holds
    // field 2 alone: Name and Photo were loaded but not changed, so they are absent.
    QCOMPARE(edits, QStringList{QStringLiteral("12||;t12||;2||,regular||;||;Cleo||;%1").arg(id)});
    QCOMPARE(shop.row(id), (QStringList{"Cleo", "regular", "photo.png"}));
    QVERIFY2(pane->calls.contains(QStringLiteral("AfterAddEdit 0 12 %1").arg(id)), qPrintable(pane->calls.join(", ")));
}

// Two cards on one record: the one saved last sends only its own change, so
// the link the other one changed meanwhile stays.
void tst_FormModalSaveRoad::twoCardsKeepBothChanges()
{
    // The card named notes loads first and saves last. The card named city runs completely inside
    // its fill and moves the link from record 1 to 2.
    Shop shop;
    QVERIFY(shop.ready);
    QSqlQuery sql(QSqlDatabase::database(QStringLiteral("db")));
    QVERIFY(sql.exec(QStringLiteral("INSERT INTO t13 (f0, f1) VALUES (1, 'Rome'), (2, 'Paris')")));
    QVERIFY(sql.exec(QStringLiteral("INSERT INTO t12 (f0, f1, f4) VALUES (5, 'Cleo', 1)")));
    TapWindow *pane = shop.pane(Clients);
    QVERIFY(pane);

    QStringList edits;
    QVERIFY(shop.runCard(pane, 5, [&](formModal *notes) {
        recordEdits(notes, edits);
        // Proves that the outer card holds the old link before the other card changes it; without
        // that the test would show nothing.
        QCOMPARE(notes->linkRecordIds.value(4), 1);
        QVERIFY(shop.runCard(pane, 5, [&](formModal *city) {
            recordEdits(city, edits);
            city->linkObjSelect(4, 2, QStringLiteral("Paris"));
            QTest::mouseClick(saveButton(city), Qt::LeftButton);
        }));
        // The table has the new link while the outer card still carries 1, so a save that sent the
        // outer card's link would put 1 back.
        QCOMPARE(shop.row(5, QStringLiteral("f4")), QStringList{"2"});
        Shop::type(notes, "edit_2", QStringLiteral("regular"));
        QTest::mouseClick(saveButton(notes), Qt::LeftButton);
    }));
    QCOMPARE(edits.size(), 2);
    // The inner card saved first, so its request is entry 0. The closing "||;" in the pattern
    // matters: a further field would follow after "||:" instead, and the match would fail.
    QVERIFY2(edits.at(0).startsWith(QStringLiteral("12||;t12||;4||,2||;")), qPrintable(edits.at(0)));
    QVERIFY2(edits.at(1).startsWith(QStringLiteral("12||;t12||;2||,regular||;")), qPrintable(edits.at(1)));
    QCOMPARE(shop.row(5, QStringLiteral("f1, f2, f4")), (QStringList{"Cleo", "regular", "2"}));
}

// Two cards on one record: the other user changes a field of one kind and
// saves; this card, loaded before, changes Other and saves only Other, so
// the other change stays.
void tst_FormModalSaveRoad::twoCardsKeepEveryKind_data()
{
    using F = ItemShop;
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("after");
    // Where a computed field hangs on the changed one, both columns are checked: Zed gives "Zed!",
    // and 7 gives 14.
    QTest::newRow("string and composite") << int(F::Name) << "f1, f8" << "Zed|Zed!";
    QTest::newRow("number and calculated") << int(F::Amount) << "f2, f9" << "7|14";
    QTest::newRow("date") << int(F::Day) << "f3" << QString::number(QDate(2026, 3, 4).toJulianDay());
    QTest::newRow("text") << int(F::Notes) << "f4" << "new notes";
    QTest::newRow("time") << int(F::At) << "f5" << "0930";
    QTest::newRow("radio") << int(F::Size) << "f6" << "M";
    QTest::newRow("multiple choice") << int(F::Tags) << "f7" << "#b#";
    QTest::newRow("link") << int(F::City) << "f10" << "2";
    QTest::newRow("hidden") << int(F::Secret) << "f11" << "told";
}

void tst_FormModalSaveRoad::twoCardsKeepEveryKind()
{
    QFETCH(int, field);
    QFETCH(QString, columns);
    QFETCH(QString, after);
    ItemShop shop;
    QVERIFY(shop.ready);
    QStringList edits;
    QVERIFY(shop.run([&](formModal *mine) {
        recordEdits(mine, edits);
        // The order is the point of the test: mine has loaded, then the other change is stored,
        // then mine saves.
        QVERIFY(shop.theirChange(field));
        // Confirms that the other change reached the table, so the same comparison after the save
        // can tell whether it survived.
        QCOMPARE(sqlValue(QStringLiteral("t14"), 5, columns), after);
        Shop::type(mine, "edit_12", QStringLiteral("mine"));
        QTest::mouseClick(saveButton(mine), Qt::LeftButton);
    }));
    // recordEdits watches only this card, so the request of the other card is not counted.
    QCOMPARE(edits.size(), 1);
    QCOMPARE(valuesOf(edits.first()), QStringLiteral("12||,mine"));
    QCOMPARE(sqlValue(QStringLiteral("t14"), 5, columns), after);
    QCOMPARE(sqlValue(QStringLiteral("t14"), 5, QStringLiteral("f12")), QStringLiteral("mine"));
}

// A calculated field goes with the input changed on this card, nothing else.
void tst_FormModalSaveRoad::calculatedGoesWithItsInput()
{
    ItemShop shop;
    QVERIFY(shop.ready);
    QStringList edits;
    QVERIFY(shop.run([&](formModal *card) {
        recordEdits(card, edits);
        card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_2"))->setValue(4);
        QTest::mouseClick(saveButton(card), Qt::LeftButton);
    }));
    QCOMPARE(edits.size(), 1);
    // Amount goes from 3 to 4 and Total follows with 8. Label is computed too, but its input Name
    // did not change, so it is not sent.
    QCOMPARE(valuesOf(edits.first()), QStringLiteral("2||,4||:9||,8"));
    QCOMPARE(sqlValue(QStringLiteral("t14"), 5, QStringLiteral("f2, f9, f12")), QStringLiteral("4|8|other"));
}

// Save on a card whose user changed nothing: no edit goes out, the record
// stays as it was, and the card closes as after a save.
void tst_FormModalSaveRoad::unchangedSaveSendsNothing()
{
    ItemShop shop;
    QVERIFY(shop.ready);
    const QString before = sqlValue(QStringLiteral("t14"), 5, ItemShop::allColumns());
    QStringList edits;
    // Neither Rejected (0) nor Accepted (1), so the comparison below cannot pass unless fill has
    // run.
    int result = -1;
    QVERIFY(shop.run([&](formModal *card) {
        recordEdits(card, edits);
        QTest::mouseClick(saveButton(card), Qt::LeftButton);
        // Read here because the card may already be deleted when run returns.
        result = card->result();
    }));
    QVERIFY2(edits.isEmpty(), qPrintable(edits.join(QLatin1Char('\n'))));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(sqlValue(QStringLiteral("t14"), 5, ItemShop::allColumns()), before);
    // The pane hears of the save, with 0 for an edit, even though no request was sent.
    QVERIFY2(shop.itemsPane->calls.contains(QStringLiteral("AfterAddEdit 0 14 5")), qPrintable(shop.itemsPane->calls.join(", ")));
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_FormModalSaveRoad)
#include "tst_formmodalsaveroad.moc"
