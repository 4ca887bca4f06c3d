#include "core/translator.h"

#include "core/enums.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

Translator::Translator(const QString &language, QObject *parent)
    : QObject(parent), language(language)
{
}

Translator::~Translator()
{
    if (qtTranslation)
        QCoreApplication::removeTranslator(qtTranslation.get());
}

void Translator::setLanguages()
{
    {
        QWriteLocker locker(&lock);
        dictionaries.clear();
        languages = QStringList{"en", "ru", "by", "kz", "uz", "uzl", "de", "fr",
                                "es", "esl", "ua", "ro", "lt", "pl", "cn"};
    }
    translate(QString(), language);
    loadQtTranslation();
}

void Translator::setLanguage(const QString &code)
{
    language = code;
    loadQtTranslation();
}

// The file chooser, the standard buttons of message boxes and the colour and
// font choosers speak the interface language from Qt's own translations; a
// language Qt has none for leaves them English.
void Translator::loadQtTranslation()
{
    if (qtTranslation) {
        QCoreApplication::removeTranslator(qtTranslation.get());
        qtTranslation.reset();
    }
    const QLocale locale = Enums::localeOfCode(language);
    if (!QCoreApplication::instance() || locale.language() == QLocale::English)
        return;
    auto translation = std::make_unique<QTranslator>();
    if (translation->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translation.get()))
        qtTranslation = std::move(translation);
}

QString Translator::tr(const QString &text)
{
    return translate(text, language);
}

namespace {

// A line without a translation shows the English text, never an empty one.
QString found(const Translator::Dictionary &dictionary, const QString &text)
{
    const auto it = dictionary.constFind(text);
    return it == dictionary.constEnd() || it->trimmed().isEmpty() ? text : *it;
}

} // namespace

QString Translator::translate(const QString &text, const QString &code)
{
    const QString lang = (code.isEmpty() ? language : code).toLower();
    {
        QReadLocker locker(&lock);
        if (!languages.contains(lang))
            return text;
        auto it = dictionaries.constFind(lang);
        if (it != dictionaries.constEnd())
            return found(*it, text);
    }
    QWriteLocker locker(&lock);
    auto it = dictionaries.find(lang);
    if (it == dictionaries.end()) {
        // The entry stays even when the resource is missing: it is looked for once.
        it = dictionaries.insert(lang, Dictionary());
        load(*it, lang);
    }
    return found(*it, text);
}

void Translator::load(Dictionary &dictionary, const QString &code)
{
    QFile file(QStringLiteral(":/lang/lang/%1.lng").arg(code));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    in.setAutoDetectUnicode(false);
    bool first = true;
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (first) {
            if (line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
            first = false;
        }
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() == 2)
            // Texts glued to a name ("Record of ") keep their edge blanks.
            dictionary.insert(parts.at(0), parts.at(1));
    }
}
