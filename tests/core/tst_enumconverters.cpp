/*
 * Pins down what the Enums helpers return, from comparison operators, Base64 texts and file names
 * to template filters, HTML entities, language codes and program identity. Most checks are
 * table-driven: Qt Test calls the slot ending in _data to fill a table, then runs the slot of the
 * same name once for each row, which fetches the columns by their names. The tests share one
 * translator, and init() puts it back to English before each run, so a test may switch to the
 * marked dictionary and leave it so. Expected texts that depend on the interface language are
 * built with marked().
 */
#include "core/enums.h"
#include "tests/support/markedtranslator.h"

#include <QtTest>

// tst_enumconverters.qrc holds the marked test dictionary (see
// MarkedTranslator) and "uz" and "uzl" dictionaries with the word "Uzbek".
namespace {

// Called below without an object, which works because MarkedTranslator::marked is static and its
// address is a plain function pointer.
const auto marked = &MarkedTranslator::marked;

// Builds expected texts with non-ASCII characters. The bytes of the literal are read as UTF-8, so
// this source must stay saved and compiled as UTF-8.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class tst_EnumConverters : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each data row as well as before each plain test, so a row that
    // ended in the marked dictionary does not affect the next one.
    void init() { translator.useEnglish(); }

    void conditionOperator_data()
    {
        // The text must match a whole operator exactly; anything else gives -1, even with just a
        // blank in front. Codes 2, 4 and 6 have two spellings each, for example both "!=" and "<>"
        // give 6.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow(">") << ">" << 1;
        QTest::newRow(">=") << ">=" << 2;
        QTest::newRow("≥") << u("≥") << 2;
        QTest::newRow("<") << "<" << 3;
        QTest::newRow("<=") << "<=" << 4;
        QTest::newRow("≤") << u("≤") << 4;
        QTest::newRow("=") << "=" << 5;
        QTest::newRow("!=") << "!=" << 6;
        QTest::newRow("<>") << "<>" << 6;
        QTest::newRow("*=") << "*=" << 7;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blank before") << " >" << -1;
        QTest::newRow("reversed >=") << "=>" << -1;
        QTest::newRow("reversed <=") << "=<" << -1;
        QTest::newRow("==") << "==" << -1;
        QTest::newRow("word") << "eq" << -1;
    }
    void conditionOperator()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(Enums::conditionOperator(text), code);
    }

    void compareOpText()
    {
        const QStringList texts = {">", ">=", "<", "<=", "=", "!=", "*="};
        // Codes start at 1 and the list at 0, hence c - 1. The second check goes there and back: 2
        // becomes ">=", which must read as 2 again. The reverse does not hold for the second
        // spellings, as "<>" reads as 6 but 6 is written "!=".
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(Enums::compareOpText(c), texts.at(c - 1));
            QCOMPARE(Enums::conditionOperator(Enums::compareOpText(c)), c);
        }
        // Codes just outside 1 to 7 give an empty text. QCOMPARE treats a null and an empty
        // QString as equal, so callers should not rely on which of them comes back.
        QCOMPARE(Enums::compareOpText(0), QString());
        QCOMPARE(Enums::compareOpText(8), QString());
        QCOMPARE(Enums::compareOpText(-1), QString());
    }

    // Readers take the first operator of the list that the text starts with.
    void conditionOperators()
    {
        const QStringList ops = Enums::conditionOperators();
        // The order matters, not just the contents: a two-character operator must stand before the
        // one-character operator it begins with. With ">" ahead of ">=", the text ">=5" would be
        // split into ">" and "=5".
        QCOMPARE(ops, QStringList({">=", "<=", ">", "<", "=", "!=", "*=", u("≤"), u("≥")}));
        // Imitates such a reader: it walks the list in order, stops at the first match and gives
        // an empty text when none fits.
        const auto first = [&](const QString &rest) {
            for (const QString &op : ops) {
                if (rest.startsWith(op))
                    return op;
            }
            return QString();
        };
        QCOMPARE(first(">=5"), QStringLiteral(">="));
        QCOMPARE(first("<=5"), QStringLiteral("<="));
        // "<>" is not in the list, so the search passes "<=" and ">" and stops at "<", leaving
        // ">5" as the rest. conditionOperator(), in contrast, accepts "<>" as a whole text.
        QCOMPARE(first("<>5"), QStringLiteral("<"));
    }

    void comparisonSign_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // These numbers are a different scale from the codes of conditionOperator(): 2 is "<" here
        // but ">=" there, so the two must not be mixed.
        QTest::newRow("2") << 2 << "<" << "<";
        QTest::newRow("3") << 3 << "<=" << "<=";
        QTest::newRow("4") << 4 << ">" << ">";
        QTest::newRow("5") << 5 << ">=" << ">=";
        // Conditions 1 and 6 have no sign and give the translatable text "allN", which is why
        // these two rows differ between the language columns.
        QTest::newRow("1") << 1 << "allN" << marked("allN");
        QTest::newRow("6") << 6 << "allN" << marked("allN");
    }
    void comparisonSign()
    {
        QFETCH(int, condition);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QCOMPARE(Enums::comparisonSign(condition), english);
        // The same condition is asked again after the switch, which shows that the text is looked
        // up at each call and not kept from the first one.
        translator.useMarked();
        QCOMPARE(Enums::comparisonSign(condition), russian);
    }

    // Base64 texts of older definitions are decoded only when they decode to
    // readable UTF-8 text; plain four-letter words stay as they are.
    void base64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isBase64");
        QTest::addColumn<QString>("decoded");
        // Four letters of the Base64 alphabet are formally valid Base64, so length and alphabet
        // cannot settle it. "Note" decodes to the bytes 36 8B 5E, and 8B cannot follow 36 in
        // UTF-8, so the word is kept. In rows marked false the expected text equals the input.
        QTest::newRow("Note") << "Note" << false << "Note";
        QTest::newRow("Name") << "Name" << false << "Name";
        QTest::newRow("Test") << "Test" << false << "Test";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("three chars") << "YWI" << false << "YWI";
        QTest::newRow("not multiple of 4") << "SGVsbG8" << false << "SGVsbG8";
        QTest::newRow("blank inside") << "SGVs bG8=" << false << "SGVs bG8=";
        // Eight characters long, so the length is right and the hyphen alone rules it out: the
        // URL-safe Base64 alphabet is not accepted.
        QTest::newRow("hyphen inside") << "SGVs-G8=" << false << "SGVs-G8=";
        QTest::newRow("ascii text") << QString(QByteArray("Hello, world").toBase64())
                                    << true << "Hello, world";
        QTest::newRow("cyrillic text") << QString(u("Сумма к оплате").toUtf8().toBase64())
                                       << true << u("Сумма к оплате");
        // Tab, carriage return and line feed count as readable, unlike the control character 01
        // further down.
        QTest::newRow("lines and tabs") << QString(QByteArray("a\tb\r\nc").toBase64())
                                        << true << "a\tb\r\nc";
        // The explicit length 10 keeps the zero byte and the byte after it, which a plain C string
        // would lose. The leading byte 89 is not valid UTF-8, so the text is rejected.
        const QString binary = QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10).toBase64();
        QTest::newRow("binary") << binary << false << binary;
        // The literal is split in two because a hex escape takes in all hex digits that follow: in
        // one piece, "c" and "d" would become part of the escape.
        const QString control = QByteArray("ab\x01" "cd").toBase64();
        QTest::newRow("control character") << control << false << control;
        // In UTF-8 the byte E9 opens a three-byte sequence, but a blank follows it, so decoding
        // fails and the input is returned unchanged.
        const QString latin1 = QByteArray("caf\xe9 ok").toBase64();
        QTest::newRow("not UTF-8") << latin1 << false << latin1;
        QTest::newRow("zero byte ends text") << QString(QByteArray("abc\0def", 7).toBase64())
                                             << true << "abc";
    }
    void base64()
    {
        QFETCH(QString, text);
        QFETCH(bool, isBase64);
        QFETCH(QString, decoded);
        QCOMPARE(Enums::isBase64(text), isBase64);
        QCOMPARE(Enums::decodeIfBase64(text), decoded);
        // fromBase64() is compared only for accepted texts; for the others this table fixes no
        // result for it.
        if (isBase64)
            QCOMPARE(Enums::fromBase64(text), decoded);
    }

    void fromBase64DropsFromZeroByte()
    {
        // The explicit lengths 5 and 3 carry the zero byte into the Base64 text. A zero byte in
        // first place leaves nothing, so the result is empty.
        QCOMPARE(Enums::fromBase64(QByteArray("ab\0cd", 5).toBase64()), QStringLiteral("ab"));
        QCOMPARE(Enums::fromBase64(QByteArray("\0cd", 3).toBase64()), QString());
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("unchanged") << u("Счёт 12 от 3.02.2025.docx") << u("Счёт 12 от 3.02.2025.docx");
        QTest::newRow("slash") << "a/b" << "a_b";
        QTest::newRow("colon") << "a:b" << "a_b";
        QTest::newRow("question mark") << "a?b" << "a_b";
        // Each forbidden character becomes its own underscore, nine for nine; runs are not merged
        // and the length stays the same.
        QTest::newRow("all nine") << "\\/:*?\"<>|" << "_________";
        QTest::newRow("each once") << "x\\y/z" << "x_y_z";
        QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x7f) << "a_b_c_";
        // The text is put together from parts because a C string literal would end at the NUL and
        // the test would only see "a".
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << "a_b";
        // "." and ".." name directories, so a name that consists of just that becomes a single
        // underscore.
        QTest::newRow("dot") << "." << "_";
        QTest::newRow("two dots") << ".." << "_";
        // Only the slashes are replaced. The dots may stay, since without a separator ".._.._etc"
        // is one ordinary file name.
        QTest::newRow("climbing up") << "../../etc" << ".._.._etc";
        QTest::newRow("dots and text") << "..a" << "..a";
        QTest::newRow("empty") << "" << "";
    }
    void safeFileName()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Enums::safeFileName(in), out);
    }

    void templateKind_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("kind");
        // The suffix is compared without regard to letter case and must come without its dot:
        // "DOTX" gives 1, ".dot" gives -1.
        QTest::newRow("dot") << "dot" << 1;
        QTest::newRow("DOTX") << "DOTX" << 1;
        QTest::newRow("dotm") << "dotm" << 1;
        QTest::newRow("xlt") << "xlt" << 2;
        QTest::newRow("xltx") << "xltx" << 2;
        QTest::newRow("XltM") << "XltM" << 2;
        QTest::newRow("ott") << "ott" << 3;
        QTest::newRow("ots") << "ots" << 4;
        QTest::newRow("oft") << "oft" << 5;
        QTest::newRow("with dot") << ".dot" << -1;
        QTest::newRow("docx") << "docx" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void templateKind()
    {
        QFETCH(QString, suffix);
        QFETCH(int, kind);
        QCOMPARE(Enums::templateKind(suffix), kind);
    }

    void templateNameFilters_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("excel");
        QTest::addColumn<int>("outlook");
        QTest::addColumn<bool>("libre");
        QTest::addColumn<QStringList>("filters");
        // A version adds filters to the list: 11 brings only the old format, 16 also the two newer
        // ones, while zero and negative versions add nothing. The order is fixed as Word, Excel,
        // Outlook, LibreOffice, and QCOMPARE checks it too.
        QTest::newRow("old Word and LibreOffice") << 11 << -1 << -1 << true
                                                  << QStringList({"*.dot", "*.ott", "*.ots"});
        QTest::newRow("new Word") << 16 << -1 << -1 << false
                                  << QStringList({"*.dot", "*.dotx", "*.dotm"});
        QTest::newRow("old Excel, Outlook") << -1 << 11 << 16 << false
                                            << QStringList({"*.xlt", "*.oft"});
        QTest::newRow("everything")
            << 16 << 16 << 16 << true
            << QStringList({"*.dot", "*.dotx", "*.dotm", "*.xlt", "*.xltx", "*.xltm",
                            "*.oft", "*.ott", "*.ots"});
        // Detection answers 0 for a program that is not installed.
        QTest::newRow("nothing detected") << 0 << 0 << 0 << false << QStringList();
        QTest::newRow("only LibreOffice") << 0 << 0 << 0 << true << QStringList({"*.ott", "*.ots"});
        QTest::newRow("negative versions") << -2 << -5 << -1 << false << QStringList();
    }
    void templateNameFilters()
    {
        QFETCH(int, word);
        QFETCH(int, excel);
        QFETCH(int, outlook);
        QFETCH(bool, libre);
        QFETCH(QStringList, filters);
        QCOMPARE(Enums::templateNameFilters(word, excel, outlook, libre), filters);
    }

    void fixedFilterLists()
    {
        // The full list needs no detected versions and equals the "everything" row above, order
        // included, so a new template format has to be added in both places.
        QCOMPARE(Enums::allTemplateNameFilters(),
                 QStringList({"*.dot", "*.dotx", "*.dotm", "*.xlt", "*.xltx", "*.xltm",
                              "*.oft", "*.ott", "*.ots"}));
        QCOMPARE(Enums::imageFileFilters(), QStringList({"*.png", "*.jpg", "*.jpeg"}));
    }

    void decodeHtmlEntities_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "a & b" << "a & b";
        QTest::newRow("escaped ampersand") << "&amp;" << "&";
        // The two ampersand rows fix the order of replacement. "&amp;" is replaced first and in
        // one pass, so "&amp;amp;" stops at "&amp;", while "&amp;lt;" becomes "&lt;" and a later
        // step turns that into "<".
        QTest::newRow("doubly escaped ampersand, one pass") << "&amp;amp;" << "&amp;";
        QTest::newRow("escaped entity decoded twice") << "&amp;lt;" << "<";
        // Numeric references are not turned into their characters: with two or three characters
        // between "#" and ";" they become a blank. "&#x2F;" counts as three, while one or four
        // digits stay untouched.
        QTest::newRow("two digits") << "a&#39;b" << "a b";
        QTest::newRow("three digits") << "a&#171;b" << "a b";
        QTest::newRow("three letters") << "a&#x2F;b" << "a b";
        QTest::newRow("four digits unchanged") << "a&#8212;b" << "a&#8212;b";
        QTest::newRow("one digit unchanged") << "a&#9;b" << "a&#9;b";
        QTest::newRow("nbsp is a blank") << "a&nbsp;b" << "a b";
        QTest::newRow("case-sensitive") << "&AMP;&Lt;" << "&AMP;&Lt;";
        QTest::newRow("every named entity")
            << "&amp;&lt;&gt;&quot;&apos;&laquo;&raquo;&nbsp;&cent;&pound;&curren;&sect;"
               "&copy;&reg;&deg;&plusmn;&para;&iquest;&divide;"
            << u("&<>\"'«» ¢£¤§©®°±¶¿÷");
    }
    void decodeHtmlEntities()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Enums::decodeHtmlEntities(in), out);
    }

    void namedEntitiesKeepNumericReferences()
    {
        // decodeNamedEntities() leaves "&#39;" alone, where decodeHtmlEntities() would put a
        // blank.
        QCOMPARE(Enums::decodeNamedEntities("&#39;&lt;"), QStringLiteral("&#39;<"));
    }

    void hasDuplicates_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("duplicates");
        QTest::newRow("empty") << QStringList() << false;
        QTest::newRow("distinct") << QStringList({"Main", "Extra"}) << false;
        // Blanks and tabs at the ends are ignored when comparing, but inner blanks and letter case
        // count, so "Main" and "main" are two different items.
        QTest::newRow("blanks at the ends") << QStringList({"Main", " Main\t"}) << true;
        QTest::newRow("letter case") << QStringList({"Main", "main"}) << false;
        QTest::newRow("blank inside") << QStringList({"Ma in", "Main"}) << false;
        QTest::newRow("far apart") << QStringList({"a", "b", "c", "a"}) << true;
    }
    void hasDuplicates()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, duplicates);
        QCOMPARE(Enums::hasDuplicates(items), duplicates);
    }

    void ipv4Text()
    {
        QCOMPARE(Enums::ipv4Text(192, 168, 0, 7), QStringLiteral("192.168.0.7"));
        QCOMPARE(Enums::ipv4Text(0, 0, 0, 0), QStringLiteral("0.0.0.0"));
        int big = 300; // not a constant: the call itself reduces it
        // Only the low eight bits of a part are used: 300 - 256 = 44. An out-of-range part is
        // neither rejected nor limited to 255.
        QCOMPARE(Enums::ipv4Text(big, 255, 10, 1), QStringLiteral("44.255.10.1"));
    }

    void languageCode_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("code");
        // The codes are the program's own and partly differ from ISO 639, which has "be", "zh",
        // "kk" and "uk" for Belarusian, Chinese, Kazakh and Ukrainian. Do not take them from
        // QLocale::name().
        QTest::newRow("Belarusian") << QLocale::Belarusian << "by";
        QTest::newRow("Chinese") << QLocale::Chinese << "cn";
        QTest::newRow("English") << QLocale::English << "en";
        QTest::newRow("French") << QLocale::French << "fr";
        QTest::newRow("German") << QLocale::German << "de";
        QTest::newRow("Kazakh") << QLocale::Kazakh << "kz";
        QTest::newRow("Lithuanian") << QLocale::Lithuanian << "lt";
        QTest::newRow("Polish") << QLocale::Polish << "pl";
        QTest::newRow("Romanian") << QLocale::Romanian << "ro";
        QTest::newRow("Russian") << QLocale::Russian << "ru";
        QTest::newRow("Spanish") << QLocale::Spanish << "es";
        QTest::newRow("Ukrainian") << QLocale::Ukrainian << "ua";
        QTest::newRow("Uzbek") << QLocale::Uzbek << "uz";
        // Languages without a code of their own fall back to "en".
        QTest::newRow("Italian") << QLocale::Italian << "en";
        QTest::newRow("Japanese") << QLocale::Japanese << "en";
        QTest::newRow("C") << QLocale::C << "en";
    }
    void languageCode()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, code);
        QCOMPARE(Enums::languageCode(language), code);
    }

    void languageNameByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << "en" << "English";
        QTest::newRow("ru") << "ru" << u("Русский");
        QTest::newRow("pl") << "pl" << "Polski";
        QTest::newRow("de") << "de" << "Deutsch";
        QTest::newRow("fr") << "fr" << u("Français");
        QTest::newRow("ua") << "ua" << u("Українська");
        // Both "esl" and "es2" stand for the same language name.
        QTest::newRow("esl") << "esl" << "Latin American Spanish";
        QTest::newRow("es2") << "es2" << "Latin American Spanish";
        QTest::newRow("uz") << "uz" << u("Ўзбекча");
        QTest::newRow("uzl") << "uzl" << "O'zbekcha";
        // An unknown or empty code gives the Russian name, whereas localeOfCode() answers with
        // English for an unknown code.
        QTest::newRow("unknown") << "xx" << u("Русский");
        QTest::newRow("empty") << "" << u("Русский");
    }
    void languageNameByCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(Enums::languageNameByCode(code), name);
    }

    // Names of other languages are their own; English and Latin American
    // Spanish do not change either way they are translated.
    void languageNamesInOtherInterfaceLanguage()
    {
        translator.useMarked();
        QCOMPARE(Enums::languageNameByCode("pl"), QStringLiteral("Polski"));
        QCOMPARE(Enums::languageNameByCode("uz"), u("Ўзбекча"));
        QCOMPARE(Enums::languageNameByCode("esl"), QStringLiteral("Latin American Spanish"));
        // languageName() takes a QLocale language and does follow the interface language, unlike
        // the names by code checked above.
        QCOMPARE(Enums::languageName(QLocale::English), marked("english"));
    }

    // The locale gives the calendars' month and day names: the two Uzbek
    // dictionaries each in their own script.
    void localeOfCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QLocale::Script>("script");
        QTest::addColumn<QString>("may");
        QTest::newRow("ru") << "ru" << QLocale::Russian << QLocale::CyrillicScript << u("май");
        // "uz" and "uzl" share one language, so only the script tells them apart. It also decides
        // the month name, "май" against "May".
        QTest::newRow("uz") << "uz" << QLocale::Uzbek << QLocale::CyrillicScript << u("май");
        QTest::newRow("uzl") << "uzl" << QLocale::Uzbek << QLocale::LatinScript << "May";
        QTest::newRow("esl") << "esl" << QLocale::Spanish << QLocale::LatinScript << "mayo";
        QTest::newRow("unknown") << "xx" << QLocale::English << QLocale::LatinScript << "May";
    }
    void localeOfCode()
    {
        QFETCH(QString, code);
        QFETCH(QLocale::Language, language);
        QFETCH(QLocale::Script, script);
        QFETCH(QString, may);
        const QLocale locale = Enums::localeOfCode(code);
        QCOMPARE(locale.language(), language);
        QCOMPARE(locale.script(), script);
        // Months count from 1, so 5 is May. The standalone form is the one used without a day
        // number, which in Russian differs from the form in a date.
        QCOMPARE(locale.standaloneMonthName(5, QLocale::LongFormat), may);
    }

    void writingSystemAndNews_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("news");
        // The enum values travel through the table as int, and the test casts the result as well,
        // because QCOMPARE needs the same type on both sides.
        const int cyrillic = QFontDatabase::Cyrillic;
        const int latin = QFontDatabase::Latin;
        // In these rows the codes with the Cyrillic system get Russian news and the others
        // English, including the unknown code, which falls back to Latin.
        QTest::newRow("ru") << "ru" << cyrillic << "ru";
        QTest::newRow("by") << "by" << cyrillic << "ru";
        QTest::newRow("ua") << "ua" << cyrillic << "ru";
        QTest::newRow("ro") << "ro" << cyrillic << "ru";
        QTest::newRow("kz") << "kz" << cyrillic << "ru";
        QTest::newRow("cn") << "cn" << int(QFontDatabase::SimplifiedChinese) << "en";
        QTest::newRow("pl") << "pl" << latin << "en";
        QTest::newRow("uz") << "uz" << latin << "en";
        QTest::newRow("en") << "en" << latin << "en";
        QTest::newRow("unknown") << "xx" << latin << "en";
    }
    void writingSystemAndNews()
    {
        QFETCH(QString, code);
        QFETCH(int, system);
        QFETCH(QString, news);
        QCOMPARE(int(Enums::writingSystem(code)), system);
        QCOMPARE(Enums::newsLanguage(code), news);
    }

    void programIdentity()
    {
        QCOMPARE(Enums::programTitle(), QStringLiteral("VekoBase 6.0.7"));
        translator.useMarked();
        // Only the name goes through the translator; the version number is appended unchanged.
        QCOMPARE(Enums::programTitle(), marked("VekoBase") + " 6.0.7");
        // Asked while the marked dictionary is active: the file name must not depend on the
        // interface language, or settings would be lost on a switch.
        QCOMPARE(Enums::iniFileName(), QStringLiteral("Veko6_0.ini"));
        QCOMPARE(Enums::buildDate(), QDate(2021, 6, 14));
    }

private:
    MarkedTranslator translator;
};

// Runs the tests under a QCoreApplication, so no display is needed; QFontDatabase serves here only
// for its enum values. The moc file is included below because a class with Q_OBJECT is defined in
// this .cpp.
QTEST_GUILESS_MAIN(tst_EnumConverters)
#include "tst_enumconverters.moc"
