// Draws the README's pictures: a small shop project made with the program's own
// schema functions, the real main window offscreen at a fixed size and font,
// and QWidget::grab of the structure pane and of an object's list. With
// language codes, one picture per language instead: the main window with an
// object's pane and the record card open over it, "languages-<code>.png".
//   screenshots OUTPUT_FOLDER [CODE,CODE,...]
#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/translator.h"
#include "data/schema/projectschema.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "resources/vekoresources.h"
#include "sqlite/sqlitecipherdriver.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QDialog>
#include <QPainter>
#include <QTimer>
#include <QFont>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// These ids are used three ways: as the object's id in the structure, as the number in its table's
// name (clientsId gives "t1"), and as the argument that tells openSdiForm which list to show.
const int clientsId = 1;
const int ordersId = 2;

omField *addField(omObject *object, int type, int id, const QString &name)
{
    omField *field = omField::create(type, id, name);
    object->fields.append(field);
    // Keeps the next free id above every id added here, in whatever order they come: ids 1, 2 and
    // 3 leave it at 4 or more, and a later lower id does not pull it back.
    object->nextFieldId = qMax(object->nextFieldId, id + 1);
    return field;
}

omObject *addObject(omStructure &structure, int id, const QString &name)
{
    auto *object = new omObject(id, name, 1);
    structure.objects.append(object);
    // The id goes into objSeq as well as the object into objects, so the two lists must grow
    // together.
    structure.objSeq.append(id);
    structure.nextObjId = qMax(structure.nextObjId, id + 1);
    return object;
}

// Returns false whatever the message, so a caller can report and give up in one expression, as in
// "return fail(...)" or "saved || fail(...)".
bool fail(const QString &what)
{
    QTextStream(stderr) << "screenshots: " << what << '\n';
    return false;
}

// The project "Shop" under the program folder: its structure file and its
// database with a few clients.
bool makeProject(const QString &folder)
{
    omStructure structure;
    omObject *clients = addObject(structure, clientsId, QStringLiteral("Clients"));
    addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
    // The cast is unchecked: it relies on omField::create returning an omNumberField for
    // FT_Number.
    static_cast<omNumberField *>(addField(clients, Enums::FT_Number, 3, QStringLiteral("Balance")))->decimals = 2;
    omObject *orders = addObject(structure, ordersId, QStringLiteral("Orders"));
    addField(orders, Enums::FT_String, 1, QStringLiteral("Number"));
    addField(orders, Enums::FT_Date, 2, QStringLiteral("Date"));
    // The folder comes first because the structure file is written into it; mkpath also succeeds
    // when the folder already exists.
    if (!QDir().mkpath(folder) || !structure.writeFile(QDir(folder).filePath(QStringLiteral("Veko6_0.vst"))))
        return fail(QStringLiteral("cannot write the structure in ") + folder);

    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("screenshots"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Veko6_0.vdb")));
        if (!db.open())
            return fail(db.lastError().text());
        // Syncs each object's table before the insert below, which needs t1 to exist.
        for (const omObject *object : qAsConst(structure.objects))
            projectSchema::syncObjTable(db, object);
        const struct { const char *name, *city; double balance; } rows[] = {
            {"Anna Berg", "Oslo", 120.5}, {"Carlos Ruiz", "Valencia", 72},
            {"Mei Chen", "Taipei", 48.25}, {"Olek Nowak", "Gdansk", 310},
            {"Sara Lind", "Uppsala", 15.75}};
        QSqlQuery insert(db);
        // A table name cannot be a bound value, so it is put into the text. f1 to f3 carry the ids
        // given to Name, City and Balance above, and f0 takes the running number: the first row
        // binds 1, "Anna Berg", "Oslo", 120.5.
        insert.prepare(QStringLiteral("INSERT INTO t%1 (f0, f1, f2, f3) VALUES (?, ?, ?, ?)").arg(clientsId));
        int id = 0;
        for (const auto &row : rows) {
            insert.addBindValue(++id);
            insert.addBindValue(QString::fromUtf8(row.name));
            insert.addBindValue(QString::fromUtf8(row.city));
            insert.addBindValue(row.balance);
            // A failed row is reported and the rest are still tried, but ok stays false and the
            // caller stops.
            if (!insert.exec())
                ok = fail(insert.lastError().text());
        }
        db.close();
    }
    // The connection may be removed only after the block above has destroyed db and insert; Qt
    // warns about a connection still in use otherwise.
    QSqlDatabase::removeDatabase(QStringLiteral("screenshots"));
    return ok;
}

bool save(QWidget *window, const QString &path)
{
    // Lets pending layout and show events run first, so that the grab sees the window's current
    // contents.
    QApplication::processEvents();
    if (!window->grab().save(path, "PNG"))
        return fail(QStringLiteral("cannot write ") + path);
    QTextStream(stdout) << path << '\n';
    return true;
}

// The main window in a language, the Clients pane open and the card of its
// first record over it, drawn as one picture.
bool saveWithCard(const QString &code, const QString &path)
{
    // The temporary QSettings writes its value out when it is destroyed at the end of this
    // statement, before the window is constructed.
    QSettings(programPath(Enums::iniFileName()), QSettings::IniFormat).setValue(QStringLiteral("Lg"), code);
    auto window = std::make_unique<MainWindow>();
    window->resize(1100, 680);
    window->show();
    window->initAfterShow(QString());
    window->openSdiForm(clientsId, 1, QString(), false);
    QApplication::processEvents();
    auto *edit = window->findChild<QAbstractButton *>(QStringLiteral("btn_Edit"));
    if (!edit)
        return fail(QStringLiteral("no Edit button on the pane"));
    bool ok = false;
    // The card runs modally: it is drawn from the event loop it runs in.
    QTimer::singleShot(300, window.get(), [&] {
        auto *card = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!card) {
            fail(QStringLiteral("the record card did not open"));
            return;
        }
        QPixmap picture = window->grab();
        QPainter painter(&picture);
        // Both widgets are top-level windows, so the card's corner goes through global coordinates
        // into the main window's. It is then moved to fit: a card 500 wide at x 700 in a picture
        // 1100 wide lands at 600. One larger than the picture starts at 0.
        const QPoint at = window->mapFromGlobal(card->mapToGlobal(QPoint(0, 0)));
        const QPoint inside(qBound(0, at.x(), qMax(0, picture.width() - card->width())),
                            qBound(0, at.y(), qMax(0, picture.height() - card->height())));
        painter.drawPixmap(inside, card->grab());
        painter.end();
        ok = picture.save(path, "PNG") || fail(QStringLiteral("cannot write ") + path);
        if (ok)
            QTextStream(stdout) << path << '\n';
        // Ends the card's event loop so that click() below can return; ok has its final value by
        // then.
        card->reject();
    });
    // The timer must be set before this click, which does not return while the card is open. The
    // window is the timer's context, so a call still pending when the window is destroyed is
    // dropped along with its references to these locals.
    edit->click();
    window->close();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // No display needed, and the same pictures on every machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    // Declared before the application, so both folders outlive it and are deleted with their
    // contents when main returns.
    QTemporaryDir home;
    QTemporaryDir xdg;
    if (!home.isValid() || !xdg.isValid())
        return 1;
    qputenv("VEKO_HOME", home.path().toLocal8Bit());
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QDir(xdg.path()).filePath(QString::fromLatin1(name)).toLocal8Bit());
    // QTemporaryDir makes its folder private to its user, as the runtime folder must be.
    qputenv("XDG_RUNTIME_DIR", xdg.path().toLocal8Bit());

    vekoInitResources();
    QApplication app(argc, argv);
    // The program's own name counts as the first argument. Wrong usage exits with 2, any later
    // failure with 1.
    if (app.arguments().size() != 2 && app.arguments().size() != 3) {
        fail(QStringLiteral("usage: screenshots OUTPUT_FOLDER [CODE,CODE,...]"));
        return 2;
    }
    const QDir out(app.arguments().at(1));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    auto translator = std::make_unique<Translator>(QStringLiteral("en"));
    translator->setLanguages();
    auto functions = std::make_unique<usefulFunctions>();
    auto log = std::make_unique<logger>();
    // Must come before makeProject, which opens its connection by this driver name. Qt takes
    // ownership of the creator.
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"), new QSqlDriverCreator<SQLiteCipherDriver>);

    const QString name = QStringLiteral("Shop");
    if (!makeProject(QDir(programPath(QStringLiteral("Project"))).filePath(name)))
        return 1;
    QSettings(QDir(home.path()).filePath(Enums::iniFileName()), QSettings::IniFormat)
        .setValue(QStringLiteral("DB"), name);

    if (app.arguments().size() == 3) {
        bool ok = true;
        // The call stands left of "&& ok" so that one failed language does not skip the rest.
        // Empty codes are dropped: "de,,fr" draws two pictures.
        for (const QString &code : app.arguments().at(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ok = saveWithCard(code, out.filePath(QStringLiteral("languages-%1.png").arg(code))) && ok;
        log.reset();
        functions.reset();
        translator.reset();
        return ok ? 0 : 1;
    }

    auto window = std::make_unique<MainWindow>();
    window->resize(1100, 680);
    window->show();
    window->initAfterShow(QString());

    window->openStruct(false);
    // The structure pane is drawn before the list is opened, as both pictures come from the same
    // window.
    bool ok = save(window.get(), out.filePath(QStringLiteral("first-steps-structure.png")));
    window->openSdiForm(clientsId, 1, QString(), false);
    ok = save(window.get(), out.filePath(QStringLiteral("first-steps-list.png"))) && ok;

    window->close();
    // The window goes first, then the helpers in the reverse of their creation, all while the
    // application still exists.
    window.reset();
    log.reset();
    functions.reset();
    translator.reset();
    return ok ? 0 : 1;
}
