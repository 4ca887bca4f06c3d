#pragma once

#include "runtime/lists/listdialogs.h"

#include <QString>

// The documents dialog of a link form list: the templates of the form, taken
// from `subDir` of the form's template folder when it is set (the list sets it
// before each run), and the sub-folder sent with the chosen template.
class linkDocumentsDialog : public listDocumentsDialog
{
    Q_OBJECT
public:
    using listDocumentsDialog::listDocumentsDialog;
    ~linkDocumentsDialog() override = default;

    QString subDir;

signals:
    void ExportToOffice(QString templateNameExt, bool printOrSend, QString subDir);
};
