/*
 * Turns the calls made on a tap window or card into lines of text and stored answers that a test
 * can compare in order. Requests go the other way: a test calls request(), and the signal carries
 * the data to whatever is connected. Window calls pass through note(), while a card appends to its
 * own list. An answer is stored together with the route that `routing` gives at that moment, so
 * `routing` must be set before answers arrive if the route matters.
 */
#include "tests/support/gui/tapwindow.h"

#include <algorithm>

TapWindow::TapWindow(const QString &kind, int id, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("%1_%2").arg(kind).arg(id));
}

void TapWindow::note(const QString &call)
{
    calls.append(call);
    if (lastingCalls)
        lastingCalls->append(call);
}

void TapWindow::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    // Listed before the signal goes out, because a directly connected slot runs inside the emit
    // and may already bring the answer back.
    requests.append({code, data, wait});
    if (wait)
        emit RequestData(code, data);
    else
        emit RequestData(code, data, false);
}

// Sends the three-argument signal even when `wait` is true, where request() would choose the
// two-argument one.
void TapWindow::requestWithFlag(Enums::RCode code, const QByteArray &data, bool wait)
{
    requests.append({code, data, wait});
    emit RequestData(code, data, wait);
}

void TapWindow::HandleAnswer(int code, const QByteArray &data)
{
    // Without a routing callback the answer is still recorded, with a null requester and kind 0.
    const QPair<QObject *, int> route = routing ? routing() : qMakePair<QObject *, int>(nullptr, 0);
    answers.append({code, data, route.first, route.second});
    note(QStringLiteral("HandleAnswer %1").arg(code));
}

void TapWindow::UploadFileReady(const QStringList &uploaded, const QStringList &refused)
{
    // Both lists go into one arg() call, so a "%2" in an uploaded file's name is not taken for a
    // marker. Uploaded a and b with c refused gives "UploadFileReady a,b|c"; the bar stays when a
    // list is empty.
    note(QStringLiteral("UploadFileReady %1|%2").arg(uploaded.join(QLatin1Char(',')),
                                                             refused.join(QLatin1Char(','))));
}

void TapWindow::CheckFilesExistReady(const QStringList &existing)
{
    note(QStringLiteral("CheckFilesExistReady %1").arg(existing.join(QLatin1Char(','))));
}

void TapWindow::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    note(QStringLiteral("DownloadFilesReady %1 %2").arg(int(thumbs)).arg(int(forTemplate)));
}

void TapWindow::RenameDeleteFileReady(bool ok)
{
    note(ok ? QStringLiteral("RenameDeleteFileReady") : QStringLiteral("RenameDeleteFileReady failed"));
}

void TapWindow::requestFailed()
{
    note(QStringLiteral("requestFailed"));
}

void TapWindow::resourcesLoaded()
{
    note(QStringLiteral("resourcesLoaded"));
}

void TapWindow::startFileDownloads()
{
    note(QStringLiteral("startFileDownloads"));
}

void TapWindow::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel)
{
    note(QStringLiteral("AfterAddEdit %1 %2 %3").arg(int(afterAddMain)).arg(modalObjId).arg(rIdToSel));
}

void TapWindow::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int subRecId)
{
    // Shares its first word with the shorter overload, so the count of numbers tells them apart:
    // "AfterAddEdit 1 12 40" there, "AfterAddEdit 1 12 40 7" here.
    note(QStringLiteral("AfterAddEdit %1 %2 %3 %4")
                     .arg(int(afterAddMain))
                     .arg(modalObjId)
                     .arg(rIdToSel)
                     .arg(subRecId));
}

void TapWindow::LoadData(int rIdToSel, bool warnOnNavFail)
{
    note(QStringLiteral("LoadData %1 %2").arg(rIdToSel).arg(int(warnOnNavFail)));
}

void TapWindow::Clear()
{
    note(QStringLiteral("Clear"));
}

void TapWindow::cancelModal(int objId, int recId)
{
    note(QStringLiteral("cancelModal %1 %2").arg(objId).arg(recId));
}

void TapWindow::showHtml()
{
    note(QStringLiteral("showHtml"));
}

TapCard::TapCard(int formId, int objId, const QList<int> &tabs, int activeTab, bool autoSave, bool constructorMode,
                 bool singleFile, QWidget *parent)
    : sizeSavingDialog(parent), formId(formId), objId(objId), tabs(tabs), activeTab(activeTab), autoSave(autoSave),
      constructorMode(constructorMode), singleFile(singleFile)
{
    setObjectName(QStringLiteral("formModal_%1").arg(objId));
}

void TapCard::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    // The card has a single RequestData signal, so the flag is sent in both cases. No list of
    // requests is kept here, unlike in the window.
    emit RequestData(code, data, wait);
}

void TapCard::HandleAnswer(int code, const QByteArray &data)
{
    const QPair<QObject *, int> route = routing ? routing() : qMakePair<QObject *, int>(nullptr, 0);
    answers.append({code, data, route.first, route.second});
    calls.append(QStringLiteral("HandleAnswer %1").arg(code));
}

QString TapCard::valuesText(const QHash<int, QString> &values)
{
    // A QHash has no fixed order, so the ids are sorted to give the same text on every run: {7: b,
    // 3: a} becomes "3=a,7=b", and an empty hash an empty string.
    QList<int> ids = values.keys();
    std::sort(ids.begin(), ids.end());
    QStringList pairs;
    for (int id : ids)
        pairs << QStringLiteral("%1=%2").arg(id).arg(values.value(id));
    return pairs.join(QLatin1Char(','));
}

void TapCard::Init(int recId, bool copy, bool callerObject, bool initialValues, const QHash<int, QString> &presetValues)
{
    // The values are filled in last, so a "%1" inside one stays as it is. A call reads, for
    // example, "Init 5 0 1 0 {3=a}".
    calls.append(QStringLiteral("Init %1 %2 %3 %4 {%5}")
                     .arg(recId)
                     .arg(int(copy))
                     .arg(int(callerObject))
                     .arg(int(initialValues))
                     .arg(valuesText(presetValues)));
}

void TapCard::setParentRecord(int mainObjId, int mainRecId)
{
    calls.append(QStringLiteral("setParentRecord %1 %2").arg(mainObjId).arg(mainRecId));
}

void TapCard::setPresetValues(const QHash<int, QString> &values)
{
    calls.append(QStringLiteral("setPresetValues {%1}").arg(valuesText(values)));
}

void TapCard::applyInitialValues(bool skipPreset, const QHash<int, QString> &presetFids)
{
    calls.append(QStringLiteral("applyInitialValues %1 {%2}").arg(int(skipPreset)).arg(valuesText(presetFids)));
}

void TapCard::LoadData()
{
    // Recorded before onLoad runs, so whatever the callback causes on the card comes after
    // "LoadData" in the list.
    calls.append(QStringLiteral("LoadData"));
    if (onLoad)
        onLoad(this);
}

void TapCard::addSingleFile()
{
    calls.append(QStringLiteral("addSingleFile"));
}
