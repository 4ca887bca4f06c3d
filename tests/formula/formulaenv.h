#pragma once

#include "core/translator.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"

#include <QLocale>
#include <memory>

// A translator and the utility singleton built under a chosen default locale,
// as main builds them; the previous locale and date format come back after.
class FormulaEnv
{
public:
    explicit FormulaEnv(const QLocale &locale = QLocale(QLocale::Russian, QLocale::Russia),
                        const QString &language = QStringLiteral("en"))
        : savedLocale(QLocale()), savedFormat(uiPrefs::dateFormat), translator(language)
    {
        QLocale::setDefault(locale);
        translator.setLanguages();
        functions = std::make_unique<usefulFunctions>();
    }
    ~FormulaEnv()
    {
        functions.reset();
        QLocale::setDefault(savedLocale);
        uiPrefs::dateFormat = savedFormat;
    }

    usefulFunctions *uf() const { return functions.get(); }

private:
    QLocale savedLocale;
    QString savedFormat;
    Translator translator;
    std::unique_ptr<usefulFunctions> functions;
};
