#pragma once

#include "bench/projecthost.h"
#include "model/forms/omform.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <cstdio>

// The project host of a form view's benchmark: it knows the one form and
// hands every answer to the view, timing the engine's share of the view's
// run (from the request to its answer).
template <class View>
class ViewBenchHost : public ProjectHost
{
public:
    using ProjectHost::ProjectHost;
    omForm *formById(int formId) override { return form && form->id == formId ? form : nullptr; }
    void Response(int code, const QByteArray &data, int number = 0) override
    {
        if (asked.isValid())
            engineMs += asked.nsecsElapsed() / 1e6;
        asked.invalidate();
        BenchHost::Response(code, data, number);
        if (view)
            view->HandleAnswer(code, data);
    }
    using MainHost::Response;

    omForm *form = nullptr;
    View *view = nullptr;
    QElapsedTimer asked;
    double engineMs = 0;
    int requests = 0;
};

// The main of a view benchmark: one run per record count on the command line
// (100,000 without one), each printing its line under the common header.
inline int runViewBench(int argc, char **argv, bool (*runSize)(int records))
{
    QApplication app(argc, argv);
    std::printf("%-31s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int records = QString::fromLocal8Bit(argv[i]).toInt(); records > 0)
            sizes << records;
    if (sizes.isEmpty())
        sizes = {100000};
    for (int records : sizes)
        if (!runSize(records))
            return 1;
    return 0;
}
