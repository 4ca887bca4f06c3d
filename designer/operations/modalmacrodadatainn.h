#pragma once

// Stands in for the dialog of this operation type until the real one
// replaces it (see modalMacroStandIn).
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationdadatainn.h"

class modalMacroDadataINN : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroDadataINN(sdiObjects *pane, const QStringList &names)
        : modalMacroStandIn(pane, names, Enums::Macro_CompanyData, QStringLiteral("modalMacroDadataINN"))
    {
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationDadataINN>(source, edit, copy); }
};
