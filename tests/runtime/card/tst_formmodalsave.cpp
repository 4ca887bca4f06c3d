// Saving a record from the card over the real engine: the checks of Save, the
// add and edit requests and what reaches the table, the uniqueness round
// trip, the answers, Cancel and the remote lock, and the record's files in the
// project folder, the server's store and on the cloud disk.
#include "runtime/card/formmodal.h"

#include "core/enums.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtimefield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "core/uiprefs.h"
#include "network/yandexdisk.h"
#include "runtime/card/carddialogs.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/panelprogress.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/gui/clipboardkeeper.h"
#include "tests/support/runtime/cardloadproject.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/orderproject.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {
// Null when the card has no such button. The tests click the result directly, so the name
// "ctrl_Save" has to stay in step with the card.
QToolButton *saveButton(formModal *card)
{
    return card->findChild<QToolButton *>(QStringLiteral("ctrl_Save"));
}

using P = CardLoadProject;
namespace rules = recordFileRules;

enum { Item = 14 };
// LastItem is a field of the client, not of Item, which is why it can share the number 4 with
// Scan. The other values are the columns f1, f2, f3 and f5 of t14.
enum ItemFields { Name = 1, Code = 2, Photo = 3, Scan = 4, ClientLink = 5, LastItem = 4 };

// Item (14): Name (unique), Code (tab 2, two capitals or nothing), Photo and Scan
// (files), Client (a link whose other side is the client's LastItem). Item 20
// ("old", "AB", "a.png", Ann) has a.png in its folder.
void addItems(P &p)
{
    FixtureProject &project = p.f.project;
    // The client's side of the link is a number field. It has to be there because the Client link
    // below names it as its back link, and clearing that link writes to it.
    p.f.project.addField(p.client, Enums::FT_Number, LastItem, QStringLiteral("LastItem"));
    omObject *item = project.addObject(Item, QStringLiteral("Item"));
    // Because of this flag a save first asks whether the name is taken; that request is what the
    // uniqueness tests count.
    static_cast<omStringField *>(project.addField(item, Enums::FT_String, Name, QStringLiteral("Name")))->unique = true;
    auto *code = static_cast<omStringField *>(project.addField(item, Enums::FT_String, Code, QStringLiteral("Code")));
    // The trailing question mark lets the empty value pass, so a new record needs no code. "AB"
    // passes as well, while a single "A" does not.
    code->regex = QStringLiteral("([A-Z]{2})?");
    code->tab = 2;
    project.addField(item, Enums::FT_File, Photo, QStringLiteral("Photo"));
    project.addField(item, Enums::FT_File, Scan, QStringLiteral("Scan"));
    project.addLink(item, ClientLink, P::Client, QStringLiteral("Client"))->backlinkFieldId = LastItem;
}

struct SaveProject : P
{
    SaveProject() : P(addItems)
    {
        // Scan (f4) is left out, so item 20 has one file field filled and one free for tests to
        // choose a file in. The link value 5 is the client's record id.
        f.insertRows(Item, {"f0", "f1", "f2", "f3", "f5"}, {{20, "old", "AB", "a.png", 5}});
        QDir().mkpath(folder(20));
        writeTo(rules::pathIn(folder(20), QStringLiteral("a.png")), "stored");
        // The file dialog is replaced by a function that returns the path in `chosen`, so no
        // window waits for a user. It captures this object, and that is why the destructor takes
        // it out again.
        cardDialogs::current().chooseFile = [this](QWidget *, const QString &, const QString &, const QString &) {
            return chosen;
        };
    }
    // The hook lives in an object shared by the whole program. Left in place, it would point to a
    // destroyed project when a later test chooses a file.
    ~SaveProject() { cardDialogs::current().chooseFile = nullptr; }

    formModal *openItem(int recId, bool copy = false)
    {
        // A record id of -1 opens a card for a new item. The card is shown before loading because
        // an invisible card behaves differently: on a conflict it rejects itself and does not wait
        // for the user.
        formModal *opened = open(Item, recId, copy);
        opened->show();
        opened->LoadData();
        return opened;
    }

    // A card of a remote project, loaded once the server granted its lock.
    formModal *openLocked(int recId)
    {
        formModal *opened = openItem(recId);
        if (!deliverWithLock(QString()))
            return nullptr;
        // Delivering one answer can make the card send the next request, so the loop runs until
        // nothing is pending and does not count on a fixed number.
        while (road->pending())
            road->deliverNext();
        return opened;
    }

    QString folder(int recId) { return rules::folderOf(&f.host, Item, recId); }

    // The project keeps its files on the WebDAV disk the server plays, under "/disk".
    bool useCloud(FakeHttpServer &server)
    {
        if (!server.start())
            return false;
        f.host.storage = 2;
        // The disk is built on demand and belongs to the parent passed in. The maker holds the
        // server by reference, so it may be called only while the test's server exists. Tests set
        // this up before they open the card.
        f.host.cloudMaker = [&server](QObject *parent) -> CloudDisk * {
            return new yandexDisk(server.baseUrl(), QStringLiteral("Basic eA=="), QStringLiteral("/disk"), false,
                                  parent);
        };
        return true;
    }

    // Replaces what the file held. False means it could not be opened or was written only in part.
    // It is static, so tests without a SaveProject can use it too.
    static bool writeTo(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // A file outside the project, as the user picks it.
    QString outside(const QString &name, const QByteArray &bytes = "bytes")
    {
        // The name is kept as given, so a test can pick a file called "a.png" with other bytes
        // than the stored a.png and bring about a name conflict. The temporary folder removes the
        // files at the end.
        const QString path = QDir(elsewhere.path()).filePath(name);
        writeTo(path, bytes);
        return path;
    }

    QString image(const QString &name)
    {
        // 120 pixels a side is more than the 94 a thumbnail may have, so the thumbnail really is
        // scaled down.
        QImage picture(120, 120, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = QDir(elsewhere.path()).filePath(name);
        picture.save(path, "PNG");
        return path;
    }

    // A wide picture with detail, so that the thumbnail's quality shows in its bytes.
    QString photo(const QString &name)
    {
        // The sides stand 2 to 1, so the thumbnail is bounded by its width: 300 x 150 becomes 94 x
        // 47.
        QImage picture(300, 150, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
        const QString path = QDir(elsewhere.path()).filePath(name);
        picture.save(path, "JPG", 95);
        return path;
    }

    // The thumbnail the program's rule makes of `source` with that quality.
    QByteArray thumbnailOf(const QString &source, int quality)
    {
        const QString made = QDir(elsewhere.path()).filePath(QStringLiteral("reference.jpg"));
        // The same path serves each call, so the earlier result goes first. A file from the last
        // call can then not be taken for the new one. On failure the result is empty and equals no
        // real thumbnail.
        QFile::remove(made);
        if (!usefulFunctions::makeThumbnail(source, made, "jpg", quality))
            return QByteArray();
        QFile file(made);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Picks the file in the field's control as the user does.
    void choose(formModal *card, int fid, const QString &path)
    {
        // The path is set before the click, because the click itself runs the dialog hook that
        // reads it.
        chosen = path;
        QTest::mouseClick(card->fileControls.value(fid)->findChild<QPushButton *>("obj_Add"), Qt::LeftButton);
    }

    static void type(formModal *card, int fid, const QString &text)
    {
        auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(fid));
        QVERIFY(edit);
        // Selecting the old text makes the typed keys replace it. Real key events go through the
        // editor's own limits and change handling, which setting the text from code could bypass.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static void save(formModal *card) { QTest::mouseClick(saveButton(card), Qt::LeftButton); }

    QVariant column(int recId, const QString &name)
    {
        QSqlQuery query(f.host.openDatabase(false));
        // A column name cannot be bound as a value, so it is put into the statement as text; the
        // record id is bound. "<no row>" tells an absent record from an empty column.
        query.prepare(QStringLiteral("SELECT %1 FROM t14 WHERE f0 = ?").arg(name));
        query.addBindValue(recId);
        return query.exec() && query.next() ? query.value(0) : QVariant(QStringLiteral("<no row>"));
    }

    int lastId()
    {
        QSqlQuery query(f.host.openDatabase(false));
        // Gives -1 when the query fails. On an empty table MAX yields one row holding NULL, which
        // reads as 0. Here item 20 exists, so a freshly added item has a higher id.
        return query.exec(QStringLiteral("SELECT MAX(f0) FROM t14")) && query.next() ? query.value(0).toInt() : -1;
    }

    QTemporaryDir elsewhere;
    QString chosen;
};

// Shift (15): Name, Start (a time typed as text), End (a time editor) and, on
// tab 2, Due (a date typed as text). Shift 1 holds its times as the card
// stores them ("HHmm"), shift 2 as earlier cards stored them ("HH:mm").
enum { Shift = 15 };
// The values are also the column numbers of t15: Start is f2 and Due is f4. Tests build column
// names and control names from them.
enum ShiftFields { ShiftName = 1, Start = 2, End = 3, Due = 4 };

void addShifts(P &p)
{
    omObject *shift = p.f.project.addObject(Shift, QStringLiteral("Shift"));
    p.f.project.addField(shift, Enums::FT_String, ShiftName, QStringLiteral("Name"));
    // View 1 makes Start a line of text. End keeps its default view and gets a time editor, so one
    // object covers both kinds of control.
    static_cast<omTimeField *>(p.f.project.addField(shift, Enums::FT_Time, Start, QStringLiteral("Start")))->view = 1;
    p.f.project.addField(shift, Enums::FT_Time, End, QStringLiteral("End"));
    auto *due = static_cast<omDateField *>(p.f.project.addField(shift, Enums::FT_Date, Due, QStringLiteral("Due")));
    due->view = 1;
    due->tab = 2;
}

struct ShiftProject : P
{
    ShiftProject() : P(addShifts)
    {
        // The two shifts hold the same times, 9:30 and 17:00, in two spellings, so the same
        // expectations serve both. Due stays unset.
        f.insertRows(Shift, {"f0", "f1", "f2", "f3"}, {{1, "early", "0930", "1700"}, {2, "late", "09:30", "17:00"}});
    }

    formModal *openShift(int recId)
    {
        formModal *opened = open(Shift, recId);
        opened->show();
        opened->LoadData();
        return opened;
    }

    QStringList stored(int recId)
    {
        // Each record comes back as one string with its columns joined by "|", such as
        // "night|1015|1805". An unknown id gives an empty list.
        return FixtureProject::rows(f.host.openDatabase(false), QStringLiteral("SELECT f1, f2, f3 FROM t15 WHERE f0 = ?"),
                                    {recId});
    }
};

QLineEdit *startLine(formModal *card)
{
    // The control's name depends on the field's view: "ctrlTimeString_2" for the typed time,
    // "ctrlTimeValue_3" for the editor of End. Null comes back when the control or its line is
    // absent, and the tests check for that first.
    QWidget *control = card->findChild<QWidget *>(QStringLiteral("ctrlTimeString_%1").arg(Start));
    return control ? control->findChild<QLineEdit *>() : nullptr;
}

QTimeEdit *endEditor(formModal *card)
{
    QWidget *control = card->findChild<QWidget *>(QStringLiteral("ctrlTimeValue_%1").arg(End));
    return control ? control->findChild<QTimeEdit *>() : nullptr;
}

// A control of the field shows the invalid mark.
bool marked(formModal *card, int fid)
{
    // The underscore belongs to the suffix: "_2" fits "edit_2" but not "edit_12", so the mark of
    // another field is not mistaken for this one's.
    const QString suffix = QStringLiteral("_%1").arg(fid);
    for (QWidget *widget : card->findChildren<QWidget *>())
        if (widget->objectName().endsWith(suffix) && widget->styleSheet().contains("rgb(255, 170, 170)"))
            return true;
    return false;
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
}
} // namespace

class tst_FormModalSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<Translator> translator;

private slots:
    // Qt Test calls this before the first test. The translator is kept in a member and so lives
    // through all the tests, which compare the messages word for word.
    void initTestCase() { translator = startOrderCards(); }

    void addStoresTheRecord();
    void valuesStoredAsTyped_data();
    void valuesStoredAsTyped();
    void cutPasteIsTold();
    void editSendsOnlyTheChange();
    void timesOfBothStoredForms_data();
    void timesOfBothStoredForms();
    void unreadableValueRefused_data();
    void unreadableValueRefused();
    void copyAddsANewRecord();
    void copyKeepsTheFile_data();
    void copyKeepsTheFile();
    void clearedBackLink();
    void unchangedCardCloses();
    void constructorModeReturnsValues();
    void patternOnSecondTab();
    void hiddenPattern();
    void blockingCondition();
    void notificationFieldsAsked();
    void uniqueConflict();
    void answers_data();
    void answers();
    void returnedValuesRetryOnce();
    void invisibleCardGivesUp();
    void remoteCancelUnlocks();
    void remoteUnchangedSaveUnlocks();
    void autoSaveStoresWhatItComputed();

    void newRecordFilesInItsFolder();
    void thumbnailQualityByStore();
    void replaceQuestion_data();
    void replaceQuestion();
    void undecodableImageKept();
    void remoteStoreEdit();
    void remoteStoreNewRecord();
    void fileOperationAnswers();
    void cloudUploads_data();
    void cloudUploads();
    void cloudStalledPut();
    void otherStorageListsFiles();
    void singleFileRecord();
};

void tst_FormModalSave::addStoresTheRecord()
{
    SaveProject p;
    formModal *card = p.openItem(-1);
    QSignalSpy updated(card, SIGNAL(UpdateCaller(bool, int, int, int)));
    p.type(card, Name, QStringLiteral("pen"));
    p.save(card);
    const QStringList adds = p.sentOf(Enums::RC_AddRecord);
    // The request's parts are divided by "||;": object 14, its table t14, the changed fields as
    // "1||,pen", an empty part for back links, and last the value of field 1 again.
    QCOMPARE(adds, QStringList{"14||;t14||;1||,pen||;||;pen"});
    const int id = p.lastId();
    QVERIFY(id > 20);
    QCOMPARE(p.column(id, "f1").toString(), QStringLiteral("pen"));
    QCOMPARE(updated.size(), 1);
    // The signal tells that a record was added, then its object and its new id. The id comes from
    // the engine, as the card itself was opened with -1.
    QCOMPARE(updated.first(), (QList<QVariant>{true, int(Item), id, -1}));
    QCOMPARE(card->result(), int(QDialog::Accepted));
    // The uniqueness check went first, for the new record.
    QCOMPARE(p.sentOf(Enums::RC_ReadModal).last(), QStringLiteral("14||;t14||;7||;-1||:1||,pen"));
}

void tst_FormModalSave::valuesStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored");
    // A quote is doubled on its way in the request and single again in the table: a"b is sent as
    // a""b and stored as a"b.
    QTest::newRow("one quote") << "a\"b" << "a\"\"b" << "a\"b";
    QTest::newRow("three quotes") << "\"\"\"" << "\"\"\"\"\"\"" << "\"\"\"";
    // "||:" and "||," divide the parts of a request, so the bars are dropped from typed text:
    // "x||:5||,1" arrives as "x:5,1". This is the one row whose stored text differs from the typed
    // one.
    QTest::newRow("separator") << "x||:5||,1" << "x:5,1" << "x:5,1";
}

void tst_FormModalSave::valuesStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    SaveProject p;
    formModal *card = p.openItem(-1);
    p.type(card, Name, typed);
    p.save(card);
    const QStringList adds = p.sentOf(Enums::RC_AddRecord);
    QCOMPARE(adds.size(), 1);
    // The "||;" after the value belongs to the comparison. Without it a value with something extra
    // at its end would pass as well.
    QVERIFY2(adds.first().startsWith("14||;t14||;1||," + sent + "||;"), qPrintable(adds.first()));
    QCOMPARE(p.column(p.lastId(), "f1").toString(), stored);
}

// A pasted text beyond the line's limit: the user hears of the cut at once.
void tst_FormModalSave::cutPasteIsTold()
{
    // This test overwrites the clipboard, which all programs share, so the keeper is created
    // before the first write.
    ClipboardKeeper keeper;
    SaveProject p;
    formModal *card = p.openItem(-1);
    auto *edit = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(Name));
    QApplication::clipboard()->setText(QString(100000, QLatin1Char('x')));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // 32767 is the default length limit of a QLineEdit. Of the 100000 pasted characters that many
    // stay in the line.
    QCOMPARE(edit->text().size(), 32767);
    QCOMPARE(p.f.host.messages,
             QStringList{"The text is longer than the field allows and is cut to 32767 characters."});
    QCOMPARE(p.f.host.messageKinds, QList<int>{1});
    QApplication::clipboard()->setText(QStringLiteral("short"));
    edit->clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The second paste fits, so the count stays at the one message from the first.
    QCOMPARE(p.f.host.messages.size(), 1);
}

void tst_FormModalSave::editSendsOnlyTheChange()
{
    SaveProject p;
    formModal *card = p.openItem(20);
    // The spy takes the three-argument form of the signal, so the recorded call has three values
    // where the one in the add test has four.
    QSignalSpy updated(card, SIGNAL(UpdateCaller(bool, int, int)));
    p.type(card, Name, QStringLiteral("new"));
    p.save(card);
    // The loaded link is no change: neither it nor its other side goes along.
    QCOMPARE(p.sentOf(Enums::RC_EditRecord), QStringList{"14||;t14||;1||,new||;||;new||;20"});
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
    QCOMPARE(p.column(20, "f1").toString(), QStringLiteral("new"));
    // Code was not in the request. That it still reads "AB" shows that an edit leaves the columns
    // it does not name as they were.
    QCOMPARE(p.column(20, "f2").toString(), QStringLiteral("AB"));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first(), (QList<QVariant>{false, int(Item), 20}));
}

void tst_FormModalSave::timesOfBothStoredForms_data()
{
    QTest::addColumn<int>("recId");
    QTest::newRow("stored as HHmm") << 1;
    QTest::newRow("stored as HH:mm by earlier cards") << 2;
}

// Either stored form shows in the editors and survives a save; an edited
// time is stored in the card's form.
void tst_FormModalSave::timesOfBothStoredForms()
{
    QFETCH(int, recId);
    usefulFunctions functions; // reads typed times, as in the program
    ShiftProject p;
    // The times are compared after reading, not as text, because a record nobody touched may keep
    // either stored form. For an absent record the split gives one part, and the size check stops
    // before the others are used.
    const auto timesKept = [&p, recId](const QString &name) {
        const QStringList row = p.stored(recId).value(0).split(QLatin1Char('|'));
        QCOMPARE(row.size(), 3);
        QCOMPARE(row.at(0), name);
        QCOMPARE(omTimeField::readStored(row.at(1)), QTime(9, 30));
        QCOMPARE(omTimeField::readStored(row.at(2)), QTime(17, 0));
    };
    const QString name = p.stored(recId).value(0).section(QLatin1Char('|'), 0, 0);

    formModal *card = p.openShift(recId);
    QVERIFY(startLine(card) && endEditor(card));
    QCOMPARE(startLine(card)->text(), QStringLiteral("09:30"));
    QCOMPARE(endEditor(card)->time(), QTime(17, 0));
    // The first save changes nothing, the second changes only the name, the third both times. Each
    // goes through a new card, so the values are read from the table again.
    SaveProject::save(card);
    QCOMPARE(card->result(), int(QDialog::Accepted));
    timesKept(name);

    card = p.openShift(recId);
    auto *nameEdit = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(ShiftName));
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, QStringLiteral("night"));
    SaveProject::save(card);
    timesKept(QStringLiteral("night"));

    card = p.openShift(recId);
    QCOMPARE(startLine(card)->text(), QStringLiteral("09:30"));
    startLine(card)->selectAll();
    QTest::keyClicks(startLine(card), QStringLiteral("10:15"));
    endEditor(card)->setTime(QTime(18, 5));
    SaveProject::save(card);
    // After an edit the text itself is compared: 10:15 and 18:05 have to be stored as "1015" and
    // "1805", whichever form the record had before.
    QCOMPARE(p.stored(recId), QStringList{QStringLiteral("night|1015|1805")});
    QCOMPARE(p.f.host.messages, QStringList());
}

void tst_FormModalSave::unreadableValueRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    // The text has the right shape for MM.dd.yyyy, but February has no 30th day. The refusal thus
    // rests on reading the date, not on the typed pattern.
    QTest::newRow("no such day") << int(Due) << "02.30.2025" << "The value of the field Due cannot be read." << "";
    QTest::newRow("no such hour") << int(Start) << "25:00" << "The value of the field Start cannot be read." << "";
    QTest::newRow("half a time") << int(Start) << "9:" << "The value of the field Start cannot be read." << "";
    // Dates are stored as the number of the Julian day, so the expected text is worked out from
    // the date. Times are stored as four digits: "9:05" becomes "0905".
    QTest::newRow("a date") << int(Due) << "02.28.2025" << ""
                            << QString::number(QDate(2025, 2, 28).toJulianDay());
    QTest::newRow("a time") << int(Start) << "9:05" << "" << "0905";
}

// A date or time typed that reads as none keeps the card open on the field's
// tab and names the field; a readable one is stored.
void tst_FormModalSave::unreadableValueRefused()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    usefulFunctions functions; // reads typed dates and times, as in the program
    // The date format is a global setting. The destructor puts the old one back even when a failed
    // check leaves the test early, so later tests do not inherit this one.
    struct FormatKept {
        QString format = uiPrefs::dateFormat;
        ~FormatKept() { uiPrefs::dateFormat = format; }
    } kept;
    uiPrefs::dateFormat = QStringLiteral("MM.dd.yyyy");
    ShiftProject p;
    formModal *card = p.openShift(-1);
    SaveProject::type(card, ShiftName, QStringLiteral("call"));
    const QString name = field == Due ? QStringLiteral("ctrlDateString_%1") : QStringLiteral("ctrlTimeString_%1");
    QWidget *control = card->findChild<QWidget *>(name.arg(field));
    QVERIFY(control);
    auto *line = control->findChild<QLineEdit *>();
    QVERIFY(line);
    QTest::keyClicks(line, typed);
    SaveProject::save(card);

    // Shifts 1 and 2 come with the project, so "f0 > 2" picks only what this test adds.
    const QString select = QStringLiteral("SELECT f1, f%1 FROM t15 WHERE f0 > 2").arg(field);
    // The readable rows end here: no message, one stored record, a closed card. The rows with a
    // refusal go on below.
    if (refusal.isEmpty()) {
        QCOMPARE(p.f.host.messages, QStringList());
        QCOMPARE(FixtureProject::rows(p.f.host.openDatabase(false), select), QStringList{"call|" + stored});
        QCOMPARE(card->result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(p.f.host.messages, QStringList{refusal});
    QCOMPARE(p.f.host.messageKinds, QList<int>{0});
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
    QCOMPARE(FixtureProject::rows(p.f.host.openDatabase(false), select), QStringList());
    QVERIFY(card->isVisible());
    QVERIFY(saveButton(card)->isEnabled());
    QVERIFY(line->styleSheet().contains("rgb(255, 170, 170)"));
    // Due lies on tab 2 and Start on tab 1. In the Due row the card has to turn the page, as a new
    // card opens on the first.
    QCOMPARE(card->findChild<QTabWidget *>("tabWidget")->currentWidget(), card->tabPageWidget(field == Due ? 2 : 1));
    // The refused text stays in the line, so the user can mend it and need not type it anew.
    QCOMPARE(line->text(), typed);

    // Mended, the value is stored.
    line->selectAll();
    QTest::keyClicks(line, field == Due ? QStringLiteral("02.28.2025") : QStringLiteral("09:05"));
    // The mark goes while typing, as soon as the value reads, and not only at the next save.
    QVERIFY(!line->styleSheet().contains("rgb(255, 170, 170)"));
    SaveProject::save(card);
    QCOMPARE(FixtureProject::rows(p.f.host.openDatabase(false), select),
             QStringList{"call|" + (field == Due ? QString::number(QDate(2025, 2, 28).toJulianDay()) : "0905")});
}

void tst_FormModalSave::copyAddsANewRecord()
{
    SaveProject p;
    formModal *card = p.openItem(20, true);
    p.type(card, Name, QStringLiteral("twin"));
    p.save(card);
    const QStringList adds = p.sentOf(Enums::RC_AddRecord);
    QCOMPARE(adds.size(), 1);
    // An add has five parts. An edit has a sixth, the id of the record to change, so five parts
    // show that the copy is not sent as an edit of item 20.
    QCOMPARE(adds.first().split("||;").size(), 5);
    QCOMPARE(p.column(p.lastId(), "f1").toString(), QStringLiteral("twin"));
    QVERIFY(p.lastId() != 20);
    QCOMPARE(p.column(20, "f1").toString(), QStringLiteral("old"));
}

void tst_FormModalSave::copyKeepsTheFile_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local folder") << false;
    QTest::newRow("server store") << true;
}

// The copy stores the file its card shows, in the new record's own place.
void tst_FormModalSave::copyKeepsTheFile()
{
    QFETCH(bool, remote);
    SaveProject p;
    // The store is created in both rows, but the host is given it only in the remote one. In the
    // local row the later delivery finds nothing to do.
    FakeFileStore store(p.f.host, rules::filesFolder(&p.f.host));
    if (remote) {
        p.f.host.fileStore = &store;
        QVERIFY(store.put(Item, 20, "a.png", "stored"));
        p.remote();
    }
    formModal *card = p.openItem(20, true);
    while (remote && p.road->pending())
        p.road->deliverNext();
    QCOMPARE(card->fileControls.value(Photo)->findChild<QLineEdit *>()->text(), QStringLiteral("a.png"));
    p.type(card, Name, QStringLiteral("twin"));
    p.save(card);
    while (remote && p.road->pending())
        p.road->deliverNext();
    // In the remote row the upload waits for an answer, and the card is accepted only after that.
    // The result is therefore compared after this call.
    store.deliverAll();
    const int id = p.lastId();
    QVERIFY(id != 20);
    QCOMPARE(card->result(), int(QDialog::Accepted));
    QCOMPARE(p.column(id, "f3").toString(), QStringLiteral("a.png"));
    if (remote)
        QCOMPARE(store.read(Item, id, "a.png"), QByteArray("stored"));
    else
        QCOMPARE(readAll(rules::pathIn(p.folder(id), "a.png")), QStringLiteral("stored"));
    // The original still has its file, so the copy does not move it away.
    QCOMPARE(readAll(rules::pathIn(p.folder(20), "a.png")), QStringLiteral("stored"));
    QCOMPARE(p.f.host.messages, QStringList());
}

void tst_FormModalSave::clearedBackLink()
{
    SaveProject p;
    formModal *card = p.openItem(20);
    // The card remembers the link as it was loaded. Clearing the control afterwards leaves a
    // difference to this value, and that makes the other side's change part of the request.
    QCOMPARE(card->loadedLinkIds.value(ClientLink), 5);
    card->linkControls.value(ClientLink)->Clear();
    p.save(card);
    const QStringList edits = p.sentOf(Enums::RC_EditRecord);
    QCOMPARE(edits.size(), 1);
    const QStringList parts = edits.first().split("||;");
    // The fourth part names the other side of the cleared link: object 2, its field 4, which is
    // LastItem, and record 5. The table then holds -1 there, which stands for no item.
    QCOMPARE(parts.value(3), QStringLiteral("2:4:5:1"));
    QSqlQuery query(p.f.host.openDatabase(false));
    QVERIFY(query.exec("SELECT f4 FROM t2 WHERE f0 = 5") && query.next());
    QCOMPARE(query.value(0).toInt(), -1);
}

void tst_FormModalSave::unchangedCardCloses()
{
    SaveProject p;
    formModal *card = p.open(P::City, 1);
    card->show();
    card->LoadData();
    // The count is taken after loading, so the comparison below sees only what Save sends, and
    // that is nothing at all, not even a check.
    const int before = p.requests.size();
    p.save(card);
    QCOMPARE(p.requests.size(), before);
    QCOMPARE(card->result(), int(QDialog::Accepted));
}

void tst_FormModalSave::constructorModeReturnsValues()
{
    SaveProject p;
    auto *card = new formModal(&p.f.host, -1, Item, {1, 2}, 1, false, true, false);
    p.host(card);
    // The 3 given here comes back as the first value of ReturnValues, which lets the caller tell
    // whose values they are.
    card->Init(3, false, false, false, {});
    card->show();
    QSignalSpy returned(card, SIGNAL(ReturnValues(int, QStringList)));
    p.type(card, Name, QStringLiteral("pen"));
    p.save(card);
    QCOMPARE(returned.size(), 1);
    QCOMPARE(returned.first().at(0).toInt(), 3);
    QCOMPARE(returned.first().at(1).toStringList(), QStringList{"1||,pen"});
    // No request goes out in this mode, neither a uniqueness check nor an add. The values leave
    // the card through the signal alone.
    QVERIFY(p.requests.isEmpty());
    QCOMPARE(card->result(), int(QDialog::Accepted));
}

void tst_FormModalSave::patternOnSecondTab()
{
    SaveProject p;
    formModal *card = p.openItem(-1);
    p.type(card, Name, QStringLiteral("pen"));
    // Half a code: the editor takes it, Save does not.
    p.type(card, Code, QStringLiteral("A"));
    p.save(card);
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
    // The card opened on tab 1. It has to turn to tab 2, or the user would see no reason why Save
    // did nothing.
    QCOMPARE(card->findChild<QTabWidget *>("tabWidget")->currentWidget(), card->tabPageWidget(2));
    QVERIFY(marked(card, Code));
    QVERIFY(saveButton(card)->isEnabled());
    QVERIFY(card->isVisible());
}

void tst_FormModalSave::hiddenPattern()
{
    SaveProject p;
    auto *secret = static_cast<omStringField *>(p.f.project.addField(p.f.host.objById(Item),
                                                                      Enums::FT_String, 9, QStringLiteral("Pin")));
    secret->regex = QStringLiteral("[0-9]+");
    secret->display = 3;
    formModal *card = p.openItem(-1);
    QVERIFY(card->hiddenValueFields.contains(9));
    // A hidden field has no editor to type in, so the value is put straight into the record's
    // values. "x1" contains a digit, so it is refused only because the whole value has to match
    // "[0-9]+".
    card->recordValues.insert(9, QStringLiteral("x1"));
    p.save(card);
    QCOMPARE(p.f.host.messages,
             QStringList{"The value of the hidden field does not match the regular expression."});
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
    QVERIFY(saveButton(card)->isEnabled());
}

void tst_FormModalSave::blockingCondition()
{
    SaveProject p;
    auto *condition = static_cast<omConditionField *>(
        p.f.project.addField(p.f.host.objById(Item), Enums::FT_Condition, 9, QStringLiteral("Stop")));
    condition->condition = QStringLiteral("[Name]=\"bad\"");
    // Action 2 makes the condition block the save: while it holds, its message is shown and no add
    // is sent. With "good" typed in place of "bad" it no longer holds, and one add goes out.
    condition->action = 2;
    condition->blockMessage = QStringLiteral("Not this name");
    formModal *card = p.openItem(-1);
    p.type(card, Name, QStringLiteral("bad"));
    p.save(card);
    QCOMPARE(p.f.host.messages, QStringList{"Not this name"});
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
    p.type(card, Name, QStringLiteral("good"));
    p.save(card);
    QCOMPARE(p.sentOf(Enums::RC_AddRecord).size(), 1);
}

void tst_FormModalSave::notificationFieldsAsked()
{
    enum { Mail = 16, MailForm = 40, When = 1, At = 2, To = 3, Subject = 4, Body = 5 };
    // The form is made inside the setup function, which runs in the constructor of P. This pointer
    // carries it out, so that it can be registered with the host afterwards.
    omForm *made = nullptr;
    P p([&made](P &project) {
        FixtureProject &fixture = project.f.project;
        omObject *mail = fixture.addObject(Mail, QStringLiteral("Mail"));
        // A date typed as text, so that it can be left empty.
        static_cast<omDateField *>(fixture.addField(mail, Enums::FT_Date, When, QStringLiteral("When")))->view = 1;
        fixture.addField(mail, Enums::FT_String, At, QStringLiteral("At"));
        fixture.addLink(mail, To, P::Client, QStringLiteral("To"));
        fixture.addField(mail, Enums::FT_String, Subject, QStringLiteral("Subject"));
        fixture.addField(mail, Enums::FT_String, Body, QStringLiteral("Body"));
        auto *form = static_cast<omFormEmailNotify *>(fixture.addForm(6, MailForm, QStringLiteral("Mails"), Mail));
        made = form;
        form->dateFieldId = When;
        form->timeFieldId = At;
        form->recipientFieldId = To;
        form->subjectFieldId = Subject;
        form->bodyFieldId = Body;
    });
    p.f.host.forms.insert(MailForm, made);
    // The last argument opens the card through the form. The question about empty fields depends
    // on it, because only the form says which field is the date and which the recipient.
    formModal *card = p.open(Mail, -1, false, -1, -1, MailForm);
    card->show();
    card->LoadData();
    SaveProject::type(card, At, QStringLiteral("12:00"));
    SaveProject::type(card, Subject, QStringLiteral("Hello"));
    SaveProject::type(card, Body, QStringLiteral("Text"));
    p.f.host.questionAnswer = false;
    QVERIFY(card->form);
    QCOMPARE(card->form->type, 6);
    QTest::mouseClick(saveButton(card), Qt::LeftButton);
    // The question names the roles from the form, Date and Recipient, not the fields When and To
    // that fill them. At, Subject and Body were typed, so they are not listed.
    QCOMPARE(p.f.host.messages, QStringList{"Fields not set: Date, Recipient. Continue?"});
    QVERIFY(marked(card, When));
    QVERIFY(marked(card, To));
    QVERIFY(!marked(card, Subject));
    QCOMPARE(p.f.host.titles, QStringList{"Confirmation"});
    // The answer was No, so nothing may have been sent. The same click with the answer Yes saves
    // the record with both fields still empty.
    for (const auto &request : p.requests)
        QVERIFY(request.first != Enums::RC_AddRecord);
    QVERIFY(saveButton(card)->isEnabled());
    p.f.host.questionAnswer = true;
    QTest::mouseClick(saveButton(card), Qt::LeftButton);
    QCOMPARE(card->result(), int(QDialog::Accepted));
}

void tst_FormModalSave::uniqueConflict()
{
    SaveProject p;
    formModal *card = p.openItem(-1);
    p.type(card, Code, QStringLiteral("XY"));
    // The test leaves tab 1 on purpose. Otherwise the check that the card turns to the tab of Name
    // would hold without the card doing anything.
    card->findChild<QTabWidget *>("tabWidget")->setCurrentWidget(card->tabPageWidget(2));
    // Item 20 already has the name "old", so the check finds a conflict. The user learns of it
    // from the tab and the mark alone; no message appears.
    p.type(card, Name, QStringLiteral("old"));
    p.save(card);
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
    QCOMPARE(p.f.host.messages, QStringList());
    QCOMPARE(card->findChild<QTabWidget *>("tabWidget")->currentWidget(), card->tabPageWidget(1));
    QVERIFY(marked(card, Name));
    QVERIFY(saveButton(card)->isEnabled());
    QVERIFY(card->progressPanel->isHidden());
    const int checks = p.sentOf(Enums::RC_ReadModal).size();
    // The same name is checked again at the second save and not refused from memory, since the
    // other record may have changed in the meantime.
    p.save(card);
    QCOMPARE(p.sentOf(Enums::RC_ReadModal).size(), checks + 1);
    p.type(card, Name, QStringLiteral("fresh"));
    p.save(card);
    QCOMPARE(p.sentOf(Enums::RC_AddRecord).size(), 1);
    QCOMPARE(p.column(p.lastId(), "f1").toString(), QStringLiteral("fresh"));
}

void tst_FormModalSave::answers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("boxes");
    // Ids start at zero for this check: only negative numbers and text that is no number count as
    // refusals. They are shown as they came, while an empty answer keeps the card open without a
    // message.
    QTest::newRow("zero is an id") << QByteArray("0") << true << QStringList();
    QTest::newRow("negative") << QByteArray("-3") << false << QStringList{"-3"};
    QTest::newRow("no number") << QByteArray("refused") << false << QStringList{"refused"};
    QTest::newRow("empty") << QByteArray() << false << QStringList();
}

// The server's answer to an add, given by the test.
void tst_FormModalSave::answers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(QStringList, boxes);
    SaveProject p;
    // With a remote project the answers wait until the test delivers them. That is what lets it
    // stop between the steps of a save.
    p.remote();
    formModal *card = p.openItem(-1);
    while (p.road->pending())
        p.road->deliverNext();
    p.type(card, Name, QStringLiteral("pen"));
    p.save(card);
    QVERIFY(p.road->deliverNext()); // the uniqueness check
    // Before an add the server tells the highest record id of the object.
    QCOMPARE(card->recordCeiling, -1);
    // This delivers the second request of the save, the one for the highest id. Until then the
    // ceiling is -1, meaning not known.
    QVERIFY(p.road->deliverNext());
    QCOMPARE(card->recordCeiling, p.lastId());
    Enums::RCode code = Enums::RC_ReadModal;
    QByteArray payload;
    // Taking the add out of the queue keeps it from the engine, so the table gains no row and the
    // answer below is the test's own.
    QVERIFY(p.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_AddRecord);
    QSignalSpy updated(card, SIGNAL(UpdateCaller(bool, int, int, int)));
    card->HandleAnswer(Enums::RC_AddRecord, answer);
    QCOMPARE(p.f.host.messages, boxes);
    QCOMPARE(updated.size(), closes ? 1 : 0);
    QCOMPARE(card->isVisible(), !closes);
    if (closes) {
        // The card takes the answered id as its record, 0 in this row. The rows that are refused
        // go on below.
        QCOMPARE(card->recId, 0);
        return;
    }
    QVERIFY(saveButton(card)->isEnabled());
    QVERIFY(!card->saving);
    QCOMPARE(card->findChild<QLineEdit *>("edit_1")->text(), QStringLiteral("pen"));
    // Save again: checked and sent again; the refused add made nothing,
    // and what the object holds is asked anew.
    QCOMPARE(card->recordCeiling, -1);
    // The second save passes through all three steps again: uniqueness check, highest id, add. As
    // the refused add stored nothing, the ceiling is the same as before.
    p.save(card);
    QVERIFY(p.road->deliverNext());
    QVERIFY(p.road->deliverNext());
    QCOMPARE(card->recordCeiling, p.lastId());
    QVERIFY(p.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_AddRecord);
}

void tst_FormModalSave::returnedValuesRetryOnce()
{
    P p;
    formModal *card = p.open(P::Order, 20);
    card->show();
    card->LoadData();
    // The requests of loading are dropped, so the counts below concern the repeated save alone.
    p.requests.clear();
    // The engine changed the number and the hidden weight; an unknown field is dropped.
    card->saving = true;
    // The answer lists fields as "id||.value" with "||," between them: field 1 becomes 42, field 4
    // becomes 9.5, and 77 is no field of the order.
    card->HandleAnswer(Enums::RC_EditRecord, QByteArray("1||.42||,4||.9.5||,77||.1"));
    auto *spin = card->findChild<QDoubleSpinBox *>("dspin_1");
    QCOMPARE(spin->value(), 42.0);
    QCOMPARE(card->recordValues.value(P::Weight), QStringLiteral("9.5"));
    QTRY_COMPARE(p.requests.size(), 1);
    // The repeated save comes through the event loop. Waiting a little longer gives a second one
    // time to show up, and the count has to stay at one.
    QTest::qWait(50);
    QCOMPARE(p.requests.size(), 1);
    const QString edit = QString::fromUtf8(p.requests.first().second);
    QCOMPARE(p.requests.first().first, int(Enums::RC_EditRecord));
    QVERIFY2(edit.contains("1||,42") && edit.contains("4||,9.5"), qPrintable(edit));

    // Nothing applied: the save stops with Save enabled.
    formModal *other = p.open(P::Order, 20);
    other->show();
    other->LoadData();
    p.requests.clear();
    // Here the answer holds only the unknown field, so no value changes. Saving again would send
    // the same request, so the card stays open and waits for the user.
    other->HandleAnswer(Enums::RC_EditRecord, QByteArray("77||.1"));
    QTest::qWait(50);
    QVERIFY(p.requests.isEmpty());
    QVERIFY(saveButton(other)->isEnabled());
    QVERIFY(other->isVisible());
}

void tst_FormModalSave::invisibleCardGivesUp()
{
    SaveProject p;
    // Record 21 takes the name beforehand, so the invisible card is bound to meet a conflict.
    p.f.insertRows(Item, {"f0", "f1"}, {{21, "taken"}});
    auto *card = new formModal(&p.f.host, -1, Item, {1, 2}, 1, true, false, false);
    p.host(card);
    card->Init(-1, false, false, true, {{Name, QStringLiteral("taken")}});
    card->setFieldValue(Name, QStringLiteral("taken"), false, false);
    // The field is entered among the changed ones by hand, as nobody types into this card.
    card->changedFields << Name;
    QSignalSpy rejected(card, &QDialog::rejected);
    // One call runs through to the end: the card checks the name, finds it taken and rejects
    // itself. A visible card would stay open for the user to choose another name.
    card->LoadData();
    QCOMPARE(rejected.size(), 1);
    QCOMPARE(p.sentOf(Enums::RC_ReadModal).size(), 1);
    QCOMPARE(p.sentOf(Enums::RC_AddRecord), QStringList());
}

void tst_FormModalSave::remoteCancelUnlocks()
{
    SaveProject p;
    p.remote();
    formModal *card = p.openLocked(20);
    QVERIFY(card && card->locked);
    // The unlock has to be sent as the card is cancelled, or the record would stay locked for
    // others. The request names object 14 and record 20.
    QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
    QCOMPARE(p.sentOf(Enums::RC_Unlock), QStringList{"14||;20"});
    // It does not wait for an answer: the server sends none.
    Enums::RCode code = Enums::RC_ReadModal;
    QByteArray payload;
    QVERIFY(p.road->takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_Unlock);

    // A saved record is let go by the server.
    formModal *saved = p.openLocked(20);
    QVERIFY(saved);
    p.type(saved, Name, QStringLiteral("other"));
    p.save(saved);
    while (p.road->pending())
        p.road->deliverNext();
    QCOMPARE(saved->result(), int(QDialog::Accepted));
    // The count is still the one from the cancelled card, so the saved card sent no unlock of its
    // own.
    QCOMPARE(p.sentOf(Enums::RC_Unlock).size(), 1);
}

// Save on a record nobody changed sends no edit, so the server does not let
// the lock go by itself: the card does.
void tst_FormModalSave::remoteUnchangedSaveUnlocks()
{
    SaveProject p;
    p.remote();
    formModal *card = p.openLocked(20);
    QVERIFY(card && card->locked);
    p.save(card);
    while (p.road->pending())
        p.road->deliverNext();
    QCOMPARE(card->result(), int(QDialog::Accepted));
    // No edit is sent, so nothing on the server's side would end the lock. The next line shows the
    // card's own unlock.
    QCOMPARE(p.sentOf(Enums::RC_EditRecord), QStringList());
    QCOMPARE(p.sentOf(Enums::RC_Unlock), QStringList{"14||;20"});
}

// The invisible card that recomputes a record stores what its computing
// changed in the record as read, and nothing else.
void tst_FormModalSave::autoSaveStoresWhatItComputed()
{
    usefulFunctions formulas;
    P p([](P &project) {
        auto *twice = static_cast<omCalcField *>(
            project.f.project.addField(project.order, Enums::FT_Calc, 10, QStringLiteral("Twice")));
        twice->formula = QStringLiteral("[No]*2");
    });
    // The last argument opens the card that saves on its own; the test neither shows it nor clicks
    // Save. Loading alone leads to the edit request.
    formModal *card = p.open(P::Order, 20, false, -1, -1, -1, true);
    card->LoadData();
    // The order's number is 7, so [No]*2 gives 14 and only field 10 is among the changes. The 7
    // further on is the value of field 1, which is sent along and not changed.
    QCOMPARE(p.sentOf(Enums::RC_EditRecord), QStringList{"12||;t12||;10||,14||;||;7||;20"});
    QCOMPARE(FixtureProject::rows(p.f.host.openDatabase(false), QStringLiteral("SELECT f1, f3, f10 FROM t12 WHERE f0 = 20")),
             QStringList{"7|first|14"});
}

void tst_FormModalSave::newRecordFilesInItsFolder()
{
    SaveProject p;
    formModal *card = p.openItem(-1);
    p.type(card, Name, QStringLiteral("pen"));
    const QString photo = p.image(QStringLiteral("photo.png"));
    p.choose(card, Photo, photo);
    // Both fields get the same file. The folder then holds it once, with one thumbnail, and both
    // columns carry its name.
    p.choose(card, Scan, photo);
    p.save(card);
    const int id = p.lastId();
    QCOMPARE(card->result(), int(QDialog::Accepted));
    QCOMPARE(p.column(id, "f3").toString(), QStringLiteral("photo.png"));
    QCOMPARE(p.column(id, "f4").toString(), QStringLiteral("photo.png"));
    QDir folder(p.folder(id));
    // Sorting by name puts "photo.png" before "~~photo.png", because "~" comes after the letters.
    // The second file is the thumbnail.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), (QStringList{"photo.png", "~~photo.png"}));
    // A new card has the record id -1 until the add is answered. The files may be stored only
    // after that, or they would lie in a folder of no record.
    QVERIFY(!QFileInfo::exists(QDir(rules::filesFolder(&p.f.host)).filePath("14/-1")));
    QCOMPARE(p.f.host.messages, QStringList());
}

// The thumbnail kept in the record's folder has quality 75; the one made for
// the cloud disk has quality 30. Both fit into 94 x 94 pixels.
void tst_FormModalSave::thumbnailQualityByStore()
{
    for (const bool cloud : {false, true}) {
        SaveProject p;
        FakeHttpServer server;
        if (cloud) {
            QVERIFY(p.useCloud(server));
            server.setAnswer("PUT", "/disk/14/20/view.jpg", 201);
            server.setAnswer("PUT", "/disk/14/20/~~view.jpg", 201);
            // 404 says that the disk has no file of this name yet, so the save asks no question
            // about replacing.
            server.setAnswer("PROPFIND", "/disk/14/20/view.jpg", 404);
        }
        formModal *card = p.openItem(20);
        const QString source = p.photo(QStringLiteral("view.jpg"));
        p.choose(card, Photo, source);
        QSignalSpy accepted(card, &QDialog::accepted);
        p.save(card);
        // The cloud upload goes on in the event loop, so the test waits for the signal, which
        // comes only once the upload has ended.
        QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 10000);
        const QString thumb = rules::pathIn(p.folder(20), QStringLiteral("~~view.jpg"));
        QCOMPARE(QImage(thumb).size(), QSize(94, 47));
        QFile written(thumb);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const int quality = cloud ? rules::cloudThumbnailQuality : rules::localThumbnailQuality;
        // The rule's constants are pinned to plain numbers, so a change of either value is noticed
        // here and does not pass through the comparison below.
        QCOMPARE(quality, cloud ? 30 : 75);
        QVERIFY2(bytes == p.thumbnailOf(source, quality), cloud ? "cloud" : "local");
        // The picture made with the other quality has to differ. Without this the equality above
        // would prove nothing, as both qualities might give the same bytes.
        QVERIFY(bytes != p.thumbnailOf(source, cloud ? 75 : 30));
    }
}

void tst_FormModalSave::replaceQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes replaces") << true;
    QTest::newRow("no keeps") << false;
}

void tst_FormModalSave::replaceQuestion()
{
    QFETCH(bool, yes);
    SaveProject p;
    SaveProject::writeTo(rules::pathIn(p.folder(20), "other.txt"), "keep me");
    formModal *card = p.openItem(20);
    // Scan picks a file called like Photo's stored a.png, and both fields share the record's
    // folder. The question concerns the file there, not the field.
    p.choose(card, Scan, p.outside(QStringLiteral("a.png"), "new"));
    p.f.host.questionAnswer = yes;
    p.save(card);
    QCOMPARE(p.f.host.messages, QStringList{"Files already exist: \n- a.png\nReplace?"});
    QCOMPARE(p.f.host.titles, QStringList{"Confirmation"});
    QCOMPARE(card->result(), int(QDialog::Accepted));
    // The column gets the name with either answer. After No, both fields name the old file, and
    // the new bytes are not stored.
    QCOMPARE(p.column(20, "f4").toString(), QStringLiteral("a.png"));
    QCOMPARE(readAll(rules::pathIn(p.folder(20), "a.png")), yes ? QStringLiteral("new") : QStringLiteral("stored"));
    QCOMPARE(readAll(rules::pathIn(p.folder(20), "other.txt")), QStringLiteral("keep me"));
}

void tst_FormModalSave::undecodableImageKept()
{
    SaveProject p;
    formModal *card = p.openItem(20);
    p.choose(card, Scan, p.outside(QStringLiteral("x.png"), "not a picture"));
    p.save(card);
    QCOMPARE(p.f.host.messages, QStringList());
    QCOMPARE(readAll(rules::pathIn(p.folder(20), "x.png")), QStringLiteral("not a picture"));
    // The name promises a picture, but the bytes cannot be read as one. The file is stored all the
    // same, the thumbnail is left out, and no message appears.
    QVERIFY(!QFileInfo::exists(rules::pathIn(p.folder(20), "~~x.png")));
    QCOMPARE(p.column(20, "f4").toString(), QStringLiteral("x.png"));
}

void tst_FormModalSave::remoteStoreEdit()
{
    SaveProject p;
    FakeFileStore store(p.f.host, rules::filesFolder(&p.f.host));
    p.f.host.fileStore = &store;
    QVERIFY(store.put(Item, 20, "a.png", "server"));
    p.remote();
    formModal *card = p.openItem(20);
    QVERIFY(p.deliverWithLock(QString()));
    while (p.road->pending())
        p.road->deliverNext();
    // The store already has a.png but not b.txt. With the answer No the first drops out of the
    // upload and the second still goes.
    p.choose(card, Scan, p.outside(QStringLiteral("a.png"), "new"));
    p.choose(card, Photo, p.outside(QStringLiteral("b.txt"), "bee"));
    p.f.host.questionAnswer = false;
    p.save(card);
    QCOMPARE(store.calls, QStringList{"check 14 20 a.png,b.txt"});
    QCOMPARE(store.deliverAll(), 1);
    QCOMPARE(p.f.host.messages, QStringList{"Files already exist: \n- a.png\nReplace?"});
    while (p.road->pending())
        p.road->deliverNext();
    QCOMPARE(store.calls.last(), QStringLiteral("upload 14 20 b.txt"));
    // The record is saved by now, but one upload is unanswered. The card stays open until the
    // delivery below.
    QVERIFY(card->isVisible());
    QCOMPARE(store.deliverAll(), 1);
    QCOMPARE(card->result(), int(QDialog::Accepted));
    QCOMPARE(store.read(Item, 20, "a.png"), QByteArray("server"));
    QCOMPARE(store.read(Item, 20, "b.txt"), QByteArray("bee"));
}

void tst_FormModalSave::remoteStoreNewRecord()
{
    SaveProject p;
    FakeFileStore store(p.f.host, rules::filesFolder(&p.f.host));
    store.refusedNames << "bad.txt";
    p.f.host.fileStore = &store;
    p.remote();
    formModal *card = p.openItem(-1);
    while (p.road->pending())
        p.road->deliverNext();
    p.type(card, Name, QStringLiteral("pen"));
    p.choose(card, Photo, p.outside(QStringLiteral("good.txt")));
    p.choose(card, Scan, p.outside(QStringLiteral("bad.txt")));
    p.save(card);
    while (p.road->pending())
        p.road->deliverNext();
    const int id = p.lastId();
    QCOMPARE(card->recId, id);
    // There is a single call and no check before it: a new record has no files that could be
    // replaced. The upload names the id from the add, so it can only follow that answer.
    QCOMPARE(store.calls, QStringList{QStringLiteral("upload 14 %1 good.txt,bad.txt").arg(id)});
    QCOMPARE(p.f.host.messages, QStringList());
    store.deliverAll();
    QCOMPARE(card->result(), int(QDialog::Accepted));
    QVERIFY(store.has(Item, id, "good.txt"));
    // A refused file is reported after the record is stored, and the card closes all the same. The
    // other file of the upload is kept.
    QCOMPARE(p.f.host.messages.last(), QStringLiteral("Error when uploading files: \n- bad.txt"));
}

// Answers of the server's store through code 46: only this record's, and
// only names being uploaded.
void tst_FormModalSave::fileOperationAnswers()
{
    SaveProject p;
    FakeFileStore store(p.f.host, rules::filesFolder(&p.f.host));
    p.f.host.fileStore = &store;
    p.remote();
    formModal *card = p.openItem(20);
    QVERIFY(p.deliverWithLock(QString()));
    while (p.road->pending())
        p.road->deliverNext();
    p.choose(card, Scan, p.outside(QStringLiteral("a.png"), "new"));
    p.f.host.questionAnswer = false;
    p.save(card);
    QCOMPARE(store.calls, QStringList{"check 14 20 a.png"});
    // The first answer names record 21 in place of 20, the next one object 12 in place of 14.
    // Neither is this card's, so no question may appear.
    card->HandleAnswer(Enums::RC_FileOperation, R"({"code":2,"objId":14,"rid":"21","exist":"a.png"})");
    card->HandleAnswer(Enums::RC_FileOperation, R"({"code":2,"objId":12,"rid":"20","exist":"a.png"})");
    QCOMPARE(p.f.host.messages, QStringList());
    card->HandleAnswer(Enums::RC_FileOperation, R"({"error":"Store is full"})");
    QCOMPARE(p.f.host.messages, QStringList{"Store is full"});
    // The names are divided by ":", which gives "../x", "a.png" and an empty one. Only a.png is
    // being uploaded, so the question lists that name alone and the path outside the folder is
    // dropped.
    card->HandleAnswer(Enums::RC_FileOperation, R"({"code":2,"objId":14,"rid":"20","exist":"../x:a.png:"})");
    QCOMPARE(p.f.host.messages.last(), QStringLiteral("Files already exist: \n- a.png\nReplace?"));
    while (p.road->pending())
        p.road->deliverNext();
    // No was answered: nothing is left to upload.
    QCOMPARE(card->result(), int(QDialog::Accepted));
    QCOMPARE(store.calls, QStringList{"check 14 20 a.png"});
}

void tst_FormModalSave::cloudUploads_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("deleted");
    // With c.png the old a.png is no longer named by the field and is deleted from the disk. With
    // the same name the upload has replaced it already, and deleting it would remove the new
    // picture.
    QTest::newRow("new name") << "c.png" << true;
    QTest::newRow("same name") << "a.png" << false;
}

// Photo's a.png gives way to the new picture; Scan gets d.txt, which the disk refuses.
void tst_FormModalSave::cloudUploads()
{
    QFETCH(QString, photo);
    QFETCH(bool, deleted);
    SaveProject p;
    FakeHttpServer server;
    QVERIFY(p.useCloud(server));
    const QByteArray photoPath = "/disk/14/20/" + photo.toUtf8();
    // 299 and 300 are the two sides of the border: the whole range from 200 to 299 counts as
    // success, and 300 is a failure.
    server.setAnswer("PUT", photoPath, 299);
    server.setAnswer("PUT", "/disk/14/20/d.txt", 300);
    // 207 tells that the file exists, 404 that it does not. Only in the row with the same name
    // does the disk hold it already.
    server.setAnswer("PROPFIND", photoPath, photo == "a.png" ? 207 : 404);
    server.setAnswer("PROPFIND", "/disk/14/20/d.txt", 404);
    formModal *card = p.openItem(20);
    QVERIFY(card->cloud);
    p.choose(card, Photo, p.image(photo));
    p.choose(card, Scan, p.outside(QStringLiteral("d.txt")));
    QSignalSpy accepted(card, &QDialog::accepted);
    p.save(card);
    // The card goes once it is accepted.
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 10000);
    QStringList asked;
    // MKCOL requests create folders and are left out. The rest is searched without regard to
    // order, so the uploads may go in any sequence.
    for (const FakeHttpRequest &request : server.requests)
        if (request.verb != "MKCOL")
            asked << QString::fromLatin1(request.verb + ' ' + request.path);
    const QString put = QStringLiteral("PUT /disk/14/20/");
    for (const QString &expected : QStringList{put + photo, put + "~~" + photo, put + "d.txt"})
        QVERIFY2(asked.contains(expected), qPrintable(asked.join(", ")));
    QCOMPARE(asked.contains("DELETE /disk/14/20/a.png"), deleted);
    // The refused d.txt is named at the end, yet the card has been accepted and the record is
    // stored.
    QCOMPARE(p.f.host.messages.last(), QStringLiteral("Error when uploading files: \n- d.txt"));
    QCOMPARE(p.column(20, "f3").toString(), photo);
    // The local copies stay in the record's folder.
    QVERIFY(QFileInfo::exists(rules::pathIn(p.folder(20), photo)));
    QVERIFY(QFileInfo::exists(rules::pathIn(p.folder(20), "~~" + photo)));
}

void tst_FormModalSave::cloudStalledPut()
{
    SaveProject p;
    FakeHttpServer server;
    QVERIFY(p.useCloud(server));
    FakeHttpAnswer stall;
    // The server takes the request and holds back its answer, so only the card's own time limit
    // can end the wait.
    stall.hold = true;
    server.setAnswer("PUT", "/disk/14/20/a.png", stall);
    server.setAnswer("PROPFIND", "/disk/14/20/a.png", 207);
    formModal *card = p.openItem(20);
    // The limit is cut to 300 milliseconds to keep the test short. The wait below allows far more,
    // so a slow machine does not fail it.
    card->cloudTimeoutMs = 300;
    p.choose(card, Scan, p.outside(QStringLiteral("a.png"), "new"));
    p.f.host.questionAnswer = true;
    p.save(card);
    QTRY_VERIFY_WITH_TIMEOUT(p.f.host.messages.contains("Request timeout"), 10000);
    QCOMPARE(p.f.host.messages.first(), QStringLiteral("Files already exist: \n- a.png\nReplace?"));
    QVERIFY(card->isVisible());
    // After the timeout the card stays open with Save enabled, so the user can try again.
    QVERIFY(saveButton(card)->isEnabled());
    // The name that was replaced by the upload is never deleted.
    for (const FakeHttpRequest &request : server.requests)
        QVERIFY(request.verb != "DELETE");
    server.releaseHeld();
}

void tst_FormModalSave::otherStorageListsFiles()
{
    SaveProject p;
    // With this kind of storage the record is saved with the file's name, but the file is not
    // uploaded. The card closes and lists the name as an error.
    p.f.host.storage = 3;
    formModal *card = p.openItem(20);
    p.choose(card, Scan, p.outside(QStringLiteral("e.txt")));
    p.save(card);
    QCOMPARE(card->result(), int(QDialog::Accepted));
    QCOMPARE(p.column(20, "f4").toString(), QStringLiteral("e.txt"));
    QCOMPARE(p.f.host.messages, QStringList{"Error when uploading files: \n- e.txt"});
}

void tst_FormModalSave::singleFileRecord()
{
    P p([](P &project) {
        omObject *scans = project.f.project.addObject(15, QStringLiteral("Scans"));
        project.f.project.addField(scans, Enums::FT_String, 1, QStringLiteral("Note"));
        project.f.project.addField(scans, Enums::FT_File, 2, QStringLiteral("File"));
    });
    QTemporaryDir elsewhere;
    const QString path = QDir(elsewhere.path()).filePath("scan.pdf");
    QVERIFY(SaveProject::writeTo(path, "pdf"));
    QStringList titles;
    // The hook captures local variables by reference, so it is taken out again as soon as the file
    // has been chosen. SaveProject's destructor does not help here, as this test uses a plain P.
    cardDialogs::current().chooseFile = [&](QWidget *, const QString &title, const QString &, const QString &filter) {
        titles << title << filter;
        return path;
    };
    auto *card = new formModal(&p.f.host, -1, 15, {1}, 1, false, false, true);
    p.host(card);
    card->Init(-1, false, false, true, {});
    // Choosing the file is all that happens: the card is not shown and Save is not clicked, yet
    // the record and its file are there afterwards.
    card->chooseFiles();
    cardDialogs::current().chooseFile = nullptr;
    QCOMPARE(titles, (QStringList{"Choose a file", "All files(*.*)"}));
    QSqlQuery query(p.f.host.openDatabase(false));
    QVERIFY(query.exec("SELECT f0, f2 FROM t15") && query.next());
    const int id = query.value(0).toInt();
    QCOMPARE(query.value(1).toString(), QStringLiteral("scan.pdf"));
    // No second row follows, so one chosen file makes exactly one record.
    QVERIFY(!query.next());
    QCOMPARE(readAll(rules::pathIn(rules::folderOf(&p.f.host, 15, id), "scan.pdf")), QStringLiteral("pdf"));
    // The folder of the chosen file is remembered with the host, and not the record's folder into
    // which the file was copied.
    QCOMPARE(p.f.host.lastFolder(), elsewhere.path());
}

// The slots run in the order they are declared, after initTestCase. The tests need an application
// object with widgets, which this macro creates.
QTEST_MAIN(tst_FormModalSave)
#include "tst_formmodalsave.moc"
