// The template marker scanner and the template filler on arbitrary texts.
#include "formula/usefulfunctions.h"
#include "fuzz/fuzzsupport.h"
#include "model/fields/omfield.h"
#include "tests/support/fakehost.h"

#include <cstdlib>

// Created once in LLVMFuzzerInitialize and used for every input; the tables below are filled there
// too, before the first input arrives.
static usefulFunctions *functions = nullptr;
static FakeHost *host = nullptr;
static QHash<int, QString> fieldNames;
static QHash<int, omField *> fields;
static QMap<QString, QString> recordValues;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Runs first, so that the application, VEKO_HOME and the quiet message handler are in place
    // before the objects below are built.
    fuzzInit(argc, argv);
    functions = new usefulFunctions;
    host = new FakeHost;
    const struct { int id; int type; const char *name; const char *value; } table[] = {
        {1, 1, "Name", "Ivan Petrov"}, {2, 2, "Sum", "1234.56"}, {3, 3, "Date", "2459000"},
        {4, 5, "Time", "0930"},        {5, 4, "Note", "line one\nline two"},
        {6, 21, "Tags", "#a##b#"},     {7, 22, "Scan", "scan.png"}};
    // The id keys fieldNames and fields, while the name keys recordValues: the second row gives
    // fieldNames[2] = "Sum", a field of type 2 under id 2, and recordValues["Sum"] = "1234.56".
    // Ids and names must stay unique, because inserting an existing key replaces its value, and a
    // replaced field would no longer be reached by qDeleteAll.
    for (const auto &row : table) {
        fieldNames.insert(row.id, QString::fromLatin1(row.name));
        fields.insert(row.id, omField::create(row.type, row.id, QString::fromLatin1(row.name)));
        recordValues.insert(QString::fromLatin1(row.name), QString::fromUtf8(row.value));
    }
    // The fields are the table's; they go before the table does.
    std::atexit([] { qDeleteAll(fields); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bounds the work of one input: 8192 bytes still run, 8193 are skipped.
    if (size > 8192)
        return 0;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    QStringList markers = usefulFunctions::templateFieldNames(text, true);
    markers += usefulFunctions::templateFunctionMarkers(text);

    // Each name gets two equal rows, for example "Sum" with "1234.56" twice.
    QMap<QString, QStringList> rows;
    for (auto it = recordValues.cbegin(); it != recordValues.cend(); ++it)
        rows.insert(it.key(), QStringList{it.value(), it.value()});
    // The same maps go to all three fills without being cleared in between.
    QHash<QString, QString> texts, images, fileInserts;
    QStringList toFetch;
    functions->fillTemplate(markers, false, false, host, fieldNames, fields, recordValues, rows,
                            texts, images, fileInserts, toFetch);
    functions->fillTemplate(markers, true, true, host, fieldNames, fields, recordValues, rows,
                            texts, images, fileInserts, toFetch);
    functions->fillChildTemplate(markers, host, fieldNames, fields, rows, texts, images,
                                 fileInserts);
    // The recording host keeps every call; a long run must not grow it for ever.
    host->progressCalls.clear();
    host->progressTexts.clear();
    host->messages.clear();
    host->messageKinds.clear();
    host->answers.clear();
    return 0;
}
