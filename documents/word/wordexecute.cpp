/*
 * Builds the call names, argument lists and texts for Word's Find without calling Word itself. A
 * long value goes through escaped first and pieces second, because the cutting relies on carets
 * standing in pairs. Each piece has at most 243 characters, so a placeholder of 12 still fits
 * within the 255 one execution takes.
 */
#include "documents/word/wordexecute.h"

#include <QUuid>

QVariantList wordFindArguments::list(bool withReplace) const
{
    QVariantList arguments{findText, matchCase, false, false, false, false, true, wrap, false, replaceWith};
    if (withReplace)
        arguments << replace;
    return arguments;
}

QString wordExecute::member(int wordVersion, int arguments)
{
    QStringList parameters;
    for (int i = 0; i < arguments; ++i)
        parameters << QStringLiteral("QVariant");
    const QString name = wordVersion > 11 ? QStringLiteral("Execute2007") : QStringLiteral("Execute");
    return QStringLiteral("%1(%2)").arg(name, parameters.join(QStringLiteral(", ")));
}

QString wordExecute::escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        out += text.at(i);
        // "a^p^c" becomes "a^p^^c": only the caret in front of "c" is doubled.
        if (text.at(i) == QLatin1Char('^') && text.mid(i + 1, 1) != QLatin1String("p"))
            out += QLatin1Char('^');
    }
    return out;
}

QStringList wordExecute::pieces(const QString &escapedText)
{
    QStringList out;
    int pos = 0;
    while (pos < escapedText.size()) {
        int length = qMin(pieceLength, escapedText.size() - pos);
        // Counted backwards from the cut. A piece of 243 characters ending in a single "^" shrinks
        // to 242, and the whole "^p" opens the next piece; two carets are a complete pair and
        // stay.
        int carets = 0;
        while (carets < length && escapedText.at(pos + length - 1 - carets) == QLatin1Char('^'))
            ++carets;
        // Pieces begin on a code's first character, so an odd run at the
        // end is a code cut in two.
        if (carets % 2 == 1 && pos + length < escapedText.size())
            --length;
        out << escapedText.mid(pos, length);
        pos += length;
    }
    return out;
}

QString wordExecute::placeholder()
{
    // These characters are hexadecimal digits and a hyphen, so the placeholder needs no escaping
    // when it is searched for.
    return QUuid::createUuid().toString().mid(1, placeholderLength);
}
