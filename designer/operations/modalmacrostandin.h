#pragma once

// The common part of the operation dialogs' stand-ins, until the real dialogs
// replace them: whoever runs one edits `operation()`; OK hands it back. A new
// or copied operation takes the pane's next operation id, which then grows.
#include "designer/sdiobjects.h"
#include "model/operations/omoperation.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>
#include <memory>

class modalMacroStandIn : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalMacroStandIn(sdiObjects *pane, const QStringList &names, int type, const QString &name)
        : sizeSavingDialog(pane), pane(pane), names(names), macro(omOperation::create(type))
    {
        setObjectName(name);
    }

    omOperation *operation() const { return macro.get(); }

    void done(int result) override
    {
        if (result == QDialog::Accepted && macro) {
            if (!edit)
                macro->id = pane->nextMacroId++;
            emit SaveMacro(macro.get(), edit);
        }
        sizeSavingDialog::done(result);
    }

    sdiObjects *pane;
    QStringList names;
    bool edit = false;
    bool copy = false;

signals:
    void SaveMacro(omOperation *macro, bool edit);

protected:
    // Editing works on a copy made by the copy constructor, copying on a new
    // operation given every member; another class loads nothing.
    template <class T>
    void load(omOperation *source, bool editing, bool copying)
    {
        auto *typed = dynamic_cast<T *>(source);
        if (!typed)
            return;
        macro.reset(editing ? new T(*typed) : T::copy(*typed));
        edit = editing;
        copy = copying;
    }

    std::unique_ptr<omOperation> macro;
};
