/*
 * Checks that functions of Enums turn integer codes into the expected text, both in English and
 * under a marked dictionary. Each data row carries a function pointer, a code and the two expected
 * texts, so one short test body serves all the name functions, while the texts chosen by flags
 * have a test of their own. The dictionary in force is shared state: a test switches it to the
 * marked one partway through and leaves it so, and init() puts English back before the next row.
 */
#include "core/enums.h"
#include "tests/support/markedtranslator.h"

#include <QtTest>

// tst_enumnames.qrc holds the marked test dictionary (see MarkedTranslator).
namespace {

const auto marked = &MarkedTranslator::marked;

using NameOf = QString (*)(int);

} // namespace

// Lets the function pointer travel in the QVariant-based columns of the test table. It stands
// outside the anonymous namespace because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(NameOf)

// A translated name, a name returned as is, an empty name.
#define TR(fn, code, text) \
    QTest::addRow(#fn " %d", code) << NameOf(&Enums::fn) << (code) << QString(text) << marked(text)
#define AS_IS(fn, code, text) \
    QTest::addRow(#fn " %d", code) << NameOf(&Enums::fn) << (code) << QString(text) << QString(text)
#define EMPTY(fn, code) AS_IS(fn, code, "")

class tst_EnumNames : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well as each test function. Without it the second
    // row of names() would make its English comparison under the marked dictionary.
    void init() { translator.useEnglish(); }

    void names_data()
    {
        // The macros stream their values in this order: function, code, English text, marked text.
        // Adding or moving a column means changing them and the two rows written out by hand.
        QTest::addColumn<NameOf>("nameOf");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");

        // The row title is built from the function's name and the code, here "macroTypeName 1", so
        // keep each pair unique to tell failing rows apart.
        TR(macroTypeName, 1, "Set field value");
        TR(macroTypeName, 2, "Run another operation");
        TR(macroTypeName, 3, "Make document");
        TR(macroTypeName, 4, "Declination by case");
        TR(macroTypeName, 5, "Organization for TIN");
        TR(macroTypeName, 6, "Value from previous record");
        TR(macroTypeName, 10, "URL encoding");
        // Codes with no name: 0 lies below the range, 7 and 9 in the gap between 6 and 10. What
        // such a code yields differs between functions: here an empty text, for others "?" or the
        // text of a valid code.
        EMPTY(macroTypeName, 0);
        EMPTY(macroTypeName, 7);
        EMPTY(macroTypeName, 9);

        TR(macroRunModeName, 1, "manual when editing");
        TR(macroRunModeName, 2, "manual when viewing");
        TR(macroRunModeName, 3, "automatic when saving");
        TR(macroRunModeName, 4, "automatic when creating a record");
        TR(macroRunModeName, 5, "automatic when opened for editing");
        TR(macroRunModeName, 6, "automatic when field editing");
        AS_IS(macroRunModeName, 0, "?");
        AS_IS(macroRunModeName, 7, "?");

        TR(macroNotifyName, 1, "if not implemented");
        TR(macroNotifyName, 2, "always");
        EMPTY(macroNotifyName, 0);
        EMPTY(macroNotifyName, 3);

        TR(declensionCaseName, 2, "Genitive");
        TR(declensionCaseName, 3, "Dative");
        TR(declensionCaseName, 4, "Accusative");
        TR(declensionCaseName, 5, "Instrumental");
        // Names start at 2 here, so 1 is as nameless as 6.
        EMPTY(declensionCaseName, 1);
        EMPTY(declensionCaseName, 6);

        const QList<QPair<int, const char *>> fieldTypes = {
            {1, "String"},      {2, "Number"},        {3, "Date"},        {4, "Text"},
            {5, "Time"},        {8, "Switch"},        {9, "Composite"},   {10, "Object"},
            {20, "Label"},      {21, "Combination"},  {22, "File"},       {23, "Paint"},
            {24, "Calculation"}, {25, "Period"},      {26, "Link to field"}, {27, "SMS message"},
            {28, "Executable"}, {29, "Hint"},         {30, "Condition"},  {31, "Group"},
        };
        // The list holds just the named codes, and each becomes a row of its own. TR expands to a
        // single statement, which is why it can be a loop body without braces.
        for (const auto &t : fieldTypes)
            TR(fieldTypeName, t.first, t.second);
        // Samples around the named codes: 0 and -1 below them, 6 and 7 between 5 and 8, 11 to 19
        // between 10 and 20, and 32 just past 31.
        for (int code : {0, 6, 7, 11, 12, 15, 19, 32, -1})
            AS_IS(fieldTypeName, code, "?");

        TR(stringSubtypeName, 1, "String");
        TR(stringSubtypeName, 2, "Text");
        // Expected unchanged under the marked dictionary too, unlike its neighbours; TR here would
        // make the second comparison fail.
        AS_IS(stringSubtypeName, 3, "Email");
        TR(stringSubtypeName, 4, "Web link");
        TR(stringSubtypeName, 5, "Link to folder");
        TR(stringSubtypeName, 6, "Password");
        TR(stringSubtypeName, 7, "Map");
        TR(stringSubtypeName, 8, "Tags");
        TR(stringSubtypeName, 9, "Link to file");
        // Written out by hand because only the words before the number are translated. TR would
        // mark the whole text, number included, while the function looks up "Unknown string type "
        // with its trailing space and then appends the code.
        QTest::newRow("stringSubtypeName 12") << NameOf(&Enums::stringSubtypeName) << 12
                                              << "Unknown string type 12"
                                              << marked("Unknown string type ") + "12";
        // The minus sign must survive in the appended number.
        QTest::newRow("stringSubtypeName -3") << NameOf(&Enums::stringSubtypeName) << -3
                                              << "Unknown string type -3"
                                              << marked("Unknown string type ") + "-3";

        TR(fieldDisplayName, 1, "list and tab");
        TR(fieldDisplayName, 2, "tab");
        TR(fieldDisplayName, 3, "hidden");
        // Code 0 shares the text of code 3, so the text alone doesn't tell which code was given.
        TR(fieldDisplayName, 0, "hidden");

        TR(filterPlacementName, 0, "no");
        TR(filterPlacementName, 1, "below");
        TR(filterPlacementName, 2, "hidden");
        TR(filterPlacementName, 3, "on tab");
        AS_IS(filterPlacementName, 4, "?");
        AS_IS(filterPlacementName, -1, "?");

        TR(numberInitialName, 0, "value");
        TR(numberInitialName, 1, "max+1");
        TR(numberInitialName, 2, "last");
        // Unlike the unknown string type above, this text doesn't include the code, so the whole
        // of it is translated.
        TR(numberInitialName, 3, "Unknown number initial type");

        TR(dateViewName, 0, "calendar");
        TR(dateViewName, 1, "string");
        TR(dateViewName, 5, "string");

        TR(timeViewName, 0, "value");
        TR(timeViewName, 1, "string");
        TR(timeViewName, 2, "interval");
        TR(timeViewName, 3, "list");
        // An unlisted code takes the text of 0 here, whereas dateViewName gives 5 the text of 1.
        TR(timeViewName, 9, "value");

        TR(radioDisplayName, 0, "row");
        TR(radioDisplayName, 1, "list");
        TR(radioDisplayName, 7, "list");
        TR(radioStyleName, 1, "images");
        TR(radioStyleName, 0, "text");
        TR(radioStyleName, 2, "text");

        TR(calcResultTypeName, 1, "number");
        TR(calcResultTypeName, 2, "date");
        TR(calcResultTypeName, 3, "time");
        // This placeholder goes through the dictionary, while the "?" of other functions stays
        // plain.
        TR(calcResultTypeName, 0, "(unknown)");
        TR(calcResultTypeName, 4, "(unknown)");

        TR(periodFormatName, 1, "Years months days");
        TR(periodFormatName, 2, "Years");
        TR(periodFormatName, 3, "Days");
        TR(periodFormatName, 4, "Years months");
        EMPTY(periodFormatName, 0);
        EMPTY(periodFormatName, 5);

        TR(execConditionName, 1, "previous succeeded");
        TR(execConditionName, 2, "previous failed");
        TR(execConditionName, 0, "all");
        TR(execConditionName, 3, "all");

        TR(conditionActionName, 1, "Assign value to field");
        TR(conditionActionName, 2, "Block saving of the record");
        EMPTY(conditionActionName, 0);
        EMPTY(conditionActionName, 3);

        TR(periodRangeName, 1, "before the beginning of period");
        TR(periodRangeName, 2, "until the end of period");
        TR(periodRangeName, 0, "for period");
        TR(periodRangeName, 3, "for period");

        TR(dateConditionName, 2, "up to date");
        TR(dateConditionName, 3, "by date");
        TR(dateConditionName, 4, "after date");
        TR(dateConditionName, 5, "from the date");
        // The final N is part of the expected text, as is the final W in the childLinkKindName
        // rows; dropping it fails the comparison.
        TR(dateConditionName, 1, "allN");
        TR(dateConditionName, 6, "allN");

        TR(resultKindName, 2, "for date");
        TR(resultKindName, 3, "for period");
        TR(resultKindName, 1, "total");
        TR(resultKindName, 4, "total");

        TR(tableFormName, 0, "Period fixed");
        TR(tableFormName, 1, "Day fixed");
        TR(tableFormName, 2, "Objects");
        TR(tableFormName, -1, "Objects");

        TR(htmlFormModeName, 2, "window");
        TR(htmlFormModeName, 3, "window on top");
        TR(htmlFormModeName, 1, "usual");
        TR(htmlFormModeName, 4, "usual");

        TR(childLinkKindName, 1, "subordinatedW");
        TR(childLinkKindName, 2, "equalW");
        AS_IS(childLinkKindName, 0, "?");
        AS_IS(childLinkKindName, 3, "?");

        TR(recordActionName, 1, "Create");
        TR(recordActionName, 3, "Edit");
        TR(recordActionName, 4, "Delete");
        // A hole inside the range: 1, 3 and 4 have names, 2 does not.
        AS_IS(recordActionName, 2, "?");
        AS_IS(recordActionName, 5, "?");

        TR(projectKindName, 2, "multi-user");
        TR(projectKindName, 3, "remote");
        TR(projectKindName, 1, "single-user");
        TR(projectKindName, 0, "single-user");

        TR(archivePeriodName, 1, "daily");
        TR(archivePeriodName, 2, "weekly");
        TR(archivePeriodName, 3, "monthly");
        TR(archivePeriodName, 0, "no");
        TR(archivePeriodName, 4, "no");

        TR(connectionKindName, 2, "work in LAN");
        TR(connectionKindName, 3, "work in Internet");
        TR(connectionKindName, 1, "local work");
        TR(connectionKindName, 4, "local work");

        TR(storageName, 2, "Yandex.Disk");
        AS_IS(storageName, 3, "FTP");
        TR(storageName, 1, "local drive");
        TR(storageName, 0, "local drive");

        AS_IS(mapServiceName, 1, "Google");
        AS_IS(mapServiceName, 2, "Bing");
        AS_IS(mapServiceName, 4, "MapQuest");
        TR(mapServiceName, 5, "Yandex");
        // Code 3 is a gap between named services and must not slip to a neighbour's name.
        AS_IS(mapServiceName, 3, "?");
        AS_IS(mapServiceName, 0, "?");
        AS_IS(mapServiceName, 6, "?");

        TR(rcodeName, 9, "Creation");
        TR(rcodeName, 10, "Editing");
        TR(rcodeName, 11, "Deletion");
        AS_IS(rcodeName, 100, "RC_ManagerHello");
        AS_IS(rcodeName, 104, "RC_ClientHello");
        AS_IS(rcodeName, 105, "RC_ClientGoodbye");
        AS_IS(rcodeName, 106, "RC_ManagerToClient");
        AS_IS(rcodeName, 107, "RC_ClientToManager");
        AS_IS(rcodeName, 108, "RC_CountInfo");
        // Unnamed codes on several sides: 4 below 9, 99 just before 100, 112 above the named ones.
        // In the last row, -100 would wrongly match RC_ManagerHello if the sign were ignored.
        AS_IS(rcodeName, 4, "(?)");
        AS_IS(rcodeName, 99, "(?)");
        AS_IS(rcodeName, 112, "(?)");
        AS_IS(rcodeName, -100, "(?)");
    }
    // Each name in English, then in the marked dictionary: translated names
    // show «…», names returned as is stay plain.
    void names()
    {
        QFETCH(NameOf, nameOf);
        QFETCH(int, code);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The same function is called before and after the switch, so a name has to be looked up
        // on each call. A text kept from the first call would fail the second comparison wherever
        // the two differ.
        QCOMPARE(nameOf(code), english);
        translator.useMarked();
        QCOMPARE(nameOf(code), russian);
    }

    void flagTexts()
    {
        // The second argument of yesNoText picks the lower case form: (true, false) gives "Yes",
        // (true, true) gives "yes". All four combinations are checked in English, then one of each
        // case under the marked dictionary.
        QCOMPARE(Enums::showHideText(true), QStringLiteral("show"));
        QCOMPARE(Enums::showHideText(false), QStringLiteral("hide"));
        QCOMPARE(Enums::yesNoText(true, false), QStringLiteral("Yes"));
        QCOMPARE(Enums::yesNoText(true, true), QStringLiteral("yes"));
        QCOMPARE(Enums::yesNoText(false, false), QStringLiteral("No"));
        QCOMPARE(Enums::yesNoText(false, true), QStringLiteral("no"));
        translator.useMarked();
        QCOMPARE(Enums::showHideText(true), marked("show"));
        QCOMPARE(Enums::showHideText(false), marked("hide"));
        QCOMPARE(Enums::yesNoText(true, false), marked("Yes"));
        QCOMPARE(Enums::yesNoText(false, true), marked("no"));
    }

private:
    // One object serves all tests and rows, so its current dictionary carries over until init()
    // resets it.
    MarkedTranslator translator;
};

// Creates a QCoreApplication before the test object, so the translator member is constructed with
// an application in place. No window system is needed.
QTEST_GUILESS_MAIN(tst_EnumNames)
#include "tst_enumnames.moc"
