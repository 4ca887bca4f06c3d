#include "documents/outlook/outlookdocument.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/exporthelper.h"
#include "documents/documentdriver.h"
#include "documents/documentfiles.h"
#include "documents/outlook/mailbody.h"
#include "formula/templatemarkers.h"

#include <QDir>
#include <QImageReader>
#include <QStringList>

namespace {
constexpr int draftsFolder = 16; // olFolderDrafts
constexpr int byValue = 1;       // olByValue: a copy of the file travels

const QStringList &headerMembers()
{
    static const QStringList members{QStringLiteral("To"), QStringLiteral("CC"), QStringLiteral("BCC"),
                                     QStringLiteral("Subject")};
    return members;
}
} // namespace

outlookDocument::outlookDocument(documentDriver &e) : engine(e) {}

void outlookDocument::log(const QString &text) const
{
    MainHost *main = engine.mainWindow();
    if (main && main->debugLog() && logger::instance())
        logger::instance()->write(text);
}

bool outlookDocument::makeOutlook(const QString &templatePath)
{
    documentState &state = engine.state;
    const documentTraits &traits = engine.hostTraits();
    MainHost *main = engine.mainWindow();
    if (!main)
        return false;
    const QString project = main->projectDir(main->currentProject(), true);
    if (!project.isEmpty())
        QDir(project).mkpath(Str::resourceSuffix());
    if (traits.outlookFieldMap)
        log(QStringLiteral("vfl:makeO"));
    main->setProgressText(trText(QStringLiteral("Creating document")));

    const officeObject drafts = state.outlookApp.querySubObject(QStringLiteral("Session()"))
                                    .querySubObject(QStringLiteral("GetDefaultFolder(QVariant)"), {draftsFolder});
    if (drafts.isNull())
        return false;
    state.outlookItem = state.outlookApp.querySubObject(QStringLiteral("CreateItemFromTemplate(QString,QVariant)"),
                                                        {templatePath, drafts.asVariant()});
    if (state.outlookItem.isNull())
        return false;
    if (traits.outlookFieldMap) {
        engine.prepareFieldMap();
        if (state.fieldMap->colRefs.isEmpty())
            return false;
    }
    // The markers of this mail, for the record's filling and its downloads.
    state.templateText = markerText();
    state.templateMarkers = TemplateMarkers::collectMarkers(state.templateText, true);
    if (traits.outlookFieldMap) {
        engine.requestRecordData();
        return true;
    }
    engine.fillTemplate(state.templateMarkers, false);
    if (main->isLocal())
        outlook_processRecord();
    else
        engine.requestFileDownloads();
    return true;
}

QString outlookDocument::markerText() const
{
    const officeObject &item = engine.state.outlookItem;
    QStringList texts;
    for (const QString &member : headerMembers())
        texts << item.property(member).toString();
    const QString body = item.property(QStringLiteral("Body")).toString();
    if (!engine.hostTraits().outlookBodyFirst)
        return texts.join(QString()) + body;
    texts.prepend(body);
    return texts.join(Str::space());
}

void outlookDocument::outlook_processRecord()
{
    documentState &state = engine.state;
    const officeObject item = state.outlookItem;
    if (item.isNull())
        return;
    if (MainHost *main = engine.mainWindow())
        main->setProgressText(trText(QStringLiteral("Creating document")));
    if (engine.hostTraits().outlookRefill) {
        state.templateMarkers = TemplateMarkers::collectMarkers(state.templateText, true);
        engine.fillTemplate(state.templateMarkers, false);
    }

    const int bodyFormat = item.property(QStringLiteral("BodyFormat")).toInt();
    const QString bodyMember = mailBody::member(bodyFormat);
    QString body = item.property(bodyMember).toString();
    if (bodyFormat == mailBody::html) {
        body = mailBody::repairMarkers(body, [&state](const QString &marker) {
            return state.replacements.contains(marker) || state.fileMarkers.contains(marker);
        });
    }
    // Recipients and subject take the values as they are; the body in its
    // own format's escaping.
    for (const QString &member : headerMembers())
        item.setProperty(member, mailBody::replaceMarkers(item.property(member).toString(), state.replacements));
    QHash<QString, QString> bodyValues;
    for (auto it = state.replacements.cbegin(); it != state.replacements.cend(); ++it)
        bodyValues.insert(it.key(), mailBody::escaped(it.value(), bodyFormat));
    if (!state.fileMarkers.isEmpty() && !attachPictures(bodyFormat, &bodyValues)) {
        engine.abandon();
        return;
    }
    item.setProperty(bodyMember, mailBody::replaceMarkers(body, bodyValues));

    if (state.printOrSend) {
        item.dynamicCall(QStringLiteral("Send()"));
        outlook_quit();
    } else {
        item.dynamicCall(QStringLiteral("Display()"));
        if (!item.querySubObject(QStringLiteral("GetInspector()")).isNull()) {
            const officeObject window = state.outlookApp.querySubObject(QStringLiteral("ActiveWindow()"));
            if (!window.isNull())
                window.dynamicCall(QStringLiteral("Activate()"));
        }
    }
    // A shown mail stays with the user: Outlook keeps running.
    engine.documentDone();
}

bool outlookDocument::attachPictures(int bodyFormat, QHash<QString, QString> *bodyValues) const
{
    const documentState &state = engine.state;
    const officeObject attachments = state.outlookItem.querySubObject(QStringLiteral("Attachments"));
    if (attachments.isNull())
        return false;
    const documentHost *host = engine.documentsHost();
    const omObject *object = host ? host->documentObject() : nullptr;
    const int recId = host ? host->documentRecordId() : -1;
    for (auto it = state.fileMarkers.cbegin(); it != state.fileMarkers.cend(); ++it) {
        // Only a file of the record's folder, or below the program folder.
        const QString path = documentFiles::locate(engine.mainWindow(), object, recId, state.recordValues,
                                                   it.key(), it.value())
                                 .path;
        if (!mailBody::isPicture(path))
            continue;
        const QString native = QDir::toNativeSeparators(path);
        if (attachments.querySubObject(QStringLiteral("Add(const QString&,QVariant,QVariant)"), {native, byValue, 0})
                .isNull())
            continue;
        if (bodyFormat != mailBody::html) {
            bodyValues->insert(it.key(), QString());
            continue;
        }
        const QSize size = engine.hostTraits().outlookPictureSize ? QImageReader(path).size() : QSize();
        bodyValues->insert(it.key(), mailBody::pictureTag(it.value(), size));
    }
    return true;
}

void outlookDocument::outlook_quit()
{
    documentState &state = engine.state;
    state.outlookItem.clear();
    if (state.outlookApp.isNull())
        return;
    state.outlookApp.dynamicCall(QStringLiteral("Quit()"));
    state.outlookApp.clear();
}
