#pragma once

// The dialog of an operation that makes a document from a template of the
// record's object or form, to open or to print.
#include "designer/operations/modalmacroframe.h"

namespace Ui {
class modalMacroMakeDoc;
}

class modalMacroMakeDoc : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroMakeDoc(sdiObjects *pane, const QStringList &takenNames);
    ~modalMacroMakeDoc() override;

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void connectOwn() override;
    void loadOwn() override;
    bool checkOwn() override;
    void writeOwn() override;

    Ui::modalMacroMakeDoc *ui;
};
