#pragma once

#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/tapforms.h"
#include "tests/support/gui/tapwindow.h"
#include "tests/support/runtime/orderproject.h"

#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

// The main window on a project written to disk, with tap windows for its
// panes and the real record card: a pane's OpenModal opens a formModal.
struct CardRoad
{
    // Once the project is defined; false when it is not written or the
    // window does not start.
    bool start(FixtureProject &project)
    {
        if (!project.writeStructure() || !project.createTables())
            return false;
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
        if (!window)
            return false;
        taps = std::make_unique<TapForms>(window);
        window->formFactory().setCardMaker(FormWindowFactory::recordCardMaker());
        return true;
    }

    // The object's pane, opened from its menu entry as a click does.
    TapWindow *pane(int objectId)
    {
        auto *entry = window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(objectId));
        if (!entry)
            return nullptr;
        QTest::mouseClick(entry, Qt::LeftButton);
        return taps->window(objectId);
    }

    // Opens the object's card from `pane` as the pane's OpenModal does, runs
    // `check` on it while it runs modally, then closes it. False when no card
    // ran.
    bool onCard(TapWindow *pane, int objectId, int recId, bool copy, const QList<int> &tabs,
                const std::function<void(formModal *)> &check)
    {
        bool ran = false;
        fixture.interaction.expectDialog([&](QDialog *dialog) {
            auto *card = qobject_cast<formModal *>(dialog);
            if (!card)
                return int(QDialog::Rejected);
            ran = true;
            check(card);
            return int(QDialog::Rejected);
        });
        emit pane->OpenModal(-1, objectId, recId, tabs, 1, copy, -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ran && fixture.interaction.allUsed();
    }

    MainWindowFixture fixture;
    MainWindow *window = nullptr;
    std::unique_ptr<TapForms> taps;
};

// The orders of OrderStructure on the main window.
struct OrderCardRoad : CardRoad
{
    OrderCardRoad()
    {
        ready = start(project);
        uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    }

    TapWindow *pane() { return CardRoad::pane(OrderStructure::Order); }

    FixtureProject project{QStringLiteral("Orders")};
    OrderStructure structure{project};
    bool ready = false;
};
