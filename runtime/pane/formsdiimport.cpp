// The object pane's import: the file chosen, the import dialog that previews
// it, and the engine's import of the confirmed file.
#include "runtime/pane/formsdi.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/importrequest.h"
#include "runtime/pane/importdialogs.h"
#include "widgets/interaction/interaction.h"

#include <QFileInfo>
#include <QWidget>

// The makers live in one object that is built on the first call and lasts until the program ends.
// It is handed out by reference, so a maker set once serves later imports too.
importDialogs &importDialogs::current()
{
    static importDialogs dialogs;
    return dialogs;
}

void formSdi::importClicked()
{
    if (!mainWindow || !object)
        return;
    // CSV first; workbooks second, so that the user can see them in the chooser.
    const QString filter = QStringLiteral("CSV (*.csv);;") + trText(QStringLiteral("Workbooks"))
                           + QStringLiteral(" (*.xlsx *.xlsm *.ods *.xls)");
    const QString path = Interaction::current().openFileName(this, trText(QStringLiteral("Choose CSV file")),
                                                             mainWindow->lastFolder(), filter);
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // A folder or a name with no file behind it ends the import here, before the remembered folder
    // is changed.
    if (!info.isFile())
        return;
    mainWindow->setLastFolder(info.absolutePath());
    // The suffix is compared in lower case, so DATA.CSV counts as CSV; any other suffix goes to
    // the workbook maker.
    const bool csv = info.suffix().toLower() == QLatin1String("csv");
    const auto &maker = csv ? importDialogs::current().makeCsv : importDialogs::current().makeExcel;
    importDialog *dialog = maker ? maker(mainWindow, object) : nullptr;
    if (!dialog || !dialog->widget())
        return;
    // Both confirmations can share one slot because a workbook is already converted to CSV when it
    // reports. They are connected before the file is set, so no signal from the preview on is
    // missed.
    connect(dialog, &importDialog::ImportFile, this, &formSdi::importData);
    connect(dialog, &importDialog::ImportExcel, this, &formSdi::importData);
    QWidget *window = dialog->widget();
    window->show();
    dialog->setFile(path);
    window->raise();
    window->activateWindow();
}

void formSdi::importData(Enums::ImportMode mode, QString fileCodec, int linesCount, QString csvFilePath)
{
    if (table.isEmpty() || !mainWindow)
        return;
    // The parts are told apart by position alone, so their order must stay as it is.
    const QStringList parts{QString::number(objId), table, QString::number(int(mode)), fileCodec,
                            QString::number(linesCount), importRequest::separatorPart(mainWindow->csvSeparator()),
                            csvFilePath};
    emit RequestData(Enums::RC_ImportData, parts.join(Str::sepParts()).toUtf8());
}
