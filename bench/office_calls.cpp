// 2,000 getCellByPosition + setString pairs on a real Calc sheet through the
// program's bridge, beside the same calls from a plain Python-UNO script on
// the same office, turn by turn. Prints "case ours_ms reference_ms ratio".
#include "bench/benchoffice.h"
#include "platform/com/comdispatch.h"
#include "platform/uno/unoclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {
// Both sides count i from 0 to 1999 and write to column i % 20, row i / 20, so a run fills 20
// columns by 100 rows.
constexpr int pairs = 2000;
constexpr int rounds = 3;

// The reference: the same pairs on a sheet of its own, connected to the
// same office; prints the loop's milliseconds.
const char *referenceScript = R"(
import sys, time, uno
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
hidden = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
hidden.Name = "Hidden"
hidden.Value = True
document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
sheet = document.getSheets().getByIndex(0)
start = time.perf_counter()
for i in range(int(sys.argv[2])):
    cell = sheet.getCellByPosition(i % 20, i // 20)
    cell.setString("text %d" % i)
elapsed = (time.perf_counter() - start) * 1000
document.close(True)
print("%.1f" % elapsed)
)";

// Takes the list by value, so sorting leaves the caller's order alone. Three values 5, 3, 4 sort
// to 3, 4, 5 and index 1 gives 4; an even count gives the upper of the middle two.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

// Python's start, the connection and the document's loading stay out of the figure, because the
// script times its own loop and prints just that. Returns -1 on failure.
double referenceRun(const QString &pipe)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(referenceScript), pipe, QString::number(pairs)});
    // The wait is up to five minutes; it also returns false when python3 could not be started.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        std::fprintf(stderr, "reference failed: %s\n", python.readAllStandardError().constData());
        return -1;
    }
    return python.readAllStandardOutput().trimmed().toDouble();
}

// Loads a hidden sheet of its own for each run, as the script does, and returns the loop's
// milliseconds, or -1 as soon as a checked call fails.
double ourRun(const automationHandle &desktop, const automationHandle &manager)
{
    automationHandle hidden;
    comGetValue("o", &hidden, manager, "Bridge_GetStruct(%S)", {QStringLiteral("com.sun.star.beans.PropertyValue")});
    comPutValue(hidden, "Name = %S", {QStringLiteral("Hidden")});
    comPutValue(hidden, "Value = %b", {true});
    // The load arguments go over as an array of objects, here with the one "Hidden" property in
    // it.
    automationValue arguments;
    arguments.vt = automationValue::Array | automationValue::Object;
    arguments.value = QVariantList{QVariant::fromValue(hidden)};
    automationHandle document;
    automationHandle sheet;
    // The || stops at the first failure, so the sheet is asked for only once the document has
    // loaded.
    if (comGetValue("o", &document, desktop, "loadComponentFromURL(%S, %S, %u, %v)",
                    {QStringLiteral("private:factory/scalc"), QStringLiteral("_blank"), 0u, arguments})
            != automationResult::ok
        || comGetValue("o", &sheet, document, "getSheets.getByIndex(%d)", {0}) != automationResult::ok)
        return -1;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < pairs; ++i) {
        automationHandle cell;
        // For i = 45 this is column 5, row 2, with the text "text 45".
        if (comGetValue("o", &cell, sheet, "getCellByPosition(%d, %d)", {i % 20, i / 20}) != automationResult::ok
            || comCallMethod(cell, "setString(%S)", {QStringLiteral("text %1").arg(i)}) != automationResult::ok)
            return -1;
    }
    // Read before the close, which the script leaves untimed too.
    const double elapsed = timer.nsecsElapsed() / 1e6;
    comCallMethod(document, "close(%b)", {true});
    return elapsed;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir profile;
    automationHandle manager;
    automationHandle desktop;
    if (!startBenchOffice(profile.path(), 0, &manager, &desktop))
        return 1;
    auto client = unoClient::shared();
    QList<double> ours;
    QList<double> theirs;
    for (int r = 0; r < rounds; ++r) {
        ours << ourRun(desktop, manager);
        // The script joins the office that the bridge itself is connected to, by its pipe name.
        theirs << referenceRun(client->hello().pipe);
    }
    desktop.clear();
    manager.clear();
    client->quit();
    // Checked only after the quit, so a failed run still ends the office.
    if (ours.contains(-1) || theirs.contains(-1)) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    const double mine = median(ours);
    const double reference = median(theirs);
    // A ratio above 1 means the bridge took longer than the script.
    std::printf("%-18s %10.1f %14.1f %7.2f\n", "cell_pairs_2000", mine, reference, reference > 0 ? mine / reference : 0.0);
    return 0;
}
