#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class MainHost;
class omFormRes;
class omObject;
struct documentState;

// The final pass's markers: the host's filter values as document text, the
// markers of link records left unpicked cleared, and for the link view's
// Word pass the "String(" conditions on filter values.
class documentFinalMarkers
{
public:
    // Empties `replacements` and fills it from the filter values (field id
    // -> text): a number's "[n.1]" and "[n.2]", a date's "[n.1]", "[n.2]"
    // and its day and month, "[n]" for other fields; every marker of a link
    // field whose filter is empty maps to nothing. The field map is left
    // empty. Returns the object-link fields found in the filter values.
    // A date's day and month markers: "[n.D]" and "[n.M]", or (the balance
    // view's Word documents) "[nD]" and "[nM]".
    enum dayMonth { dayMonthDotted, dayMonthPlain };
    static QList<int> collect(documentState &state, MainHost *host, omObject *object,
                              const QMap<int, QString> &filterValues, const omFormRes *resultForm = nullptr,
                              dayMonth dayMonthMarkers = dayMonthDotted);
    // The same, then each "String(field=operand?first:second)" marker of
    // the template's markers on a field with a filter value gets its chosen
    // alternative, without the quotes around it.
    static QList<int> collectWithConditions(documentState &state, MainHost *host, omObject *object,
                                            const QMap<int, QString> &filterValues);
    // A result form's date ("[Date]" for result type 2) or period ("[Start]",
    // "[End]" for type 3), their names in the user's language.
    static void addResultPeriod(documentState &state, int resultType, const QString &dateText,
                                const QStringList &periodTexts);
    // The alternative without a surrounding pair of quotes or guillemets.
    static QString unquoted(const QString &text);
};
