#include "runtime/lists/listactions.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "runtime/lists/listdialogs.h"
#include "widgets/hintwidget.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

namespace listActions {

void runDocuments(listDocumentsDialog *dialog, MainHost *host, bool templatesReceived,
                  const std::function<void()> &requestTemplates)
{
    if (!dialog)
        return;
    if (host && host->isLocal()) {
        dialog->fillTemplates();
    } else if (templatesReceived) {
        dialog->refreshTemplates();
    } else {
        dialog->showWaiting();
        if (requestTemplates)
            requestTemplates();
    }
    if (host && dialog->widget())
        host->trackDialog(qobject_cast<QDialog *>(dialog->widget()));
    dialog->restoreSize();
    dialog->run();
}

void takeTemplates(listDocumentsDialog *dialog, bool &templatesReceived, const QByteArray &answer)
{
    templatesReceived = true;
    if (dialog)
        dialog->handleTemplatesAnswer(answer);
}

void runJournal(MainHost *host)
{
    const auto &run = listDialogs::current().runJournal;
    if (run && host)
        run(host, host->journal.unread());
}

QString hintRequest(QPushButton *button, QWidget *viewport, int objectId, MainHost *host, QRect &hintRect)
{
    if (!button || !viewport)
        return QString();
    const QRect geometry = button->geometry();
    hintRect = QRect(viewport->mapToGlobal(geometry.topLeft()), geometry.size());
    const QStringList parts = button->objectName().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return QString();
    if (host)
        host->showProgress(false, false, false);
    return QString::number(objectId) + Str::sepParts() + parts.at(1) + Str::sepParts() + parts.at(2);
}

void showHint(hintWidget *hints, MainHost *host, int code, const QString &text, const QRect &hintRect)
{
    if (code != Enums::RC_Hint)
        return;
    if (host)
        host->hideProgress();
    if (hints && !text.isEmpty())
        hints->setHints(text, hintRect, false);
}

} // namespace listActions
