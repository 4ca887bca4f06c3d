#include "core/translator.h"

#include <QtConcurrent>
#include <QtTest>

// The test dictionaries come from tst_translator.qrc:
//   ru  CRLF lines, malformed lines, padded and repeated entries
//   de  starts with a byte-order mark
//   fr  bare LF line ends, no line end after the last line
//   pl  only malformed lines
//   lt  one entry, used to check that a dictionary is looked for once
//   reverse  present, but no language of the list
// The program's own dictionaries are linked in too and taken out at start.

// Puts the program's dictionaries in place of the test ones while it lives.
class ProgramDictionaries
{
public:
    ProgramDictionaries()
    {
        Q_CLEANUP_RESOURCE(tst_translator);
        Q_INIT_RESOURCE(lang);
    }
    ~ProgramDictionaries()
    {
        Q_CLEANUP_RESOURCE(lang);
        Q_INIT_RESOURCE(tst_translator);
    }
};

class tst_Translator : public QObject
{
    Q_OBJECT
private slots:
    // Linking the program's resources registers them at start; the tests
    // other than mainWindowTexts read the test dictionaries alone.
    void initTestCase()
    {
        Q_CLEANUP_RESOURCE(lang);
        QVERIFY(!QFile::exists(":/lang/lang/cn.lng"));
    }

    void translate_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("entry") << "ru" << "Hello" << QString::fromUtf8("Привет");
        // A text glued to a name keeps its edge blanks, as the line writes them.
        QTest::newRow("translation as written") << "ru" << "Padded" << QString::fromUtf8("   С отступами \t");
        QTest::newRow("two bars ignored") << "ru" << "Two" << "Two";
        QTest::newRow("separator line ignored") << "ru" << "----------" << "----------";
        QTest::newRow("later line wins") << "ru" << "Later" << QString::fromUtf8("второе");
        QTest::newRow("source kept exactly") << "ru" << " Spaced " << QString::fromUtf8("С пробелами");
        QTest::newRow("source not trimmed") << "ru" << "Spaced" << "Spaced";
        QTest::newRow("case-sensitive") << "ru" << "hello" << "hello";
        QTest::newRow("missing text unchanged") << "ru" << "  Not There " << "  Not There ";
        // A line without its translation shows English, never an empty label.
        QTest::newRow("empty translation") << "ru" << "Untranslated" << "Untranslated";
        QTest::newRow("blank translation") << "ru" << "Blank" << "Blank";
        QTest::newRow("upper-case code") << "RU" << "Hello" << QString::fromUtf8("Привет");
        QTest::newRow("byte-order mark") << "de" << "Hello" << "Hallo";
        QTest::newRow("after byte-order mark") << "de" << "Bye" << QString::fromUtf8("Tschüss");
        QTest::newRow("bare LF") << "fr" << "Hello" << "Bonjour";
        QTest::newRow("last line without end") << "fr" << "Bye" << "Au revoir";
        QTest::newRow("only malformed lines") << "pl" << "only" << "only";
        QTest::newRow("missing dictionary") << "cn" << "Hello" << "Hello";
        QTest::newRow("code not in list") << "xx" << "Hello" << "Hello";
        QTest::newRow("reverse list never read") << "reverse" << "Hello" << "Hello";
        QTest::newRow("empty code is current") << "" << "Hello" << "Hallo";
    }
    void translate()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Translator translator(QStringLiteral("de"));
        translator.setLanguages();
        QCOMPARE(translator.translate(text, code), expected);
    }

    void listOfLanguages()
    {
        Translator translator(QStringLiteral("ru"));
        // Before the list is filled every code is unknown.
        QCOMPARE(translator.tr("Hello"), QStringLiteral("Hello"));
        translator.setLanguages();
        QCOMPARE(translator.languages,
                 QStringList({"en", "ru", "by", "kz", "uz", "uzl", "de", "fr", "es", "esl",
                              "ua", "ro", "lt", "pl", "cn"}));
        QCOMPARE(Translator::instance(), &translator);
    }

    void trFollowsCurrentLanguage()
    {
        Translator translator(QStringLiteral("ru"));
        translator.setLanguages();
        QCOMPARE(translator.tr("Hello"), QString::fromUtf8("Привет"));
        translator.language = QStringLiteral("fr");
        QCOMPARE(translator.tr("Hello"), QStringLiteral("Bonjour"));
        translator.language = QStringLiteral("en"); // no English test dictionary
        QCOMPARE(translator.tr("Hello"), QStringLiteral("Hello"));
    }

    // A dictionary is read on first use and kept; a missing one is looked for
    // once. The test resource is taken away and put back to see it.
    void dictionaryReadOnce()
    {
        Translator translator(QStringLiteral("ru"));
        translator.setLanguages();
        QCOMPARE(translator.translate("Hello", "ru"), QString::fromUtf8("Привет"));

        Q_CLEANUP_RESOURCE(tst_translator);
        QVERIFY(!QFile::exists(":/lang/lang/lt.lng"));
        QCOMPARE(translator.translate("Hello", "ru"), QString::fromUtf8("Привет"));
        QCOMPARE(translator.translate("Hello", "lt"), QStringLiteral("Hello"));
        Q_INIT_RESOURCE(tst_translator);
        QVERIFY(QFile::exists(":/lang/lang/lt.lng"));
        QCOMPARE(translator.translate("Hello", "lt"), QStringLiteral("Hello"));

        Translator fresh(QStringLiteral("lt"));
        fresh.setLanguages();
        QCOMPARE(fresh.tr("Hello"), QStringLiteral("Labas"));
    }

    void setLanguagesEmptiesCache()
    {
        Translator translator(QStringLiteral("lt"));
        Q_CLEANUP_RESOURCE(tst_translator);
        translator.setLanguages(); // lt looked for while missing
        Q_INIT_RESOURCE(tst_translator);
        QCOMPARE(translator.tr("Hello"), QStringLiteral("Hello"));
        translator.setLanguages();
        QCOMPARE(translator.tr("Hello"), QStringLiteral("Labas"));
    }

    // The network thread translates too: first uses of several languages at
    // once must neither crash nor mix up dictionaries.
    void concurrentFirstUse()
    {
        Translator translator(QStringLiteral("en"));
        translator.setLanguages();
        const QStringList codes = {"ru", "de", "fr", "lt", "pl", "cn"};
        const QStringList expected = {QString::fromUtf8("Привет"), "Hallo", "Bonjour",
                                      "Labas", "Hello", "Hello"};
        QVector<int> jobs; // each job's code index; -1 when it got a wrong text
        for (int i = 0; i < 600; ++i)
            jobs << i % codes.size();
        QtConcurrent::blockingMap(jobs, [&](int &k) {
            if (translator.translate("Hello", codes.at(k)) != expected.at(k))
                k = -1;
        });
        QVERIFY(!jobs.contains(-1));
    }

    // Every main-window text has its own translation in each language but
    // English, so a source text missing or misspelt in a dictionary shows.
    void mainWindowTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("sameAsEnglish");
        // Words these languages write as English does.
        const QHash<QString, QStringList> same = {{"de", {"Feedback", "Information"}},
                                                  {"fr", {"Structure", "Information"}},
                                                  {"es", {"Control", "No"}},
                                                  {"esl", {"Control", "No"}},
                                                  {"ro", {"Control", "Feedback"}}};
        Translator translator(QStringLiteral("en"));
        translator.setLanguages();
        for (const QString &code : translator.languages) {
            if (code != QLatin1String("en"))
                QTest::newRow(qPrintable(code)) << code << same.value(code);
        }
    }
    void mainWindowTexts()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, sameAsEnglish);
        const QStringList texts = {
            "Projects", "Constructor", "Errors", "Tools", "Control", "Structure", "Operations",
            "String constants", "Project images", "Embedded objects", "Settings", "Help",
            "Feedback", "About", "Minimize", "Maximize", "Restore", "Quit", "from", "Icons",
            "Countries", "SMS gateways", "Email gateways", "Go to Projects to create first base",
            "Delete", "Yes", "No", "Warning", "Alert", "Information", "Cancel", "Canceling...",
            "Initializing %1...", "Copy", "Close"};
        Translator::Dictionary dictionary;
        {
            ProgramDictionaries program;
            Translator::load(dictionary, code);
        }
        QStringList wrong;
        for (const QString &text : texts) {
            const QString translation = dictionary.value(text);
            if (translation.isEmpty() || (translation == text) != sameAsEnglish.contains(text))
                wrong << text;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
        QVERIFY(!dictionary.contains("VekoBase")); // the program's name stays as it is
    }

    // Texts glued to a name ("Recalculation in object ", " can be incomplete.")
    // keep a blank on the side the English text has one.
    void gluedTextsKeepTheirBlanks_data() { mainWindowTexts_data(); }
    void gluedTextsKeepTheirBlanks()
    {
        QFETCH(QString, code);
        Translator::Dictionary dictionary;
        {
            ProgramDictionaries program;
            Translator::load(dictionary, code);
        }
        QVERIFY(dictionary.value("Recalculation in object ").endsWith(QLatin1Char(' ')));
        QStringList wrong;
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            const QString &text = it.key();
            if ((text.startsWith(QLatin1Char(' ')) && !it.value().startsWith(QLatin1Char(' ')))
                || (text.endsWith(QLatin1Char(' ')) && !it.value().endsWith(QLatin1Char(' '))))
                wrong << text;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    }
};

QTEST_GUILESS_MAIN(tst_Translator)
#include "tst_translator.moc"
