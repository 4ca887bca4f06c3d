#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class ExportHelper;
class MainHost;
class QWidget;
class ctrlMacros;
class omField;
class omObject;
class omOperation;
class omSMSField;

// What both detail cards do alike with their operation buttons and SMS
// fields.
namespace detailActions {

// The operations shown as buttons, by tab number: active, run by hand when
// viewing (run mode 2) and accepted by `belongs`; per tab the one that comes
// last in the project first.
QMap<int, QList<omOperation *>> operationsByTab(MainHost *host,
                                                const std::function<bool(const omOperation *)> &belongs);
// A panel with one button per operation, then a stretch; the caller places
// it and styles its buttons.
ctrlMacros *makeOperationPanel(int tab, const QList<omOperation *> &operations,
                               const QHash<QString, QString> &images, QWidget *parent);
// The template and print flag of a document operation that has a template;
// false for every other operation.
bool documentTemplate(MainHost *host, int operationId, QString &templateName, bool &print);

// The faults of an SMS field's settings, one line each; empty when it can
// send. `columns` holds the names its references may use.
QStringList smsFieldErrors(omObject *object, const ExportHelper *columns, const omSMSField *sms);
// One error box with the field's name and its faults.
void reportSmsErrors(MainHost *host, const omField *field, const QStringList &errors);
// A box text that carries names the user typed, or a gateway's answer, as it
// stands, never read as markup.
QString plainBoxText(const QString &text);

} // namespace detailActions
