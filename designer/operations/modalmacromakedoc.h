#pragma once

// Stands in for the dialog of this operation type until the real one
// replaces it (see modalMacroStandIn).
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationdocument.h"

class modalMacroMakeDoc : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroMakeDoc(sdiObjects *pane, const QStringList &names)
        : modalMacroStandIn(pane, names, Enums::Macro_Document, QStringLiteral("modalMacroMakeDoc"))
    {
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationDocument>(source, edit, copy); }
};
