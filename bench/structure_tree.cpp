// Filling the structure pane's two lists (1,200 objects, 800 forms, 500
// operations) beside plain Qt adding the same 2,500 icon + text entries to
// QListWidgets with addItem.

#include "bench/benchhost.h"
#include "core/str.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "resources/vekoresources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Times the structure pane filling its two lists against plain Qt lists given the same entries.
// The definitions are built once inside the pane; both sides then read them in alternating timed
// rounds, so they work from the same data. The list counts are checked after the last round, and
// then the medians and their ratio are printed.
const int Repeats = 7;
const int Objects = 1200;
const int Forms = 800;
const int Operations = 500;

void fill(sdiObjects &pane)
{
    // One id counter runs through both loops: objects take 1 to 1200 and forms 1201 to 2000, so no
    // id in objSeq repeats and nextObjId ends at 2001.
    int id = 1;
    for (int o = 0; o < Objects; ++o, ++id) {
        auto *object = new omObject(id, QStringLiteral("Object number %1").arg(id), 1);
        object->prefix = QStringLiteral("Pre.");
        object->type = o % 10 == 9 ? 2 : 1;
        object->fields << omField::create(1, 1, QStringLiteral("Name"));
        pane.objects << object;
        pane.objSeq << id;
    }
    for (int f = 0; f < Forms; ++f, ++id) {
        omForm *form = omForm::create(f % 6 + 1, id, QStringLiteral("Form %1").arg(id), 1 + f % Objects);
        pane.forms << form;
        pane.objSeq << id;
    }
    pane.nextObjId = id;
    for (int m = 0; m < Operations; ++m) {
        omOperation *macro = omOperation::create(1);
        macro->id = m + 1;
        macro->name = QStringLiteral("Operation %1").arg(m + 1);
        macro->active = m % 7 != 0;
        pane.macros << macro;
        pane.macroSeq << macro->id;
    }
}

// The same entries, texts and icons, added one by one to two plain lists.
void plainFill(QListWidget &tree, QListWidget &operations, const sdiObjects &pane)
{
    // Clearing deletes the items of the round before; without it the lists would grow by 2000 and
    // 500 entries per round.
    tree.clear();
    operations.clear();
    for (const omObject *object : pane.objects)
        tree.addItem(new QListWidgetItem(QIcon(Str::objectIcon(object->type)), object->fullName()));
    for (const omForm *form : pane.forms)
        tree.addItem(new QListWidgetItem(QIcon(Str::formIcon(form->type, false)), form->fullName()));
    const QIcon macro(QStringLiteral(":/tool/img/tool/macro.png"));
    for (const omOperation *operation : pane.macros)
        operations.addItem(new QListWidgetItem(macro, operation->fullName()));
}

double median(QList<double> values)
{
    // The list came by value, so sorting leaves the caller's order alone. With 7 runs index 3 is
    // the middle; the list must not be empty, as at() needs a valid index.
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vekoInitResources();
    BenchHost host;
    sdiObjects pane(&host, nullptr);
    fill(pane);
    QListWidget tree;
    QListWidget operations;

    QList<double> ours;
    QList<double> theirs;
    QElapsedTimer timer;
    for (int r = 0; r < Repeats; ++r) {
        timer.start();
        pane.fillStructureTree(-1, true, false);
        ours << timer.nsecsElapsed() / 1e6;
        timer.start();
        plainFill(tree, operations, pane);
        theirs << timer.nsecsElapsed() / 1e6;
    }
    auto *list = pane.findChild<QListWidget *>(QStringLiteral("listObjForm"));
    auto *macros = pane.findChild<QListWidget *>(QStringLiteral("listMacros"));
    // findChild gives null when there is no such list, so that is tested before count(). An exact
    // 2000 after seven rounds also shows that a refill replaces the old entries.
    if (!list || list->count() != Objects + Forms || !macros || macros->count() != Operations
        || tree.count() != Objects + Forms) {
        std::fprintf(stderr, "structure_tree: the lists were not filled\n");
        return 1;
    }
    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    const double mine = median(ours);
    const double plain = median(theirs);
    std::printf("%-18s %10.1f %14.1f %7.2f\n", "fill 2500 entries", mine, plain, plain > 0 ? mine / plain : 0.0);
    return 0; // the pane's structure owns the definitions
}
