#pragma once

// Stands in for the dialog of this operation type until the real one
// replaces it (see modalMacroStandIn).
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationsetvalue.h"

class modalMacroSetValue : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroSetValue(sdiObjects *pane, const QStringList &names)
        : modalMacroStandIn(pane, names, Enums::Macro_SetValue, QStringLiteral("modalMacroSetValue"))
    {
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationSetValue>(source, edit, copy); }
};
