#include "runtime/documenthost.h"

documentMakers &documentMakers::current()
{
    static documentMakers makers;
    return makers;
}

documentHost::~documentHost() = default;

documentExport *documentHost::makeDocumentExport(MainHost *mainWindow)
{
    const auto &maker = documentMakers::current().makeExport;
    if (!maker)
        return nullptr;
    // The engine of this host goes before any other it was given.
    ownEngine.reset(maker(mainWindow, this));
    documents = ownEngine.get();
    return documents;
}
