/*
 * Plays a new user's clicks and typing against the real main window, from making a project to
 * reading back stored records. A step that opens a dialog first registers the dialog's answer with
 * the road, then clicks the button that brings it up, then asks the road whether the answers were
 * used. Panes and menu entries appear through the event loop, so steps wait for them to be visible
 * instead of assuming they are there. The steps share the window pointer, which start() sets and
 * quit() clears, so start() comes first. Objects, fields and editors are found by id through the
 * structure pane.
 */
#include "tests/support/gui/newuserroad.h"

#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/mainhost.h"
#include "data/sql/sqlident.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "projects/sdibases.h"
#include "runtime/card/formmodal.h"
#include "widgets/panelprogress.h"

#include <QAction>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Waits for the event loop to bring a condition about; false if it never does.
template <class Condition>
bool waitFor(Condition condition, int ms = 20000)
{
    // The condition runs repeatedly while events are processed, so it may look up widgets that do
    // not exist yet and store what it finds.
    return QTest::qWaitFor(condition, ms);
}

// Picks a tool box entry by the field type it adds and double-clicks it.
bool doubleClickTool(QListWidget *tools, int type)
{
    // A null list skips the loop and ends in false, just as a type that no entry carries does.
    for (int row = 0; tools && row < tools->count(); ++row) {
        QListWidgetItem *item = tools->item(row);
        if (item->data(Qt::UserRole).toInt() != type)
            continue;
        // Scrolling comes before the rectangle is read: the rectangle is in viewport coordinates
        // and moves with the scroll position, and an entry out of view could not be clicked.
        tools->scrollToItem(item);
        const QPoint centre = tools->visualItemRect(item).center();
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        return true;
    }
    return false;
}

bool cardBusy(formModal *card)
{
    // A card without an overlay counts as ready, and so does one whose overlay is hidden.
    auto *overlay = card->findChild<panelProgress *>();
    return overlay && overlay->isVisible();
}
} // namespace

NewUserRoad::NewUserRoad()
{
    // Has to be set before the first step, because the road's answers work on windows that really
    // open, not on the scripted queue.
    fixture.interaction.runWindowsForReal();
}

MainWindow *NewUserRoad::start()
{
    window = fixture.start();
    return window;
}

void NewUserRoad::quit()
{
    fixture.closeWindow();
    // The fixture has deleted the window, so this copy must not outlive it; object() relies on
    // null to tell that there is none.
    window = nullptr;
}

bool NewUserRoad::failed(const QString &why)
{
    // The result is false in every case, so a step can return it directly or put it after `||`.
    // Steps that return an id or a pointer use the comma operator to drop it and return -1 or
    // null.
    road.failures << why;
    return false;
}

bool NewUserRoad::createProject(const QString &name, int pageSize)
{
    if (!clickButton(window, QStringLiteral("toolProjects")))
        return failed(QStringLiteral("no Projects button"));
    if (!waitFor([this] { return window->basesPane && window->basesPane->isVisible(); }))
        return failed(QStringLiteral("the projects pane did not show"));
    // Both answers are registered before Create is clicked, since that click is what opens the
    // chooser and, after it, the project's own dialog.
    road.answer(QStringLiteral("modalNewProjectConn"),
                [](QWidget *chooser) { clickButton(chooser, QStringLiteral("toolProject")); });
    road.answer(QStringLiteral("modalOwnBase"), [name, pageSize](QWidget *dialog) {
        typeInto(dialog, QStringLiteral("editName"), name);
        // With 0 the spin box is left alone and the project gets the page size the dialog
        // proposes.
        if (pageSize > 0)
            typeInto(dialog, QStringLiteral("spinPage"), QString::number(pageSize));
        clickButton(dialog, QStringLiteral("ctrl_Save"));
    });
    clickButton(window->basesPane, QStringLiteral("btnCreate"));
    if (!road.allAnswered())
        return false;
    // The reason is recorded only when the wait runs out, as `||` skips failed() once the pane is
    // visible.
    return waitFor([this] { return window->structurePane && window->structurePane->isVisible(); })
        || failed(QStringLiteral("the structure pane did not show"));
}

int NewUserRoad::createObject(const QString &name, const QString &textField, const QString &numberField)
{
    // A structure pane that is already showing is used as it is; otherwise it is opened from the
    // Constructor menu and the pointer is read again, since the pane may not have existed before.
    sdiObjects *pane = window->structurePane;
    if (!pane || !pane->isVisible()) {
        QAction *structure = menuEntry(window->findChild<QToolButton *>(QStringLiteral("toolConstructor")),
                                       QStringLiteral("Structure"));
        if (!structure)
            return failed(QStringLiteral("no Constructor -> Structure")), -1;
        structure->trigger();
        pane = window->structurePane;
    }
    answerKindChooser(0);
    road.answer(QStringLiteral("modalObjList"), [name, textField, numberField](QWidget *designer) {
        typeInto(designer, QStringLiteral("editName"), name);
        // Each name is typed right after its tool is added, so the string field exists before its
        // name is typed, and likewise the number field.
        auto *tools = child<QListWidget>(designer, QStringLiteral("listToolbox"));
        doubleClickTool(tools, Enums::FT_String);
        typeInto(designer, QStringLiteral("editStringName"), textField);
        doubleClickTool(tools, Enums::FT_Number);
        typeInto(designer, QStringLiteral("editNumberName"), numberField);
        clickButton(designer, QStringLiteral("ctrl_Save"));
    });
    if (!clickButton(pane, QStringLiteral("btnCreate")))
        return failed(QStringLiteral("no Create on the structure pane")), -1;
    if (!road.allAnswered())
        return -1;
    int id = -1;
    // The id is looked up by name and the loop does not stop at a match: if objects 3 and 5 both
    // bear the name, 5 is returned. Names should therefore be unique within a test.
    for (const omObject *object : qAsConst(window->structurePane->objects))
        if (object->name == name)
            id = object->id;
    if (id == -1)
        return failed(QStringLiteral("the object %1 is not in the structure").arg(name)), -1;
    // Being in the structure is not enough for the next step: openObject() clicks the menu entry,
    // so the object counts as created only once that entry is visible.
    if (!waitFor([this, name] { return menuButton(name) != nullptr; }))
        return failed(QStringLiteral("the left menu has no %1").arg(name)), -1;
    return id;
}

void NewUserRoad::answerKindChooser(int row)
{
    road.answer(QStringLiteral("modalNewObjForm"), [row](QWidget *chooser) {
        // A row past the end is not clicked, and Ok is then pressed with whatever the chooser has
        // selected itself.
        auto *kinds = child<QListWidget>(chooser, QStringLiteral("listToolbox"));
        if (kinds && row < kinds->count())
            QTest::mouseClick(kinds->viewport(), Qt::LeftButton, Qt::NoModifier,
                              kinds->visualItemRect(kinds->item(row)).center());
        clickButton(chooser, QStringLiteral("ctrl_Ok"));
    });
}

QToolButton *NewUserRoad::menuButton(const QString &caption) const
{
    // The underscore in the prefix keeps out fixed buttons such as toolProjects and
    // toolConstructor. Hidden buttons are skipped because a click has to land on what the user
    // sees, and the caption is trimmed before it is compared.
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->objectName().startsWith(QLatin1String("tool_")) && button->text().trimmed() == caption
            && button->isVisible())
            return button;
    return nullptr;
}

QWidget *NewUserRoad::openObject(int objId)
{
    // An unknown id gives null here, which skips the wait and goes straight to the failure
    // message.
    omObject *shown = object(objId);
    QToolButton *entry = nullptr;
    // A rebuilt menu shows its entries once the event loop runs.
    if (shown)
        waitFor([&] { return (entry = menuButton(shown->name)) != nullptr; });
    if (!entry) {
        // Lists every entry with its name, text and whether it is hidden, so the report tells a
        // missing entry from one that was merely not shown.
        QStringList entries;
        for (QToolButton *button : window->findChildren<QToolButton *>())
            if (button->objectName().startsWith(QLatin1String("tool_")))
                entries << QStringLiteral("%1 \"%2\"%3").arg(button->objectName(), button->text(),
                                                           button->isVisible() ? QString() : QStringLiteral(" hidden"));
        return failed(QStringLiteral("no menu entry of object %1 among: %2").arg(objId).arg(entries.join(QStringLiteral(", ")))),
               nullptr;
    }
    QTest::mouseClick(entry, Qt::LeftButton);
    const QString paneName = QStringLiteral("formSdi_%1").arg(objId);
    QWidget *pane = nullptr;
    // The pane is searched for anew in each round because the click may only now create it. The
    // outcome is checked on the pointer below, so the wait's own result is not needed.
    waitFor([&] {
        pane = window->findChild<QWidget *>(paneName);
        return pane && pane->isVisible();
    });
    if (!pane || !pane->isVisible())
        return failed(QStringLiteral("the pane %1 did not show").arg(paneName)), nullptr;
    return pane;
}

bool NewUserRoad::fillCard(formModal *card, const QString &text, const QString &number)
{
    // A user types once the card has its record.
    waitFor([card] { return !cardBusy(card); });
    // The object's id is read from the card's name: "formModal_12" gives "12" after the first
    // underscore, hence 12. The editors' names are then built from the ids of that object's
    // fields.
    const int objId = card->objectName().section(QLatin1Char('_'), 1).toInt();
    bool typed = typeInto(card, QStringLiteral("edit_%1").arg(stringField(objId)), text);
    // typeInto() stands before `&&` so that the number is typed even when the text editor was not
    // found.
    typed = typeInto(card, QStringLiteral("dspin_%1").arg(numberField(objId)), number) && typed;
    return typed || failed(QStringLiteral("the card %1 has no editors of its fields").arg(card->objectName()));
}

bool NewUserRoad::addRecord(int objId, const QString &text, const QString &number)
{
    // The pane must already exist, so openObject() has to run before a record is added.
    QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(objId));
    if (!pane)
        return failed(QStringLiteral("no pane of object %1").arg(objId));
    // The cast holds because the answer is registered under the name formModal_ plus the id, which
    // is the card's. A card without editors is recorded by fillCard() itself, so its result is not
    // needed here.
    road.answer(QStringLiteral("formModal_%1").arg(objId), [this, text, number](QWidget *card) {
        fillCard(static_cast<formModal *>(card), text, number);
        clickButton(card, QStringLiteral("ctrl_Save"));
    });
    if (!clickButton(pane, QStringLiteral("btn_Create")))
        return failed(QStringLiteral("no Create on the pane of object %1").arg(objId));
    return road.allAnswered();
}

omObject *NewUserRoad::object(int objId) const
{
    return window && window->structurePane ? window->structurePane->objById(objId) : nullptr;
}

namespace {
// Returns the first field of the type, so with two string fields the later one is never reached;
// -1 stands for no object or no such field.
int fieldOfType(const omObject *object, int type)
{
    if (!object)
        return -1;
    for (const omField *field : object->fields)
        if (field->type == type)
            return field->id;
    return -1;
}
} // namespace

int NewUserRoad::stringField(int objId) const
{
    return fieldOfType(object(objId), Enums::FT_String);
}

int NewUserRoad::numberField(int objId) const
{
    return fieldOfType(object(objId), Enums::FT_Number);
}

QStringList NewUserRoad::storedRows(int objId) const
{
    // Reads the database rather than the widgets, so a test can compare what was saved with what
    // the list shows. Without a host, or when the query fails, the list is empty, as it is for a
    // table without records.
    QStringList rows;
    MainHost *host = MainHost::instance();
    if (!host)
        return rows;
    QSqlQuery query(host->openDatabase(false));
    if (!query.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY f0")
                        .arg(sqlIdent::column(stringField(objId)), sqlIdent::column(numberField(objId)),
                             sqlIdent::table(objId))))
        return rows;
    // The number goes through double, which evens out how it was stored: a value of 12.50 comes
    // out as "12.5", so a row reads "text|12.5".
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char('|') + QString::number(query.value(1).toDouble());
    return rows;
}

QTableWidget *NewUserRoad::listTable(int objId) const
{
    QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(objId));
    return child<QTableWidget>(pane, QStringLiteral("tbl_List"));
}

QStringList NewUserRoad::listTexts(int objId) const
{
    QStringList texts;
    QTableWidget *table = listTable(objId);
    // A cell without an item adds an empty string, so that the index in the result stays the row
    // number.
    for (int row = 0; table && row < table->rowCount(); ++row)
        texts << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return texts;
}
