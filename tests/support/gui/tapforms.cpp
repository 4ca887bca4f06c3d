/*
 * Fills the main window's form factory with makers that build taps for each window kind and for
 * cards, and files every one in `windows` or `cards` and in `made`. The other callbacks pass the
 * main window's calls on to the tap after a cast, and leave a widget that is no tap alone. The
 * makers keep a pointer to this object, so it must outlive their use.
 */
#include "tests/support/gui/tapforms.h"

#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "tests/support/gui/tapwindow.h"

TapForms::TapForms(MainWindow *window)
{
    // Read at each call, not here, so a tap learns the requester of the moment its answer arrives.
    auto routing = [window] { return qMakePair<QObject *, int>(window->requester.data(), window->requesterKind); };
    FormWindowFactory &factory = window->formFactory();
    for (int kind = 0; kind < FormWindowFactory::kindCount; ++kind) {
        FormWindowFactory::WindowMaker maker;
        maker.create = [this, kind, routing](MainWindow *parent, int id, const QString &icon) -> QWidget * {
            // All kinds but ObjectPane share one prefix, so the object name alone does not tell
            // them apart: id 7 gives "viewForm_7" for each. The entry in `made` carries the kind's
            // name.
            const QString prefix = kind == FormWindowFactory::ObjectPane ? QStringLiteral("formSdi")
                                                                         : QStringLiteral("viewForm");
            auto *tap = new TapWindow(prefix, id, parent);
            tap->madeId = id;
            tap->madeIcon = icon;
            tap->routing = routing;
            windows.append(tap);
            made.append(QStringLiteral("%1 %2").arg(FormWindowFactory::kindName(kind)).arg(id));
            return tap;
        };
        maker.loadData = [](QWidget *widget, int rIdToSel, bool warnOnNavFail) {
            if (auto *tap = qobject_cast<TapWindow *>(widget))
                tap->LoadData(rIdToSel, warnOnNavFail);
        };
        maker.showHtml = [](QWidget *widget) {
            if (auto *tap = qobject_cast<TapWindow *>(widget))
                tap->showHtml();
        };
        maker.isSending = [](QWidget *widget) {
            auto *tap = qobject_cast<TapWindow *>(widget);
            return tap && tap->sending;
        };
        maker.clear = [](QWidget *widget) {
            auto *tap = qobject_cast<TapWindow *>(widget);
            if (tap)
                tap->Clear();
            // Tells the caller whether the widget was a tap and so was cleared.
            return tap != nullptr;
        };
        factory.setWindowMaker(kind, maker);
    }

    FormWindowFactory::CardMaker card;
    card.create = [this, routing](MainWindow *parent, const CardSpec &spec) -> QDialog * {
        auto *tap = new TapCard(spec.formId, spec.objId, spec.tabs, spec.activeTab, spec.autoSave,
                                spec.constructorMode, spec.singleFile, parent);
        tap->routing = routing;
        cards.append(tap);
        made.append(QStringLiteral("card %1").arg(spec.objId));
        // The card is already listed and routed here, so the hook can find it with lastCard() and
        // set its onLoad before the main window calls it.
        if (cardMade)
            cardMade(tap);
        return tap;
    };
    auto tapOf = [](QDialog *dialog) { return qobject_cast<TapCard *>(dialog); };
    card.init = [tapOf](QDialog *dialog, int recId, bool copy, bool callerObject, bool initialValues,
                        const QHash<int, QString> &presetValues) {
        if (TapCard *tap = tapOf(dialog))
            tap->Init(recId, copy, callerObject, initialValues, presetValues);
    };
    card.setParentRecord = [tapOf](QDialog *dialog, int mainObjId, int mainRecId) {
        if (TapCard *tap = tapOf(dialog))
            tap->setParentRecord(mainObjId, mainRecId);
    };
    card.setPresetValues = [tapOf](QDialog *dialog, const QHash<int, QString> &values) {
        if (TapCard *tap = tapOf(dialog))
            tap->setPresetValues(values);
    };
    card.applyInitialValues = [tapOf](QDialog *dialog, bool skipPreset, const QHash<int, QString> &presetFids) {
        if (TapCard *tap = tapOf(dialog))
            tap->applyInitialValues(skipPreset, presetFids);
    };
    card.loadData = [tapOf](QDialog *dialog) {
        if (TapCard *tap = tapOf(dialog))
            tap->LoadData();
    };
    card.addSingleFile = [tapOf](QDialog *dialog) {
        if (TapCard *tap = tapOf(dialog))
            tap->addSingleFile();
    };
    factory.setCardMaker(card);
}

TapWindow *TapForms::window(int id) const
{
    // Searched from the newest, as an id can be made more than once. Destroyed windows read as
    // null and are passed over: with ids 3, 5, 3 made and the last one gone, id 3 gives the first
    // window.
    for (int i = windows.size() - 1; i >= 0; --i)
        if (windows.at(i) && windows.at(i)->madeId == id)
            return windows.at(i);
    return nullptr;
}

TapCard *TapForms::lastCard() const
{
    // The last card made, not the last one alive: null once it is destroyed, even if older cards
    // still exist.
    return cards.isEmpty() ? nullptr : cards.last().data();
}

int TapForms::liveCards() const
{
    int count = 0;
    for (const QPointer<TapCard> &card : cards)
        count += card ? 1 : 0;
    return count;
}
