// Filling the equal-link list with 10,000 link records of 10 columns, two
// paint fields and a picture column, beside filling a plain QTableWidget with
// the same texts (updates off and hidden, as the list fills). Each figure is
// the median of the runs.

#include "bench/benchhost.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/sublists/avsublistequal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Measures how long the equal-link list takes to show one prepared answer, against a plain table
// given the same texts. The main function builds three objects in memory, two ends and the link
// between them, and a host that serves them together with a folder of pictures. One call to
// section makes both the answer string and the matching cell texts, so the two sides cannot drift
// apart. The runs are done twice over: with a new list and table each time, then with a pair that
// is already full.
const int Rows = 10000;
const int Repeats = 5;

// Plain column references and a project folder with the pictures.
class SublistBenchHost : public BenchHost
{
public:
    QString projectDir(const QString &name, bool) override { return QDir(root).filePath(name); }
    QList<int> objectOrder() override { return {12, 14, 30}; }
    QString columnRef(omObject *obj, omField *field, const QString &) override
    {
        // Field 10 of object 30 gives "30||.10"; a null object or field gives an empty string
        // instead of being dereferenced.
        return obj && field ? QStringLiteral("%1||.%2").arg(obj->id).arg(field->id) : QString();
    }
    QString root;
};

omField *add(omObject *object, int type, int id, const QString &name)
{
    // The field is returned as its base type so that callers can set more on it. Those that cast
    // it rely on create making the class that belongs to the type they passed.
    omField *field = omField::create(type, id, name);
    field->display = 1;
    object->fields << field;
    return field;
}

// The answer section: per row the id, ten visible cells and two condition cells.
QString section(QList<QStringList> &texts)
{
    QStringList rows;
    for (int r = 1; r <= Rows; ++r) {
        // A row is 13 cells: the id, ten shown values in the order main adds fields 3 to 12, then
        // the two numbers again for the paint conditions. Row 1501 ends its shown part with 501,
        // 141 and "on", and repeats 501 and 141 behind it.
        QStringList cells{QString::number(r)};
        QStringList shown;
        for (int c = 0; c < 7; ++c)
            shown << QStringLiteral("text %1 of row %2").arg(c).arg(r);
        shown << QString::number(r % 1000) << QString::number(r % 170) << (r % 2 ? "on" : "off");
        cells << shown << QString::number(r % 1000) << QString::number(r % 170);
        texts << shown;
        rows << cells.join(Str::sepPair());
    }
    // Three separators nest here: one between cells, one between rows, one between the parts of
    // the answer. The 30 in the first part is the id of the link object in main.
    return QStringList{"SL.30", QString::number(Rows), QString::number(Rows), "1", rows.join(Str::sepList())}
        .join(Str::sepParts());
}

// Fills the table; a table filled before is emptied first, as the list is.
double fillReference(QTableWidget &table, const QList<QStringList> &texts)
{
    // Set before the timer starts, so the column setup is not part of the figure.
    table.setColumnCount(11);
    QElapsedTimer timer;
    timer.start();
    table.setUpdatesEnabled(false);
    table.hide();
    table.clearContents();
    table.setRowCount(0);
    // The rows must exist before the cells are set, because setItem ignores a position outside the
    // table. The table owns the items it takes, so emptying it above deletes those of an earlier
    // fill.
    table.setRowCount(texts.size());
    for (int r = 0; r < texts.size(); ++r) {
        for (int c = 0; c < texts.at(r).size(); ++c)
            table.setItem(r, c, new QTableWidgetItem(texts.at(r).at(c)));
    }
    table.resizeColumnsToContents();
    table.setUpdatesEnabled(true);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen in the environment is kept; otherwise no display is needed. QApplication
    // reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    uiPrefs::rowHeight = 20;

    QTemporaryDir root;
    SublistBenchHost host;
    host.root = root.path();
    QDir(root.path()).mkpath(QStringLiteral("bench/_resource"));
    // The file names are the two values that section writes into the State cells, "on" and "off".
    for (const char *name : {"on", "off"}) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        image.save(QDir(root.path()).filePath(QStringLiteral("bench/_resource/%1.png").arg(name)));
    }

    omObject main(12, QStringLiteral("Main"), 1);
    add(&main, Enums::FT_String, 1, QStringLiteral("Name"));
    omObject far(14, QStringLiteral("Far"), 1);
    add(&far, Enums::FT_String, 1, QStringLiteral("Title"))->display = 2;
    omObject link(30, QStringLiteral("Main-Far"), 1);
    link.type = 2;
    for (int end : {12, 14}) {
        auto *field = static_cast<omObjLinkField *>(add(&link, Enums::FT_Object, end == 12 ? 1 : 2, "End"));
        field->inLink = true;
        field->linkedObjectId = end;
    }
    for (int c = 0; c < 7; ++c)
        add(&link, Enums::FT_String, 3 + c, QStringLiteral("S%1").arg(c));
    add(&link, Enums::FT_Number, 10, QStringLiteral("N1"));
    add(&link, Enums::FT_Number, 11, QStringLiteral("N2"));
    static_cast<omRadioField *>(add(&link, Enums::FT_Radio, 12, QStringLiteral("State")))->style = 1;
    auto *high = static_cast<omPaintField *>(add(&link, Enums::FT_Paint, 13, QStringLiteral("High")));
    high->color = QStringLiteral("#ffcccc");
    // N1 is the row number modulo 1000, so 499 of every 1000 rows meet this condition, while N2
    // runs from 0 to 169 and meets the other one below 100. Row 1501 (501 and 141) meets only the
    // first.
    high->formula = QStringLiteral("[N1]>500");
    auto *low = static_cast<omPaintField *>(add(&link, Enums::FT_Paint, 14, QStringLiteral("Low")));
    low->color = QStringLiteral("#ccffcc");
    low->formula = QStringLiteral("[N2]<100");
    host.objects = {{12, &main}, {14, &far}, {30, &link}};
    omForm form(50, QStringLiteral("Desk"), 12);
    form.type = Enums::Form_Link;

    QList<QStringList> texts;
    const QString answer = section(texts);
    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    // First fill: a new list beside a new table; refill: both filled before.
    for (bool refill : {false, true}) {
        QList<double> ours;
        QList<double> reference;
        avSublistEqual kept(&host, &form, 14, -1, true);
        QTableWidget keptTable;
        if (refill) {
            // This first fill is not timed; it only leaves rows behind for the timed refills to
            // replace.
            kept.fillList(answer, -1);
            fillReference(keptTable, texts);
        }
        for (int r = 0; r < Repeats; ++r) {
            avSublistEqual fresh(&host, &form, 14, -1, true);
            avSublistEqual &list = refill ? kept : fresh;
            // Seven texts, two numbers and the radio field make 10 columns, and the two paint
            // fields make 2 conditions. With other counts the list would not be doing the work the
            // table is compared with.
            if (list.columnFieldIds.size() != 10 || list.conditionKeys.size() != 2) {
                std::fprintf(stderr, "unexpected columns: %d visible, %d condition\n",
                             int(list.columnFieldIds.size()), int(list.conditionKeys.size()));
                return 1;
            }
            QElapsedTimer timer;
            timer.start();
            list.fillList(answer, -1);
            ours << timer.nsecsElapsed() / 1e6;
            // On a refill the count also shows that the old rows went away: added to them, the new
            // ones would make 20,000.
            if (list.rowRecIds.size() != Rows || list.isEmpty()) {
                std::fprintf(stderr, "the list was not filled\n");
                return 1;
            }
            QTableWidget freshTable;
            reference << fillReference(refill ? keptTable : freshTable, texts);
        }
        const double mine = shellTimer::median(ours);
        const double plain = shellTimer::median(reference);
        std::printf("%-18s %10.1f %14.1f %7.2f\n", refill ? "refill 10000x10" : "fill 10000x10", mine, plain,
                    plain > 0 ? mine / plain : 0.0);
    }
    return 0;
}
