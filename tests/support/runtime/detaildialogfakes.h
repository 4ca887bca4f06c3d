#pragma once

#include "model/fields/omfield.h"
#include "runtime/detail/detaildialogs.h"
#include "runtime/recordfiles/recordfiledialogs.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

// The detail cards' dialogs as test stand-ins.

// The single-SMS dialog as a recording stand-in: "init <rec> <fid> <field
// name> <text>", "answer <text>", "run", "close".
class FakeSms : public detailSmsDialog
{
public:
    using detailSmsDialog::detailSmsDialog;
    void init(int recId, int fieldId, omField *field, const QString &text) override
    {
        calls << QStringLiteral("init %1 %2 %3 %4").arg(recId).arg(fieldId).arg(field ? field->name : "-", text);
    }
    void handleFormulasResponse(const QString &text) override { calls << "answer " + text; }
    int run() override
    {
        calls << "run";
        if (onRun)
            onRun();
        return 0;
    }
    void close() override { calls << "close"; }
    QWidget *widget() override { return nullptr; }
    void send(int fid, const QString &result) { emit SendResult(fid, result); }
    QStringList calls;
    std::function<void()> onRun;
};

// Installs a maker of FakeSms dialogs while it lives; the first call of each
// is "made <objId> columns" (or "none" without the columns).
struct SmsMaker
{
    QList<FakeSms *> made;
    SmsMaker()
    {
        detailDialogs::current().makeSms = [this](MainHost *, ExportHelper *columns, int objId, QWidget *parent) {
            auto *dialog = new FakeSms(parent);
            dialog->calls << QStringLiteral("made %1 %2").arg(objId).arg(columns ? "columns" : "none");
            made << dialog;
            return dialog;
        };
    }
    ~SmsMaker() { detailDialogs::current().makeSms = nullptr; }
};

// Answers the name dialog of a rename while it lives: records the name
// offered and gives `answer` as the new one.
struct NameAnswer
{
    QStringList offered;
    explicit NameAnswer(const QString &answer)
    {
        recordFileDialogs::current().askName = [this, answer](MainHost *, const QString &name, const QString &,
                                                           QWidget *, QString &newName) {
            offered << name;
            newName = answer;
            return true;
        };
    }
    ~NameAnswer() { recordFileDialogs::current().askName = nullptr; }
};
