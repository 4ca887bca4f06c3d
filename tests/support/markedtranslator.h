#pragma once

#include "core/translator.h"

#include <QString>

// The translator of a test whose tst_<name>.qrc holds a "marked" dictionary
// as "ru": every entry puts its text in guillemets, so a translated text shows
// «…» and a text returned as is stays plain. English has no test dictionary,
// so in English every text shows as written.
class MarkedTranslator
{
public:
    MarkedTranslator();

    void useEnglish();
    void useMarked();

    // The form a marked dictionary gives a text.
    static QString marked(const QString &text);

private:
    Translator translator;
};
