// The CSV import of one file through the request road. The first byte picks
// the target (an object with a value field, numbers, dates, a text and an
// object link, or a link object between two objects), the duplicate mode, the
// text encoding and the separator; the rest is the file.
#include "data/engine/localrequest.h"
#include "data/schema/projectschema.h"
#include "fuzz/fuzzhost.h"
#include "fuzz/fuzzsupport.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "tests/support/data/enginefixture.h"

#include <QDir>

static EngineFixture *fixture = nullptr;
static QString csvPath;

static const char *const codecs[] = {"UTF-8", "windows-1251", "UTF-16", "UTF-32LE"};
static const int modes[] = {0, 1, -1, 0};
static const char *const separators[] = {";", ",", "\t", "\xc2\xa6"};

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    QDir().mkpath(fuzzScratchFolder());
    csvPath = QDir(fuzzScratchFolder()).filePath(QStringLiteral("in.csv"));
    fixture = new EngineFixture;
    FixtureProject &p = fixture->project;
    omObject *orders = p.addObject(3, QStringLiteral("Orders"));
    p.addField(orders, Enums::FT_String, 1);
    static_cast<omNumberField *>(p.addField(orders, Enums::FT_Number, 2))->decimals = 2;
    p.addField(orders, Enums::FT_Date, 3);
    p.addField(orders, Enums::FT_Text, 4);
    p.addLink(orders, 5, 5);
    omObject *customers = p.addObject(5, QStringLiteral("Customers"));
    p.addField(customers, Enums::FT_String, 1);
    omObject *sales = p.addObject(7, QStringLiteral("Sales"));
    sales->type = 2;
    p.addLink(sales, 1, 3)->inLink = true;
    p.addLink(sales, 2, 5)->inLink = true;
    p.addField(sales, Enums::FT_String, 3);
    if (!fixture->build() || !projectSchema::createLinkTable(p.db(), 3, 5))
        abort();
    // Nothing here must survive a power cut; without syncs the runs are many times faster.
    fixture->exec(QStringLiteral("PRAGMA synchronous = OFF"));
    fixture->exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (!fuzzWriteFile(csvPath, fuzzBytes(data + 1, size - 1)))
        return 0;
    const int pick = data[0];
    const bool linkObject = pick & 1;
    const QString payload = QStringLiteral("%1||;%2||;%3||;%4||;%5||;%6||;%7")
                                .arg(linkObject ? QStringLiteral("7") : QStringLiteral("3"),
                                     linkObject ? QStringLiteral("t3_5") : QStringLiteral("t3"),
                                     QString::number(modes[(pick >> 1) & 3]),
                                     QLatin1String(codecs[(pick >> 3) & 3]),
                                     QStringLiteral("10"),
                                     QString::fromUtf8(separators[(pick >> 5) & 3]),
                                     csvPath);
    localRequest::run(&fixture->host, Enums::RC_ImportData, payload.toUtf8());
    // Every input starts from empty tables, so the database stays small.
    fixture->exec(QStringLiteral("BEGIN"));
    for (const char *table : {"t3", "t5", "t3_5"})
        fixture->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    fixture->exec(QStringLiteral("COMMIT"));
    fuzzClearHost(fixture->host);
    return 0;
}
