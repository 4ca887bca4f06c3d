// The request road of a local project: the first byte picks the request code,
// the rest is the payload, run through the local engine over a fixture project.
#include "data/engine/localrequest.h"
#include "formula/usefulfunctions.h"
#include "fuzz/fuzzhost.h"
#include "fuzz/fuzzsupport.h"
#include "tests/support/data/enginefixture.h"
#include "tests/support/data/resultproject.h"

#include <QDir>

static EngineFixture *fixture = nullptr;
static ResultProject *shop = nullptr;

static const Enums::RCode codes[] = {
    Enums::RC_FormData,      Enums::RC_SelectData,    Enums::RC_ReadModal,
    Enums::RC_AddRecord,     Enums::RC_EditRecord,    Enums::RC_DeleteRecords,
    Enums::RC_ImportData,    Enums::RC_DeleteSubRecord, Enums::RC_ReadValues,
    Enums::RC_ResultData,    Enums::RC_ResultDataPost, Enums::RC_SaveValues,
    Enums::RC_SubListData,   Enums::RC_Hint,          Enums::RC_FilterInit,
    Enums::RC_TagList,       Enums::RC_SmsGateways,   Enums::RC_CalcSum,
    Enums::RC_PrevRecData,   Enums::RC_ExportCsv,     Enums::RC_DocList,
    Enums::RC_DocSubList,    Enums::RC_ResultDoc,     Enums::RC_ResultTable,
    Enums::RC_CompositeCalc, Enums::RC_DocRecord,     Enums::RC_DocRecords,
};

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    // Record files go to a trash below the scratch folder.
    QDir().mkpath(fuzzScratchFolder());
    qputenv("HOME", fuzzScratchFolder().toUtf8());
    qputenv("XDG_DATA_HOME", fuzzScratchFolder().toUtf8());
    // A shop of linked objects, a field link and a result form with sums and a
    // post-calculation, so that lists, reports and documents have work to do.
    static usefulFunctions formulas;
    fixture = new EngineFixture;
    shop = new ResultProject(*fixture);
    if (!shop->build())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 16384)
        return 0;
    const Enums::RCode code = codes[data[0] % (sizeof(codes) / sizeof(codes[0]))];
    localRequest::run(&fixture->host, code, fuzzBytes(data + 1, size - 1));
    fuzzClearHost(fixture->host);
    return 0;
}
