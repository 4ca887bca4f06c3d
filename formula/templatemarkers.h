#pragma once

#include <QString>
#include <QStringList>

// Lists what a template text needs before it is filled: the names its
// square-bracket markers refer to and its function markers. Nothing is
// evaluated; every function is static and keeps no state.
class TemplateMarkers
{
public:
    // The texts between each "[" and the next "]", brackets dropped, each once,
    // in order of first appearance. An unclosed "[" ends the search.
    static QStringList markers(const QString &text);
    // The same scan with the brackets kept: every marker in order of
    // appearance, each once when unique is set (its first occurrence).
    static QStringList collectMarkers(const QString &text, bool unique);

    // The one field name a marker of a list region refers to: the inner text
    // without "("; with it the text between the first "(" and the last ")",
    // cut before its first "="; empty without a ")" after the "(".
    static QString regionFieldName(const QString &marker);
    // The same name, and with alternatives the two alternatives of a
    // condition too: "[String(Kind=1?Name:Other)]" names Kind, Name and Other
    // (the part behind the "=" split at "?" into exactly two, the second
    // holding a ":").
    static QStringList regionFieldNames(const QString &marker, bool withAlternatives);

    // The field names the markers refer to, each once, in order of first
    // appearance; with branches the two alternatives of a "String(" condition too.
    static QStringList fieldNames(const QString &text, bool withBranches);

    // The function markers other than the picture markers, each once.
    static QStringList functionMarkers(const QString &text);

private:
    static QStringList scan(const QString &text, bool brackets, bool unique);
    static QStringList namesOfMarker(const QString &marker, bool withBranches);
    static QStringList conditionNames(const QString &marker, int open, int close,
                                      bool withBranches);
};
