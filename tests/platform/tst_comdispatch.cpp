/*
 * Checks calls on automation objects that are described by a text: member name or dotted path,
 * format letters and the arguments they take, and likewise result letters, object creation and
 * enumeration. Fake objects write each invocation they receive into a shared journal, and a fake
 * runtime records creation calls, so a test compares both the returned code and exactly what was
 * sent. An empty journal proves that bad input was refused before anything was invoked. The count
 * of living fakes shows whether a call kept a reference. The fixture makes a fresh root object
 * before each test row and demands that no fake is left after it.
 */
#include "platform/com/comdispatch.h"
#include "platform/com/cominvoke.h"
#include "tests/support/fakedispatch.h"
#include "tests/support/fakeplatform.h"

#include <QTextCodec>
#include <QtTest>

// Lets comArgs travel through the test table as a column. The macro must stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(comArgs)

namespace {
using dispatchPointer = QSharedPointer<fakeDispatch>;

// Sets the type tag and the value independently. Nothing checks that they match, so the caller has
// to pass a value that suits vt.
automationValue typed(int vt, const QVariant &value)
{
    automationValue v;
    v.vt = vt;
    v.value = value;
    return v;
}

// letters(2) gives "f(%d, %d)". The %d parts go in through arg(), which replaces only the %1 of
// the outer text.
QString letters(int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("%d");
    return QStringLiteral("f(%1)").arg(parts.join(QStringLiteral(", ")));
}

// Counts from 1 so that each argument is recognisable in the journal and a wrong order shows.
QVector<comArg> numbers(int count)
{
    QVector<comArg> list;
    for (int i = 1; i <= count; ++i)
        list << comArg(i);
    return list;
}
}

class tst_ComDispatch : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row. The wide-text flag is set
    // here because it outlives a test: wideTextFlag switches it off and on through comInitialize.
    void init()
    {
        journal.clear();
        comSetWideText(true);
        root = dispatchPointer::create(QStringLiteral("root"), &journal);
    }
    // By now the test's own variables are gone, so once root is released any fake still alive is
    // held by a reference somebody forgot. The check then fails for the very row that leaked.
    void cleanup()
    {
        root.clear();
        QCOMPARE(fakeDispatch::living(), 0);
    }

    // The member text: the name, the letters and the arguments they take,
    // last argument first as a dispatch call takes them.
    void memberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<comArgs>("arguments");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QString>("call"); // the journal line, empty: nothing invoked

        // A journal line reads object.member, the kind of call, then type:value for each argument.
        // The kinds are the dispatch flags: 1 method, 2 property read, 4 put, 8 put by reference.
        // A 3 is method and read together.
        const QString s = QString::number(automationValue::Text);
        // The blank and the "=" end the name. Going through comCallMethod it remains a method
        // call, kind 1, despite its look of an assignment; putAndPutRef shows the real put.
        QTest::newRow("assignment") << "Name = %S" << comArgs{QStringLiteral("x")} << automationResult::ok
                                    << "root.Name 1 " + s + ":x";
        QTest::newRow("assignment without blanks") << "Name=%S" << comArgs{QStringLiteral("x")}
                                                   << automationResult::ok << "root.Name 1 " + s + ":x";
        QTest::newRow("first argument last") << "initialize(%d, %d)" << comArgs{1, 2} << automationResult::ok
                                             << "root.initialize 1 3:2 3:1";
        QTest::newRow("without blank") << "getCellByPosition(%d,%d)" << comArgs{0, 7} << automationResult::ok
                                       << "root.getCellByPosition 1 3:7 3:0";
        QTest::newRow("blank ends the name") << "insertTextContent (%d, %d, %b)" << comArgs{1, 2, true}
                                             << automationResult::ok << "root.insertTextContent 1 11:true 3:2 3:1";
        QTest::newRow("percent ends the name") << "Width%d" << comArgs{5} << automationResult::ok
                                               << "root.Width 1 3:5";
        QTest::newRow("no arguments") << "Title" << comArgs{} << automationResult::ok << "root.Title 1";
        // %m consumes nothing from the list, so the 4 belongs to %d. The gap is sent as an error
        // value, type 10, holding paramNotFound.
        QTest::newRow("omitted argument takes nothing") << "f(%m, %d)" << comArgs{4} << automationResult::ok
                                                        << QString("root.f 1 3:4 10:%1").arg(automationResult::paramNotFound);
        // An int other than 0 counts as true. In the reversed journal the 0 comes first as false,
        // then the 7 as true.
        QTest::newRow("int as bool") << "f(%b, %b)" << comArgs{7, 0} << automationResult::ok
                                     << "root.f 1 11:false 11:true";
        // The types read from the end: 7 is a date, 5 a double, 19 an unsigned int.
        QTest::newRow("unsigned, double, date") << "f(%u, %e, %D)" << comArgs{5u, 1.5, 2.25}
                                                << automationResult::ok << "root.f 1 7:2.25 5:1.5 19:5";
        QTest::newRow("pointer-sized int") << "f(%p)" << comArgs{long(9)} << automationResult::ok << "root.f 1 3:9";
        // A null text is sent as null and not turned into an empty one.
        QTest::newRow("null wide text") << "f(%S)" << comArgs{QString()} << automationResult::ok
                                        << "root.f 1 " + s + ":<null>";
        QTest::newRow("ANSI text") << "f(%s)" << comArgs{QByteArray("abc")} << automationResult::ok
                                   << "root.f 1 " + s + ":abc";
        // The given type tag is kept: 2 stays Int16 and is not widened to 3.
        QTest::newRow("variant as it is") << "f(%v)" << comArgs{typed(automationValue::Int16, 3)}
                                          << automationResult::ok << "root.f 1 2:3";
        // 25 is the most letters a text may hold; the "26 letters" row is refused although its
        // list has a value for each letter.
        QTest::newRow("25 letters") << letters(25) << comArgs(numbers(25)) << automationResult::ok
                                    << "root.f 1 3:25 3:24 3:23 3:22 3:21 3:20 3:19 3:18 3:17 3:16 3:15 3:14 3:13 "
                                       "3:12 3:11 3:10 3:9 3:8 3:7 3:6 3:5 3:4 3:3 3:2 3:1";

        const qint32 invalid = automationResult::invalidArgument;
        QTest::newRow("26 letters") << letters(26) << comArgs(numbers(26)) << invalid << "";
        // There is no escape for a literal percent sign: the second % is taken as a letter, and no
        // such letter exists.
        QTest::newRow("double percent") << "f(%%)" << comArgs{1} << invalid << "";
        QTest::newRow("percent at the end") << "f(%d, %" << comArgs{1, 2} << invalid << "";
        QTest::newRow("unknown letter") << "f(%x)" << comArgs{1} << invalid << "";
        // Letters and argument types must agree exactly; nothing is converted to fit. An int is
        // refused for %u and %e as well, even though the value 1 would fit both.
        QTest::newRow("text for an int") << "f(%d)" << comArgs{QStringLiteral("1")} << invalid << "";
        QTest::newRow("int for a text") << "f(%S)" << comArgs{1} << invalid << "";
        QTest::newRow("wide text for ANSI") << "f(%s)" << comArgs{QStringLiteral("a")} << invalid << "";
        QTest::newRow("int for unsigned") << "f(%u)" << comArgs{1} << invalid << "";
        QTest::newRow("int for a double") << "f(%e)" << comArgs{1} << invalid << "";
        QTest::newRow("text for an object") << "f(%o)" << comArgs{QStringLiteral("x")} << invalid << "";
        QTest::newRow("argument missing") << "f(%d, %d)" << comArgs{1} << invalid << "";
        // The first argument is good, yet nothing is sent: the whole list is checked before the
        // call.
        QTest::newRow("second argument wrong") << "f(%S, %d)" << comArgs{QStringLiteral("a"), 1.5} << invalid << "";
    }
    void memberText()
    {
        QFETCH(QString, text);
        QFETCH(comArgs, arguments);
        QFETCH(qint32, result);
        QFETCH(QString, call);
        const QString name = comMemberName(text);
        // Gives root an answer under the name parsed from the row's own text. The refused rows
        // thus fail because of their letters or arguments, not because the member is unknown.
        root->answer(name, automationValue());
        QCOMPARE(comCallMethod(root, text, arguments), result);
        QCOMPARE(journal, call.isEmpty() ? QStringList() : QStringList{call});
    }

    // T follows the wide-text flag that comInitialize sets.
    void wideTextFlag()
    {
        fakeAutomation runtime;
        root->answer("f", automationValue());
        // With zeros the narrow mode is chosen and the runtime is not started, which the empty
        // calls() below confirms. With ones both happen.
        QCOMPARE(comInitialize(0, 0), automationResult::ok);
        QCOMPARE(comCallMethod(root, "f(%T)", {QStringLiteral("wide")}), automationResult::invalidArgument);
        QCOMPARE(comCallMethod(root, "f(%T)", {QByteArray("ansi")}), automationResult::ok);
        QVERIFY(runtime.calls().isEmpty());
        QCOMPARE(comInitialize(1, 1), automationResult::ok);
        QCOMPARE(comCallMethod(root, "f(%T)", {QStringLiteral("wide")}), automationResult::ok);
        comUninitialize(1);
        QCOMPARE(runtime.calls(), (QStringList{"initialize", "uninitialize"}));
        // Two entries for three calls: the refused one never reached root.
        QCOMPARE(journal.size(), 2);
    }

    // An object argument passes the object itself; nothing outlives the call.
    void objectArgumentsAreNotKept()
    {
        root->answer("insert", automationValue());
        auto argument = dispatchPointer::create(QStringLiteral("arg"), &journal);
        // A weak pointer does not keep the object alive, so it turns null as soon as the last real
        // reference goes.
        QWeakPointer<fakeDispatch> watched = argument;
        QCOMPARE(comCallMethod(root, "insert(%o, %O)", {automationHandle(argument), automationHandle(argument)}),
                 automationResult::ok);
        // %o sends type 9, IDispatch, and %O type 13, IUnknown; reversed, the 13 comes first.
        QCOMPARE(journal, QStringList{"root.insert 1 13:arg 9:arg"});
        // The fake itself remembers its last arguments. Without this line its copies would keep
        // the object alive and hide what the call did.
        root->lastArguments.clear();
        argument.clear();
        QVERIFY(watched.isNull());
        // Refused before the call: the object is not held either.
        argument = dispatchPointer::create(QStringLiteral("arg"), &journal);
        watched = argument;
        // The object has been accepted by the time the text fails for %d, so the early return must
        // let go of what was already gathered.
        QCOMPARE(comCallMethod(root, "insert(%o, %d)", {automationHandle(argument), QStringLiteral("x")}),
                 automationResult::invalidArgument);
        argument.clear();
        QVERIFY(watched.isNull());
        QCOMPARE(journal.size(), 1);
    }

    void dateLetters()
    {
        // %t converts to local time, so the expected dates hold only in a fixed zone. In UTC 86400
        // seconds are exactly DATE 25570.
        qputenv("TZ", "UTC");
        tzset();
        root->answer("at", automationValue());
        comSystemTime st;
        st.year = 1970;
        st.month = 1;
        st.day = 2;
        st.hour = 12;
        comFileTime ft;
        ft.value = 116444736000000000ULL; // 1970-01-01
        QCOMPARE(comCallMethod(root, "at(%t, %W, %f)", {time_t(86400), st, ft}), automationResult::ok);
        const QVector<double> dates{25569, 25570.5, 25570}; // last first
        QCOMPARE(root->lastArguments.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(root->lastArguments.at(i).vt, int(automationValue::Date));
            QVERIFY2(qAbs(root->lastArguments.at(i).value.toDouble() - dates.at(i)) < 1e-6,
                     qPrintable(root->lastArguments.at(i).value.toString()));
        }
        // A SYSTEMTIME that names no day: its conversion's failure, no call.
        st.month = 13;
        QCOMPARE(comCallMethod(root, "at(%W)", {st}), automationResult::invalidArgument);
        QCOMPARE(journal.size(), 1);
        qunsetenv("TZ");
        tzset();
    }

    void unreadableAnsiTextIsNotSent()
    {
        // The codec is fixed because the outcome depends on it: under ISO-8859-1 the same two
        // bytes would be readable.
        QTextCodec *before = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        root->answer("f", automationValue());
        // The conversion's own code comes back instead of the general invalidArgument, and the
        // good first argument is not sent alone.
        QCOMPARE(comCallMethod(root, "f(%S, %s)", {QStringLiteral("a"), QByteArray("\xff\xfe")}),
                 automationResult::noUnicodeTranslation);
        QVERIFY(journal.isEmpty());
        QTextCodec::setCodecForLocale(before);
    }

    // A dotted path: each segment but the last read as an object, the
    // arguments taken across the segments in order.
    void paths()
    {
        auto sheet = dispatchPointer::create(QStringLiteral("sheet"), &journal);
        auto cell = dispatchPointer::create(QStringLiteral("cell"), &journal);
        root->answer("getSheets", sheet);
        sheet->answer("getCellByPosition", cell);
        cell->answer("setString", automationValue());
        // The list is used up from left to right: 1 and 2 go to getCellByPosition, "x" to
        // setString. Only within one segment is the order reversed. Inner segments are called with
        // kind 3, since they may be methods or properties, and the last with the caller's kind.
        QCOMPARE(comCallMethod(root, ".getSheets.getCellByPosition(%d, %d).setString(%S)",
                               {1, 2, QStringLiteral("x")}),
                 automationResult::ok);
        QCOMPARE(journal, (QStringList{"root.getSheets 3", "sheet.getCellByPosition 3 3:2 3:1",
                                       "cell.setString 1 8:x"}));
        sheet.clear();
        cell.clear();
        QCOMPARE(fakeDispatch::living(), 3); // root keeps what it answers
    }

    void leadingDotReadsTheProperty()
    {
        root->answer("Title", typed(automationValue::Text, QStringLiteral("Doc")));
        QString title;
        // A path may start with a dot, and reading it uses kind 3 for the last segment as well.
        QCOMPARE(comGetValue("S", &title, root, ".Title"), automationResult::ok);
        QCOMPARE(title, QStringLiteral("Doc"));
        QCOMPARE(journal, QStringList{"root.Title 3"});
    }

    void pathLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<qint32>("result");
        QTest::newRow("511 units") << 511 << automationResult::ok;
        QTest::newRow("512 units") << 512 << automationResult::invalidArgument;
    }
    void pathLimit()
    {
        QFETCH(int, length);
        QFETCH(qint32, result);
        // UTF-16 units: "é" is one, a character beyond the basic plane two.
        QString name = QStringLiteral("\U0001F600");
        // The limit counts UTF-16 units. The 512-unit name has only 511 characters, so counting
        // characters would accept it. The 511-unit name takes 1022 bytes in UTF-8, so counting
        // bytes would refuse it.
        while (name.size() < length)
            name += QChar(0xe9);
        QCOMPARE(name.size(), length);
        root->answer(name, automationValue());
        QCOMPARE(comCallMethod(root, name), result);
        QCOMPARE(journal.size(), result == automationResult::ok ? 1 : 0);
    }

    void pathEndsAtItsTerminatingZero()
    {
        root->answer("Title", automationValue());
        QString path = QStringLiteral("Title");
        path += QChar(0);
        // 606 units in all, over the limit, but only the five before the zero count. Neither the
        // length check nor the member name may use size() of the whole text.
        path += QString(600, QLatin1Char('x'));
        QCOMPARE(comCallMethod(root, path), automationResult::ok);
        QCOMPARE(journal, QStringList{"root.Title 1"});
    }

    // A step that gives no object, or fails, ends the path; what was taken on
    // the way is released.
    void brokenPath_data()
    {
        QTest::addColumn<bool>("nullStep");
        QTest::addColumn<qint32>("result");
        QTest::newRow("null object") << true << automationResult::noInterface;
        QTest::newRow("failing step") << false << automationResult::exception;
    }
    void brokenPath()
    {
        QFETCH(bool, nullStep);
        QFETCH(qint32, result);
        {
            // The inner scope drops the local pointers, so afterwards the answers stored in root
            // and first are the only owners.
            auto first = QSharedPointer<fakeDispatch>(new fakeDispatch(QStringLiteral("first"), &journal));
            root->answer("a", first);
            if (nullStep)
                first->answer("b", automationValue::of(automationHandle()));
            else
                first->fail("b", automationResult::exception);
            auto later = dispatchPointer::create(QStringLiteral("later"), &journal);
            first->answer("c", later);
        }
        // Three at this point: root, first and later.
        const int before = fakeDispatch::living();
        // a gives first, and b is read with the 1. The path ends there, so c is not called and the
        // 2 is not used.
        QCOMPARE(comCallMethod(root, "a.b(%d).c(%d).d", {1, 2}), result);
        QCOMPARE(journal, (QStringList{"root.a 3", "first.b 3 3:1"}));
        QCOMPARE(fakeDispatch::living(), before);
        // An equal count cannot show an extra reference to an object that root keeps alive anyway.
        // Once root is gone, such a reference would leave a fake living.
        root.clear();
        QCOMPARE(fakeDispatch::living(), 0);
    }

    void exceptionIsReturnedAsItIs()
    {
        root->fail("save", automationResult::exception);
        QCOMPARE(comCallMethod(root, "save"), automationResult::exception);
        QString text = QStringLiteral("unchanged");
        // When the invocation fails the output is not touched, so the caller's old text remains.
        QCOMPARE(comGetValue("S", &text, root, "save"), automationResult::exception);
        QCOMPARE(text, QStringLiteral("unchanged"));
    }

    void missingInput()
    {
        root->answer("f", automationValue());
        QCOMPARE(comCallMethod(automationHandle(), "f"), automationResult::invalidArgument);
        QCOMPARE(comCallMethod(root, QString()), automationResult::invalidArgument);
        QCOMPARE(comCallMethodV(root, "f", nullptr), automationResult::invalidArgument);
        QCOMPARE(comInvokeByName(1, nullptr, 1, root, "f", nullptr), automationResult::invalidArgument);
        QCOMPARE(comInvokeByName(1, nullptr, 0, root, QString(), nullptr), automationResult::invalidArgument);
        QVERIFY(journal.isEmpty());
    }

    // The V twins read one argument list across calls.
    void sharedArgumentList()
    {
        root->answer("a", automationValue());
        root->answer("b", automationValue());
        // Passed by pointer, the list remembers how far it was read. The first call takes the 1,
        // and the second goes on with "x" instead of starting again.
        comArgs list{1, QStringLiteral("x")};
        QCOMPARE(comCallMethodV(root, "a(%d)", &list), automationResult::ok);
        QCOMPARE(comPutValueV(root, "b = %S", &list), automationResult::ok);
        QCOMPARE(journal, (QStringList{"root.a 1 3:1", "root.b 4 8:x"}));
    }

    void putAndPutRef()
    {
        auto other = dispatchPointer::create(QStringLiteral("other"), &journal);
        root->answer("Value", automationValue());
        root->answer("Parent", automationValue());
        QCOMPARE(comPutValue(root, "Value = %b", {true}), automationResult::ok);
        // Put by reference, kind 8, hands over the object itself; the plain put above is kind 4.
        QCOMPARE(comPutRef(root, "Parent = %o", {automationHandle(other)}), automationResult::ok);
        QCOMPARE(journal, (QStringList{"root.Value 4 11:true", "root.Parent 8 9:other"}));
    }

    // Result letters: the type asked for and what is written.
    void resultLetters()
    {
        root->answer("count", typed(automationValue::Text, QStringLiteral("42")));
        root->answer("flag", typed(automationValue::Bool, true));
        root->answer("no", typed(automationValue::Bool, false));
        root->answer("nothing", automationValue::of(automationHandle()));
        root->answer("empty", automationValue());
        root->answer("text", typed(automationValue::Int32, 7));
        root->answer("day", typed(automationValue::Double, 25569.5));
        root->answer("word", typed(automationValue::Text, QStringLiteral("abc")));
        int number = 0;
        // The answer is converted to the type of the letter, here the text "42" to 42. The percent
        // sign before a result letter is optional.
        QCOMPARE(comGetValue("%d", &number, root, "count"), automationResult::ok);
        QCOMPARE(number, 42);
        QCOMPARE(comGetValue("b", &number, root, "flag"), automationResult::ok);
        // %b writes an automation boolean into an int, so true arrives as -1. Compare such a
        // result with 0, not with 1.
        QCOMPARE(number, -1);
        QCOMPARE(comGetValue("%b", &number, root, "no"), automationResult::ok);
        QCOMPARE(number, 0);
        unsigned u = 0;
        QCOMPARE(comGetValue("u", &u, root, "count"), automationResult::ok);
        QCOMPARE(u, 42u);
        QString text;
        QCOMPARE(comGetValue("S", &text, root, "text"), automationResult::ok);
        QCOMPARE(text, QStringLiteral("7"));
        QByteArray ansi;
        QCOMPARE(comGetValue("s", &ansi, root, "word"), automationResult::ok);
        QCOMPARE(ansi, QByteArray("abc"));
        double date = 0;
        QCOMPARE(comGetValue("D", &date, root, "day"), automationResult::ok);
        QCOMPARE(date, 25569.5);
        automationValue whole;
        // v asks for no conversion, so the value keeps the type it was answered with.
        QCOMPARE(comGetValue("v", &whole, root, "flag"), automationResult::ok);
        QCOMPARE(whole.vt, int(automationValue::Bool));
        automationHandle object;
        // Success with o or O guarantees a real object: a null object and an empty answer both
        // count as noInterface, so callers need no further null check.
        QCOMPARE(comGetValue("o", &object, root, "nothing"), automationResult::noInterface);
        QCOMPARE(comGetValue("%O", &object, root, "empty"), automationResult::noInterface);
        QVERIFY(!object);
        // A text that is no number: the result is dropped.
        QCOMPARE(comGetValue("d", &number, root, "word"), automationResult::typeMismatch);
    }

    void dateResults()
    {
        qputenv("TZ", "UTC");
        tzset();
        root->answer("day", typed(automationValue::Date, 25570.5));
        time_t seconds = 0;
        // DATE 25570.5 is 1970-01-02 12:00, one and a half days or 129600 seconds after 1970
        // began.
        QCOMPARE(comGetValue("t", &seconds, root, "day"), automationResult::ok);
        QCOMPARE(qint64(seconds), qint64(86400 + 43200));
        comSystemTime st;
        QCOMPARE(comGetValue("W", &st, root, "day"), automationResult::ok);
        QCOMPARE(st.year, quint16(1970));
        QCOMPARE(st.day, quint16(2));
        QCOMPARE(st.hour, quint16(12));
        comFileTime ft;
        QCOMPARE(comGetValue("f", &ft, root, "day"), automationResult::ok);
        // 1.5 days of 864,000,000,000 units are the 1296000000000 added to the 1970 value.
        QCOMPARE(ft.value, 116444736000000000ULL + 1296000000000ULL);
        // DATE 100 is 1900-04-09, before the first moment t accepts. The member is read, but
        // converting its value fails.
        root->answer("old", typed(automationValue::Date, 100.0));
        QCOMPARE(comGetValue("t", &seconds, root, "old"), automationResult::invalidArgument);
        qunsetenv("TZ");
        tzset();
    }

    void badResultLetterCallsNothing_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::newRow("not in the table") << "x";
        QTest::newRow("two letters") << "dd";
        QTest::newRow("empty") << "";
        QTest::newRow("percent alone") << "%";
    }
    void badResultLetterCallsNothing()
    {
        QFETCH(QString, letter);
        root->answer("count", typed(automationValue::Int32, 1));
        int number = 0;
        // The letter is checked first. Calling and only then finding no way to store the result
        // would leave the member's side effects behind.
        QCOMPARE(comGetValue(letter, &number, root, "count"), automationResult::invalidArgument);
        QVERIFY(journal.isEmpty());
    }

    void resultOfTheWrongKindCallsNothing()
    {
        root->answer("count", typed(automationValue::Int32, 1));
        QString text;
        int number = 0;
        // The type of the output pointer has to suit the letter, and that too is checked before
        // the call.
        QCOMPARE(comGetValue("d", &text, root, "count"), automationResult::invalidArgument);
        QCOMPARE(comGetValue("S", &number, root, "count"), automationResult::invalidArgument);
        // The cast keeps the type int, which is right for d, so that only the null pointer is
        // wrong.
        QCOMPARE(comGetValue("d", static_cast<int *>(nullptr), root, "count"), automationResult::invalidArgument);
        QVERIFY(journal.isEmpty());
    }

    // Creation: "{" starts a CLSID, anything else is a ProgID.
    void createInstance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QStringList>("calls");
        const QString id = QStringLiteral("{82154420-0fbf-11d4-8313-005004526ab4}");
        // A ProgID takes two steps, looking up the class and creating it. The CLSID in the next
        // row goes straight to creation.
        QTest::newRow("ProgID") << "Veko.Test" << automationResult::ok
                                << QStringList{"class Veko.Test", "create Veko.Test"};
        QTest::newRow("CLSID") << id << automationResult::ok << QStringList{"create Veko.Test"};
        QTest::newRow("unknown ProgID") << "Veko.None" << automationResult::badClassText
                                        << QStringList{"class Veko.None"};
        // The brace decides it: the text is not tried as a ProgID after it fails to parse, so the
        // runtime sees no call.
        QTest::newRow("bad CLSID") << "{not-a-class}" << automationResult::badClassText << QStringList{};
        // Well formed, so creation is attempted; the failure comes from the runtime, with a
        // different code from that of a malformed text.
        QTest::newRow("unregistered CLSID") << "{00000000-0000-0000-0000-000000000001}"
                                            << automationResult::classNotRegistered
                                            << QStringList{"create {00000000-0000-0000-0000-000000000001}"};
    }
    void createInstance()
    {
        QFETCH(QString, text);
        QFETCH(qint32, result);
        QFETCH(QStringList, calls);
        fakeAutomation runtime;
        runtime.classIds.insert("Veko.Test", QUuid("{82154420-0fbf-11d4-8313-005004526ab4}"));
        // The factory hands out the root object, so creation adds no fake that cleanup would have
        // to count.
        runtime.factories.insert("Veko.Test", [this] { return automationHandle(root); });
        automationHandle object;
        QCOMPARE(comCreateObject(text, QString(), &object), result);
        QCOMPARE(runtime.calls(), calls);
        QCOMPARE(bool(object), result == automationResult::ok);
    }

    void createOnAMachine()
    {
        fakeAutomation runtime;
        runtime.classIds.insert("Veko.Test", QUuid::createUuid());
        runtime.factories.insert("Veko.Test", [this] { return automationHandle(root); });
        automationHandle object;
        QCOMPARE(comCreateObject("Veko.Test", "server1", &object), automationResult::ok);
        QCOMPARE(runtime.calls().last(), QStringLiteral("create Veko.Test server1"));
        // With the localServer context the machine name is ignored: the recorded call has no
        // "server1", unlike the one above.
        QCOMPARE(comCreateInstance("Veko.Test", comInterface::Dispatch, comContext::localServer, "server1", &object),
                 automationResult::ok);
        QCOMPARE(runtime.calls().last(), QStringLiteral("create Veko.Test"));
    }

    void getObject()
    {
        fakeAutomation runtime;
        const QUuid id = QUuid::createUuid();
        runtime.classIds.insert("Veko.Doc", id);
        auto document = dispatchPointer::create(QStringLiteral("doc"), &journal);
        document->persistent = true;
        runtime.factories.insert("Veko.Doc", [document] { return automationHandle(document); });
        runtime.running.insert("Veko.Doc", automationHandle(root));
        runtime.files.insert("/tmp/a.odt", automationHandle(root));
        automationHandle object;
        // Four cases follow from what is given: a file alone is opened by its name, a class alone
        // gives the running object, both create a new object that loads the file, and neither is
        // refused in getObjectRefusesBadInput.
        QCOMPARE(comGetObject("/tmp/a.odt", QString(), &object), automationResult::ok);
        QCOMPARE(object, automationHandle(root));
        QCOMPARE(comGetObject("/tmp/none.odt", QString(), &object), automationResult::badMoniker);
        object.clear();
        QCOMPARE(comGetObject(QString(), "Veko.Doc", &object), automationResult::ok);
        QCOMPARE(object, automationHandle(root));
        // The factory's document is returned, not the running root, and the journal shows that it
        // loaded the file.
        QCOMPARE(comGetObject("/tmp/b.odt", "Veko.Doc", &object), automationResult::ok);
        QCOMPARE(object, automationHandle(document));
        QCOMPARE(journal, QStringList{"doc load /tmp/b.odt"});
        // An object that loads no files.
        document->persistent = false;
        QCOMPARE(comGetObject("/tmp/b.odt", "Veko.Doc", &object), automationResult::noInterface);
        runtime.running.clear();
        // With nothing running the call fails; it does not fall back on the factory, although one
        // is registered.
        QCOMPARE(comGetObject(QString(), "Veko.Doc", &object), automationResult::unavailable);
        // The file's object is root, which is no collection and so cannot offer the enumerator
        // interface.
        QCOMPARE(comGetObjectEx("/tmp/a.odt", QString(), comInterface::EnumVariant, comContext::localServer,
                                nullptr, &object), automationResult::noInterface);
    }

    void getObjectRefusesBadInput()
    {
        fakeAutomation runtime;
        automationHandle object;
        int reserved = 0;
        QCOMPARE(comGetObject(QString(), QString(), &object), automationResult::invalidArgument);
        // The reserved pointer must be null. It is refused before the runtime is asked, although
        // the path and the output are given.
        QCOMPARE(comGetObjectEx("/tmp/a", QString(), comInterface::Dispatch, comContext::localServer, &reserved,
                                &object), automationResult::invalidArgument);
        QVERIFY(runtime.calls().isEmpty());
    }

    void enumerations()
    {
        auto list = dispatchPointer::create(QStringLiteral("list"), &journal);
        auto item = dispatchPointer::create(QStringLiteral("item"), &journal);
        list->collection = true;
        list->items = {automationValue::of(automationHandle(item)), typed(automationValue::Int32, 5)};
        root->answer("Items", list);
        automationEnumeratorHandle walk;
        // With a member name, that member is read first and its result is then enumerated, which
        // gives the two journal lines. Without one the object itself is enumerated, as further
        // down.
        QCOMPARE(comEnumBegin(&walk, root, "Items"), automationResult::ok);
        QCOMPARE(journal, (QStringList{"root.Items 3", "list enumerate"}));
        automationHandle object;
        QCOMPARE(comEnumNextObject(walk, &object), automationResult::ok);
        QCOMPARE(object, automationHandle(item));
        // An element that is no object cannot become one.
        object.clear();
        // The number 5 is used up although it could not be delivered; the next call already
        // reports the end.
        QCOMPARE(comEnumNextObject(walk, &object), automationResult::typeMismatch);
        QVERIFY(!object);
        // Filled beforehand to show that reaching the end returns falseResult and leaves the
        // output as it was. A loop must test the code, not the object.
        object = automationHandle(root);
        QCOMPARE(comEnumNextObject(walk, &object), automationResult::falseResult);
        QCOMPARE(object, automationHandle(root));
        walk->reset();
        automationValue value;
        QCOMPARE(comEnumNextVariant(walk, &value), automationResult::ok);
        QCOMPARE(comEnumNextVariant(walk, &value), automationResult::ok);
        QCOMPARE(value.value.toInt(), 5);
        QCOMPARE(comEnumNextVariant(walk, &value), automationResult::falseResult);
        QCOMPARE(value.value.toInt(), 5);
        // The object itself; one that is no collection.
        QCOMPARE(comEnumBegin(&walk, list), automationResult::ok);
        QCOMPARE(comEnumBegin(&walk, root), automationResult::memberNotFound);
        QCOMPARE(comEnumBegin(nullptr, root), automationResult::invalidArgument);
        QCOMPARE(comEnumNextObject(automationEnumeratorHandle(), &object), automationResult::invalidArgument);
    }

private:
    // The fakes hold a pointer to this list, so it must outlive them. Members are destroyed in
    // reverse order, so root, declared after it, goes first.
    QStringList journal;
    dispatchPointer root;
};

QTEST_GUILESS_MAIN(tst_ComDispatch)
#include "tst_comdispatch.moc"
