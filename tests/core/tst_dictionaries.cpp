#include "core/translator.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Reads the program's sources and checks that every text handed to the
// translator has a line in each dictionary that must have one: literals, the
// literals of variables and tables handed over by name, those handed to a
// function that passes its parameter on, and the captions of the form files.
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

// Names of a file bound to literal texts: a variable set from literals only,
// a table in braces, a loop over either.
using Bindings = QHash<QString, QVector<Found>>;

bool isWrapper(const QString &name)
{
    static const QStringList wrappers = {"QStringLiteral", "QLatin1String", "QString", "fromLatin1", "fromUtf8",
                                         "QByteArray", "QStringList"};
    return wrappers.contains(name);
}

// A plain name where it is read: not called, not a member, not qualified.
bool isReadName(const QVector<Token> &t, int i)
{
    return t.at(i).kind == Token::Ident && !isWrapper(t.at(i).text) && !isPunct(t, i + 1, "(")
           && !isPunct(t, i - 1, ".") && !isPunct(t, i - 1, "->") && !isPunct(t, i - 1, "::");
}

void stringsIn(const QVector<Token> &t, Range r, QVector<Found> &out, const Bindings &bound = Bindings())
{
    for (int i = r.begin; i < r.end; ++i) {
        if (t.at(i).kind == Token::String)
            out.append({t.at(i).text, t.at(i).line});
        else if (isReadName(t, i))
            out += bound.value(t.at(i).text);
    }
}

// The end of an initializer starting at `from`: the first ";" or "," outside
// brackets, or the bracket that closes around it.
int initializerEnd(const QVector<Token> &t, int from)
{
    int depth = 0;
    for (int j = from; j < t.size(); ++j) {
        if (isPunct(t, j, "(") || isPunct(t, j, "[") || isPunct(t, j, "{"))
            ++depth;
        else if ((isPunct(t, j, ")") || isPunct(t, j, "]") || isPunct(t, j, "}")) && --depth < 0)
            return j;
        else if (depth == 0 && (isPunct(t, j, ";") || isPunct(t, j, ",")))
            return j;
    }
    return t.size();
}

Bindings bindingsOf(const QVector<Token> &t)
{
    Bindings out;
    QHash<QString, QString> aliases; // a loop variable over a named table
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i).kind != Token::Ident || isWrapper(t.at(i).text))
            continue;
        int at = i + 1;
        if (isPunct(t, at, "[")) // name[] = {...}
            at = closing(t, at);
        Range init{-1, -1};
        if (isPunct(t, at, "=") && !isPunct(t, at + 1, "=")) {
            init = {at + 1, initializerEnd(t, at + 1)};
        } else if (isPunct(t, at, ":") && isPunct(t, at + 1, "{")) {
            init = {at + 1, closing(t, at + 1)};
        } else if (isPunct(t, at, ":") && at + 2 < t.size() && t.at(at + 1).kind == Token::Ident
                   && isPunct(t, at + 2, ")")) {
            aliases.insert(t.at(i).text, t.at(at + 1).text);
            continue;
        } else if (isPunct(t, at, "{") && i > 0 && t.at(i - 1).kind == Token::Ident
                   && t.at(i - 1).text != QLatin1String("namespace") && t.at(i - 1).text != QLatin1String("struct")
                   && t.at(i - 1).text != QLatin1String("class") && t.at(i - 1).text != QLatin1String("enum")) {
            init = {at, closing(t, at)};
        } else {
            continue;
        }
        if (init.begin >= init.end)
            continue;
        const bool table = isPunct(t, init.begin, "{");
        bool plain = true;
        QVector<Found> texts;
        for (int k = init.begin; k < init.end; ++k) {
            // A table's resource paths and number keys are no texts to show.
            if (t.at(k).kind == Token::String && !t.at(k).text.startsWith(QLatin1String(":/"))
                && t.at(k).text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                texts.append({t.at(k).text, t.at(k).line});
            else if (t.at(k).kind == Token::Ident && !isWrapper(t.at(k).text))
                plain = false;
        }
        if (!texts.isEmpty() && (table || plain))
            out[t.at(i).text] += texts;
    }
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it)
        if (out.contains(it.value()))
            out[it.key()] += out.value(it.value());
    return out;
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
QVector<Found> textsOf(const Form &form, const QVector<Token> &t, const Bindings &bound = Bindings())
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
                stringsIn(t, args.at(form.index), out, bound);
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

// Functions of a file that hand one of their parameters to the translator
// as it is: a call of one is a form of its own.
QVector<Form> wrappersIn(const QString &file, const QVector<Token> &t)
{
    QVector<Form> out;
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i).kind != Token::Ident || !isPunct(t, i + 1, "(") || isPunct(t, i - 1, ".")
            || isPunct(t, i - 1, "->"))
            continue;
        const int after = closing(t, i + 1);
        int open = after;
        while (open < t.size() && t.at(open).kind == Token::Ident
               && (t.at(open).text == QLatin1String("const") || t.at(open).text == QLatin1String("override")))
            ++open;
        if (!isPunct(t, open, "{"))
            continue;
        QStringList params;
        for (const Range &param : parts(t, i + 1)) {
            QString name;
            for (int k = param.begin; k < param.end && !isPunct(t, k, "="); ++k)
                if (t.at(k).kind == Token::Ident)
                    name = t.at(k).text;
            params << name;
        }
        const int end = closing(t, open);
        for (int k = open; k < end; ++k) {
            const QString &called = t.at(k).text;
            const bool translator = t.at(k).kind == Token::Ident
                                    && (called == QLatin1String("trText")
                                        || ((called == QLatin1String("tr") || called == QLatin1String("translate"))
                                            && (isPunct(t, k - 1, "->") || isPunct(t, k - 1, "::"))));
            if (!translator || !isPunct(t, k + 1, "("))
                continue;
            const QVector<Range> args = parts(t, k + 1);
            if (args.isEmpty() || args.first().end - args.first().begin != 1)
                continue;
            const int index = params.indexOf(t.at(args.first().begin).text);
            if (index >= 0 && !t.at(i).text.isEmpty() && t.at(i).text != called)
                out.append({file, QString(), t.at(i).text, Form::Call, index});
        }
        i = end - 1;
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
QStringList sourceFiles(const QString &root, const QStringList &patterns = {"*.cpp", "*.h"})
{
    QStringList files;
    QDirIterator it(root, patterns, QDir::Files, QDirIterator::Subdirectories);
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

// The texts of a form file that the program passes through the translator
// when it builds the window: captions, titles, tips and placeholders, in
// whatever language the form writes them. With
// `shown`, every text a user may see there, also those marked as not to be
// translated and those without a Latin letter.
QVector<Found> formTexts(const QString &path, bool shown = false)
{
    static const QStringList translated = {"text", "title", "windowTitle", "toolTip", "placeholderText"};
    QVector<Found> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    bool inTranslated = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()
            && (xml.name() == QLatin1String("property") || xml.name() == QLatin1String("attribute"))) {
            inTranslated = translated.contains(xml.attributes().value(QLatin1String("name")).toString());
        } else if (xml.isEndElement()
                   && (xml.name() == QLatin1String("property") || xml.name() == QLatin1String("attribute"))) {
            inTranslated = false;
        } else if (inTranslated && xml.isStartElement() && xml.name() == QLatin1String("string")
                   && (shown || xml.attributes().value(QLatin1String("notr")) != QLatin1String("true"))) {
            const int line = int(xml.lineNumber());
            const QString text = xml.readElementText();
            if (shown ? !text.trimmed().isEmpty() : text.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
                out.append({text, line});
        }
    }
    return out;
}

// A dictionary key rather than English ("allN", "equalW", "Name2"): the
// English dictionary must render it too.
bool isKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("^\\S*[a-z][A-Z0-9]$"));
    return key.match(text).hasMatch();
}

// A source text written in another script than English ("исходное значение
// фильтра"): the English dictionary must render it too.
bool isForeign(const QString &text)
{
    static const QRegularExpression foreign(QStringLiteral("[^\\P{L}\\p{Latin}]"));
    return foreign.match(text).hasMatch();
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

// A file chooser's filter: "Name (patterns)", one or more joined by ";;".
bool isFileFilter(const QString &text)
{
    static const QRegularExpression filter(QStringLiteral("^([^();]*\\(\\*[^()]*\\)(;;)?)+$"));
    return filter.match(text).hasMatch();
}

// Qt separates the patterns of one filter with blanks; any other mark makes
// one pattern that matches no file.
QStringList badPatterns(const QString &filters)
{
    QStringList bad;
    static const QRegularExpression group(QStringLiteral("\\(([^()]*)\\)"));
    QRegularExpressionMatchIterator it = group.globalMatch(filters);
    while (it.hasNext()) {
        for (const QString &pattern : it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (pattern.contains(QLatin1Char(';')) || pattern.contains(QLatin1Char(','))
                || pattern.contains(QLatin1Char('|')))
                bad << pattern;
    }
    return bad;
}

// The form texts that stay as they are in every language, each with its
// reason: "text|reason" lines of the list beside this test.
QHash<QString, QString> keptFormTexts(const QString &path)
{
    QHash<QString, QString> kept;
    for (const QString &line : readFile(path).split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        const int bar = entry.lastIndexOf(QLatin1Char('|'));
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')) || bar <= 0)
            continue;
        kept.insert(entry.left(bar), entry.mid(bar + 1).trimmed());
    }
    return kept;
}

// The dictionary lines that read as their English text and are right so,
// each with its reason: "code|text|reason" lines of the list beside this test.
QHash<QString, QString> keptEnglishLines(const QString &path)
{
    QHash<QString, QString> kept;
    for (const QString &line : readFile(path).split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')) || parts.size() != 3)
            continue;
        kept.insert(parts.at(0) + QLatin1Char('|') + parts.at(1), parts.at(2).trimmed());
    }
    return kept;
}

const QStringList dictionaryCodes = {"en", "ru", "by", "kz", "uz", "uzl", "de", "fr",
                                     "es", "esl", "ua", "ro", "lt", "pl", "cn"};

} // namespace

class tst_Dictionaries : public QObject
{
    Q_OBJECT

    QVector<Use> uses;
    QVector<Use> fileFilters;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(lang);
        const QString root = QStringLiteral(VEKO_SOURCE_DIR);
        QVector<int> foundByForm(forms.size(), 0);
        for (const QString &file : sourceFiles(root)) {
            const QVector<Token> tokens = tokenize(readFile(root + QLatin1Char('/') + file));
            for (const Token &token : tokens)
                if (token.kind == Token::String && isFileFilter(token.text))
                    fileFilters.append({file + QLatin1Char(':') + QString::number(token.line), token.text});
            const Bindings bound = bindingsOf(tokens);
            for (int f = 0; f < forms.size(); ++f) {
                if (!forms.at(f).file.isEmpty() && forms.at(f).file != file)
                    continue;
                for (const Found &found : textsOf(forms.at(f), tokens, bound)) {
                    uses.append({file + QLatin1Char(':') + QString::number(found.line), found.text});
                    ++foundByForm[f];
                }
            }
            for (const Form &wrapper : wrappersIn(file, tokens))
                for (const Found &found : textsOf(wrapper, tokens, bound))
                    uses.append({file + QLatin1Char(':') + QString::number(found.line), found.text});
        }
        for (const QString &file : sourceFiles(root, {"*.ui"}))
            for (const Found &found : formTexts(root + QLatin1Char('/') + file))
                uses.append({file + QLatin1Char(':') + QString::number(found.line), found.text});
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

    void readsThroughNamesAndPassers()
    {
        const QString source = QStringLiteral(
            "QToolButton *Pane::toolButton(const QString &text, int size) const { b->setText(trText(text)); }\n"
            "void Pane::build() {\n"
            "    const QString add = QStringLiteral(\"Add\");\n"
            "    toolButton(QStringLiteral(\"More\"), 1);\n"
            "    toolButton(add, 2);\n"
            "    const char *const notes[] = {\"First note\", \"Second note\"};\n"
            "    label->setText(trText(QString::fromLatin1(notes[row])));\n"
            "    for (const QString &name : {QStringLiteral(\"One\"), QStringLiteral(\"Two\")})\n"
            "        trText(name);\n"
            "    const QString path = other ? QStringLiteral(\"x\") : QStringLiteral(\"y\");\n"
            "    trText(path) + trText(label->text());\n"
            "}\n");
        const QVector<Token> tokens = tokenize(source);
        const Bindings bound = bindingsOf(tokens);
        const QVector<Form> passers = wrappersIn(QStringLiteral("pane.cpp"), tokens);
        QCOMPARE(passers.size(), 1);
        QCOMPARE(passers.first().name, QStringLiteral("toolButton"));
        QCOMPARE(passers.first().index, 0);
        QStringList texts;
        for (const Form &form : QVector<Form>{forms.first(), passers.first()})
            for (const Found &found : textsOf(form, tokens, bound))
                texts << found.text;
        texts.sort();
        QCOMPARE(texts, QStringList({"Add", "First note", "More", "One", "Second note", "Two"}));

        QTemporaryDir dir;
        QFile form(dir.filePath(QStringLiteral("a.ui")));
        QVERIFY(form.open(QIODevice::WriteOnly));
        form.write("<ui><widget class=\"QWidget\" name=\"page\">\n"
                   "<property name=\"windowTitle\"><string notr=\"true\">Form</string></property>\n"
                   "<attribute name=\"title\"><string>AdditionalP</string></attribute>\n"
                   "<property name=\"text\"><string>100</string></property>\n"
                   "<property name=\"objectName\"><string>labelName</string></property>\n"
                   "<property name=\"toolTip\"><string>A tip</string></property>\n"
                   "</widget></ui>\n");
        form.close();
        QStringList captions;
        for (const Found &found : formTexts(form.fileName()))
            captions << found.text + QLatin1Char('@') + QString::number(found.line);
        QCOMPARE(captions, QStringList({"AdditionalP@3", "A tip@6"}));
    }

    void linesPresent_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : dictionaryCodes)
            QTest::newRow(qPrintable(code)) << code;
    }
    // Every literal text has a non-empty line in each language but English;
    // English needs lines for the key texts and the texts written in another
    // script only. The program's name stays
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
            if (code == QLatin1String("en") && !isKey(use.text) && !isForeign(use.text))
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

    void fileFilterForm()
    {
        QVERIFY(isFileFilter(QStringLiteral("CSV (*.csv)")));
        QVERIFY(isFileFilter(QStringLiteral("All files(*.*)")));
        QVERIFY(isFileFilter(QStringLiteral("Images (*.png *.jpg);;All (*)")));
        QVERIFY(!isFileFilter(QStringLiteral("SELECT COUNT(*) FROM t1")));
        QCOMPARE(badPatterns(QStringLiteral("Veko projects (*.%1;*.vpr)")), QStringList{"*.%1;*.vpr"});
        QCOMPARE(badPatterns(QStringLiteral("Images (*.png *.jpg);;All (*)")), QStringList());
    }

    // Every file filter of the program in Qt's form.
    void fileFiltersSeparatedByBlanks()
    {
        QVERIFY(fileFilters.size() >= 5);
        QStringList wrong;
        for (const Use &use : qAsConst(fileFilters))
            if (!badPatterns(use.text).isEmpty())
                wrong << QStringLiteral("\"%1\" (%2)").arg(use.text, use.where);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Every text a user may see in a form file is one the window translates
    // from the dictionaries, or one kept as it is for a reason written in the
    // list beside this test; the list names no text that no form shows.
    void formTextsTranslatedOrKept()
    {
        const QString root = QStringLiteral(VEKO_SOURCE_DIR);
        const QHash<QString, QString> kept = keptFormTexts(root + QStringLiteral("/tests/core/formtextskept.txt"));
        QVERIFY(!kept.isEmpty());
        QVector<Translator::Dictionary> dictionaries;
        for (const QString &code : dictionaryCodes.mid(1)) {
            dictionaries.append(Translator::Dictionary());
            Translator::load(dictionaries.last(), code);
        }
        QStringList neither;
        QSet<QString> shown;
        for (const QString &file : sourceFiles(root, {"*.ui"})) {
            for (const Found &found : formTexts(root + QLatin1Char('/') + file, true)) {
                shown.insert(found.text);
                if (kept.contains(found.text) || found.text == QLatin1String("VekoBase"))
                    continue;
                for (const Translator::Dictionary &dictionary : qAsConst(dictionaries))
                    if (dictionary.value(found.text).isEmpty()) {
                        neither << QStringLiteral("\"%1\" (%2:%3)").arg(found.text, file).arg(found.line);
                        break;
                    }
            }
        }
        QVERIFY2(neither.isEmpty(), qPrintable(QStringLiteral("neither translated nor kept: ") + neither.join(", ")));
        QStringList stale;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (!shown.contains(it.key()))
                stale << it.key();
            QVERIFY2(!it.value().isEmpty(), qPrintable(QStringLiteral("no reason given for ") + it.key()));
        }
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("kept but in no form: ") + stale.join(", ")));
    }

    // A line that reads as its English text is one nobody translated, unless
    // the list beside this test names it with the reason it reads so; the list
    // names no line that reads otherwise.
    void noEnglishCopies_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : dictionaryCodes.mid(1))
            QTest::newRow(qPrintable(code)) << code;
    }
    void noEnglishCopies()
    {
        QFETCH(QString, code);
        const QHash<QString, QString> kept =
            keptEnglishLines(QStringLiteral(VEKO_SOURCE_DIR) + QStringLiteral("/tests/core/dictionarykept.txt"));
        QVERIFY(!kept.isEmpty());
        Translator::Dictionary english;
        Translator::load(english, QStringLiteral("en"));
        Translator::Dictionary dictionary;
        Translator::load(dictionary, code);
        QStringList copied;
        for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
            if (it.value() != english.value(it.key(), it.key()))
                continue;
            const QString reason = kept.value(code + QLatin1Char('|') + it.key());
            if (reason.isEmpty())
                copied << QStringLiteral("\"%1\"").arg(it.key());
        }
        copied.sort();
        QVERIFY2(copied.isEmpty(), qPrintable(QStringLiteral("%1 has the English text as its translation of %2")
                                                  .arg(code, copied.join(QStringLiteral(", ")))));
        QStringList stale;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (it.key().section(QLatin1Char('|'), 0, 0) != code)
                continue;
            const QString text = it.key().section(QLatin1Char('|'), 1);
            if (!dictionary.contains(text) || dictionary.value(text) != english.value(text, text))
                stale << QStringLiteral("\"%1\"").arg(text);
        }
        stale.sort();
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1 is listed as reading as English but translates %2")
                                                 .arg(code, stale.join(QStringLiteral(", ")))));
    }

    // Texts shown on one row around a box read as one phrase ("Decimals [2]
    // after comma"): in no language do the two sides say the same word.
    void rowTextsDoNotRepeat_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        for (const QString &code : dictionaryCodes)
            QTest::newRow(qPrintable(code + QStringLiteral(" decimals"))) << code << "Decimals" << "after comma";
    }
    void rowTextsDoNotRepeat()
    {
        QFETCH(QString, code);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Translator::Dictionary dictionary;
        Translator::load(dictionary, code);
        const QString left = dictionary.value(before, before).toLower();
        const QString right = dictionary.value(after, after).toLower();
        const QRegularExpression blank(QStringLiteral("[^\\p{L}]+"));
        // A word within a longer one counts too: Chinese writes no blanks.
        for (const QString &one : left.split(blank, Qt::SkipEmptyParts))
            for (const QString &other : right.split(blank, Qt::SkipEmptyParts))
                QVERIFY2(qMin(one.size(), other.size()) < 3 || (!one.contains(other) && !other.contains(one)),
                         qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" both say \"%4\"")
                                        .arg(code, left, right, one.size() < other.size() ? one : other)));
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
