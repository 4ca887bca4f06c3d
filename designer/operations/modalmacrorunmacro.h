#pragma once

// The dialog of an operation that runs another operation when a field of
// the record is edited.
#include "designer/operations/modalmacroframe.h"

namespace Ui {
class modalMacroRunMacro;
}

class modalMacroRunMacro : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroRunMacro(sdiObjects *pane, const QStringList &takenNames);
    ~modalMacroRunMacro() override;

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void fillOwnLists() override;
    void objectChosen(const omObject *object) override;
    void loadOwn() override;
    void writeOwn() override;

    Ui::modalMacroRunMacro *ui;
};
