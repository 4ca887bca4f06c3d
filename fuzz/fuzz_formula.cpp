// The formula evaluator on arbitrary texts.
#include "formula/usefulfunctions.h"
#include "fuzz/fuzzsupport.h"

#include <QLocale>

static usefulFunctions *functions = nullptr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    functions = new usefulFunctions;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0; // formulas are short; long inputs only slow the search
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    bool error = false;
    QStringList messages;
    functions->calculate(text, 2, error, messages);
    error = false;
    functions->calculate(text, 9, error, messages);
    return 0;
}
