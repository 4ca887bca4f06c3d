/*
 * Edits an operation that takes text from one field, a grammatical case and a language, and puts
 * the result into another field. The base class drives it: it has the lists filled and the signals
 * connected during construction, refills the field boxes when an object is chosen, then calls the
 * load, check and write steps. Source and result must differ, which is marked while the user
 * chooses and enforced on Save.
 */
#include "designer/operations/modalmacrocase.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "designer/operations/macroservice.h"
#include "designer/fields/pageboxes.h"
#include "formula/usefulfunctions.h"
#include "model/operations/omoperationcase.h"
#include "ui_modalmacrocase.h"

#include <QPixmap>

modalMacroCase::modalMacroCase(sdiObjects *pane, const QStringList &takenNames, QLocale::Language lang)
    : modalMacroFrame(pane, takenNames, new omOperationCase), ui(new Ui::modalMacroCase), language(lang)
{
    ui->setupUi(this);
    emptyPrefixSample = QLatin1Char('Z');
    // Calls back into fillOwnLists() and connectOwn(), so the widgets must exist and the members
    // be set by now.
    buildFrame(widgetsOf(ui), {1}, false);
}

modalMacroCase::~modalMacroCase()
{
    delete ui;
}

omOperation *modalMacroCase::copyOf(const omOperation *source, bool copying) const
{
    return copied<omOperationCase>(source, copying);
}

void modalMacroCase::fillOwnLists()
{
    macroService::showSite(ui->labelWebServiceInfo, QStringLiteral("DeclensionSite"));
    // Each entry carries the case number itself, 2 to 5, which is what writeOwn() stores.
    for (int grammaticalCase = 2; grammaticalCase <= 5; ++grammaticalCase)
        ui->boxCase->addItem(Enums::declensionCaseName(grammaticalCase), grammaticalCase);
    // The user cannot change the language, yet the disabled box still holds the value writeOwn()
    // reads.
    ui->labelLang->setEnabled(false);
    ui->boxLanguage->setEnabled(false);
    // The row height is 10 until the settings are first applied.
    const int flagWidth = uiPrefs::rowHeight > 0 ? uiPrefs::rowHeight : 10;
    const QList<QPair<QLocale::Language, const char *>> languages{
        {QLocale::Russian, "Russia"}, {QLocale::Ukrainian, "Ukraine"}, {QLocale::Kazakh, "Kazakhstan"}};
    for (const auto &entry : languages) {
        const QPixmap flag =
            QPixmap(QStringLiteral(":/emb/img/emb/countries/%1.png").arg(QLatin1String(entry.second)))
                .scaledToWidth(flagWidth, Qt::SmoothTransformation);
        ui->boxLanguage->addItem(QIcon(flag), Enums::languageName(entry.first), int(entry.first));
    }
    selectId(ui->boxLanguage, int(language));
}

// The source may also be a composite field, since it is only read; the result must be a plain
// string field.
void modalMacroCase::objectChosen(const omObject *object)
{
    fillFieldBox(ui->boxFieldResult, object, {Enums::FT_String}, false, false);
    fillFieldBox(ui->boxField, object, {Enums::FT_String, Enums::FT_Composite}, false, false);
}

void modalMacroCase::connectOwn()
{
    connect(ui->boxField, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalMacroCase::sourceFieldChanged);
    connect(ui->boxFieldResult, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalMacroCase::resultFieldChanged);
}

void modalMacroCase::sourceFieldChanged()
{
    markSameField(ui->boxField);
}

void modalMacroCase::resultFieldChanged()
{
    markSameField(ui->boxFieldResult);
}

// Marks only the box just changed. With source 7, choosing 7 as the result marks the result box;
// changing either to 9 clears both. Two empty boxes (-1) do not count as the same field.
void modalMacroCase::markSameField(QComboBox *changed)
{
    const int source = currentId(ui->boxField);
    if (source == -1 || source != currentId(ui->boxFieldResult)) {
        usefulFunctions::markInvalid(ui->boxField, false);
        usefulFunctions::markInvalid(ui->boxFieldResult, false);
        return;
    }
    usefulFunctions::markInvalid(changed, true);
}

void modalMacroCase::loadOwn()
{
    const auto *macro = working<omOperationCase>();
    // If the stored language is not among the entries, selectId() leaves the box on another one;
    // the flag then keeps writeOwn() from storing that entry instead.
    languageFromBox = pageBoxes::findIntData(ui->boxLanguage, macro->declensionLanguage) >= 0;
    selectId(ui->boxLanguage, macro->declensionLanguage);
    selectId(ui->boxField, macro->sourceFieldId);
    selectId(ui->boxCase, macro->grammaticalCase);
    ui->editToken->setText(macro->token);
    selectId(ui->boxFieldResult, macro->resultFieldId);
    macroService::loadNotify(ui->radio_InformWhenError, ui->radio_InformAlways, macro->notify);
}

// Unlike the marking during editing, a refused Save marks both boxes. An empty source passes.
bool modalMacroCase::checkOwn()
{
    const int source = currentId(ui->boxField);
    if (source == -1 || source != currentId(ui->boxFieldResult))
        return true;
    usefulFunctions::markInvalid(ui->boxField, true);
    usefulFunctions::markInvalid(ui->boxFieldResult, true);
    return false;
}

void modalMacroCase::writeOwn()
{
    // The run mode is never written: an edit keeps the stored one.
    auto *macro = working<omOperationCase>();
    if (languageFromBox)
        macro->declensionLanguage = currentId(ui->boxLanguage);
    macro->grammaticalCase = currentId(ui->boxCase);
    macro->token = ui->editToken->text().trimmed();
    macro->sourceFieldId = currentId(ui->boxField);
    macro->resultFieldId = currentId(ui->boxFieldResult);
    macro->notify = macroService::notify(ui->radio_InformWhenError);
}
