#pragma once

#include "archive/vekozip.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

class QJsonArray;
class QObject;
class omForm;
class omObject;
class omOperation;

// The whole structure of a loaded project: objects, forms, operations, string
// constants, the display orders and the id counters, read from and written to
// the structure document.
//
// Ownership: whatever the lists hold when the structure is cleared, read anew
// or destroyed belongs to it, the objects' fields included (fields shared by
// copies of an object are freed once). Clearing and reading retire the old
// definitions instead of freeing them, so a pointer handed out stays valid
// for the structure's life; the destructor frees them all. A caller that takes
// a definition out of a list without retire() owns it from then on.
class omStructure
{
public:
    enum class ReadStatus {
        Ok,
        LaterVersion, // refused: made by a later version
        OlderVersion, // refused: must be brought up to date first
        Broken,       // an empty document or a part of the wrong JSON type
        Failed        // an "nid" or "seq" that is JSON null; nothing to show
    };

    omStructure() = default;
    ~omStructure();
    omStructure(const omStructure &) = delete;
    omStructure &operator=(const omStructure &) = delete;

    // Empties the structure: texts, lists, constants, orders, template ids;
    // both counters become 1. The definitions are retired, not freed.
    void clear();
    // Keeps a definition taken out of a list (an object, field, form or
    // operation) until the structure is destroyed.
    void retire(QObject *definition);

    // The version check of a local document. `version` gets the text the
    // upgrade message names ("3" for an empty or missing "ver").
    static ReadStatus checkVersion(const QJsonObject &document, QString *version = nullptr);
    // A local project's document: the version check, then readStructure.
    // lastError holds the message to show for LaterVersion and Broken.
    ReadStatus readDocument(const QJsonObject &document);
    // The content of a document without the version check. A failure leaves
    // the structure empty.
    bool readStructure(const QJsonObject &document);
    // A remote project's structure text from the login answer, with the ids
    // the user may see and the ids that have document templates, both joined
    // by ",". No version check; the orders are not rebuilt.
    bool readRemote(const QString &structureText, const QString &allowedIds,
                    const QString &templateIdsText);

    // Gives every paint field whose older-style condition names a field of
    // its object the condition text built from it.
    void updatePaintConditions();

    // The whole document. First adds object 0 to the objects when it is
    // missing (also when the write then fails). Fails, leaving `document`
    // unchanged, when the display order is out of step with the objects and
    // forms (objSeq must list every object but object 0 and every form) or
    // when a definition writes an empty JSON object.
    bool writeStructure(QJsonObject &document);

    // The structure file: compact JSON in a compressed file, replaced
    // atomically. readFile is readDocument on the file's content; on failure
    // lastError says why (the upgrade message names the file's project).
    // Neither reads nor writes a text longer than maxFileText.
    bool readFile(const QString &path);
    bool writeFile(const QString &path);
    // The bound of every form of a structure's text (vekoZip::maxStructureText).
    // Read whole, a structure takes up to about 40 times its text (a small
    // file of a million empty entries unpacks to its gigabytes otherwise).
    static constexpr qint64 maxFileText = vekoZip::maxStructureText;

    // The document of a structure file's uncompressed content.
    static bool parseDocument(const QByteArray &bytes, QJsonObject &document, QString *error);
    // Ids joined by ",": empty parts and parts that are no decimal integer
    // are left out.
    static QList<int> parseIds(const QString &text);

    static QString laterVersionMessage();
    static QString brokenMessage();
    // The four-line message for a project of an older version.
    static QString upgradeMessage(const QString &projectName, const QString &version);

    QString projectName;
    QString version;
    QString remark;
    int nextObjId = 1;
    QList<omObject *> objects;
    QList<int> templateIds;
    QMap<QString, QString> constants;
    QList<omForm *> forms;
    QList<int> objSeq;
    QList<int> macroSeq;
    int nextMacroId = 1;
    QList<omOperation *> macros;
    QString lastError;

private:
    enum class Origin { Local, Remote };
    bool readContent(const QJsonObject &document, Origin origin, const QList<int> &allowedIds);
    bool readObjects(const QJsonObject &oo, Origin origin, const QList<int> &allowedIds);
    bool readMacros(const QJsonObject &mm, bool rebuildOrder);
    void readForms(const QJsonArray &list);
    void ensureObjectZero();
    void completeObjectOrder();
    void fixCounters();

    QList<omObject *> retiredObjects;
    QList<QObject *> retiredOthers;
};
