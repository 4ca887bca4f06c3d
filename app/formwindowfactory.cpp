/*
 * Passes the main window's calls to sets of function objects, one set per window kind in an array
 * indexed by Kind, and one more for record cards. The constructor fills the sets, and the setters
 * can replace them. A call on an existing widget or card goes through only when the pointer is
 * non-null and the function is set; otherwise it does nothing or returns null, false, -1 or an
 * empty value. Widgets are not remembered with their kind, so the caller must pass the kind the
 * widget was created with, except where the kind is fixed or searched for.
 */
#include "app/formwindowfactory.h"

#include <QDialog>
#include <QWidget>

// Of the run-time window classes the object pane, the link, result,
// balance, HTML, e-mail notification and SMS form views and the record card
// are part of the program yet; the other kinds start without a maker. A class
// that lands gets its maker here.
FormWindowFactory::FormWindowFactory()
{
    setWindowMaker(ObjectPane, objectPaneMaker());
    setWindowMaker(LinkView, linkViewMaker());
    setWindowMaker(ResultView, resultViewMaker());
    setWindowMaker(BalanceView, balanceViewMaker());
    setWindowMaker(HtmlView, htmlViewMaker());
    setWindowMaker(EmailNotifyView, emailNotifyViewMaker());
    setWindowMaker(SmsView, smsViewMaker());
    setCardMaker(recordCardMaker());
}

void FormWindowFactory::setWindowMaker(int kind, const WindowMaker &maker)
{
    // A kind outside 0 to 6 is dropped silently. The set is replaced whole, not merged: a function
    // left empty in the new maker is not kept from the old one, and calls to it then do nothing.
    if (kind >= 0 && kind < kindCount)
        windowMakers[kind] = maker;
}

void FormWindowFactory::setCardMaker(const CardMaker &maker)
{
    cardMaker = maker;
}

int FormWindowFactory::viewKind(int formType)
{
    // Form types use the same numbers as Kind, so type 3 comes back as 3, BalanceView. Type 0
    // gives -1 and not ObjectPane, and type 7 gives -1 as well. A change to the numbers in Kind
    // would break this mapping.
    return formType >= LinkView && formType <= EmailNotifyView ? formType : -1;
}

QString FormWindowFactory::kindName(int kind)
{
    // The order must follow the values of Kind: index 5 is the SMS view and index 6 the e-mail
    // one. A kind outside the table is still readable in the log, as 9 gives "kind 9".
    static const char *const names[kindCount] = {"formSdi",     "viewFormLink", "viewFormResult",
                                                 "viewFormBal", "viewFormHtml", "viewFormSMS",
                                                 "viewFormEmailNotify"};
    return kind >= 0 && kind < kindCount ? QString::fromLatin1(names[kind]) : QStringLiteral("kind %1").arg(kind);
}

const FormWindowFactory::WindowMaker *FormWindowFactory::maker(int kind) const
{
    // Null means the kind is out of range. A kind that has no maker yields a pointer to an empty
    // set, which is why callers test the single function as well.
    return kind >= 0 && kind < kindCount ? &windowMakers[kind] : nullptr;
}

bool FormWindowFactory::canCreate(int kind) const
{
    const WindowMaker *found = maker(kind);
    return found && found->create;
}

bool FormWindowFactory::canCreateCard() const
{
    return bool(cardMaker.create);
}

QWidget *FormWindowFactory::createWindow(int kind, MainWindow *window, int id, const QString &icon) const
{
    // canCreate has already checked the range and the function, so maker(kind) can be used here
    // without another null test.
    return canCreate(kind) ? maker(kind)->create(window, id, icon) : nullptr;
}

void FormWindowFactory::loadData(int kind, QWidget *widget, int rIdToSel, bool warnOnNavFail) const
{
    const WindowMaker *found = maker(kind);
    if (widget && found && found->loadData)
        found->loadData(widget, rIdToSel, warnOnNavFail);
}

void FormWindowFactory::loadLastPage(int kind, QWidget *widget) const
{
    const WindowMaker *found = maker(kind);
    if (widget && found && found->loadLastPage)
        found->loadLastPage(widget);
}

QList<savedRecordCheck::pageRow> FormWindowFactory::pageRows(int kind, QWidget *widget) const
{
    const WindowMaker *found = maker(kind);
    return widget && found && found->pageRows ? found->pageRows(widget) : QList<savedRecordCheck::pageRow>();
}

void FormWindowFactory::showHtml(QWidget *widget) const
{
    // No kind is passed in, so the HTML slot is used directly. The widget's class is not tested
    // here; that is left to the maker's function.
    const WindowMaker &html = windowMakers[HtmlView];
    if (widget && html.showHtml)
        html.showHtml(widget);
}

bool FormWindowFactory::isSending(QWidget *widget) const
{
    const WindowMaker &sms = windowMakers[SmsView];
    // A null widget or an SMS maker without this function counts as not sending.
    return widget && sms.isSending && sms.isSending(widget);
}

void FormWindowFactory::clearWindow(QWidget *widget) const
{
    if (!widget)
        return;
    // The widget's kind is unknown here, so the makers are asked in the order of Kind until one
    // returns true. A form view, for example, is turned down by the object pane's function before
    // a view's function takes it. A widget that none of them accepts is left as it is.
    for (const WindowMaker &found : windowMakers)
        if (found.clear && found.clear(widget))
            return;
}

QDialog *FormWindowFactory::createCard(MainWindow *window, const CardSpec &spec) const
{
    return cardMaker.create ? cardMaker.create(window, spec) : nullptr;
}

void FormWindowFactory::initCard(QDialog *card, int recId, bool copy, bool callerObject, bool initialValues,
                                 const QHash<int, QString> &presetValues) const
{
    if (card && cardMaker.init)
        cardMaker.init(card, recId, copy, callerObject, initialValues, presetValues);
}

void FormWindowFactory::setParentRecord(QDialog *card, int mainObjId, int mainRecId) const
{
    if (card && cardMaker.setParentRecord)
        cardMaker.setParentRecord(card, mainObjId, mainRecId);
}

void FormWindowFactory::setPresetValues(QDialog *card, const QHash<int, QString> &values) const
{
    if (card && cardMaker.setPresetValues)
        cardMaker.setPresetValues(card, values);
}

void FormWindowFactory::applyInitialValues(QDialog *card, bool skipPreset, const QHash<int, QString> &presetFids) const
{
    if (card && cardMaker.applyInitialValues)
        cardMaker.applyInitialValues(card, skipPreset, presetFids);
}

void FormWindowFactory::loadCard(QDialog *card) const
{
    if (card && cardMaker.loadData)
        cardMaker.loadData(card);
}

void FormWindowFactory::addSingleFile(QDialog *card) const
{
    if (card && cardMaker.addSingleFile)
        cardMaker.addSingleFile(card);
}

bool FormWindowFactory::hasTypedValues(QDialog *card) const
{
    return card && cardMaker.hasTypedValues && cardMaker.hasTypedValues(card);
}

int FormWindowFactory::cardRecordId(QDialog *card) const
{
    // Besides a record not yet added, -1 also stands for a null card or a maker without this
    // function.
    return card && cardMaker.recordId ? cardMaker.recordId(card) : -1;
}

int FormWindowFactory::cardObjectId(QDialog *card) const
{
    return card && cardMaker.objectId ? cardMaker.objectId(card) : -1;
}

savedRecordCheck::sentSave FormWindowFactory::cardSentSave(QDialog *card) const
{
    return card && cardMaker.sentSave ? cardMaker.sentSave(card) : savedRecordCheck::sentSave();
}

void FormWindowFactory::takeSavedRecord(QDialog *card, int code, int recId) const
{
    if (card && cardMaker.takeSavedRecord)
        cardMaker.takeSavedRecord(card, code, recId);
}
