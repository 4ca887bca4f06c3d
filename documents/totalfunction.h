#pragma once

#include <QHash>
#include <QString>

#include <optional>

class TextFunc;

// A template's number function applied to a list total: "[NumW(total.Sum)]"
// becomes the words of the total "[total.Sum]". The Word and Excel back ends
// fill such markers after the totals themselves.
namespace totalFunction {

// The marker's text; none when the marker names no function of a total
// (no parenthesis, a "?" in the argument, an unknown function or total).
// `separator`, when not empty, is taken out of the total first.
std::optional<QString> text(const QString &marker, const QHash<QString, QString> &totals, TextFunc &functions,
                            const QString &separator);

} // namespace totalFunction
