#pragma once

#include "runtime/lists/listdialogs.h"

#include <QStringList>

// A documents dialog that records what the list asked of it, in order.
class FakeDocuments : public listDocumentsDialog
{
public:
    void fillTemplates() override { calls << "fill"; }
    void refreshTemplates() override { calls << "refresh"; }
    void showWaiting() override { calls << "wait"; }
    void handleTemplatesAnswer(const QByteArray &answer) override { calls << "answer:" + QString::fromUtf8(answer); }
    void restoreSize() override {}
    int run() override
    {
        calls << "run";
        return 0;
    }
    QWidget *widget() override { return nullptr; }
    QStringList calls;
};
