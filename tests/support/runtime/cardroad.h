#pragma once

#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/tapforms.h"
#include "tests/support/gui/tapwindow.h"

#include <QTest>
#include <QToolButton>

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

    MainWindowFixture fixture;
    MainWindow *window = nullptr;
    std::unique_ptr<TapForms> taps;
};
