#include "core/translator.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

// Reads the program's sources and checks that every text handed to the
// translator as a literal has a line in each dictionary that must have one.
// Literals split over several lines ("a " "b") are joined as the compiler
// joins them; comments and raw strings are skipped.

namespace {

struct Token
{
    enum Kind { Ident, Punct, String };
    Kind kind;
    QString text;
    int line;
};

// Reads the escapes of an ordinary literal; `at` is just past the opening quote.
QString readQuoted(const QString &s, int &at, int &line)
{
    QString out;
    while (at < s.size() && s.at(at) != QLatin1Char('"')) {
        QChar c = s.at(at++);
        if (c == QLatin1Char('\n'))
            ++line;
        if (c != QLatin1Char('\\') || at >= s.size()) {
            out += c;
            continue;
        }
        c = s.at(at++);
        switch (c.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '0': out += QChar(0); break;
        case 'u':
        case 'U':
        case 'x': {
            const int width = c == QLatin1Char('u') ? 4 : c == QLatin1Char('U') ? 8 : 2;
            bool ok = false;
            const uint code = s.mid(at, width).toUInt(&ok, 16);
            at += width;
            out += ok ? QString::fromUcs4(&code, 1) : QString();
            break;
        }
        case '\n': ++line; break; // a continued line
        default: out += c; break; // \" \\ \' \?
        }
    }
    ++at; // the closing quote
    return out;
}

QVector<Token> tokenize(const QString &s)
{
    QVector<Token> tokens;
    int line = 1;
    int at = 0;
    auto push = [&](Token::Kind kind, const QString &text, int from) {
        // Adjacent literals are one text, as for the compiler.
        if (kind == Token::String && !tokens.isEmpty() && tokens.last().kind == Token::String)
            tokens.last().text += text;
        else
            tokens.append({kind, text, from});
    };
    while (at < s.size()) {
        const QChar c = s.at(at);
        if (c == QLatin1Char('\n')) {
            ++line;
            ++at;
        } else if (c.isSpace()) {
            ++at;
        } else if (s.midRef(at, 2) == QLatin1String("//")) {
            while (at < s.size() && s.at(at) != QLatin1Char('\n'))
                ++at;
        } else if (s.midRef(at, 2) == QLatin1String("/*")) {
            const int end = s.indexOf(QLatin1String("*/"), at + 2);
            const int stop = end < 0 ? s.size() : end + 2;
            line += s.midRef(at, stop - at).count(QLatin1Char('\n'));
            at = stop;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int end = at;
            while (end < s.size() && (s.at(end).isLetterOrNumber() || s.at(end) == QLatin1Char('_')))
                ++end;
            const QString word = s.mid(at, end - at);
            const bool quoted = end < s.size() && s.at(end) == QLatin1Char('"');
            static const QStringList prefixes = {"u8", "u", "U", "L"};
            if (quoted && word.endsWith(QLatin1Char('R')) && (word == "R" || prefixes.contains(word.chopped(1)))) {
                // R"tag( ... )tag"
                const int open = s.indexOf(QLatin1Char('('), end);
                const QString close = QLatin1Char(')') + s.mid(end + 1, open - end - 1) + QLatin1Char('"');
                const int stop = s.indexOf(close, open);
                const int last = stop < 0 ? s.size() : stop + close.size();
                const int from = line;
                line += s.midRef(at, last - at).count(QLatin1Char('\n'));
                push(Token::String, s.mid(open + 1, stop - open - 1), from);
                at = last;
            } else if (quoted && prefixes.contains(word)) {
                at = end + 1;
                const int from = line;
                push(Token::String, readQuoted(s, at, line), from);
            } else {
                push(Token::Ident, word, line);
                at = end;
            }
        } else if (c.isDigit()) {
            int end = at;
            while (end < s.size() && (s.at(end).isLetterOrNumber() || s.at(end) == QLatin1Char('.')
                                      || s.at(end) == QLatin1Char('\'')))
                ++end;
            push(Token::Punct, s.mid(at, end - at), line);
            at = end;
        } else if (c == QLatin1Char('"')) {
            ++at;
            const int from = line;
            push(Token::String, readQuoted(s, at, line), from);
        } else if (c == QLatin1Char('\'')) {
            int end = at + 1;
            while (end < s.size() && s.at(end) != QLatin1Char('\'')) {
                if (s.at(end) == QLatin1Char('\\'))
                    ++end;
                ++end;
            }
            push(Token::Punct, s.mid(at, end + 1 - at), line);
            at = end + 1;
        } else if (s.midRef(at, 2) == QLatin1String("->") || s.midRef(at, 2) == QLatin1String("::")) {
            push(Token::Punct, s.mid(at, 2), line);
            at += 2;
        } else {
            push(Token::Punct, QString(c), line);
            ++at;
        }
    }
    return tokens;
}

bool isPunct(const QVector<Token> &t, int i, const char *text)
{
    return i >= 0 && i < t.size() && t.at(i).kind == Token::Punct && t.at(i).text == QLatin1String(text);
}

// The index just past the bracket that closes the one at `open`.
int closing(const QVector<Token> &t, int open)
{
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (t.at(i).kind != Token::Punct)
            continue;
        const QString &p = t.at(i).text;
        if (p == "(" || p == "[" || p == "{")
            ++depth;
        else if ((p == ")" || p == "]" || p == "}") && --depth == 0)
            return i + 1;
    }
    return t.size();
}

struct Range
{
    int begin;
    int end;
};

// The comma-separated parts inside the bracket at `open`.
QVector<Range> parts(const QVector<Token> &t, int open)
{
    QVector<Range> out;
    const int end = closing(t, open) - 1;
    int from = open + 1;
    for (int i = from; i < end; ++i) {
        if (isPunct(t, i, "(") || isPunct(t, i, "[") || isPunct(t, i, "{"))
            i = closing(t, i) - 1;
        else if (isPunct(t, i, ",")) {
            out.append({from, i});
            from = i + 1;
        }
    }
    if (from < end)
        out.append({from, end});
    return out;
}

struct Found
{
    QString text;
    int line;
};

void stringsIn(const QVector<Token> &t, Range r, QVector<Found> &out)
{
    for (int i = r.begin; i < r.end; ++i) {
        if (t.at(i).kind == Token::String)
            out.append({t.at(i).text, t.at(i).line});
    }
}

// The body of the function named `name` in a file, or the whole file.
Range scope(const QVector<Token> &t, const QString &name)
{
    if (name.isEmpty())
        return {0, int(t.size())};
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i).kind != Token::Ident || t.at(i).text != name || !isPunct(t, i + 1, "("))
            continue;
        int j = closing(t, i + 1);
        while (j < t.size() && !isPunct(t, j, "{") && !isPunct(t, j, ";"))
            ++j;
        if (isPunct(t, j, "{"))
            return {j, closing(t, j)};
    }
    return {0, 0};
}

// A way the program hands literal texts to the translator.
struct Form
{
    enum Kind { Call, Table };
    QString file;     // empty: every file
    QString function; // the function the form is looked for in; empty: the whole file
    QString name;     // the called function, or the table's call or variable
    Kind kind;
    int index;        // Call: the argument; Table: the column of each row
};

const QVector<Form> forms = {
    {QString(), QString(), "trText", Form::Call, 0},
    {QString(), QString(), "tr", Form::Call, 0}, // Translator's own: ->tr or Translator::tr
    {"core/enumnames.cpp", QString(), "translated", Form::Call, 0},
    {"core/enumnames.cpp", QString(), "name", Form::Table, 1},
    {"core/str.cpp", "errorText", "codeText", Form::Table, 1},
    {"core/enumlanguages.cpp", QString(), "translateInto", Form::Call, 0},
    {"formula/formulaevaluator.cpp", QString(), "report", Form::Call, 2},
    {"model/forms/omformbal.cpp", QString(), "visit", Form::Call, 1},
    {"app/mainwindowmenu.cpp", QString(), "constructorEntries", Form::Table, 0},
};

// The texts one form finds in the tokens of a file.
QVector<Found> textsOf(const Form &form, const QVector<Token> &t)
{
    QVector<Found> out;
    const Range body = scope(t, form.function);
    for (int i = body.begin; i < body.end; ++i) {
        if (t.at(i).kind != Token::Ident || t.at(i).text != form.name)
            continue;
        if (form.name == QLatin1String("tr") && !isPunct(t, i - 1, "->")
            && !(isPunct(t, i - 1, "::") && i >= 2 && t.at(i - 2).text == QLatin1String("Translator")))
            continue;
        if (form.kind == Form::Call) {
            if (!isPunct(t, i + 1, "("))
                continue;
            const QVector<Range> args = parts(t, i + 1);
            if (form.index < args.size())
                stringsIn(t, args.at(form.index), out);
            continue;
        }
        // The table is the first brace of the call's arguments or of the
        // variable's initializer, before the statement ends.
        int depth = 0;
        int open = -1;
        for (int j = i + 1; j < body.end && !isPunct(t, j, ";"); ++j) {
            if (isPunct(t, j, "(")) {
                ++depth;
            } else if (isPunct(t, j, ")")) {
                if (--depth < 0)
                    break;
            } else if (isPunct(t, j, "{")) {
                if (depth > 0 || isPunct(t, j - 1, "="))
                    open = j;
                break;
            }
        }
        if (open < 0)
            continue;
        for (const Range &row : parts(t, open)) {
            if (!isPunct(t, row.begin, "{"))
                continue;
            const QVector<Range> columns = parts(t, row.begin);
            if (form.index < columns.size())
                stringsIn(t, columns.at(form.index), out);
        }
    }
    return out;
}

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

struct Use
{
    QString where; // file:line
    QString text;
};

// The program's source files: the test folder and build folders are left out.
QStringList sourceFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    const QDir top(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = top.relativeFilePath(path);
        const QString first = relative.section(QLatin1Char('/'), 0, 0);
        if (first == QLatin1String("tests") || first.startsWith(QLatin1Char('.'))
            || QFile::exists(top.filePath(first + QStringLiteral("/CMakeCache.txt"))))
            continue;
        files << relative;
    }
    files.sort();
    return files;
}

// A dictionary key rather than English ("allN", "equalW", "Name2"): the
// English dictionary must render it too.
bool isKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("^\\S*[a-z][A-Z0-9]$"));
    return key.match(text).hasMatch();
}

QStringList placeholders(const QString &text)
{
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured();
    out.sort();
    return out;
}

const QStringList dictionaryCodes = {"en", "ru", "by", "kz", "uz", "uzl", "de", "fr",
                                     "es", "esl", "ua", "ro", "lt", "pl", "cn"};

} // namespace

class tst_Dictionaries : public QObject
{
    Q_OBJECT

    QVector<Use> uses;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(lang);
        const QString root = QStringLiteral(VEKO_SOURCE_DIR);
        QVector<int> foundByForm(forms.size(), 0);
        for (const QString &file : sourceFiles(root)) {
            const QVector<Token> tokens = tokenize(readFile(root + QLatin1Char('/') + file));
            for (int f = 0; f < forms.size(); ++f) {
                if (!forms.at(f).file.isEmpty() && forms.at(f).file != file)
                    continue;
                for (const Found &found : textsOf(forms.at(f), tokens)) {
                    uses.append({file + QLatin1Char(':') + QString::number(found.line), found.text});
                    ++foundByForm[f];
                }
            }
        }
        // A form of a named file that finds nothing is out of date with it.
        for (int f = 0; f < forms.size(); ++f) {
            if (forms.at(f).file.isEmpty() && forms.at(f).name != QLatin1String("trText"))
                continue;
            QVERIFY2(foundByForm.at(f) > 0,
                     qPrintable(QStringLiteral("no text found by %1 in %2")
                                    .arg(forms.at(f).name, forms.at(f).file)));
        }
    }

    // The reader itself, on a small source that holds each form it must read
    // or pass over.
    void readsLiterals()
    {
        const QString source = QString::fromUtf8(
            "// trText(\"in a comment\")\n"
            "/* trText(\"in a block\") */\n"
            "static const char *sheet = R\"x(trText(\"in a raw string\"))x\";\n"
            "QString a = trText(QStringLiteral(\"Split over \"\n"
            "                          \"two lines\")).arg(QStringLiteral(\"not me\"));\n"
            "QString b = trText(on ? QStringLiteral(\"On\") : QStringLiteral(\"Off\"));\n"
            "QString c = trText(\"Say \\\"hi\\\"\\u2265\");\n"
            "QString d = Translator::instance()->tr(u8\"Через\");\n"
            "QString e = other.tr(\"ok\") + trText(text) + QObject::tr(\"Qt's\");\n"
            "char q = '\"'; QString f = trText(\"after a quote\");\n");
        QStringList texts;
        for (int f = 0; f < 2; ++f) {
            for (const Found &found : textsOf(forms.at(f), tokenize(source)))
                texts << found.text + QLatin1Char('@') + QString::number(found.line);
        }
        QCOMPARE(texts, QStringList({"Split over two lines@4", "On@6", "Off@6",
                                     QString::fromUtf8("Say \"hi\"\u2265@7"), "after a quote@10",
                                     QString::fromUtf8("Через@8")}));
    }

    void readsTables()
    {
        const QString source = QStringLiteral(
            "static QString name(int code, std::initializer_list<CodeText> table) { return x; }\n"
            "QString f() { return name(k, {{1, \"One\"}, {-2, \"Two\" \"lines\"}}, QStringLiteral(\"?\")); }\n"
            "QString g() { return name(k); }\n"
            "const struct { const char *text; } entries[] = {{\"First\", \":/a.png\"}, {\"Second\", \"\"}};\n"
            "QString Str::errorText(int c) { return codeText(c, {{1, \"Error\"}}); }\n"
            "QString Str::icon(int c) { return codeText(c, {{1, \":/icon.png\"}}); }\n");
        auto found = [&](const Form &form) {
            QStringList out;
            for (const Found &item : textsOf(form, tokenize(source)))
                out << item.text;
            return out;
        };
        QCOMPARE(found({QString(), QString(), "name", Form::Table, 1}), QStringList({"One", "Twolines"}));
        QCOMPARE(found({QString(), QString(), "entries", Form::Table, 0}), QStringList({"First", "Second"}));
        QCOMPARE(found({QString(), "errorText", "codeText", Form::Table, 1}), QStringList({"Error"}));
    }

    void linesPresent_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : dictionaryCodes)
            QTest::newRow(qPrintable(code)) << code;
    }
    // Every literal text has a non-empty line in each language but English;
    // English needs lines for the key texts only. The program's name stays
    // as it is in every language.
    void linesPresent()
    {
        QFETCH(QString, code);
        Translator::Dictionary dictionary;
        Translator::load(dictionary, code);
        QVERIFY(!dictionary.isEmpty());
        QStringList missing;
        QSet<QString> seen;
        for (const Use &use : uses) {
            if (use.text == QLatin1String("VekoBase"))
                continue;
            if (code == QLatin1String("en") && !isKey(use.text))
                continue;
            if (dictionary.value(use.text).isEmpty() && !seen.contains(use.text)) {
                seen.insert(use.text);
                missing << QStringLiteral("\"%1\" (%2)").arg(use.text, use.where);
                qWarning("%s lacks %s", qPrintable(code), qPrintable(missing.last()));
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 lacks %2").arg(code, missing.join(QStringLiteral(", ")))));
        QVERIFY(!dictionary.contains(QStringLiteral("VekoBase")));
    }

    // A text written twice in one dictionary takes its later line silently:
    // after a merge that is usually the older, wrong translation.
    void noRepeatedSources_data() { linesPresent_data(); }
    void noRepeatedSources()
    {
        QFETCH(QString, code);
        QFile file(QStringLiteral(":/lang/lang/%1.lng").arg(code));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QSet<QString> seen;
        QStringList repeated;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('|'));
            if (parts.size() != 2)
                continue;
            if (seen.contains(parts.at(0)))
                repeated << parts.at(0);
            seen.insert(parts.at(0));
        }
        QVERIFY2(repeated.isEmpty(), qPrintable(code + QStringLiteral(": ") + repeated.join(QStringLiteral(", "))));
    }

    // A translation keeps the placeholders of its text, else a value is lost.
    void placeholdersKept_data() { linesPresent_data(); }
    void placeholdersKept()
    {
        QFETCH(QString, code);
        Translator::Dictionary dictionary;
        Translator::load(dictionary, code);
        QStringList wrong;
        for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
            if (placeholders(it.key()) != placeholders(it.value()))
                wrong << it.key();
        }
        wrong.sort();
        QVERIFY2(wrong.isEmpty(), qPrintable(code + QStringLiteral(": ") + wrong.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(tst_Dictionaries)
#include "tst_dictionaries.moc"
