#pragma once

// Stands in for the declension operation's dialog until the real one replaces
// it (see modalMacroStandIn). A new operation declines in the language it was
// opened with, unless that is any language.
#include "designer/operations/modalmacrostandin.h"
#include "model/operations/omoperationcase.h"

#include <QLocale>

class modalMacroCase : public modalMacroStandIn
{
    Q_OBJECT
public:
    modalMacroCase(sdiObjects *pane, const QStringList &names, QLocale::Language language)
        : modalMacroStandIn(pane, names, Enums::Macro_Declension, QStringLiteral("modalMacroCase")),
          language(language)
    {
        if (auto *declension = dynamic_cast<omOperationCase *>(macro.get()))
            if (language != QLocale::AnyLanguage)
                declension->declensionLanguage = int(language);
    }

    void setMacro(omOperation *source, bool edit, bool copy) { load<omOperationCase>(source, edit, copy); }

    QLocale::Language language;
};
