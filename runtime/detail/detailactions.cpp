/*
 * Decides which operations get buttons on a card's tabs, which document an operation yields, and
 * whether an SMS field is set up well enough to send. The functions in detailActions keep no
 * state: each works from the host, object or field it is given, so different cards can share them.
 * A card groups the operations by tab, makes a panel for each group, and on a click asks for the
 * document template. SMS checks return their failures as texts, and a separate call shows them.
 */
#include "runtime/detail/detailactions.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "model/operations/omoperationdocument.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/detail/detailconditions.h"
#include "runtime/detail/detaildialogs.h"
#include "runtime/lists/projectimages.h"

#include <QTextDocument>

namespace {

bool isColumnName(const ExportHelper *helper, const QString &name)
{
    return detailConditions::columnByName(helper, name) >= 0;
}

QString withoutBrackets(QString text)
{
    // Every bracket goes, not just an outer pair: "[Client].[Phone]" becomes "Client.Phone", the
    // form in which the column is looked up.
    text.remove(QLatin1Char('['));
    text.remove(QLatin1Char(']'));
    return text;
}

} // namespace

namespace detailActions {

QMap<int, QList<omOperation *>> operationsByTab(MainHost *host,
                                                const std::function<bool(const omOperation *)> &belongs)
{
    QMap<int, QList<omOperation *>> byTab;
    if (!host)
        return byTab;
    for (omOperation *operation : host->macros()) {
        if (!operation || !operation->active || operation->runMode != 2 || !belongs(operation))
            continue;
        // An operation listed for tabs 1 and 3 enters both lists. Prepending reverses the host's
        // order, so operations A and B on one tab come out as B, A.
        for (const int tab : operation->tabs)
            byTab[tab].prepend(operation);
    }
    return byTab;
}

ctrlMacros *makeOperationPanel(int tab, const QList<omOperation *> &operations,
                               const QHash<QString, QString> &images, QWidget *parent)
{
    auto *panel = new ctrlMacros(Qt::ToolButtonStyle(uiPrefs::iconStyle), tab, parent);
    // An operation without a project image gets an empty image text from the lookup and still
    // receives its button.
    for (omOperation *operation : operations)
        panel->addMacro(operation->name, operation->id, images.value(projectImages::key(operation->name)));
    panel->addStretch();
    return panel;
}

// Answers whether the operation makes a document with a named template. The two output values are
// written only on success, so after false the caller still has what it passed in.
bool documentTemplate(MainHost *host, int operationId, QString &templateName, bool &print)
{
    omOperation *operation = host ? host->macroById(operationId) : nullptr;
    if (!operation || operation->type != Enums::Macro_Document)
        return false;
    const auto *document = dynamic_cast<const omOperationDocument *>(operation);
    if (!document || document->templateName.isEmpty())
        return false;
    templateName = document->templateName;
    print = document->print;
    return true;
}

QStringList smsFieldErrors(omObject *object, const ExportHelper *columns, const omSMSField *sms)
{
    const QString notSet = trText(QStringLiteral("Field \"%1\" not set."));
    QStringList failures;
    if (!omObject::fieldById(object, sms->textFid))
        failures << notSet.arg(trText(QStringLiteral("Text")));
    if (!isColumnName(columns, withoutBrackets(sms->phone)))
        failures << notSet.arg(trText(QStringLiteral("Phone")));
    const QString gateway = withoutBrackets(sms->gateway);
    const QString pattern = QStringLiteral("%1.%2");
    // The gateway needs two columns, its name and its parameters, and lacking either gives one
    // failure. The endings are translated first, so the lookup expects column names in the
    // program's language: "[Gate]" is tried as "Gate." plus the translated "Name".
    if (!isColumnName(columns, pattern.arg(gateway, trText(QStringLiteral("Name"))))
        || !isColumnName(columns, pattern.arg(gateway, trText(QStringLiteral("Parameters")))))
        failures << notSet.arg(trText(QStringLiteral("Gateway")));
    return failures;
}

void reportSmsErrors(MainHost *host, const omField *field, const QStringList &errors)
{
    // An empty list shows no box, so callers may pass on a result without checking it. Several
    // failures share one box, a line each, after the field's full name.
    if (host && field && !errors.isEmpty())
        host->messageBox(plainBoxText(QStringLiteral("%1: %2").arg(field->fullName(), errors.join(QLatin1Char('\n')))),
                         0, nullptr);
}

QString plainBoxText(const QString &text)
{
    // A message box may read text that looks like markup as rich text. Such text is escaped so
    // that a field name with tags appears as typed, and other text is left as it is.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace detailActions

detailDialogs &detailDialogs::current()
{
    // The one instance is created at the first call and lives until the program ends, so every
    // caller gets the same object and must not delete it.
    static detailDialogs dialogs;
    return dialogs;
}
