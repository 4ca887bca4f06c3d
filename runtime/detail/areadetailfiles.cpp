// The object pane's card and its files lists: the rows of its file fields,
// their signals passed on to the pane.
#include "runtime/detail/areadetail.h"

#include "core/mainhost.h"
#include "model/fields/omfield.h"
#include "runtime/detail/recordfilelists.h"

#include <QBoxLayout>
#include <QListWidget>

void areaDetail::makeFileLists()
{
    files = new recordFileLists(mainWindow, this, recordFiles, objId, recId, recordFileLists::options());
    files->relayTo(this);
}

void areaDetail::registerFileField(omField *field, int tabIndex)
{
    if (!mainWindow || !mainWindow->filesAvailable())
        return;
    if (QListWidget *list = files->addField(field->id, tabIndex))
        tabParts(tabIndex + 1).files->addWidget(list, 1);
}

int areaDetail::activeFileField() const
{
    return files->activeField();
}

QListWidget *areaDetail::filesList(int tabIndex) const
{
    return files->list(tabIndex);
}

void areaDetail::fillFiles()
{
    files->refreshThumbnails();
}

void areaDetail::openFileReady()
{
    files->openFileReady();
}

void areaDetail::renameFile()
{
    files->renameFile();
}
