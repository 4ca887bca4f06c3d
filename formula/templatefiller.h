#pragma once

#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class MainHost;
class TextFunc;
class omField;

// Resolves the markers of a document template for one record, one list row
// or one child-list row. It works on its own copies of the inputs, taken when
// it is built, and lets the main window process events before every marker:
// whatever those events do to the caller's maps or to the field definitions,
// the filler reads none of them afterwards. The caller copies the results out
// when fill() has returned.
class TemplateFiller
{
public:
    enum Mode {
        RecordMode, // values of one record
        RowMode,    // the first remaining row of a list
        ChildMode,  // the first remaining row of a child list, smaller function set
    };

    TemplateFiller(TextFunc &words, MainHost *host, Mode mode, bool digitApostrophe,
                   const QString &dateFormat, const QString &dateSeparator,
                   const QHash<int, QString> &fieldNames, const QHash<int, omField *> &fields,
                   const QMap<QString, QString> &recordValues,
                   const QMap<QString, QStringList> &rowValues);

    void fill(const QStringList &markers);

    // Each used row list loses its first value, once per key.
    void consumeRows(QMap<QString, QStringList> &rowValues) const;

    // The branch a record's "String(" condition chooses for `value`: by
    // number with "=", ">" or "<" when the operand reads as one (nothing
    // chosen when the value does not), else by text equality.
    static QString chooseBranch(QChar op, const QString &compare, const QString &value, const QString &thenBranch,
                                const QString &elseBranch, bool &chosen);

    QHash<QString, QString> texts;
    QHash<QString, QString> images;
    QHash<QString, QString> fileInserts;
    QStringList imagesToFetch;

private:
    struct FieldKind {
        int type = -1;
        int resultKind = 0;
    };
    struct Condition {
        QString field;
        QChar op;
        QString compare;
        QString thenBranch;
        QString elseBranch;
    };

    void fillMarker(const QString &marker);
    void fillPlain(const QString &marker);
    void fillCondition(const QString &marker, const QString &function, const QString &argument);
    bool parseCondition(const QString &argument, Condition &condition) const;
    QString chooseString(const Condition &condition, const QString &value, bool &chosen);
    QString branchValue(const QString &branch, const Condition &condition, bool &unquoted);
    void fillFunction(const QString &marker, const QString &function, QString argument);
    bool fillWords(const QString &marker, const QString &function, const QString &value);
    void fillFieldFunction(const QString &marker, const QString &function,
                           const QString &argument, const QString &value, int height);
    void fillDatePart(const QString &marker, const QString &function, const QString &value);
    void fillCharacter(const QString &marker, int position, const QString &value);
    void fillImage(const QString &marker, const QString &name);
    void fillBarcode(const QString &marker, const QString &prefix, const QString &value,
                     const QImage &picture);

    bool lookup(const QString &key, QString &value);
    bool rowValue(const QString &key, QString &value) const;
    QString withApostrophe(const QString &text) const;
    static bool equalsCompare(const QString &value, const QString &compare);

    TextFunc &words;
    MainHost *host;
    Mode mode;
    bool digitApostrophe;
    QString dateFormat;
    QString dateSeparator;
    QHash<QString, FieldKind> fieldKinds; // by field name
    QMap<QString, QString> recordValues;
    QMap<QString, QStringList> rowValues;
    QSet<QString> usedKeys;
};
