#pragma once

#include "bench/projecthost.h"

#include <QByteArray>
#include <QElapsedTimer>

class omForm;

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
