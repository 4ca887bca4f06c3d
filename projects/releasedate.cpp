/*
 * Puts the build date into words: it is first formatted with the program's date format, and the
 * same format string goes along to dateInWords, so the two have to match.
 */
#include "projects/releasedate.h"

#include "core/enums.h"
#include "core/translator.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"

#include <QDate>

QString interfaceLanguage()
{
    Translator *translator = Translator::instance();
    return translator ? translator->language : QStringLiteral("en");
}

QString releaseDateInWords()
{
    usefulFunctions *functions = usefulFunctions::instance();
    const QString format = functions ? functions->dateFormat() : QStringLiteral("dd.MM.yyyy");
    TextFunc words;
    return words.dateInWords(interfaceLanguage(), Enums::buildDate().toString(format), format, false, false);
}
