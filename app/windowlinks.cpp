#include "app/windowlinks.h"

#include "app/formwindowfactory.h"

#include <QObject>

namespace windowLinks {
QVector<NamedLink> toMainWindow(int kind)
{
    const NamedLink openModal {SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int)),
                               SLOT(openModal(int, int, int, QList<int>, int, bool, int))};
    const NamedLink openSdi {SIGNAL(OpenSdi(int, int)), SLOT(openSdi(int, int))};
    const NamedLink viewRequest {SIGNAL(RequestData(Enums::RCode, QByteArray)),
                                 SLOT(sendViewRequest(Enums::RCode, QByteArray))};
    switch (kind) {
    case FormWindowFactory::ObjectPane:
        return {openModal, openSdi,
                {SIGNAL(RequestData(Enums::RCode, QByteArray)), SLOT(sendRequest(Enums::RCode, QByteArray))}};
    case FormWindowFactory::ResultView:
    case FormWindowFactory::SmsView:
        return {openModal, openSdi, viewRequest};
    case FormWindowFactory::LinkView:
        return {{SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>)),
                 SLOT(openModal(int, int, int, QList<int>, int, bool, int, int, bool, QHash<int, QString>))},
                {SIGNAL(OpenModalSub(int, int, int, QList<int>, int, bool, int, int, bool)),
                 SLOT(openModalSub(int, int, int, QList<int>, int, bool, int, int, bool))},
                {SIGNAL(OpenModalSubBatch(QList<int>, int, int)), SLOT(openModalSubBatch(QList<int>, int, int))},
                openSdi,
                viewRequest};
    case FormWindowFactory::BalanceView:
        return {viewRequest, openSdi};
    case FormWindowFactory::EmailNotifyView:
        return {openModal,
                {SIGNAL(RequestData(Enums::RCode, QByteArray, bool)),
                 SLOT(sendRequest(Enums::RCode, QByteArray, bool))},
                openSdi};
    default:
        // An HTML view is connected when it opens in a window of its own.
        return {};
    }
}

NamedLink cardRequest()
{
    return {SIGNAL(RequestData(Enums::RCode, QByteArray, bool)), SLOT(sendRequest(Enums::RCode, QByteArray, bool))};
}

NamedLink cardUpdate()
{
    return {SIGNAL(UpdateCaller(bool, int, int)), SLOT(AfterAddEdit(bool, int, int))};
}

NamedLink cardUpdateSub()
{
    return {SIGNAL(UpdateCaller(bool, int, int, int)), SLOT(AfterAddEdit(bool, int, int, int))};
}

NamedLink cardCancel()
{
    return {SIGNAL(Cancel(int, int)), SLOT(cancelModal(int, int))};
}

NamedLink cardValues()
{
    return {SIGNAL(ReturnValues(int, QStringList)), SLOT(objInitialRecord_ModalResult(int, QStringList))};
}

NamedLink viewClosed()
{
    return {SIGNAL(Close(int)), SLOT(formWindowClosed(int))};
}
} // namespace windowLinks
