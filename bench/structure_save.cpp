// Saving a large structure (300 objects of 60 fields, 200 forms, 100
// operations): omStructure's document and file write beside plain Qt doing
// the same document's compact JSON, qCompress at level 9 and a QSaveFile.

#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "model/operations/omoperation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const int Repeats = 7;
const int fieldTypes[] = {1, 2, 3, 4, 5, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
const int macroTypes[] = {1, 2, 3, 4, 5, 6, 10};

// Builds the same structure on each call. Objects and forms draw ids from one counter: objects get
// 1 to 300, forms 301 to 500, and nextObjId ends at 501. Operations are numbered apart from them,
// from 1 to 100.
void fill(omStructure &structure)
{
    int id = 1;
    for (int o = 0; o < 300; ++o, ++id) {
        auto *object = new omObject(id, QStringLiteral("Object number %1").arg(id), 1);
        object->prefix = QStringLiteral("Pre.");
        object->tabTitles = QStringLiteral("Main,Extra,Notes");
        for (int f = 0; f < 60; ++f) {
            // The 20 listed types repeat, so each is tried three times per object. The divisor has
            // to follow the length of fieldTypes.
            omField *field = omField::create(fieldTypes[f % 20], object->nextFieldId,
                                             QStringLiteral("Field %1 of object %2").arg(f).arg(id));
            // A type for which create gives no field is left out, and nextFieldId stays, so the
            // field ids have no gaps.
            if (!field)
                continue;
            field->prefix = QStringLiteral("p");
            object->fields << field;
            ++object->nextFieldId;
        }
        structure.objects << object;
        structure.objSeq << id;
    }
    for (int f = 0; f < 200; ++f, ++id) {
        // The form types run from 1 to 6. The last argument stays within the object ids made
        // above: form 0 gets 1, form 199 gets 200.
        omForm *form = omForm::create(f % 6 + 1, id, QStringLiteral("Form %1").arg(id), 1 + f % 300);
        form->group = QStringLiteral("Group %1").arg(f % 9);
        structure.forms << form;
        structure.objSeq << id;
    }
    structure.nextObjId = id;
    for (int m = 0; m < 100; ++m) {
        omOperation *macro = omOperation::create(macroTypes[m % 7]);
        macro->id = m + 1;
        macro->name = QStringLiteral("Operation %1").arg(m + 1);
        macro->objFormId = 1 + m % 300;
        structure.macros << macro;
        structure.macroSeq << macro->id;
    }
    // The first number after the operation ids 1 to 100; it has to change with the loop's bound.
    structure.nextMacroId = 101;
    for (int c = 0; c < 50; ++c)
        structure.constants.insert(QStringLiteral("Constant %1").arg(c), QStringLiteral("value %1").arg(c));
}

// Takes a document that is already built, so its time holds only the JSON text, the compression
// and the file write.
bool referenceSave(const QJsonObject &document, const QString &path)
{
    const QByteArray packed = qCompress(QJsonDocument(document).toJson(QJsonDocument::Compact), 9);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(packed);
    // QSaveFile writes to a temporary file and puts it in place only here. An earlier write error
    // makes commit return false, so the result of write needs no check of its own.
    return file.commit();
}

double median(QList<double> values)
{
    // Sorts its own copy, so the caller's list keeps the order of the runs. Of 7 values it returns
    // the one at index 3; an empty list is not allowed.
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    omStructure structure;
    fill(structure);
    QJsonObject document;
    // Built once before the timing; each reference run then saves this same document.
    if (!structure.writeStructure(document)) {
        std::fprintf(stderr, "the structure does not write: %s\n", qPrintable(structure.lastError));
        return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("ours.vst"));
    const QString theirs = dir.filePath(QStringLiteral("reference.vst"));
    QList<double> oursMs;
    QList<double> referenceMs;
    // Both sides save once per round, each to its own path. From the second round on, both replace
    // an existing file. A failed save ends the program without figures.
    for (int r = 0; r < Repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        if (!structure.writeFile(ours))
            return 1;
        oursMs << timer.nsecsElapsed() / 1e6;
        timer.restart();
        if (!referenceSave(document, theirs))
            return 1;
        referenceMs << timer.nsecsElapsed() / 1e6;
    }
    // STRUCTURE_SAVE_PARTS=1 also prints where our time goes.
    if (qEnvironmentVariableIsSet("STRUCTURE_SAVE_PARTS")) {
        // These are single runs made after the timed rounds, so they do not touch the medians. The
        // three steps are timed apart, and the file write is not among them.
        QElapsedTimer timer;
        timer.start();
        QJsonObject again;
        structure.writeStructure(again);
        const double build = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QByteArray json = QJsonDocument(again).toJson(QJsonDocument::Compact);
        const double text = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QByteArray packed = qCompress(json, 9);
        const double compress = timer.nsecsElapsed() / 1e6;
        std::printf("document %.1f ms, compact text %.1f ms, compression %.1f ms (%d bytes -> %d)\n",
                    build, text, compress, json.size(), packed.size());
    }
    const double mine = median(oursMs);
    const double reference = median(referenceMs);
    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    std::printf("%-18s %10.1f %14.1f %7.2f\n", "structure_save", mine, reference,
                reference > 0 ? mine / reference : 0.0);
    // The size is that of the file from writeFile, not of the reference.
    std::printf("file size %lld bytes\n", qlonglong(QFileInfo(ours).size()));
    return 0;
}
