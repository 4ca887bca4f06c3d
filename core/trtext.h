#pragma once

#include "core/translator.h"

#include <QString>

// The text in the current language. Without a translator (a library used on
// its own) the English text is returned as written.
inline QString trText(const QString &text)
{
    Translator *translator = Translator::instance();
    return translator ? translator->tr(text) : text;
}
