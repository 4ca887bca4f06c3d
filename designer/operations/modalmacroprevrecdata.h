#pragma once

// The dialog of an operation that takes a field's value from the previous
// record of the object, optionally of the record with the same link value.
#include "designer/operations/modalmacroframe.h"

namespace Ui {
class modalMacroPrevRecData;
}

class modalMacroPrevRecData : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroPrevRecData(sdiObjects *pane, const QStringList &takenNames);
    ~modalMacroPrevRecData() override;

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void objectChosen(const omObject *object) override;
    void loadOwn() override;
    void writeOwn() override;

    Ui::modalMacroPrevRecData *ui;
};
