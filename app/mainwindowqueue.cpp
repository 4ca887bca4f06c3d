// The messages of the network client in order: held back while an answer is
// awaited, then handed on one by one; the login answer, server messages and
// change notices.
#include "app/mainwindow.h"

#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "network/netclient.h"
#include "projects/sdipromo.h"
#include "widgets/panelprogress.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The requester kinds told of changed data: object panes and form views.
constexpr int listWindowKinds = (1 << 1) | (1 << 4);
// Sub-codes of a server message: the administrator disconnected the user, the
// server timed the connection out; any other is a plain message.
constexpr int disconnectedByAdmin = 16;
constexpr int serverTimedOut = 18;

// A packet with the code RC_ManagerToClient is judged by its sub-code, so the queue walks below
// treat it like a packet that carries that code directly.
int effectiveCode(const packetUdp &p)
{
    return p.code == Enums::RC_ManagerToClient ? p.subcode : p.code;
}

// These codes stay in the queue while an answer is awaited, and otherAnswer works them off once
// the wait is over. addToQueue makes one exception, for a disconnect notice.
bool heldBack(int code)
{
    return code == Enums::RC_System37 || code == Enums::RC_System38 || code == Enums::RC_ChangeNotice
           || code == Enums::RC_ServerMessage;
}

// A server message is its sub-code and its text joined by "||;"; anything
// else is no message (false).
bool readServerMessage(const QByteArray &payload, int *subcode, QString *text)
{
    // The text must not hold the separator itself: a payload that splits into three parts is
    // refused just like one without a separator.
    const QStringList parts = QString::fromUtf8(payload).split(Str::sepParts());
    if (parts.size() != 2)
        return false;
    // A sub-code that is not a number reads as 0 and so counts as a plain message.
    if (subcode)
        *subcode = parts.at(0).toInt();
    if (text)
        *text = parts.at(1);
    return true;
}

bool isDisconnectNotice(const packetUdp &p)
{
    int subcode = 0;
    return readServerMessage(p.payload, &subcode, nullptr) && subcode == disconnectedByAdmin;
}

// A decimal text; false for anything else.
bool readInt(const QJsonObject &json, const QString &key, int *value)
{
    // The number must come as a JSON string: "20" gives 20, while a bare 20 makes toString() empty
    // and the read fails. On failure *value keeps what it had.
    bool ok = false;
    const int read = json.value(key).toString().toInt(&ok);
    if (ok)
        *value = read;
    return ok;
}
} // namespace

// Outside a wait the packet goes straight on to otherAnswer. During a wait the queue is searched
// for awaitedCode: held-back codes stay, and packets with another code are dropped.
void MainWindow::addToQueue(const packetUdp &p)
{
    if (!net)
        return;
    answerQueue.append(p);
    // A login answer ends the wait whichever code was awaited, so it takes the otherAnswer path
    // below.
    if (effectiveCode(p) == Enums::RC_Login)
        waiting = false;
    if (!waiting) {
        otherAnswer();
        return;
    }
    bool met = false;
    packetUdp awaited;
    for (int i = 0; i < answerQueue.size();) {
        const int code = effectiveCode(answerQueue.at(i));
        if (!heldBack(code)) {
            // Taking an item out moves the next one to index i, so i advances just for items that
            // stay. Of two answers with the awaited code the later one wins.
            const packetUdp taken = answerQueue.takeAt(i);
            if (code == awaitedCode) {
                awaited = taken;
                met = true;
            }
            continue;
        }
        // A disconnect by the administrator does not wait for the answer. The walk ends here
        // because serverMessage stops the network and clears the windows.
        if (code == Enums::RC_ServerMessage && isDisconnectNotice(answerQueue.at(i))) {
            const packetUdp notice = answerQueue.takeAt(i);
            Response(Enums::RC_ServerMessage, notice.payload, notice.number);
            return;
        }
        ++i;
    }
    // The window that handles it ends the wait.
    if (met)
        Response(awaitedCode, awaited.payload, awaited.number);
}

// System codes and change notices are worked off in one go, but a readable server message or
// another answer ends the walk once it is handed on. What follows it stays queued until endWait or
// the next packet outside a wait.
void MainWindow::otherAnswer()
{
    if (!net || answerQueue.isEmpty())
        return;
    QStringList removedCodes;
    bool noticeMet = false;
    // Hands on the last notice for the shown object (every notice is in the
    // journal already), also when another message ends the walk.
    auto tellChanged = [&] {
        if (debugLog() && !removedCodes.isEmpty())
            debugLine(QStringLiteral("   removed system codes: %1").arg(removedCodes.join(QStringLiteral(", "))));
        if (noticeMet)
            deliverAnswer(listWindowKinds, Enums::RC_ChangeNotice, QByteArray());
        noticeMet = false;
    };
    for (int i = 0; i < answerQueue.size();) {
        const int code = effectiveCode(answerQueue.at(i));
        switch (code) {
        case Enums::RC_ServerMessage: {
            int subcode = 0;
            if (!readServerMessage(answerQueue.at(i).payload, &subcode, nullptr)) {
                ++i; // never shown
                break;
            }
            debugLine(QStringLiteral("RC_ServerMessage subcode %1").arg(subcode));
            const packetUdp message = answerQueue.takeAt(i);
            // The pending change notice goes out before the message, whose handling may clear the
            // windows that would show it.
            tellChanged();
            const bool ending = subcode == disconnectedByAdmin
                                || subcode == serverTimedOut;
            // Response uses the number for its log line alone; the two ending messages are logged
            // as #0.
            Response(Enums::RC_ServerMessage, message.payload, ending ? 0 : message.number);
            return;
        }
        case Enums::RC_System37:
        case Enums::RC_System38: {
            const packetUdp system = answerQueue.takeAt(i);
            removedCodes << QString::number(code);
            Response(code, system.payload, system.number);
            break;
        }
        case Enums::RC_ChangeNotice: {
            const packetUdp notice = answerQueue.takeAt(i);
            removedCodes << QString::number(code);
            journalEntry entry;
            if (journalEntry::fromNotice(notice.payload, &entry)) {
                if (host)
                    host->journal.add(notice.payload);
                // Notices for the shown object collapse into one delivery: with object 7 shown,
                // notices for 7, 9 and 7 are all passed to the journal, but the window is told
                // once.
                if (entry.objId == currentObjectId)
                    noticeMet = true;
            }
            break;
        }
        default: {
            if (code != Enums::RC_Login && code != Enums::RC_AuthError)
                debugLine(QStringLiteral("   MW other rcode %1").arg(code));
            const packetUdp answer = answerQueue.takeAt(i);
            // Handling an answer can start a new request and with it a new wait, as loginAnswer
            // does for images, so the walk stops after this one.
            tellChanged();
            Response(code, answer.payload, answer.number);
            return;
        }
        }
    }
    tellChanged();
}

// Serves a notice that comes by way of Response. otherAnswer does not pass here: it fills the
// journal itself and compares the object id, while this path tells the window whenever the
// journal's add returns true.
void MainWindow::changeNotice(const QByteArray &data)
{
    if (host && host->journal.add(data))
        deliverAnswer(listWindowKinds, Enums::RC_ChangeNotice, QByteArray());
}

// Both ending sub-codes stop the network before the message is shown and clear the windows after
// it. Any other sub-code leaves the connection alone.
void MainWindow::serverMessage(const QByteArray &data)
{
    int subcode = 0;
    QString text;
    if (!readServerMessage(data, &subcode, &text))
        return;
    const QString title = trText(QStringLiteral("Message from server"));
    const QString trimmed = text.trimmed();
    if (subcode == disconnectedByAdmin) {
        debugLine(QStringLiteral("RC_ServerMessage_Disconnect"));
        stopNetwork(true);
        QString shown = trText(QStringLiteral("You are disconnected from the server by the administrator"));
        if (!trimmed.isEmpty())
            shown += QLatin1Char('\n') + trimmed;
        showServerMessage(1, title, shown);
        clearUiAfterDisconnect();
    } else if (subcode == serverTimedOut) {
        debugLine(QStringLiteral("RC_ServerMessage_Timeout"));
        stopNetwork(true);
        showServerMessage(1, title, trimmed + QLatin1Char('\n') + trText(QStringLiteral("Project will be closed.")));
        clearUiAfterDisconnect();
    } else {
        showServerMessage(2, title, text);
    }
}

// The answer to the login: the project's structure and settings for this
// user. Its text holds the cloud-disk password and is never logged.
void MainWindow::loginAnswer(const QByteArray &data)
{
    netClient *client = net.data();
    if (!client)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonObject json = document.object();
    if (!document.isObject() || json.isEmpty()) {
        debugLine(QStringLiteral("RC_Login jDoc.isNull() || jDoc.isEmpty()"));
        hideProgress();
        return;
    }
    int number = 0;
    // The range is checked before the cast to quint8, which would turn 256 into 0. A missing or
    // bad value leaves the client's id as it was.
    if (readInt(json, QStringLiteral("CID"), &number) && number >= 0 && number <= 255)
        client->setClientId(quint8(number));
    if (readInt(json, QStringLiteral("PageSize"), &number) && number > 0)
        pageSize = number;
    if (json.contains(QLatin1String("Storage")))
        fileStorage = Settings::parseStorage(json.value(QLatin1String("Storage")).toString());
    applyFileStorage();
    const QString structure = Enums::fromBase64(json.value(QLatin1String("Struct")).toString());
    const QString allowed = json.value(QLatin1String("AllowedForms")).toString();
    const QString templates = json.value(QLatin1String("Templates")).toString();
    const QString texts = QStringList({structure, allowed, templates}).join(Str::sepSections());
    // When this returns true, the structure is not read again here, the windows are not rebuilt
    // and no images are requested.
    if (resumeAfterLogin(texts, json))
        return;

    // Cleared before the structure is read, so a failed read leaves no texts of an earlier login
    // behind.
    loginTexts.clear();
    if (!structurePane || !structurePane->readStructure(structure, allowed, templates)) {
        debugLine(QStringLiteral("!sLoaded"));
        stopNetwork(true);
        // Nothing more comes for this connection: the overlay goes.
        hideProgress();
        showNews(false, QByteArray());
        showHomePane();
        return;
    }

    loginTexts = texts;
    readUserData(json);
    if (json.contains(QLatin1String("P"))) {
        const QByteArray packed = QByteArray::fromBase64(json.value(QLatin1String("P")).toString().toLatin1());
        showNews(true, sdiPromo::unpackPage(packed));
    } else {
        showNews(false, QByteArray());
    }

    const QString name = client->baseName();
    // projectIniPath falls back on lastProject when it gets no name, so from here on dialog sizes
    // and splitter states belong to this project.
    settings.lastProject = name;
    showProjectLabel(name);
    createUi();
    showHomePane();
    Settings::writeIniValue(iniPath(), QStringLiteral("DB"), name);

    projectKind = projectType(name);
    showProjectKind(isInternetConnection() ? 3 : 2);

    bool loadImages = false;
    // projectKind must be set by now: a project of kind 2 fetches no images, even when the answer
    // lists some.
    if (json.contains(QLatin1String("Resources")) && projectKind != 2) {
        setResourceList(Enums::fromBase64(json.value(QLatin1String("Resources")).toString()));
        debugLine(QStringLiteral("resourcesToLoad: %1").arg(resourceQueue.size()));
        loadImages = !resourceQueue.isEmpty();
    }
    // The overlay stays up and the status is not yet set to online. finishResources does both when
    // the queue has run empty, since each image answer asks for the next image.
    if (loadImages) {
        resourceClock.start();
        progressPanel->ShowCancel(false);
        setProgressText(trText(QStringLiteral("Downloading resources...")));
        loadNextResource(false);
        return;
    }
    hideProgress();
    setNetStatus(Enums::NS_Online, false);
}

void MainWindow::readUserData(const QJsonObject &json)
{
    // Without the key the earlier user data stays; an empty value clears it. An item that does not
    // split into exactly two parts is skipped.
    if (!json.contains(QLatin1String("UserData")))
        return;
    userData.clear();
    const QStringList items = json.value(QLatin1String("UserData")).toString().split(Str::sepList());
    for (const QString &item : items) {
        const QStringList pair = item.split(Str::sepPair());
        if (pair.size() == 2)
            userData.insert(pair.at(0), pair.at(1));
    }
}
