// The card's layout after visible changes: tabs whose fields are all
// collapsed leave and come back at their place, the card takes the size of
// its content, and the captions of a tab share one width. Also the look-ups
// of a field's page and control.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "ui_formmodal.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>

formModalPage *formModal::pageOf(int tab) const
{
    return pages.value(tab, nullptr);
}

QWidget *formModal::controlOf(int tab, const QString &key) const
{
    formModalPage *page = pageOf(tab);
    // A tab without fields gives null even when it has a page, so callers have to check the
    // result.
    if (!page || !tabFieldIds.contains(tab))
        return nullptr;
    return page->findControl(key);
}

QWidget *formModal::tabPageWidget(int tabNumber) const
{
    switch (tabNumber) {
    case 2: return ui->tab2;
    case 3: return ui->tab3;
    case 4: return ui->tab4;
    case 5: return ui->tab5;
    case 6: return ui->tab6;
    case 7: return ui->tab7;
    case 8: return ui->tab8;
    // Tab 1 and any number outside 2 to 8 give the first page, so the result is not null for an
    // odd number.
    default: return ui->tab1;
    }
}

QString formModal::recordTitle() const
{
    const int first = omObject::firstValueFieldId(object);
    return first == -1 ? QString() : fieldValue(first);
}

// The order matters: fitToContent measures only the tabs in visibleTabs, which updateTabs has to
// bring up to date first.
void formModal::adjustLayout()
{
    updateTabs();
    fitToContent();
    alignCaptions();
}

void formModal::updateTabs()
{
    // Only tabs shown at the start are considered, so a tab that was absent then is not brought in
    // here.
    for (int index : qAsConst(initialVisibleTabs)) {
        QWidget *page = pageByTab.value(index);
        if (!page)
            continue;
        // Starts as true, so a tab without any fields counts as collapsed and leaves as well.
        bool allCollapsed = true;
        for (int fid : tabFieldIds.values(index + 1))
            allCollapsed = allCollapsed && collapsedFids.contains(fid);
        if (allCollapsed) {
            visibleTabs.removeAll(index);
            const int at = ui->tabWidget->indexOf(page);
            // removeTab takes the page out without deleting it, which is why the same widget can
            // be inserted again below. An index of -1 means it is out already.
            if (at >= 0)
                ui->tabWidget->removeTab(at);
            continue;
        }
        if (visibleTabs.contains(index))
            continue;
        // visibleTabs stays sorted and matches the order in the tab widget. With 0 and 3 shown,
        // tab 2 goes in before the 3, at position 1; with 0 and 1 shown it goes to the end, at
        // position 2.
        int position = visibleTabs.size();
        for (int i = 0; i < visibleTabs.size(); ++i)
            if (visibleTabs.at(i) > index) {
                position = i;
                break;
            }
        const QString title = tabTitles.value(index);
        ui->tabWidget->insertTab(position, page, tabIcon(title), title);
        visibleTabs.insert(position, index);
    }
}

void formModal::fitToContent()
{
    if (rememberedSize)
        return;
    QWidget *main = mainWindow ? mainWindow->mainWidget() : nullptr;
    if (!main)
        return;
    // Measured without showing: the card is laid out before it opens.
    if (layout())
        layout()->activate();
    const QRect frame = main->geometry();
    const int menuBar = mainWindow->menuBarHeight();
    const int width = frame.width() * 6 / 10;

    // With such a row the content has no height of its own to go by, so the card takes the main
    // window's: 800 high with a menu bar of 25 gives 750.
    if (hasAutoHeightRow) {
        if (auto *box = qobject_cast<QBoxLayout *>(layout()))
            for (int i = 0; i < 4 && i < box->count(); ++i)
                box->setStretch(i, i == 1 || i == 2 ? 1 : 0);
        resize(width, frame.height() - 2 * menuBar);
        // this->width() is the width really obtained, which size limits may keep from the one
        // asked for; the local width would centre the card wrongly then.
        move(frame.x() + (frame.width() - this->width()) / 2, y());
        return;
    }

    int tallest = 0;
    bool anyPage = false;
    for (int index : qAsConst(visibleTabs)) {
        formModalPage *page = pageOf(index + 1);
        if (!page)
            continue;
        anyPage = true;
        if (page->layout())
            page->layout()->activate();
        tallest = std::max(tallest, page->sizeHint().height());
    }
    // Without a measurable page the card keeps its present size.
    if (!anyPage || tallest == 0)
        return;
    const int wanted =
        tallest + ui->controlPanel->sizeHint().height() + ui->tabWidget->tabBar()->sizeHint().height() + 47;
    // Content that fits sets the height and leaves the position alone. With a main window 900 high
    // and a menu bar of 25, a wanted height of 500 passes, as 570 is below 900; 850 does not, and
    // the card becomes 785 high and is moved below the menu bar.
    if (wanted + menuBar + 45 < frame.height()) {
        resize(width, wanted);
        return;
    }
    resize(width, frame.height() * 9 / 10 - menuBar);
    move(frame.x() + frame.width() / 2 - this->width() / 2, frame.y() + menuBar);
}

void formModal::alignCaptions()
{
    QList<int> tabs = rowLabelsByTab.uniqueKeys();
    std::sort(tabs.begin(), tabs.end());
    for (int tab : qAsConst(tabs)) {
        const QList<QLabel *> captions = rowLabelsByTab.values(tab);
        // The widest caption must be known before any width is fixed, hence two passes: captions
        // of 80, 120 and 95 all end up 120 wide.
        int widest = 0;
        for (QLabel *caption : captions) {
            caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            caption->adjustSize();
            widest = std::max(widest, caption->width());
            caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        }
        for (QLabel *caption : captions)
            if (caption->minimumWidth() != widest || caption->maximumWidth() != widest)
                caption->setFixedWidth(widest);
    }
}

// Setting the text of a line edit leaves the cursor at its end, so a long value would show its
// tail; position 0 brings the beginning into view.
void formModal::scrollTextsToStart()
{
    for (int fid : qAsConst(valueFids)) {
        omField *field = omObject::fieldById(object, fid);
        if (!field || (field->type != Enums::FT_String && field->type != Enums::FT_Composite))
            continue;
        QWidget *control = controlOf(field->tab, QString::number(fid));
        // The exact class name is compared, so controls of a class derived from QLineEdit that has
        // its own meta-object are left alone, and the static cast below is valid.
        if (control && QString::fromLatin1(control->metaObject()->className()) == QLatin1String("QLineEdit"))
            static_cast<QLineEdit *>(control)->setCursorPosition(0);
    }
}
