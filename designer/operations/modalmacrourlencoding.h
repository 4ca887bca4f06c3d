#pragma once

// Stands in for the dialog of this operation type until the real one
// replaces it (see modalMacroStandIn).
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationurlencode.h"

class modalMacroUrlEncoding : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroUrlEncoding(sdiObjects *pane, const QStringList &names)
        : modalMacroStandIn(pane, names, Enums::Macro_UrlEncode, QStringLiteral("modalMacroUrlEncoding"))
    {
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationUrlEncode>(source, edit, copy); }
};
