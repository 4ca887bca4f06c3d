#pragma once

// The name and prefix rules every form designer applies:
// - editors: `setValidators` installs the name expression (no | < > ( ) = " &
//   : * ? \ / [ ]) and the prefix expression (no | < > ( ) = " & . + -);
// - while typing: `typedRefused` with the full name a slot built (prefix
//   followed by name) against the taken names;
// - at save: `saveRefused` with the trimmed texts; an unchanged full name is
//   never refused, any other one is refused when taken;
// - `markTyped` marks the name editor by the typing rule;
// - `takenWithout` drops an edited form's own full name once;
// - `prefixWidth` is the width of the prefix editor for its text;
// - `nameEdited`, `prefixEdited` and `fitPrefix` are the designers' three
//   slots on the name and prefix editors; `refuseSave` and `chosenObject`
//   their first two checks at save.
#include <QString>
#include <QStringList>

class MainHost;
class QComboBox;
class QLineEdit;

namespace formNameCheck {

QString namePattern();
QString prefixPattern();
void setValidators(QLineEdit *name, QLineEdit *prefix);

// Empty, or held by `taken` exactly (case-sensitive).
bool typedRefused(const QString &fullName, const QStringList &taken);
// `name` empty, or prefix + name taken while it differs from
// `originalFullName` (empty for a new form or a copy).
bool saveRefused(const QString &prefix, const QString &name, const QString &originalFullName,
                 const QStringList &taken);
void markTyped(QLineEdit *nameEdit, const QString &fullName, const QStringList &taken);

QStringList takenWithout(QStringList taken, const QString &own);
// Text width in the program font (the editor's without a host; `empty`
// stands for an empty text), a third of the row height and twice the row
// spacing.
int prefixWidth(MainHost *host, const QLineEdit *prefix, const QString &text, QChar empty = QLatin1Char('Z'));

// Marks `name` for the simplified prefix and typed name.
void nameEdited(QLineEdit *name, const QLineEdit *prefix, const QString &typed, const QStringList &taken);
// Marks `name` for the typed prefix and the trimmed name.
void prefixEdited(QLineEdit *name, const QString &typed, const QStringList &taken);
// Gives the prefix editor the fixed width of its text: every prefix editor
// of the designer sizes itself through this.
void fitPrefix(MainHost *host, QLineEdit *prefix, const QString &text, QChar empty = QLatin1Char('Z'));

// At save: marks and focuses `name` when `saveRefused` holds for the trimmed
// texts of both editors.
bool refuseSave(QLineEdit *name, const QLineEdit *prefix, const QString &originalFullName,
                const QStringList &taken);
// The id the object box has chosen, or -1 with the box marked and focused.
int chosenObject(QComboBox *box);

} // namespace formNameCheck
