#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class omObject;
class omOperation;

// The objects and operations of a loaded project structure, read from and
// written to the structure document ("OO"/"OL" and "MM"/"ML"). It owns what it
// holds, the objects' field definitions included.
class omStructure
{
public:
    omStructure() = default;
    ~omStructure();
    omStructure(const omStructure &) = delete;
    omStructure &operator=(const omStructure &) = delete;

    // Frees every object, its fields and every operation.
    void clear();

    // Replaces the held lists by those of the document. On failure the lists
    // stay as they were and lastError says why.
    bool readStructure(const QJsonObject &document);
    // Puts "OO" and "MM" into the document, keeping its other keys. Fails,
    // leaving the document unchanged, when a definition writes nothing.
    bool writeStructure(QJsonObject &document);

    // The structure file: compact JSON in a compressed file. readFile hands
    // the whole document out for the parts read elsewhere (forms and more);
    // writeFile writes `document` with "OO" and "MM" put in.
    bool readFile(const QString &path, QJsonObject *document = nullptr);
    bool writeFile(const QString &path, QJsonObject document = QJsonObject());

    // The document of a structure file's uncompressed content.
    static bool parseDocument(const QByteArray &bytes, QJsonObject &document, QString *error);

    QList<omObject *> objects;
    QList<omOperation *> operations;
    QString lastError;
};
