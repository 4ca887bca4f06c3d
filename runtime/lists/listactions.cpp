/*
 * Holds the steps behind the record lists' buttons as free functions that keep no state: callers
 * pass in the dialog, the flags and the buttons. Hints take a round trip, in which hintButton
 * writes the field and record into the button's name, hintRequest reads them back and starts the
 * progress display, and showHint ends it when the answer comes. Documents work alike, with
 * templatesReceived telling runDocuments whether the server still has to be asked.
 */
#include "runtime/lists/listactions.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "model/fields/omhintfield.h"
#include "runtime/lists/listdialogs.h"
#include "widgets/hintwidget.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QToolButton>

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
        // The waiting state is set before the request goes out, so an answer that arrives at once
        // is not covered by it.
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
    // Set even without a dialog, so the caller's flag records the answer itself and not its
    // display.
    templatesReceived = true;
    if (dialog)
        dialog->handleTemplatesAnswer(answer);
}

void runJournal(MainHost *host, int readMark)
{
    const auto &run = listDialogs::current().runJournal;
    if (run && host)
        run(host, host->journal.since(readMark));
}

int journalReadMark(const MainHost *host)
{
    return host ? host->journal.readMark() : 0;
}

QPushButton *hintButton(omField *field, int recId, bool tinted)
{
    auto *button = new QPushButton(field->name);
    // hintRequest splits this name at the underscores, so its three-part shape must be kept.
    button->setObjectName(QStringLiteral("btn_%1_%2").arg(field->id).arg(recId));
    button->setAccessibleName(QStringLiteral("hint"));
    if (tinted) {
        button->setStyleSheet(QStringLiteral("QPushButton { background: #66ffffff; }"));
        button->setFocusPolicy(Qt::NoFocus);
    }
    // The cast is unchecked: the caller must pass a hint field.
    button->setEnabled(!static_cast<omHintField *>(field)->formula.isEmpty());
    return button;
}

QString hintRequest(QPushButton *button, QWidget *viewport, int objectId, MainHost *host, QRect &hintRect)
{
    if (!button || !viewport)
        return QString();
    const QRect geometry = button->geometry();
    // The button's geometry is taken as relative to the viewport, which maps it to the screen.
    hintRect = QRect(viewport->mapToGlobal(geometry.topLeft()), geometry.size());
    // For object 3, "btn_12_345" splits into three parts and gives "3||;12||;345".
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
    // Progress ends before the text is tested, so an empty hint does not leave it showing.
    if (host)
        host->hideProgress();
    if (hints && !text.isEmpty())
        hints->setHints(text, hintRect, false);
}

void applyPaging(QToolButton *prev, QToolButton *next, const listPaging::PagingButtons &buttons)
{
    prev->setEnabled(buttons.prevEnabled);
    next->setEnabled(buttons.nextEnabled);
    prev->setVisible(buttons.visible);
    next->setVisible(buttons.visible);
}

void enablePaging(QToolButton *prev, QToolButton *next, int page, int pages)
{
    // Page 1 of 0 or of 1 disables both buttons; page 2 of 5 enables both.
    prev->setEnabled(page > 1);
    next->setEnabled(page < pages);
}

void limitButtonWidths(QWidget *owner, const QList<QToolButton *> &records,
                       const QList<QPair<QToolButton *, QToolButton *>> &pairs)
{
    auto fitted = [](QToolButton *button) {
        button->adjustSize();
        return button->width();
    };
    if (!records.isEmpty()) {
        int widest = 0;
        for (QToolButton *button : records)
            widest = qMax(widest, fitted(button));
        if (records.first()->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
            QStyle *style = owner->style();
            int unit = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
            // A style may answer the metric with -1 when its spacing depends on the control types,
            // so layoutSpacing is asked instead.
            if (unit < 0)
                unit = style->layoutSpacing(QSizePolicy::ToolButton, QSizePolicy::ToolButton, Qt::Horizontal);
            // A widest button of 80 with a spacing of 6 gives 80 + 18 = 98; a negative spacing
            // adds nothing.
            widest += 3 * qMax(0, unit);
        }
        for (QToolButton *button : records)
            button->setMaximumWidth(widest);
    }
    for (const auto &pair : pairs) {
        // Widths 60 and 72 give both buttons a maximum of 76.
        const int width = qMax(fitted(pair.first), fitted(pair.second)) + 4;
        pair.first->setMaximumWidth(width);
        pair.second->setMaximumWidth(width);
    }
}

} // namespace listActions
