#pragma once

#include <QHash>
#include <QString>

class documentDriver;

// The Outlook back end of a host's engine: a mail item made from the
// template in the drafts folder, its recipients, subject and body filled
// with one record's values, its pictures attached and shown in an HTML body,
// then sent or shown. The hosts differ by their traits (the marker text, the
// link view's field map and record request, the picture tag's size).
//
// Ending the document (documentDone, abandon) deletes this back end: it is
// always the last thing a member does.
class outlookDocument
{
public:
    explicit outlookDocument(documentDriver &engine);

    // Opens the template as a mail item, with Outlook already started in
    // `outlookApp`; false when the document stops here (the engine's
    // abandon then ends Outlook).
    bool makeOutlook(const QString &templatePath);
    // The record's values into the mail, the pictures attached, the mail
    // sent or shown; the end of the document.
    void outlook_processRecord();
    // Releases the mail item, tells Outlook to quit and releases it.
    void outlook_quit();

private:
    // The texts whose markers the mail needs, in the host's order.
    QString markerText() const;
    // Attaches the pictures of the file markers and sets their places in
    // the body (a tag in an HTML body, nothing in another); false without
    // the item's attachments.
    bool attachPictures(int bodyFormat, QHash<QString, QString> *bodyValues) const;
    void log(const QString &text) const;

    documentDriver &engine;
};
