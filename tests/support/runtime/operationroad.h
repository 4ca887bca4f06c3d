#pragma once

#include "core/logger.h"
#include "model/fields/omcompositefield.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "runtime/card/formmodal.h"
#include "tests/support/gui/duetimers.h"
#include "tests/support/runtime/cardroad.h"
#include "widgets/panelprogress.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

// Goods with their clients on the main window's road, for the operations of
// record cards. Client (6): Name, Vip. Goods (5): Name (1), Qty (2), Note
// (3), Prev (4), Client (5, a link), Inn (6), Url (7), Out (8), Decl (9),
// Label (10, "[Decl]!"), the company fields 11 to 20. Records: Client 1
// "Ann" (Vip 1), 2 "Bob"; Goods 20 "x" (Qty 150, Note "first", Ann), 21 "y"
// (Qty 5, Note "second"). Tests add their operations before start().
struct OperationRoad : CardRoad
{
    enum Objects { Goods = 5, Clients = 6 };
    enum Fields {
        Name = 1, Qty = 2, Note = 3, Prev = 4, Client = 5, Inn = 6, Url = 7, Out = 8, Decl = 9, Label = 10,
        Short = 11, Sn = 12, Lfs = 13, Fn = 14, Kpp = 15, Ogrn = 16, Address = 17, Postcode = 18, Person = 19,
        Position = 20,
    };

    OperationRoad()
    {
        omObject *clients = project.addObject(Clients, QStringLiteral("Client"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        project.addField(clients, 2, 2, QStringLiteral("Vip"));
        goods = project.addObject(Goods, QStringLiteral("Goods"));
        const QList<QPair<int, const char *>> texts{{Name, "Name"}, {Qty, "Qty"}, {Note, "Note"}, {Prev, "Prev"}};
        for (const auto &field : texts)
            project.addField(goods, field.first == Qty ? 2 : 1, field.first, QString::fromLatin1(field.second));
        project.addLink(goods, Client, Clients, QStringLiteral("Client"));
        const QList<QPair<int, const char *>> more{{Inn, "Inn"}, {Url, "Url"}, {Out, "Out"}, {Decl, "Decl"}};
        for (const auto &field : more)
            project.addField(goods, 1, field.first, QString::fromLatin1(field.second));
        static_cast<omCompositeField *>(project.addField(goods, 9, Label, QStringLiteral("Label")))->formula =
            QStringLiteral("[Decl]!");
        for (int fid = Short; fid <= Position; ++fid)
            project.addField(goods, 1, fid, QStringLiteral("C%1").arg(fid));
    }

    // An operation of the goods; run mode 1 puts its button on tab 1.
    template <class T = omOperation> T *operation(int type, int id, const QString &name, int runMode)
    {
        omOperation *made = project.addOperation(type, id, name);
        made->objFormId = Goods;
        made->runMode = runMode;
        if (runMode == 1)
            made->tabs = {1};
        return static_cast<T *>(made);
    }

    // The project written with its records and the window started.
    bool start()
    {
        if (!CardRoad::start(project))
            return false;
        const QStringList rows{
            "INSERT INTO t6 (f0, f1, f2) VALUES (1, 'Ann', 1), (2, 'Bob', 0)",
            "INSERT INTO t5 (f0, f1, f2, f3, f5) VALUES (20, 'x', 150, 'first', 1)",
            "INSERT INTO t5 (f0, f1, f2, f3) VALUES (21, 'y', 5, 'second')",
        };
        for (const QString &row : rows)
            if (!FixtureProject::exec(project.db(), row))
                return false;
        return true;
    }

    // Opens a card of the goods from their pane (recId -1: a new record) and
    // runs `body` on it once loading has ended and the first focus is given;
    // false when the card did not open or load. `openingBoxes` boxes shown
    // while it loads are answered with OK. The card's requests are kept in
    // `sent`, codes and texts.
    bool openCard(int recId, const std::function<void(formModal *)> &body, int openingBoxes = 0)
    {
        TapWindow *goodsPane = pane(Goods);
        if (!goodsPane)
            return false;
        bool ran = false;
        fixture.interaction.expectDialog([&](QDialog *dialog) {
            card = qobject_cast<formModal *>(dialog);
            if (!card)
                return int(QDialog::Rejected);
            QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), card,
                             [this](Enums::RCode code, const QByteArray &data, bool) {
                                 sent << qMakePair(int(code), QString::fromUtf8(data));
                             });
            if (!QTest::qWaitFor([this] { return card->computeDone && !card->awaitingAnswer; }))
                return int(QDialog::Rejected);
            // The first focus selects its editor's text, 100 ms after the
            // editors were made: that timer has fired.
            runDueTimers(100);
            body(card);
            ran = true;
            return int(QDialog::Rejected);
        });
        for (int i = 0; i < openingBoxes; ++i)
            fixture.interaction.expect(QMessageBox::Ok);
        emit goodsPane->OpenModal(-1, Goods, recId, {1}, 1, false, -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ran;
    }

    // The texts the card sent with a request code.
    QStringList sentWith(Enums::RCode code) const
    {
        QStringList texts;
        for (const auto &request : sent)
            if (request.first == code)
                texts << request.second;
        return texts;
    }

    QLineEdit *edit(int fid) const { return card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(fid)); }
    QString text(int fid) const { return edit(fid) ? edit(fid)->text() : QStringLiteral("<no editor>"); }
    // The busy overlay over the card is up (the seam runs the card unshown).
    bool busy() const { return card->progressPanel && !card->progressPanel->isHidden(); }
    QString busyText() const
    {
        auto *title = card->progressPanel->findChild<QLabel *>(QStringLiteral("labelTitle"));
        return title ? title->text() : QString();
    }
    // Clicks the button of an operation on the card's first tab.
    bool clickOperation(int id) const
    {
        auto *button = card->findChild<QToolButton *>(QStringLiteral("macro_%1").arg(id));
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // Selects the editor's text and types over it, a key at a time.
    void typeInto(int fid, const QString &typed) const
    {
        QLineEdit *line = edit(fid);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, typed);
    }

    // The program's general log as written so far.
    static QString logText()
    {
        logger *log = logger::instance();
        QFile file(log ? log->logPath : QString());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    FixtureProject project{QStringLiteral("Goods")};
    omObject *goods = nullptr;
    QPointer<formModal> card;
    QList<QPair<int, QString>> sent;
};
