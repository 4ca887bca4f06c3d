/*
 * Builds two linked objects, four forms over one of them and a few records, and offers helpers
 * that run filters against them. Form entries are added per test, after the tables exist. A filter
 * then travels either from a panel, through the host's answers and back into the panel, or as
 * ready text through listedIds and resultIds, which return the sorted ids of the records left. The
 * helpers in filterPanelHost connect panels to the host, type into their editors and stand in for
 * the record picker. They read answers right after sendRequest, so they count on a host that
 * replies before that call returns.
 */
#include "tests/support/runtime/formfilterfixture.h"

#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/emailentries/omformemailfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresflinkfield.h"
#include "resources/vekoresources.h"
#include "runtime/controls/ctrlcombi.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/filters/ctrlfilternumber.h"
#include "runtime/filters/ctrlfilterstringtags.h"
#include "runtime/filters/filterdialogs.h"
#include "runtime/lists/arealist.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace {

// linkId names the record link in the same object that is followed, and shownId the field read
// from the linked record. With Owner and Name, OwnerName shows the name of the owner.
omFieldLinkField *addFieldLink(FixtureProject &project, omObject *object, int id, int linkId, int shownId,
                               const QString &name)
{
    auto *flink = static_cast<omFieldLinkField *>(project.addField(object, Enums::FT_FieldLink, id, name));
    flink->linkFieldId = linkId;
    flink->shownFieldId = shownId;
    return flink;
}

// The type a field link finally shows, for the inner entry of its form entry.
int shownType(const omObject *things, const omObject *people, int fieldId)
{
    // The loop follows links that show other links: OwnerBossName shows BossName in People, which
    // shows Name, so the result is FT_String. A field that can't be found gives -1.
    const omField *field = things->field(fieldId);
    // Every field link of the set goes through People.
    while (field && field->type == Enums::FT_FieldLink)
        field = people->field(static_cast<const omFieldLinkField *>(field)->shownFieldId);
    return field ? field->type : -1;
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

FormFilterFixture::FormFilterFixture()
{
    using E = Enums;
    people = f.project.addObject(2, QStringLiteral("People"));
    f.project.addField(people, E::FT_String, Name, QStringLiteral("Name"));
    f.project.addField(people, E::FT_String, Dept, QStringLiteral("Dept"));
    static_cast<omStringField *>(f.project.addField(people, E::FT_String, PersonTags, "PTags"))->subtype = 8;
    // This link points back at People itself, which makes chains such as OwnerBossName possible.
    f.project.addLink(people, Boss, 2, QStringLiteral("Boss"));
    addFieldLink(f.project, people, BossName, Boss, Name, QStringLiteral("BossName"));

    things = f.project.addObject(12, QStringLiteral("Things"));
    f.project.addField(things, E::FT_String, Title, QStringLiteral("Title"));
    f.project.addField(things, E::FT_Number, Sum, QStringLiteral("Sum"));
    f.project.addField(things, E::FT_Date, Day, QStringLiteral("Day"));
    auto *status = static_cast<omRadioField *>(f.project.addField(things, E::FT_Radio, Status, "Status"));
    status->variants = QStringList{"new", "done"};
    static_cast<omStringField *>(f.project.addField(things, E::FT_String, Tags, "Tags"))->subtype = 8;
    auto *colours = static_cast<omCombiField *>(f.project.addField(things, E::FT_Combi, Colours, "Colours"));
    colours->variants = QStringList{"a", "b", "c"};
    colours->logic = true;
    f.project.addLink(things, Owner, 2, QStringLiteral("Owner"));
    addFieldLink(f.project, things, OwnerName, Owner, Name, QStringLiteral("OwnerName"));
    f.project.addField(things, E::FT_Text, Note, QStringLiteral("Note"));
    f.project.addField(things, E::FT_Composite, Kind, QStringLiteral("Kind"));
    static_cast<omStringField *>(f.project.addField(things, E::FT_String, Pin, "Pin"))->subtype = 6;
    addFieldLink(f.project, things, OwnerTags, Owner, PersonTags, QStringLiteral("OwnerTags"));
    addFieldLink(f.project, things, OwnerBoss, Owner, Boss, QStringLiteral("OwnerBoss"));
    f.project.addField(things, E::FT_File, File, QStringLiteral("File"));
    f.project.addField(things, E::FT_Time, Moment, QStringLiteral("Moment"));
    addFieldLink(f.project, things, OwnerBossName, Owner, BossName, QStringLiteral("OwnerBossName"));
    f.project.addField(things, E::FT_String, Code, QStringLiteral("Code"));

    link = static_cast<omFormLink *>(f.project.addForm(1, 50, QStringLiteral("Things list"), 12));
    email = static_cast<omFormEmailNotify *>(f.project.addForm(6, 51, QStringLiteral("Things mail"), 12));
    result = static_cast<omFormRes *>(f.project.addForm(2, 52, QStringLiteral("Things report"), 12));
    balance = static_cast<omFormBal *>(f.project.addForm(3, 53, QStringLiteral("Things balance"), 12));
    // The tables are made from the fields described so far, so fields have to be added above this
    // call and rows below it.
    if (!f.build())
        qFatal("fixture tables");
    for (omForm *form : std::initializer_list<omForm *>{link, email, result, balance})
        f.host.forms.insert(form->id, form);
    // The last column links each person to another: record 3 to 2 and record 2 to 1, while -1
    // leaves record 1 without a link.
    f.insertRows(2, {"f0", "f3", "f4", "f5", "f6"},
                 {{1, "Ann", "Sales", "red,blue", -1}, {2, "Bob", "Dev", "green", 1}, {3, "Cid", "Sales", "blue", 2}});
    // Dates are stored as Julian day numbers. Records 1 and 2 have fixed days, 1 and 2 January
    // 2020, while 3 and 4 lie three and ten days before today, so that filters relative to the
    // current date give the same records on any day.
    const qint64 today = QDate::currentDate().toJulianDay();
    // In f6 each chosen variant stands between its own pair of '#', so "#a##b#" means a and b, and
    // record 4 has none. Record 4 also has no owner, an empty f10 and "Red" with a capital, which
    // gives filters their edge cases.
    f.insertRows(12, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f9", "f10", "f17"},
                 {{1, "Abc one", 5, 2458850, "new", "red,green", "#a##b#", 1, "n1", "SALES", "x1"},
                  {2, "xabc", 15, 2458851, "done", "blue", "#a#", 2, "n2", "dev", "y"},
                  {3, "Abc two", 25, today - 3, "new", "yellow", "#b##c#", 3, "n3", "Sales team", "x3"},
                  {4, "zzz", 10, today - 10, "done", "Red", "", -1, "n4", "", "w"}});
}

// The field must belong to Things, as it is used without a null test. A kind without a link entry
// ends the run, whereas the three methods below return false.
void FormFilterFixture::addLinkEntry(int fieldId, int filter)
{
    const omField *field = things->field(fieldId);
    omFormLinkField::Ptr entry(omFormLinkField::create(field->type, fieldId));
    if (!entry)
        qFatal("no link entry of that kind");
    if (field->type == Enums::FT_FieldLink) {
        auto *flink = static_cast<omFormLinkFLinkField *>(entry.data());
        // A field link's entry wraps a second one of the type finally shown, under the same field
        // id. The filter is set on both, so it is found whichever of the two is asked.
        flink->setInner(omFormLinkField::Ptr(omFormLinkField::create(shownType(things, people, fieldId), fieldId)));
        flink->inner()->filter = filter;
    }
    entry->filter = filter;
    link->fields << entry;
}

bool FormFilterFixture::addEmailEntry(int fieldId, int filter)
{
    omFormEmailField::Ptr entry(omFormEmailField::create(things->field(fieldId)->type, fieldId));
    // Not every field kind has an e-mail entry; false tells the test that the form was left
    // unchanged.
    if (!entry)
        return false;
    entry->filter = filter;
    email->fields << entry;
    return true;
}

// Treats field links as addLinkEntry does, with an inner entry that carries the same filter, but
// reports an unsupported kind instead of ending the run.
bool FormFilterFixture::addResultEntry(int fieldId, int filter)
{
    const omField *field = things->field(fieldId);
    omFormResField::Ptr entry(omFormResField::create(field->type, fieldId));
    if (!entry)
        return false;
    if (field->type == Enums::FT_FieldLink) {
        auto *flink = static_cast<omFormResFLinkField *>(entry.data());
        flink->setInner(omFormResField::Ptr(omFormResField::create(shownType(things, people, fieldId), fieldId)));
        flink->inner()->filter = filter;
    }
    entry->filter = filter;
    result->fields << entry;
    return true;
}

bool FormFilterFixture::addBalanceEntry(int fieldId, int filter)
{
    omFormBalField::Ptr entry(omFormBalField::create(things->field(fieldId)->type, fieldId));
    if (!entry)
        return false;
    entry->filter = filter;
    // A balance form keeps these entries in filterFields, apart from the fields list that the
    // other forms use.
    balance->filterFields << entry;
    return true;
}

// Runs the filter through a real list widget: the list is hosted, its columns are prepared, and
// the answer to the request fills its table before the rows are read. The widget lives only for
// this call, so no state carries over between filters.
QList<int> FormFilterFixture::listedIds(const QString &filterPart)
{
    areaList list(&f.host, things, true);
    f.host.host(list);
    list.prepareColumns();
    f.host.sendRequest(Enums::RC_FormData, TestFormHost::listSection(list, filterPart).toUtf8());
    auto *table = list.findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    QList<int> shown;
    // The record id sits in the user data of the first column. A row without that item gives -2,
    // so it shows up in the comparison instead of being lost.
    for (int row = 0; table && row < table->rowCount(); ++row)
        shown << (table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2);
    return sorted(shown);
}

// Asks the host for report data directly, without a widget. The filter text is the fifth part of
// the request, and f0 is the first column asked for, so each row of the answer begins with its
// record id.
QList<int> FormFilterFixture::resultIds(const QString &filterPart)
{
    const QString section = QStringList{"12", QString::number(result->id), "12||.0||:12||.1", "f0||:Title",
                                        filterPart, "", "", "", "", ""}
                                .join(Str::sepParts());
    const int before = f.host.answers.size();
    f.host.sendRequest(Enums::RC_ResultData, section.toUtf8());
    QList<int> ids;
    // Anything but exactly one new answer gives -100, which can't be mistaken for a filter that
    // matches no records.
    if (f.host.answers.size() != before + 1)
        return QList<int>{-100};
    const QStringList parts = QString::fromUtf8(f.host.answers.last().data).split(Str::sepParts());
    // The fourth part of the answer holds the rows. An empty one yields no ids, because
    // SkipEmptyParts drops the blank piece that would otherwise become id 0.
    for (const QString &row : parts.value(3).split(Str::sepList(), Qt::SkipEmptyParts))
        ids << row.section(Str::sepPair(), 0, 0).toInt();
    return sorted(ids);
}

namespace filterPanelHost {

namespace {

void routeAll(TestFormHost &host, const QList<filterPanelCore *> &panels)
{
    for (filterPanelCore *panel : panels) {
        // The list of panels is captured by value, since the callers pass a temporary. The
        // pointers in it aren't guarded, so all panels must live as long as one of them can still
        // send a request.
        const auto send = [&host, panels](Enums::RCode code, QByteArray data) {
            const int before = host.answers.size();
            host.sendRequest(code, data);
            // Answers pile up in the host, so only those added by this request are looked at. Tag
            // lists go to every panel, not just to the one that asked.
            for (int i = before; i < host.answers.size(); ++i) {
                if (host.answers.at(i).code != Enums::RC_TagList)
                    continue;
                for (filterPanelCore *receiver : panels)
                    receiver->setTags(host.answers.at(i).data);
            }
        };
        QObject::connect(panel, &filterPanelCore::RequestData, &host, send);
    }
}

// A record picker that picks at once what the stub was given.
class StubPicker : public filterRecordPicker
{
public:
    StubPicker(PickerStub *stub, int fieldId) : stub(stub), fieldId(fieldId) {}
    void loadData(int recIdToSelect) override { stub->loadedAt = recIdToSelect; }
    // The choice is emitted before the call returns, so the receiver has to be connected to
    // SelectOne beforehand. The stub keeps the number of runs and the last object name for the
    // test to check.
    int run() override
    {
        ++stub->runs;
        stub->name = objectName();
        emit SelectOne(fieldId, stub->recId, stub->text);
        return QDialog::Accepted;
    }
    QDialog *dialog() override { return &box; }

    // The dialog is a member, so the pointer given out by dialog() is valid only as long as the
    // picker.
    QDialog box;
    PickerStub *stub;
    int fieldId;
};

} // namespace

void route(TestFormHost &host, filterPanelCore &first, filterPanelCore &second)
{
    routeAll(host, {&first, &second});
}

void route(TestFormHost &host, filterPanelCore &panel)
{
    routeAll(host, {&panel});
}

// Edits are found by object name, the side and the row id joined by '_': side "x" and row 3 look
// for "x_3". Null when the panel has no such edit.
QLineEdit *dateEdit(const filterPanelCore &panel, const QString &side, int rowId)
{
    return panel.findChild<QLineEdit *>(side + QStringLiteral("_%1").arg(rowId));
}

// The delta is the vertical angle in eighths of a degree, so 120 is one notch of a common wheel,
// and its sign gives the direction.
QWheelEvent wheelTurn(int delta)
{
    return QWheelEvent(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

PickerStub::PickerStub(int recId, const QString &text) : recId(recId), text(text)
{
    // The factory is shared by the whole process and holds this stub's address, so keep one
    // PickerStub at a time and let it outlive the pickers it makes.
    filterDialogs::current().makePicker = [this](MainHost *, int fid, omObject *object, int,
                                                 QWidget *) -> filterRecordPicker * {
        fieldId = fid;
        objectId = object ? object->id : -1;
        return new StubPicker(this, fid);
    };
}

PickerStub::~PickerStub()
{
    // Without this, the factory would go on using a destroyed stub. It is cleared, not put back to
    // what was set before.
    filterDialogs::current().makePicker = nullptr;
}

// Sends the filter texts of both panels as one request and hands every section of the answer to
// both, leaving each panel to deal with sections meant for the other. False means that neither
// panel had anything to ask; true says that the request was sent, not that lists came back.
bool start(TestFormHost &host, filterPanelCore &first, filterPanelCore &second)
{
    QStringList texts;
    for (const filterPanelCore *panel : {&first, &second}) {
        if (!panel->filterText().isEmpty())
            texts << panel->filterText();
    }
    if (texts.isEmpty())
        return false;
    const int before = host.answers.size();
    host.sendRequest(Enums::RC_FilterInit, texts.join(Str::sepSections()).toUtf8());
    for (int i = before; i < host.answers.size(); ++i) {
        if (host.answers.at(i).code != Enums::RC_FilterInit)
            continue;
        const QStringList sections = QString::fromUtf8(host.answers.at(i).data).split(Str::sepSections());
        for (const QString &section : sections) {
            first.setLists(section.toUtf8());
            second.setLists(section.toUtf8());
            // Applied once per section, after both panels have received it.
            first.apply(true);
        }
    }
    return true;
}

// Writes the panel's current conditions in the form that listedIds and resultIds take: key and
// value joined by sepPair, conditions by sepList.
QString filterPart(const filterPanelCore &panel)
{
    QStringList entries;
    for (auto it = panel.filterItems.constBegin(); it != panel.filterItems.constEnd(); ++it)
        entries << it.key() + Str::sepPair() + it.value();
    return entries.join(Str::sepList());
}

QString filterPart(const filterPanelCore &first, const filterPanelCore &second)
{
    QStringList parts;
    for (const QString &part : {filterPart(first), filterPart(second)}) {
        // An empty part would leave a stray separator, which reads as an extra condition without a
        // key.
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(Str::sepList());
}

QStringList items(const filterPanelCore &panel)
{
    QStringList list;
    for (auto it = panel.filterItems.constBegin(); it != panel.filterItems.constEnd(); ++it)
        list << it.key() + QLatin1Char('=') + it.value();
    // Sorting frees the tests from the order in which filterItems is walked; key f1 with value abc
    // appears as "f1=abc".
    std::sort(list.begin(), list.end());
    return list;
}

// Sets an editor from text whose meaning depends on the editor's kind; false means that the kind
// isn't known here. Since qobject_cast accepts subclasses too, a special control must be tested
// before the plain Qt class it may derive from, which is why QComboBox comes last.
bool type(QWidget *editor, const QString &typed)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(typed);
    } else if (auto *tags = qobject_cast<ctrlFilterStringTags *>(editor)) {
        tags->ui.lineEdit->setText(typed);
    } else if (auto *chooser = qobject_cast<ctrlObjSet *>(editor)) {
        // The quoted blank stands for the choice of no record and goes through the chooser's own
        // handler. Other text is read as a record id, and text that isn't a number gives 0.
        if (typed == QStringLiteral("« »"))
            chooser->emptyClicked();
        else
            chooser->recordId = typed.toInt();
    } else if (auto *number = qobject_cast<ctrlFilterNumber *>(editor)) {
        // The text is sign, number, sign, number, and the signs are passed as positions in the
        // list. ">=|10|<|20" calls setConditions(2, 10, 3, 20), and "=|5" calls setConditions(5,
        // 5, -1, 0), where -1 says that there is no second condition.
        const QStringList parts = typed.split(QLatin1Char('|'));
        const QStringList signs{"", ">", ">=", "<", "<=", "=", "!="};
        const int second = parts.size() > 2 ? signs.indexOf(parts.at(2)) : -1;
        number->setConditions(signs.indexOf(parts.value(0)), parts.value(1).toInt(), second, parts.value(3).toInt());
    } else if (auto *combi = qobject_cast<ctrlCombi *>(editor)) {
        combi->SetCombination(typed.split(QLatin1Char(',')));
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // On a combo box that can't be edited this selects the entry with that text and changes
        // nothing if there is none, yet the result is still true.
        combo->setCurrentText(typed);
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<usefulFunctions> prepareTests()
{
    // Registering the type by name lets signals that carry an RCode be queued or recorded by
    // QSignalSpy.
    qRegisterMetaType<Enums::RCode>("Enums::RCode");
    vekoInitResources();
    // The caller owns the object and should keep it for as long as the tests run formulas.
    return std::make_unique<usefulFunctions>();
}

// These preferences are shared by the whole process, so a test that changes them would affect the
// next one unless they are set back.
void resetPrefs()
{
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    uiPrefs::rowHeight = 20;
}

} // namespace filterPanelHost
