#pragma once

#include "core/usingleton.h"

#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QStringList>

#include <memory>

class QTranslator;

// Translates the program's English texts into the interface languages from the
// dictionaries compiled in as ":/lang/lang/<code>.lng".
class Translator : public QObject, public uSingleton<Translator>
{
public:
    using Dictionary = QHash<QString, QString>;

    explicit Translator(const QString &language, QObject *parent = nullptr);
    ~Translator() override;

    // Fills the list of the fifteen codes and reads the current language's
    // dictionary; Qt's own windows follow the language.
    void setLanguages();
    // Makes a code the interface language, Qt's own windows included.
    void setLanguage(const QString &code);

    // The text in the current language.
    QString tr(const QString &text);
    // The text in the language of a code; an empty code means the current language.
    QString translate(const QString &text, const QString &code);

    // Fills a dictionary from the resource of a language code.
    static void load(Dictionary &dictionary, const QString &code);

    QStringList languages;
    QString language;

private:
    void loadQtTranslation();

    QHash<QString, Dictionary> dictionaries;
    std::unique_ptr<QTranslator> qtTranslation; // installed in the application while it lives
    QReadWriteLock lock; // the network thread translates too
};
