#pragma once

#include "model/forms/omformhtml.h"
#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class omForm;
class sdiObjects;
namespace Ui {
class modalHtmlForm;
}

// The designer of an HTML form: name, prefix, group, way of showing and the
// HTML source with a preview that shows the project's pictures. It edits its
// own copy of the form and hands it out through SaveForm.
class modalHtmlForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalHtmlForm(sdiObjects *pane, const QStringList &names, bool edit);
    ~modalHtmlForm() override;

    // Loads a stored form for editing; once, after the constructor.
    void setForm(omForm *form);

signals:
    // The working form, owned by the dialog; the receiver copies it.
    void SaveForm(omForm *formEdit);

private slots:
    void formNameEdited(QString name);
    void formPrefixEdited(QString prefix);
    void htmlTabChanged(int idx);
    void htmlTextChanged();
    void save();
    void previewLinkClicked(const QUrl &url);

private:
    void translateTexts();
    void loadPreviewImages();

    std::unique_ptr<Ui::modalHtmlForm> ui;
    sdiObjects *pane;
    omFormHtml form;
    QStringList usedNames;
    // The full name as loaded: an unchanged one is never refused.
    QString loadedFullName;
    bool edit;
};
