/*
 * Wraps one translator whose dictionaries are loaded once in the constructor; the two switches
 * then only set its language.
 */
#include "tests/support/markedtranslator.h"

MarkedTranslator::MarkedTranslator()
    : translator(QStringLiteral("en"))
{
    translator.setLanguages();
}

void MarkedTranslator::useEnglish()
{
    translator.language = QStringLiteral("en");
}

void MarkedTranslator::useMarked()
{
    translator.language = QStringLiteral("ru");
}

QString MarkedTranslator::marked(const QString &text)
{
    return QString::fromUtf8("«") + text + QString::fromUtf8("»");
}
