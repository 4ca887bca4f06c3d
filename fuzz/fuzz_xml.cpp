// The older XML form of objects and operations.
#include "data/transfer/xmlbounds.h"
#include "fuzz/fuzzsupport.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument doc;
    // As the import of an older project reads it.
    if (!XmlBounds::setContent(doc, fuzzBytes(data, size), XmlBounds::maxStructureNodes))
        return 0;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        // Every element is read both ways: as an object and, when it has a
        // type, as an operation.
        {
            omObject object(-1, QString(), -1);
            object.fromXml(e);
            object.toJson();
            qDeleteAll(object.fields);
        }
        bool ok = false;
        const int type = e.attribute(QStringLiteral("t")).toInt(&ok);
        if (!ok)
            continue;
        if (omOperation *op = omOperation::create(type)) {
            op->fromXml(e);
            op->toJson();
            delete op;
        }
    }
    return 0;
}
