#pragma once

// The operation dialogs on a structure pane, built as the pane builds them,
// each SaveMacro recorded (the operation's JSON and the edit flag, taken
// during the signal). The project:
// - Clients (1), tabs "Main,Extra": Name (1, string), Sum (2, number), Born
//   (3, date), Note (4, text), At (5, time), Kind (6, radio), Friend (7, a
//   link to Clients), Total (8, calculated), Name (9, string, a second one);
// - Goods (2), ten tab names; Tabs (3), tabs "Main,Main,4"; bare (4), no tabs;
//   Twin (5) and Twin (6); Link (7, a link object); System (0);
// - forms List (20, link form of Clients), Mail (21, e-mail form of Clients),
//   Report (22, result form);
// - operations pFill (30, set value on Clients), Chain (31, run another),
//   Doc (32, document on List), Decl (33, declension), Url (34, URL
//   encoding), Chain2 (35, run another).
#include "designer/operations/modalmacroframe.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "model/operations/omoperationdocument.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "tests/designer/panefixture.h"

#include <QComboBox>
#include <QJsonObject>
#include <QWidget>
#include <memory>

struct MacroDialogFixture : PaneFixture {
    struct Save {
        QJsonObject json;
        bool edit = false;
        int id = -1;
    };

    MacroDialogFixture()
    {
        omObject *clients = project.addObject(1, QStringLiteral("Clients"));
        clients->tabTitles = QStringLiteral("Main,Extra");
        const QList<QPair<int, const char *>> fields{{1, "Name"}, {2, "Sum"},  {3, "Born"},   {4, "Note"},
                                                     {5, "At"},   {8, "Kind"}, {24, "Total"}};
        int id = 1;
        for (const auto &field : fields) {
            if (id == 7)
                project.addLink(clients, id++, 1, QStringLiteral("Friend"));
            project.addField(clients, field.first, id++, QString::fromLatin1(field.second));
        }
        project.addField(clients, 1, 9, QStringLiteral("Name"));
        project.addObject(2, QStringLiteral("Goods"))->tabTitles = QStringLiteral("a,b,c,d,e,f,g,h,i,j");
        project.addObject(3, QStringLiteral("Tabs"))->tabTitles = QStringLiteral("Main,Main,4");
        project.addObject(4, QStringLiteral("bare"));
        project.addObject(5, QStringLiteral("Twin"));
        project.addObject(6, QStringLiteral("Twin"));
        project.addObject(7, QStringLiteral("Link"))->type = 2;
        project.addObject(0, QStringLiteral("System"));
        project.addForm(1, 20, QStringLiteral("List"), 1);
        project.addForm(6, 21, QStringLiteral("Mail"), 1);
        project.addForm(2, 22, QStringLiteral("Report"), 1);

        auto *fill = static_cast<omOperationSetValue *>(project.addOperation(1, 30, QStringLiteral("Fill")));
        fill->prefix = QStringLiteral("p");
        fill->objFormId = 1;
        fill->runMode = 4;
        fill->tabs = {1};
        fill->fieldId = 1;
        fill->value = QStringLiteral("[Name]!");
        fill->condition = QStringLiteral("[Sum]>1");
        fill->messageOk = QStringLiteral("done");
        fill->messageFail = QStringLiteral("not now");
        auto *chain = static_cast<omOperationRunMacro *>(project.addOperation(2, 31, QStringLiteral("Chain")));
        chain->objFormId = 1;
        chain->runMode = 6;
        chain->tabs = {1, 3};
        chain->fieldId = 6;
        chain->macroId = 30;
        project.addDocumentOperation(32, QStringLiteral("Doc"), QStringLiteral("card.odt"), true, 20, {1, 2});
        project.addOperation(4, 33, QStringLiteral("Decl"))->objFormId = 1;
        project.addOperation(10, 34, QStringLiteral("Url"))->objFormId = 2;
        project.addOperation(2, 35, QStringLiteral("Chain2"))->objFormId = 1;
    }

    bool open()
    {
        window.reset(new QWidget);
        window->resize(1200, 800);
        host.window = window.get();
        return PaneFixture::open();
    }

    // The dialog as the pane builds it (with the further arguments its
    // constructor takes); for an edit or a copy loaded with the stored
    // operation.
    template <class Dialog, class... More>
    std::unique_ptr<Dialog> dialog(int macroId = -1, bool edit = false, bool copy = false,
                                   const QStringList &taken = QStringList(), More... more)
    {
        std::unique_ptr<Dialog> made(new Dialog(pane.get(), taken, more...));
        if (macroId != -1)
            made->setMacro(pane->macroById(macroId), edit, copy);
        QObject::connect(made.get(), &modalMacroFrame::SaveMacro, made.get(), [this](omOperation *macro, bool edit) {
            saves.append({macro->toJson(), edit, macro->id});
        });
        return made;
    }

    template <class W = QWidget>
    static W *widget(QObject *root, const char *name)
    {
        return root ? root->findChild<W *>(QLatin1String(name)) : nullptr;
    }
    static QComboBox *box(QObject *root, const char *name) { return widget<QComboBox>(root, name); }
    static QStringList texts(const QComboBox *box)
    {
        QStringList all;
        for (int i = 0; box && i < box->count(); ++i)
            all << box->itemText(i);
        return all;
    }
    static QList<int> ids(const QComboBox *box)
    {
        QList<int> all;
        for (int i = 0; box && i < box->count(); ++i)
            all << box->itemData(i).toInt();
        return all;
    }
    // Makes the entry carrying the id current, as a user's choice does.
    static bool choose(QObject *root, const char *name, int id)
    {
        QComboBox *combo = box(root, name);
        const int row = combo ? combo->findData(id) : -1;
        if (row < 0)
            return false;
        combo->setCurrentIndex(row);
        return true;
    }
    static bool marked(const QWidget *widget)
    {
        return widget && widget->styleSheet().contains(QStringLiteral("rgb(255, 170, 170)"));
    }

    QList<Save> saves;
    std::unique_ptr<QWidget> window;
};
