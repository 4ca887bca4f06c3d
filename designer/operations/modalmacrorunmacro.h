#pragma once

// Stands in for the dialog of this operation type until the real one
// replaces it (see modalMacroStandIn).
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationrunmacro.h"

class modalMacroRunMacro : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroRunMacro(sdiObjects *pane, const QStringList &names)
        : modalMacroStandIn(pane, names, Enums::Macro_RunMacro, QStringLiteral("modalMacroRunMacro"))
    {
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationRunMacro>(source, edit, copy); }
};
