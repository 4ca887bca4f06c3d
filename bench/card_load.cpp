// The record card opening a record for editing on the local road: its
// construction, Init and loading to the end, for an object of 200 fields of
// which 10 are links whose display texts go three links deep; beside the
// building and showing of a plain form of 200 caption and line-edit rows.
// Each figure is the median of the runs; the request count follows.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_card_load

#include "bench/benchhost.h"
#include "bench/engineproject.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "data/schema/projectschema.h"
#include "designer/structure/structurelookups.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "runtime/card/formmodal.h"
#include "runtime/controls/ctrlobjset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <cstdio>

namespace {
const int Repeats = 5;
// Every 20th field is a link (200 / 10). LinkCount has to divide FieldCount: openCard checks the
// field with id FieldCount and expects a link there.
const int FieldCount = 200;
const int LinkCount = 10;
// The ids also name the tables, t10 to t13, in the inserts of buildProject.
enum { MainObj = 10, Level1 = 11, Level2 = 12, Level3 = 13 };

// Keeps nextFieldId above the highest id given, whatever the order of the calls.
omField *addField(omObject *object, int type, int id, const QString &name)
{
    omField *field = omField::create(type, id, name);
    object->fields.append(field);
    object->nextFieldId = qMax(object->nextFieldId, id + 1);
    return field;
}

// The cast relies on omField::create returning an omObjLinkField for FT_Object.
void addLink(omObject *object, int id, int linked, const QString &name)
{
    static_cast<omObjLinkField *>(addField(object, Enums::FT_Object, id, name))->linkedObjectId = linked;
}

// The engine's host with the structure's captions, handing answers to the card.
class CardHost : public BenchHost
{
public:
    // The structure owns the definitions.
    CardHost() : lookups(structure) {}
    QString objectLinkCaption(omField *field, const QString &prefix) override
    {
        return lookups.objectLinkCaption(field, prefix);
    }
    // Keeps the answer as the base does, then hands it to the card while one exists. Should the
    // card send another request from HandleAnswer, that request runs inside this call.
    void Response(int code, const QByteArray &data, int number = 0) override
    {
        BenchHost::Response(code, data, number);
        if (card)
            card->HandleAnswer(code, data);
    }
    using MainHost::Response;

    // Declared before lookups, which is constructed from it; members are initialised in this
    // order.
    omStructure structure;
    structureLookups lookups;
    // Becomes null by itself when openCard deletes the card.
    QPointer<formModal> card;
};

// Defines the four objects, brings their tables into line and inserts one record into each; false
// when an insert fails.
bool buildProject(CardHost &host, EngineProject &project)
{
    // Three levels: each level's first value field links the next one.
    auto *level3 = new omObject(Level3, QStringLiteral("Level3"), 1);
    addField(level3, Enums::FT_String, 1, QStringLiteral("Name"));
    auto *level2 = new omObject(Level2, QStringLiteral("Level2"), 1);
    addLink(level2, 1, Level3, QStringLiteral("Down"));
    addField(level2, Enums::FT_String, 2, QStringLiteral("Name"));
    auto *level1 = new omObject(Level1, QStringLiteral("Level1"), 1);
    addLink(level1, 1, Level2, QStringLiteral("Down"));
    addField(level1, Enums::FT_String, 2, QStringLiteral("Name"));
    auto *main = new omObject(MainObj, QStringLiteral("Main"), 1);
    for (int id = 1; id <= FieldCount; ++id) {
        if (id % (FieldCount / LinkCount) == 0)
            addLink(main, id, Level1, QStringLiteral("Link%1").arg(id));
        else
            addField(main, Enums::FT_String, id, QStringLiteral("Text%1").arg(id));
    }
    host.structure.objects = {main, level1, level2, level3};
    // objById looks in this hash, the caption look-ups in the structure; both see the same
    // objects.
    for (omObject *object : qAsConst(host.structure.objects))
        host.objects.insert(object->id, object);

    QSqlDatabase db = project.db();
    // The inserts below need these tables, with f0 for the record id and a column for each field
    // id.
    for (const omObject *object : qAsConst(host.structure.objects))
        projectSchema::syncObjTable(db, object);
    QSqlQuery query(db);
    // The chain the card has to follow: f200 of t10 is 1, f1 of t11 is 1, f1 of t12 is 1, and f1
    // of t13 is the text deep.
    bool ok = query.exec(QStringLiteral("INSERT INTO t13 (f0, f1) VALUES (1, 'deep')"))
              && query.exec(QStringLiteral("INSERT INTO t12 (f0, f1, f2) VALUES (1, 1, 'two')"))
              && query.exec(QStringLiteral("INSERT INTO t11 (f0, f1, f2) VALUES (1, 1, 'one')"));
    QStringList columns{QStringLiteral("f0")};
    QStringList marks{QStringLiteral("?")};
    // Gives 201 columns and as many marks; the values have to be bound in the same order, f0
    // first.
    for (int id = 1; id <= FieldCount; ++id) {
        columns << QStringLiteral("f%1").arg(id);
        marks << QStringLiteral("?");
    }
    ok = ok && query.prepare(QStringLiteral("INSERT INTO t10 (%1) VALUES (%2)")
                                 .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    query.addBindValue(1);
    for (int id = 1; id <= FieldCount; ++id)
        query.addBindValue(id % (FieldCount / LinkCount) == 0 ? QVariant(1) : QVariant(QStringLiteral("value %1").arg(id)));
    return ok && query.exec();
}

// One edit card to the end of its loading, in ms; the requests it sent.
double openCard(CardHost &host, int *requests, bool *loaded)
{
    QElapsedTimer timer;
    timer.start();
    auto *card = new formModal(&host, -1, MainObj, {1}, 1, false, false, false);
    // Set before Init so that Response can reach the card.
    host.card = card;
    int sent = 0;
    // The host and the counter are captured by reference, which holds because the card is deleted
    // before this function returns. The connection is made before Init so that requests sent from
    // there on are counted and answered.
    QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData),
                     [&host, &sent](Enums::RCode code, const QByteArray &data, bool) {
                         ++sent;
                         localRequest::run(&host, code, data);
                     });
    card->Init(1, false, false, false, {});
    card->LoadData();
    // Stops the clock before the checks and the deletion.
    const double ms = timer.nsecsElapsed() / 1e6;
    *requests = sent;
    // The last link shows the text of the third level.
    ctrlObjSet *last = card->linkControls.value(FieldCount);
    *loaded = !card->awaitingAnswer && card->computeDone && card->linkRecordIds.value(FieldCount) == 1 && last
              && last->text == QLatin1String("deep");
    delete card;
    return ms;
}

// The yardstick: the same number of rows in bare Qt widgets. Events are processed so that the
// showing counts; the form's destruction does not, since the time is taken before it.
double plainForm()
{
    QElapsedTimer timer;
    timer.start();
    QWidget form;
    auto *layout = new QFormLayout(&form);
    for (int id = 1; id <= FieldCount; ++id) {
        auto *line = new QLineEdit(QStringLiteral("value %1").arg(id), &form);
        layout->addRow(new QLabel(QStringLiteral("Text%1").arg(id), &form), line);
    }
    form.show();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Declared after dir and so destroyed before it, while the folder still exists.
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generate(0, 0)) {
        std::fprintf(stderr, "generate: %s\n", qPrintable(project.lastError()));
        return 1;
    }
    CardHost host;
    host.connectionName = project.connectionName();
    if (!buildProject(host, project)) {
        std::fprintf(stderr, "the card's tables were not filled\n");
        return 1;
    }
    QList<double> cards;
    QList<double> plain;
    int requests = 0;
    // Card and plain form take turns, so a change in machine load touches both series. The time of
    // a card that did not load to its end would mean nothing, so that ends the benchmark.
    for (int i = 0; i < Repeats; ++i) {
        bool loaded = false;
        cards << openCard(host, &requests, &loaded);
        if (!loaded) {
            std::fprintf(stderr, "the card did not load to its end (%s)\n", qPrintable(host.lastMessage));
            return 1;
        }
        plain << plainForm();
    }
    const double ours = shellTimer::median(cards);
    const double reference = shellTimer::median(plain);
    // The request count printed is that of the last card opened.
    std::printf("%-22s %10s %14s %7s %9s\n", "case", "ours_ms", "reference_ms", "ratio", "requests");
    std::printf("%-22s %10.2f %14.2f %7.2f %9d\n", "edit_card_200_fields", ours, reference,
                reference > 0 ? ours / reference : 0.0, requests);
    return 0;
}
