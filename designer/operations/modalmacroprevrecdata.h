#pragma once

// Stands in for the dialog of this operation type until the real one
// replaces it (see modalMacroStandIn).
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationprevrecdata.h"

class modalMacroPrevRecData : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroPrevRecData(sdiObjects *pane, const QStringList &names)
        : modalMacroStandIn(pane, names, Enums::Macro_PrevValue, QStringLiteral("modalMacroPrevRecData"))
    {
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationPrevRecData>(source, edit, copy); }
};
