#include "tests/support/office/fakeword.h"

#include "tests/support/fakeplatform.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>

QSharedPointer<wordSpan> wordStory::span(int start, int end)
{
    auto made = QSharedPointer<wordSpan>::create();
    made->start = qBound(0, start, text.size());
    made->end = qBound(made->start, end, text.size());
    spans << made.toWeakRef();
    return made;
}

void wordStory::edit(int pos, int removed, const QString &inserted)
{
    text.replace(pos, removed, inserted);
    const int delta = inserted.size() - removed;
    auto move = [&](int &at, bool isEnd) {
        if (at >= pos + removed && (at > pos || removed > 0))
            at += delta;
        else if (at > pos)
            at = isEnd ? pos + inserted.size() : pos;
    };
    for (int i = spans.size() - 1; i >= 0; --i) {
        QSharedPointer<wordSpan> s = spans.at(i).toStrongRef();
        if (!s) {
            spans.removeAt(i);
            continue;
        }
        move(s->start, false);
        move(s->end, true);
    }
}

QSharedPointer<wordStory> wordTable::cell(int row, int column)
{
    if (row < 1 || column < 1)
        return QSharedPointer<wordStory>();
    const int columns = rows.isEmpty() ? column : rows.first().size();
    if (column > columns)
        return QSharedPointer<wordStory>();
    while (rows.size() < row) {
        QList<QSharedPointer<wordStory>> cells;
        for (int k = 0; k < columns; ++k)
            cells << QSharedPointer<wordStory>::create();
        rows << cells;
    }
    return rows.at(row - 1).at(column - 1);
}

namespace {
const QChar wordTableChar(0xFFF9);

// The settings of a Find, shared with its Replacement.
struct findSettings
{
    QString text;
    QString replacement;
    bool forward = true;
    int wrap = 0; // wdFindStop 0, wdFindContinue 1
    bool matchCase = false;
    bool wholeWord = false;
    bool wildcards = false;
    bool found = false;
};

// Word's codes in a search text: "^p" paragraph, "^t" tab, "^^" caret.
QString searchCodes(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('^') && i + 1 < text.size()) {
            const QChar code = text.at(i + 1);
            if (code == QLatin1Char('p')) { out += QLatin1Char('\r'); ++i; continue; }
            if (code == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
            if (code == QLatin1Char('^')) { out += QLatin1Char('^'); ++i; continue; }
        }
        out += text.at(i);
    }
    return out;
}

// The same in a replacement, with "^c" the clipboard's text and "^&" the hit.
QString replacementCodes(const QString &text, const QString &hit)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('^') && i + 1 < text.size()) {
            const QChar code = text.at(i + 1);
            if (code == QLatin1Char('c')) { out += QGuiApplication::clipboard()->text(); ++i; continue; }
            if (code == QLatin1Char('&')) { out += hit; ++i; continue; }
            // A caret pair is one caret, whatever follows it.
            if (code == QLatin1Char('^')) { out += QStringLiteral("^^"); ++i; continue; }
        }
        out += text.at(i);
    }
    return searchCodes(out);
}

QRegularExpression findPattern(const findSettings &settings)
{
    QString pattern;
    const QString text = searchCodes(settings.text);
    if (settings.wildcards) {
        for (const QChar c : text) {
            if (c == QLatin1Char('?'))
                pattern += QLatin1Char('.');
            else if (c == QLatin1Char('*'))
                pattern += QStringLiteral(".*?");
            else
                pattern += QRegularExpression::escape(QString(c));
        }
    } else {
        pattern = QRegularExpression::escape(text);
    }
    // Word takes whole words only for a text that is one word.
    static const QRegularExpression word(QStringLiteral("^\\w+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (settings.wholeWord && word.match(text).hasMatch())
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
    if (!settings.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

// The first hit in [from, to) (the last one when searching backwards); -1 when none.
int hitIn(const QString &text, const QRegularExpression &pattern, int from, int to, bool forward, int *length)
{
    int found = -1;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text.left(to), from);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0)
            continue;
        found = match.capturedStart();
        *length = match.capturedLength();
        if (forward)
            break;
    }
    return found;
}

class sinkFake : public officeFake
{
public:
    using officeFake::officeFake;

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        if (isPut(kinds) && !arguments.isEmpty()) {
            values.insert(member, arguments.first());
            return automationResult::ok;
        }
        return give(result, values.value(member));
    }
    QVariantMap values;
};

class wordRange : public officeFake
{
public:
    wordRange(officeHooks *hooks, QSharedPointer<wordDocumentData> doc, QSharedPointer<wordStory> story,
              QSharedPointer<wordSpan> span, bool selection = false)
        : officeFake(selection ? QStringLiteral("Selection") : QStringLiteral("Range"), hooks), doc(doc),
          story(story), place(span), selection(selection)
    {
    }

    QSharedPointer<wordStory> currentStory() const { return selection ? doc->selectionStory : story; }
    QSharedPointer<wordSpan> currentSpan() const { return selection ? doc->selection : place; }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override;

private:
    QSharedPointer<wordDocumentData> doc;
    QSharedPointer<wordStory> story;
    QSharedPointer<wordSpan> place;
    bool selection;
};

class wordReplacement : public officeFake
{
public:
    wordReplacement(officeHooks *hooks, QSharedPointer<findSettings> settings)
        : officeFake(QStringLiteral("Replacement"), hooks), settings(settings)
    {
    }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("ClearFormatting"))
            return automationResult::ok;
        if (member == QLatin1String("Text")) {
            if (isPut(kinds))
                settings->replacement = arguments.value(0).toString();
            return give(result, settings->replacement);
        }
        return automationResult::memberNotFound;
    }

private:
    QSharedPointer<findSettings> settings;
};

class wordFind : public officeFake
{
public:
    wordFind(officeHooks *hooks, wordRange *range)
        : officeFake(QStringLiteral("Find"), hooks), story(range->currentStory()), place(range->currentSpan()),
          settings(QSharedPointer<findSettings>::create())
    {
    }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("ClearFormatting"))
            return automationResult::ok;
        if (member == QLatin1String("Replacement"))
            return give(result, new wordReplacement(hooks, settings));
        if (member == QLatin1String("Found"))
            return give(result, settings->found);
        if (member == QLatin1String("Execute") || member == QLatin1String("Execute2007")) {
            // FindText, MatchCase, MatchWholeWord, MatchWildcards, MatchSoundsLike,
            // MatchAllWordForms, Forward, Wrap, Format, ReplaceWith, Replace.
            int replace = 0;
            if (!arguments.isEmpty()) {
                hooks->findExecutions << (QVariantList{member} + arguments);
                // Ten arguments find without replacing.
                if (arguments.size() != 11 && arguments.size() != 10)
                    return automationResult::badParamCount;
                settings->text = arguments.at(0).toString();
                settings->matchCase = arguments.at(1).toBool();
                settings->wholeWord = arguments.at(2).toBool();
                settings->wildcards = arguments.at(3).toBool();
                settings->forward = arguments.at(6).toBool();
                settings->wrap = arguments.at(7).toInt();
                settings->replacement = arguments.at(9).toString();
                replace = arguments.value(10, 0).toInt();
            } else if (!settings->replacement.isEmpty()) {
                replace = 1;
            }
            if (replace != 0 && settings->replacement.size() > 255)
                return automationResult::exception; // "String parameter too long"
            if (hooks->lockedTexts.contains(settings->text))
                replace = 0;
            return give(result, execute(replace));
        }
        const QHash<QString, int> flags{{QStringLiteral("Text"), 0},      {QStringLiteral("Forward"), 1},
                                        {QStringLiteral("Wrap"), 2},      {QStringLiteral("MatchCase"), 3},
                                        {QStringLiteral("MatchWholeWord"), 4}, {QStringLiteral("MatchWildcards"), 5},
                                        {QStringLiteral("Format"), 6},    {QStringLiteral("MatchAllWordForms"), 6}};
        if (!flags.contains(member))
            return automationResult::memberNotFound;
        if (!isPut(kinds))
            return give(result, QVariant());
        const QVariant value = arguments.value(0);
        switch (flags.value(member)) {
        case 0: settings->text = value.toString(); break;
        case 1: settings->forward = value.toBool(); break;
        case 2: settings->wrap = value.toInt(); break;
        case 3: settings->matchCase = value.toBool(); break;
        case 4: settings->wholeWord = value.toBool(); break;
        case 5: settings->wildcards = value.toBool(); break;
        default: break;
        }
        return automationResult::ok;
    }

private:
    bool execute(int replace)
    {
        const QRegularExpression pattern = findPattern(*settings);
        const QString &text = story->text;
        const bool collapsed = place->start == place->end;
        const int from = collapsed && !settings->forward ? 0 : place->start;
        const int to = collapsed ? (settings->forward ? text.size() : place->start) : place->end;
        int length = 0;
        int at = hitIn(text, pattern, from, to, settings->forward, &length);
        const bool wrapped = settings->wrap == 1;
        if (at < 0 && wrapped)
            at = hitIn(text, pattern, 0, text.size(), settings->forward, &length);
        settings->found = at >= 0;
        if (at < 0)
            return false;
        if (replace == 2) {
            // Every hit of the scope (the whole story when wrapping).
            int scopeStart = wrapped ? 0 : from;
            int scopeEnd = wrapped ? text.size() : to;
            int last = at;
            int lastLength = length;
            int pos = scopeStart;
            while ((at = hitIn(story->text, pattern, pos, scopeEnd, true, &length)) >= 0) {
                const QString with = replacementCodes(settings->replacement, story->text.mid(at, length));
                story->edit(at, length, with);
                scopeEnd += with.size() - length;
                last = at;
                lastLength = with.size();
                pos = at + with.size();
            }
            place->start = last;
            place->end = last + lastLength;
            return true;
        }
        if (replace == 1) {
            const QString with = replacementCodes(settings->replacement, text.mid(at, length));
            story->edit(at, length, with);
            length = with.size();
        }
        place->start = at;
        place->end = at + length;
        return true;
    }

    QSharedPointer<wordStory> story;
    QSharedPointer<wordSpan> place;
    QSharedPointer<findSettings> settings;
};

class wordCell : public officeFake
{
public:
    wordCell(officeHooks *hooks, QSharedPointer<wordDocumentData> doc, QSharedPointer<wordStory> story)
        : officeFake(QStringLiteral("Cell"), hooks), doc(doc), story(story)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        if (member == QLatin1String("Range"))
            return give(result, new wordRange(hooks, doc, story, story->span(0, story->text.size())));
        if (member == QLatin1String("Select")) {
            doc->selectionStory = story;
            doc->selection = story->span(0, story->text.size());
            return automationResult::ok;
        }
        return automationResult::memberNotFound;
    }

private:
    QSharedPointer<wordDocumentData> doc;
    QSharedPointer<wordStory> story;
};

class wordTableFake : public officeFake
{
public:
    wordTableFake(officeHooks *hooks, QSharedPointer<wordDocumentData> doc, QSharedPointer<wordTable> table)
        : officeFake(QStringLiteral("Table"), hooks), doc(doc), table(table)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Cell")) {
            QSharedPointer<wordStory> cell = table->cell(arguments.value(0).toInt(), arguments.value(1).toInt());
            if (!cell)
                return automationResult::exception;
            return give(result, new wordCell(hooks, doc, cell));
        }
        if (member == QLatin1String("Rows") || member == QLatin1String("Count"))
            return give(result, table->rows.size());
        return automationResult::memberNotFound;
    }

private:
    QSharedPointer<wordDocumentData> doc;
    QSharedPointer<wordTable> table;
};

class wordTables : public officeFake
{
public:
    // With a count, the tables a range touches: counted, not items.
    wordTables(officeHooks *hooks, QSharedPointer<wordDocumentData> doc, int touched = -1)
        : officeFake(QStringLiteral("Tables"), hooks), doc(doc), touched(touched)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Count"))
            return give(result, touched >= 0 ? touched : doc->tables.size());
        if (member == QLatin1String("Item")) {
            const int index = arguments.value(0).toInt();
            if (index < 1 || index > doc->tables.size())
                return automationResult::exception;
            return give(result, new wordTableFake(hooks, doc, doc->tables.at(index - 1)));
        }
        if (member == QLatin1String("Add"))
            return add(arguments, result);
        return automationResult::memberNotFound;
    }

private:
    // Add(Range, NumRows, NumColumns): the table takes the range's place in
    // the main text. Word refuses a table without rows or columns.
    qint32 add(const QVariantList &arguments, automationValue *result)
    {
        auto *range = argumentObject<wordRange>(arguments.value(0));
        const int rowCount = arguments.value(1).toInt();
        const int columns = arguments.value(2).toInt();
        const QSharedPointer<wordStory> main = doc->stories.value(1);
        if (!range || rowCount < 1 || columns < 1 || range->currentStory() != main)
            return automationResult::exception;
        const QSharedPointer<wordSpan> span = range->currentSpan();
        const int at = span->start;
        main->edit(at, span->end - at, QString(wordTableChar));
        auto table = QSharedPointer<wordTable>::create();
        table->place = main->span(at, at + 1);
        for (int row = 0; row < rowCount; ++row) {
            QList<QSharedPointer<wordStory>> cells;
            for (int column = 0; column < columns; ++column)
                cells << QSharedPointer<wordStory>::create();
            table->rows << cells;
        }
        doc->tables << table;
        doc->mainTables << table->place;
        return give(result, new wordTableFake(hooks, doc, table));
    }

    QSharedPointer<wordDocumentData> doc;
    int touched;
};

class wordShapes : public officeFake
{
public:
    // Without a story the document's shapes: a picture goes in nowhere in
    // the text. With the selection flag the selection's place at the call.
    wordShapes(officeHooks *hooks, QSharedPointer<wordDocumentData> doc,
               QSharedPointer<wordStory> story = QSharedPointer<wordStory>(),
               QSharedPointer<wordSpan> span = QSharedPointer<wordSpan>(), bool selection = false)
        : officeFake(QStringLiteral("InlineShapes"), hooks), doc(doc), story(story), place(span), selection(selection)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member != QLatin1String("AddPicture"))
            return automationResult::memberNotFound;
        const QString file = arguments.value(0).toString();
        if (!QFile::exists(file))
            return automationResult::exception;
        doc->pictures << file;
        const QSharedPointer<wordStory> at = selection ? doc->selectionStory : story;
        const QSharedPointer<wordSpan> span = selection ? doc->selection : place;
        if (at && span) {
            at->edit(span->start, span->end - span->start, QString(QChar(0xFFFC)));
            span->start += 1;
            span->end = span->start;
        }
        return give(result, new sinkFake(QStringLiteral("InlineShape"), hooks));
    }

private:
    QSharedPointer<wordDocumentData> doc;
    QSharedPointer<wordStory> story;
    QSharedPointer<wordSpan> place;
    bool selection;
};

class wordDocument : public officeFake
{
public:
    wordDocument(officeHooks *hooks, QSharedPointer<wordDocumentData> doc)
        : officeFake(QStringLiteral("Document"), hooks), doc(doc)
    {
    }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        const QSharedPointer<wordStory> main = doc->stories.value(1);
        if (member == QLatin1String("Content"))
            return give(result, new wordRange(hooks, doc, main, main->span(0, main->text.size())));
        if (member == QLatin1String("Range"))
            return give(result, new wordRange(hooks, doc, main,
                                              main->span(arguments.value(0, 0).toInt(),
                                                         arguments.value(1, main->text.size()).toInt())));
        if (member == QLatin1String("StoryRanges")) {
            QSharedPointer<wordStory> story = doc->stories.value(arguments.value(0).toInt());
            if (!story)
                return automationResult::exception; // the collection has no such item
            return give(result, new wordRange(hooks, doc, story, story->span(0, story->text.size())));
        }
        if (member == QLatin1String("Tables"))
            return give(result, new wordTables(hooks, doc));
        if (member == QLatin1String("InlineShapes"))
            return give(result, new wordShapes(hooks, doc));
        if (member == QLatin1String("Saved")) {
            if (isPut(kinds))
                doc->saved = arguments.value(0).toBool();
            return give(result, doc->saved);
        }
        if (member == QLatin1String("PrintOut")) {
            ++doc->prints;
            doc->printArguments << arguments;
            return automationResult::ok;
        }
        static const QStringList proofing{QStringLiteral("SpellingChecked"), QStringLiteral("GrammarChecked"),
                                          QStringLiteral("ShowGrammaticalErrors"), QStringLiteral("ShowSpellingErrors")};
        if (proofing.contains(member)) {
            if (isPut(kinds))
                doc->properties.insert(member, arguments.value(0));
            return give(result, doc->properties.value(member));
        }
        if (member == QLatin1String("Close")) {
            doc->closed = true;
            return automationResult::ok;
        }
        if (member == QLatin1String("SaveAs"))
            return saveAs(arguments.value(0).toString());
        if (member == QLatin1String("Activate"))
            return automationResult::ok;
        return automationResult::memberNotFound;
    }

private:
    // The file holds the main text as a template file of this model does;
    // a saved document always has its last paragraph mark.
    qint32 saveAs(const QString &path)
    {
        QString text = doc->stories.value(1)->text;
        if (text.isEmpty())
            text = QStringLiteral("\r");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return automationResult::exception;
        file.write(text.replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8());
        doc->savedAs = path;
        doc->saved = true;
        return automationResult::ok;
    }

    QSharedPointer<wordDocumentData> doc;
};

class wordDocuments : public officeFake
{
public:
    wordDocuments(officeHooks *hooks, fakeWord *word) : officeFake(QStringLiteral("Documents"), hooks), word(word) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Count"))
            return give(result, word->documents.size());
        // "Open" loads the template file itself; the model makes the same
        // document of it as "Add" does.
        if (member != QLatin1String("Add") && member != QLatin1String("Open"))
            return automationResult::memberNotFound;
        // "Add" without a template: a new empty document.
        const bool blank = member == QLatin1String("Add") && arguments.isEmpty();
        QFile file(arguments.value(0).toString());
        if (hooks->failAdd() || (!blank && !file.open(QIODevice::ReadOnly)))
            return give(result, static_cast<officeFake *>(nullptr));
        auto doc = QSharedPointer<wordDocumentData>::create();
        auto main = QSharedPointer<wordStory>::create();
        if (!blank) {
            doc->templatePath = file.fileName();
            main->text = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        }
        doc->stories.insert(1, main);
        for (auto it = word->templateStories.cbegin(); it != word->templateStories.cend(); ++it) {
            auto story = QSharedPointer<wordStory>::create();
            story->type = it.key();
            story->text = it.value();
            doc->stories.insert(it.key(), story);
        }
        for (const QList<QStringList> &rows : qAsConst(word->templateTables)) {
            auto table = QSharedPointer<wordTable>::create();
            for (const QStringList &texts : rows) {
                QList<QSharedPointer<wordStory>> cells;
                for (const QString &text : texts) {
                    cells << QSharedPointer<wordStory>::create();
                    cells.last()->text = text;
                }
                table->rows << cells;
            }
            doc->tables << table;
        }
        for (const QString &table : qAsConst(word->tableTexts)) {
            const int at = main->text.indexOf(table);
            if (at >= 0)
                doc->mainTables << main->span(at, at + table.size());
        }
        doc->selectionStory = main;
        doc->selection = main->span(0, 0);
        word->documents << doc;
        return give(result, new wordDocument(hooks, doc));
    }

private:
    fakeWord *word;
};

class wordApplication : public officeFake
{
public:
    wordApplication(officeHooks *hooks, fakeWord *word) : officeFake(QStringLiteral("Word"), hooks), word(word) {}

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        if (member == QLatin1String("Documents"))
            return give(result, new wordDocuments(hooks, word));
        if (member == QLatin1String("Selection")) {
            QSharedPointer<wordDocumentData> doc = word->document();
            if (!doc)
                return give(result, static_cast<officeFake *>(nullptr));
            return give(result, new wordRange(hooks, doc, QSharedPointer<wordStory>(), QSharedPointer<wordSpan>(), true));
        }
        if (member == QLatin1String("Options"))
            return give(result, new sinkFake(QStringLiteral("Options"), hooks));
        if (member == QLatin1String("ActiveDocument")) {
            // The document made last.
            QSharedPointer<wordDocumentData> doc = word->document();
            if (!doc)
                return give(result, static_cast<officeFake *>(nullptr));
            return give(result, new wordDocument(hooks, doc));
        }
        if (member == QLatin1String("Run")) {
            const QString macro = arguments.value(0).toString();
            if (!word->macros.contains(macro))
                return automationResult::exception; // the document stays usable
            word->ranMacros << macro;
            return automationResult::ok;
        }
        if (member == QLatin1String("Quit")) {
            word->quit = true;
            return automationResult::ok;
        }
        if (member == QLatin1String("Activate"))
            return automationResult::ok;
        static const QStringList properties{QStringLiteral("Caption"), QStringLiteral("Visible"),
                                            QStringLiteral("ScreenUpdating"), QStringLiteral("ActivePrinter"),
                                            QStringLiteral("DisplayAlerts")};
        if (!properties.contains(member))
            return automationResult::memberNotFound;
        if (isPut(kinds)) {
            word->properties.insert(member, arguments.value(0));
            return automationResult::ok;
        }
        return give(result, word->properties.value(member));
    }

private:
    fakeWord *word;
};

qint32 wordRange::answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result)
{
    QSharedPointer<wordStory> story = currentStory();
    QSharedPointer<wordSpan> span = currentSpan();
    if (!story || !span)
        return automationResult::failed;
    const QString text = story->text.mid(span->start, span->end - span->start);
    if (member == QLatin1String("Text")) {
        if (isPut(kinds)) {
            const QString with = arguments.value(0).toString();
            story->edit(span->start, span->end - span->start, with);
            span->end = span->start + with.size();
            return automationResult::ok;
        }
        return give(result, text);
    }
    if (member == QLatin1String("Start") || member == QLatin1String("End")) {
        int &at = member == QLatin1String("Start") ? span->start : span->end;
        if (isPut(kinds)) {
            at = qBound(0, arguments.value(0).toInt(), story->text.size());
            if (span->end < span->start)
                (member == QLatin1String("Start") ? span->end : span->start) = at;
            return automationResult::ok;
        }
        return give(result, at);
    }
    if (member == QLatin1String("Range") || member == QLatin1String("Duplicate"))
        return give(result, new wordRange(hooks, doc, story, story->span(span->start, span->end)));
    if (member == QLatin1String("InsertAfter")) {
        // The range grows over the text; line feeds become paragraph marks.
        const QString inserted = arguments.value(0).toString().replace(QLatin1Char('\n'), QLatin1Char('\r'));
        const int end = span->end;
        story->edit(end, 0, inserted);
        span->end = end + inserted.size();
        return automationResult::ok;
    }
    if (member == QLatin1String("Find"))
        return give(result, new wordFind(hooks, this));
    if (member == QLatin1String("Select")) {
        doc->selectionStory = story;
        doc->selection = story->span(span->start, span->end);
        return automationResult::ok;
    }
    if (member == QLatin1String("Copy")) {
        QGuiApplication::clipboard()->setText(text);
        return automationResult::ok;
    }
    if (member == QLatin1String("Paste")) {
        const QString pasted = QGuiApplication::clipboard()->text();
        story->edit(span->start, span->end - span->start, pasted);
        span->start += pasted.size();
        span->end = span->start;
        hooks->pasted();
        return automationResult::ok;
    }
    if (member == QLatin1String("Delete") || member == QLatin1String("TypeBackspace")) {
        int from = span->start;
        int count = span->end - span->start;
        if (count == 0) {
            // Delete(Unit, Count): characters behind the cursor, in front of it
            // for a negative count.
            const int asked = member == QLatin1String("TypeBackspace") ? -1 : arguments.value(1, 1).toInt();
            if (asked < 0) {
                count = qMin(-asked, from);
                from -= count;
            } else {
                count = qMin(asked, story->text.size() - from);
            }
            if (count <= 0)
                return automationResult::ok;
        }
        story->edit(from, count, QString());
        span->start = span->end = from;
        return automationResult::ok;
    }
    if (member == QLatin1String("Collapse")) {
        // wdCollapseStart 1 (the default), wdCollapseEnd 0.
        if (arguments.value(0, 1).toInt() == 0)
            span->start = span->end;
        else
            span->end = span->start;
        return automationResult::ok;
    }
    if (member == QLatin1String("WholeStory")) {
        span->start = 0;
        span->end = story->text.size();
        return automationResult::ok;
    }
    if (member == QLatin1String("InsertFile")) {
        QFile file(arguments.value(0).toString());
        if (!file.open(QIODevice::ReadOnly))
            return automationResult::exception;
        const QString inserted = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        story->edit(span->start, span->end - span->start, inserted);
        doc->insertedFiles << file.fileName();
        span->end = span->start + inserted.size();
        return automationResult::ok;
    }
    if (member == QLatin1String("Tables")) {
        if (doc->mainTables.isEmpty() || story != doc->stories.value(1))
            return give(result, new wordTables(hooks, doc));
        const int from = span->start;
        const int to = qMax(span->end, span->start + 1);
        int touched = 0;
        for (const QSharedPointer<wordSpan> &table : qAsConst(doc->mainTables))
            touched += table->start < to && from < table->end ? 1 : 0;
        return give(result, new wordTables(hooks, doc, touched));
    }
    if (member == QLatin1String("InlineShapes")) {
        if (selection)
            return give(result, new wordShapes(hooks, doc, QSharedPointer<wordStory>(), QSharedPointer<wordSpan>(), true));
        return give(result, new wordShapes(hooks, doc, story, place));
    }
    if (member == QLatin1String("NextStoryRange"))
        return give(result, static_cast<officeFake *>(nullptr)); // one range per story
    if (member == QLatin1String("StoryType"))
        return give(result, story->type);
    return automationResult::memberNotFound;
}
}

fakeWord::fakeWord(fakeAutomation &automation)
    : officeProgram(automation, QStringLiteral("Word.Application"), [this] { return new wordApplication(&hooks, this); })
{
}

QSharedPointer<wordDocumentData> fakeWord::document(int index) const
{
    if (documents.isEmpty())
        return QSharedPointer<wordDocumentData>();
    return documents.value(index < 0 ? documents.size() - 1 : index);
}

QString fakeWord::layoutText(int index) const
{
    QSharedPointer<wordDocumentData> doc = document(index);
    if (!doc)
        return QString();
    QString text = doc->stories.value(1)->text;
    QList<QSharedPointer<wordTable>> placed;
    for (const QSharedPointer<wordTable> &table : qAsConst(doc->tables))
        if (table->place)
            placed << table;
    // From the last one, so that the places before it stay.
    std::sort(placed.begin(), placed.end(), [](const QSharedPointer<wordTable> &a, const QSharedPointer<wordTable> &b) {
        return a->place->start > b->place->start;
    });
    for (const QSharedPointer<wordTable> &table : qAsConst(placed)) {
        const int at = table->place->start;
        if (at >= text.size() || text.at(at) != wordTableChar)
            continue;
        QStringList rows;
        for (const QList<QSharedPointer<wordStory>> &cells : qAsConst(table->rows)) {
            QStringList texts;
            for (const QSharedPointer<wordStory> &cell : cells)
                texts << cell->text;
            rows << texts.join(QLatin1Char('|'));
        }
        text.replace(at, 1, QStringLiteral("{table %1}").arg(rows.join(QStringLiteral(" / "))));
    }
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString fakeWord::mainText(int index) const
{
    QSharedPointer<wordDocumentData> doc = document(index);
    return doc ? doc->stories.value(1)->text : QString();
}
