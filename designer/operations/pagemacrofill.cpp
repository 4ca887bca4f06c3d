/*
 * Finds widgets by object name on whatever page it is given, so pages with different generated
 * forms share one filling routine. A page translates its captions once after setupUi, then calls
 * showCommonRows and continues with its own rows only on true. Rows a page lacks are skipped
 * silently.
 */
#include "designer/operations/pagemacrofill.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/forms/formtabs.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>

namespace {

// Must equal the label's object name in the forms: it both finds the picture and exempts it from
// translation.
const QString activeIconName = QStringLiteral("labelActiveIcon");

QLineEdit *lineOf(QWidget *page, const char *name)
{
    return page->findChild<QLineEdit *>(QLatin1String(name));
}

void setLine(QWidget *page, const char *name, const QString &text)
{
    if (QLineEdit *line = lineOf(page, name))
        line->setText(text);
}

// The picture follows the name line's height as the page is filled, so that
// it matches the program's font rather than the form's 16 pixels.
void showActive(QWidget *page, bool active)
{
    auto *icon = page->findChild<QLabel *>(activeIconName);
    QLineEdit *name = lineOf(page, "lineName");
    if (!icon || !name)
        return;
    // The picture is scaled to two pixels less than the line: a height of 24 gives at most 22 by
    // 22.
    const int h = name->height();
    icon->setMaximumSize(h, h);
    const QPixmap image(active ? QStringLiteral(":/ctrl/img/ctrl/ok.png") : QStringLiteral(":/tool/img/tool/cancel.png"));
    icon->setPixmap(image.scaled(h - 2, h - 2, Qt::KeepAspectRatio, Qt::FastTransformation));
}

} // namespace

namespace pageMacroFill {

void translateCaptions(QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>()) {
        // setText on a QLabel replaces its pixmap, so translating this label would wipe the
        // picture.
        if (label->objectName() != activeIconName)
            label->setText(trText(label->text()));
    }
}

bool showCommonRows(QWidget *page, const omOperation *operation, const omObject *object, const omForm *form)
{
    // One of the two is enough, but the name row below relies on this test: with no form it reads
    // the object unchecked. When both are given, the form's name is shown.
    if (!operation || (!object && !form))
        return false;
    setLine(page, "lineName", operation->fullName());
    showActive(page, operation->active);
    setLine(page, "lineObjectForm", form ? form->fullName() : object->fullName());
    if (QLineEdit *tabs = lineOf(page, "lineTabs")) {
        tabs->setText(tabsText(object, operation->tabs));
        // Brings the start of a long tab list into view instead of its end.
        tabs->setCursorPosition(0);
    }
    setLine(page, "lineExecution", Enums::macroRunModeName(operation->runMode));
    return true;
}

QString tabsText(const omObject *object, const QList<int> &tabs)
{
    // A tab the object's card does not have is no tab of the operation.
    return formTabs::objectTabsText(object, tabs);
}

QString fieldName(const omObject *object, int fieldId)
{
    const omField *field = omObject::fieldById(object, fieldId);
    return field ? field->fullName() : QString();
}

} // namespace pageMacroFill
