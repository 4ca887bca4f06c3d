/*
 * Runs finds and replacements on one Word range. Both findOnly and replace escape their texts and
 * end in run, which keeps the origin and the count of executions that every search depends on. A
 * replacement too long for one execution is put in piece by piece, a placeholder marking where the
 * next piece belongs.
 */
#include "documents/word/wordfinder.h"

wordFinder::wordFinder(const officeObject &r, int wordVersion, bool clear, const officeObject &o)
    : range(r), origin(o), member(wordExecute::member(wordVersion)), findMember(wordExecute::member(wordVersion, 10))
{
    find = range.querySubObject(QStringLiteral("Find"));
    if (find.isNull() || !clear)
        return;
    find.dynamicCall(QStringLiteral("ClearFormatting()"));
    find.querySubObject(QStringLiteral("Replacement")).dynamicCall(QStringLiteral("ClearFormatting()"));
}

void wordFinder::restoreRange()
{
    if (origin.isNull())
        return;
    range.setProperty(QStringLiteral("Start"), origin.property(QStringLiteral("Start")));
    range.setProperty(QStringLiteral("End"), origin.property(QStringLiteral("End")));
}

bool wordFinder::run(const QString &call, const QVariantList &arguments)
{
    if (find.isNull())
        return false;
    // The copy has to be made before the first execution, since a hit already narrows the range
    // and the full extent would be lost.
    if (executions == 0 && origin.isNull())
        origin = range.querySubObject(QStringLiteral("Duplicate()"));
    // Done before the next search and not after the last one, so the range still covers the hit
    // when the caller gets the result.
    if (executions > 0)
        restoreRange();
    ++executions;
    return find.dynamicCall(call, arguments).toBool();
}

bool wordFinder::execute(const wordFindArguments &arguments)
{
    return run(member, arguments.list());
}

bool wordFinder::findOnly(const QString &findText, bool matchCase, int wrap)
{
    wordFindArguments arguments;
    arguments.findText = wordExecute::escaped(findText);
    arguments.matchCase = matchCase;
    arguments.wrap = wrap;
    return run(findMember, arguments.list(false));
}

bool wordFinder::replace(const QString &findText, const QString &value, bool matchCase, int wrap, int replace)
{
    wordFindArguments arguments;
    arguments.findText = wordExecute::escaped(findText);
    arguments.matchCase = matchCase;
    arguments.wrap = wrap;
    arguments.replaceWith = wordExecute::escaped(value);
    arguments.replace = replace;
    if (arguments.replaceWith.size() <= wordExecute::longestReplacement)
        return execute(arguments);

    // An escaped value of 600 characters is cut into 243, 243 and 114 and takes four executions,
    // the fourth removing the placeholder.
    const QString placeholder = wordExecute::placeholder();
    const QStringList pieces = wordExecute::pieces(arguments.replaceWith);
    arguments.matchCase = true;
    bool found = false;
    for (int i = 0; i < pieces.size(); ++i) {
        arguments.replaceWith = pieces.at(i) + placeholder;
        const bool hit = execute(arguments);
        if (i == 0) {
            // Only the first execution looks for the caller's text, so it alone decides the
            // result; without a hit no placeholder was written and there is nothing to continue.
            found = hit;
            if (!found)
                return false;
        }
        // Replacing all is needed from here on: if the first piece went into several hits, each of
        // them now ends in the same placeholder.
        arguments.findText = placeholder;
        arguments.replace = wordConstants::replaceAll;
    }
    arguments.replaceWith.clear();
    execute(arguments);
    return found;
}
