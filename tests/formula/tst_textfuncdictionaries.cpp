// Spot-checks of the number words in the program's own dictionaries.
#include "core/translator.h"
#include "formula/textfunc.h"
#include "resources/vekoresources.h"

#include <QLocale>
#include <QtTest>
#include <memory>

class tst_TextFuncDictionaries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void everyLanguageHasEveryWord();
    void pluralForms_data();
    void pluralForms();
    void hoursAgree_data();
    void hoursAgree();

private:
    std::unique_ptr<Translator> translator;
};

void tst_TextFuncDictionaries::initTestCase()
{
    vekoInitResources();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    translator = std::make_unique<Translator>(QStringLiteral("en"));
    translator->setLanguages();
}

void tst_TextFuncDictionaries::numbers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");

    QTest::newRow("en NumW") << "en" << 0 << "1234" << "One thousand two hundred thirty four";
    QTest::newRow("en MoneyW") << "en" << 1 << "1234.5"
                               << "One thousand two hundred thirty four dollars 50 ct.";
    QTest::newRow("en one dollar") << "en" << 2 << "1.01" << "One dollar one cent";
    QTest::newRow("en NumW3") << "en" << 11 << "3.5" << "Three and five tenths";

    QTest::newRow("ru MoneyW")
        << "ru" << 1 << "1234.5" << QString::fromUtf8("Одна тысяча двести тридцать четыре рубля 50 коп.");
    QTest::newRow("ru MoneyW2")
        << "ru" << 2 << "21.01" << QString::fromUtf8("Двадцать один рубль одна копейка");
    QTest::newRow("ru thousands")
        << "ru" << 0 << "2011000" << QString::fromUtf8("Два миллиона одиннадцать тысяч");
    QTest::newRow("ru NumW2") << "ru" << 6 << "22" << QString::fromUtf8("Двадцать две");
    QTest::newRow("ru zero") << "ru" << 2 << "0.00" << QString::fromUtf8("Ноль рублей ноль копеек");

    QTest::newRow("ua MoneyW2")
        << "ua" << 2 << "2.02" << QString::fromUtf8("Дві гривні дві копійки");
    QTest::newRow("lt thousands")
        << "lt" << 0 << "25000" << QString::fromUtf8("Dvidešimt penki tūkstančiai");
    QTest::newRow("en 21 dollars") << "en" << 1 << "21" << "Twenty one dollars 00 ct.";
    QTest::newRow("en 1001 dollars")
        << "en" << 2 << "1001.01" << "One thousand one dollars one cent";
    QTest::newRow("en 101 euros") << "en" << 8 << "101.21" << "One hundred one euros 21 cents";
    QTest::newRow("ro 25 lei")
        << "ro" << 1 << "25" << QString::fromUtf8("Douăzeci și cinci de lei 00 bani");
    QTest::newRow("ro 1000 lei") << "ro" << 1 << "1000" << QString::fromUtf8("O mie de lei 00 bani");
    QTest::newRow("esl zero") << "esl" << 2 << "0.00" << "Cero pesos cero centavos";
    QTest::newRow("ro zero") << "ro" << 1 << "0" << "Zero lei 00 bani";
    QTest::newRow("lt EuroW2")
        << "lt" << 9 << "15.21" << QString::fromUtf8("Penkiolika eurų dvidešimt vienas centas");
}

void tst_TextFuncDictionaries::numbers()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QString, value);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.formatNumber(code, language, value, true), result);
}

void tst_TextFuncDictionaries::dates_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("genitive");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("result");

    QTest::newRow("en") << "en" << false << "22.12.2024" << "22nd day of December, 2024";
    QTest::newRow("ru genitive")
        << "ru" << true << "22.12.2024"
        << QString::fromUtf8("Двадцать второго декабря две тысячи двадцать четвертого года");
    QTest::newRow("ru 2000")
        << "ru" << false << "01.01.2000" << QString::fromUtf8("Первое января двухтысячного года");
    QTest::newRow("ru 1905")
        << "ru" << true << "09.05.1905"
        << QString::fromUtf8("Девятого мая одна тысяча девятьсот пятого года");
    QTest::newRow("ua")
        << "ua" << false << "31.08.1990"
        << QString::fromUtf8("Тридцять перше серпня одна тисяча дев'ятсот дев'яностого року");
}

void tst_TextFuncDictionaries::dates()
{
    QFETCH(QString, language);
    QFETCH(bool, genitive);
    QFETCH(QString, date);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.dateInWords(language, date, "dd.MM.yyyy", true, genitive), result);
}

// Every word key is in every dictionary, so that no document shows a key.
void tst_TextFuncDictionaries::everyLanguageHasEveryWord()
{
    const QStringList keys = {"billion234", "thousand5", "senior1", "junior234", "euro0",
                              "cent5", "int1", "ten5", "hundred0", "nine hundred", "ninety",
                              "oneW", "twoW", "nineteen", "one", "two", "zero", "December",
                              "DecemberG", "thirty-first", "thirty-firstG", "ninetiethG",
                              "nineHundredG", "twoThousandthG", "years5", "hours1", "and",
                              "minus", "min.", "%1 sen. %2 jun.", "%1 jun.", "%1 euro",
                              "%1 %2, %3."};
    for (const QString &language : translator->languages) {
        Translator::Dictionary dictionary;
        Translator::load(dictionary, language);
        for (const QString &key : keys)
            QVERIFY2(dictionary.contains(key), qPrintable(language + ": " + key));
    }
}

// The word after a count: periods in years and the main currency unit, per language.
void tst_TextFuncDictionaries::pluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("currency");

    const QList<int> counts{1, 2, 5, 11, 21, 22, 25, 101, 111};
    struct Forms {
        const char *language;
        QStringList years;
        QStringList currency;
    };
    const auto oneAndMany = [](const char *one, const char *many) {
        QStringList forms{QString::fromUtf8(one)};
        for (int i = 1; i < 9; ++i)
            forms << QString::fromUtf8(many);
        return forms;
    };
    const auto slavic = [](const char *one, const char *few, const char *many) {
        const QString o = QString::fromUtf8(one), f = QString::fromUtf8(few),
                      m = QString::fromUtf8(many);
        return QStringList{o, f, m, m, o, f, m, o, m};
    };
    const QList<Forms> table{
        {"en", oneAndMany("year", "years"), oneAndMany("dollar", "dollars")},
        {"de", oneAndMany("Jahr", "Jahre"), oneAndMany("Euro", "Euro")},
        {"fr", oneAndMany("an", "ans"), oneAndMany("euro", "euros")},
        {"es", oneAndMany("año", "años"), oneAndMany("euro", "euros")},
        {"esl", oneAndMany("año", "años"), oneAndMany("peso", "pesos")},
        {"ro",
         {"an", "ani", "ani", "ani", "de ani", "de ani", "de ani", "ani", "ani"},
         {"leu", "lei", "lei", "lei", "de lei", "de lei", "de lei", "lei", "lei"}},
        {"ru", slavic("год", "года", "лет"), slavic("рубль", "рубля", "рублей")},
        {"ua", slavic("рік", "роки", "років"), slavic("гривня", "гривні", "гривень")},
        {"by", slavic("год", "гады", "гадоў"), slavic("рубель", "рублі", "рублёў")},
    };
    for (const Forms &forms : table)
        for (int i = 0; i < counts.size(); ++i)
            QTest::addRow("%s %d", forms.language, counts.at(i))
                << forms.language << counts.at(i)
                << QString::number(counts.at(i)) + ' ' + forms.years.at(i)
                << forms.currency.at(i);
}

void tst_TextFuncDictionaries::pluralForms()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, years);
    QFETCH(QString, currency);
    TextFunc text;
    QCOMPARE(text.periodText(language, count, 0, 0, 2), years);
    QCOMPARE(text.formatNumber(12, language, QString::number(count), false), currency);
}

void tst_TextFuncDictionaries::hoursAgree_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("result");
    QTest::newRow("en 1") << "en" << "01:05" << "01 hour 05 min.";
    QTest::newRow("en 21") << "en" << "21:30" << "21 hours 30 min.";
    QTest::newRow("ru 21") << "ru" << "21:30" << QString::fromUtf8("21 час 30 мин.");
    QTest::newRow("ru 22") << "ru" << "22:30" << QString::fromUtf8("22 часа 30 мин.");
}

void tst_TextFuncDictionaries::hoursAgree()
{
    QFETCH(QString, language);
    QFETCH(QString, time);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.timeInWords(language, time, false), result);
}

QTEST_GUILESS_MAIN(tst_TextFuncDictionaries)
#include "tst_textfuncdictionaries.moc"
