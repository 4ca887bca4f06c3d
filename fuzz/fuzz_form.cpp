// The forms of all six kinds as the loaders read them: a JSON form (or a list
// of them) and an XML element whose children are forms of the older format.
// Every form read is written, read back from what it wrote, and copied.
#include "core/enums.h"
#include "data/transfer/xmlbounds.h"
#include "fuzz/fuzzsupport.h"
#include "model/forms/omform.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    return 0;
}

static void copyForm(const omForm *form)
{
    switch (form->type) {
    case Enums::Form_Link: omFormLink::copy(*static_cast<const omFormLink *>(form)).toJson(); break;
    case Enums::Form_Result: omFormRes::copy(*static_cast<const omFormRes *>(form)).toJson(); break;
    case Enums::Form_EmailNotify:
        omFormEmailNotify::copy(*static_cast<const omFormEmailNotify *>(form)).toJson();
        break;
    }
}

static void exercise(omForm *form)
{
    if (!form)
        return;
    const QJsonObject written = form->toJson();
    delete omForm::load(written);
    copyForm(form);
    delete form;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    if (json.isObject())
        exercise(omForm::load(json.object()));
    for (const QJsonValue &item : json.array())
        exercise(omForm::load(item.toObject()));

    QDomDocument xml;
    // As the import of an older project reads it.
    if (XmlBounds::setContent(xml, bytes, XmlBounds::maxStructureNodes)) {
        for (QDomElement e = xml.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            exercise(omForm::loadXml(e));
    }
    return 0;
}
