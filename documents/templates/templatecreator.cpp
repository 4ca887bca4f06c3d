#include "documents/templates/templatecreator.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "documents/templates/templaterecordsection.h"
#include "documents/templates/templatestructure.h"
#include "documents/uno/unocalc.h"
#include "documents/uno/unowriter.h"
#include "model/fields/omfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"

#include <QFileInfo>

namespace {

const QString newWriterDocument = QStringLiteral("private:factory/swriter");
const QString newCalcDocument = QStringLiteral("private:factory/scalc");

} // namespace

templateCreator::templateCreator(MainHost *mainHost, omObject *obj, omForm *formDef)
    : host(mainHost), object(obj), form(formDef)
{
}

bool templateCreator::hasTabMatch(const omForm *form, const omObject *object)
{
    if (!form || !object || form->type != Enums::Form_Link)
        return false;
    const auto *link = dynamic_cast<const omFormLink *>(form);
    if (!link || link->tabs.isEmpty())
        return false;
    for (const omField *field : object->fields)
        if (link->tabs.contains(field->tab))
            return true;
    return false;
}

templateCreator::Structure templateCreator::structureFor(const omForm *form, const omObject *object, int type)
{
    if (!form)
        return RecordStructure;
    if (form->type == Enums::Form_Link)
        return hasTabMatch(form, object) ? RecordStructure : ListStructure;
    const bool ownLayout = type == Enums::TT_Word || type == Enums::TT_Excel;
    if (form->type == Enums::Form_Result)
        return ownLayout ? ResultStructure : RecordStructure;
    if (form->type == Enums::Form_Balance)
        return ownLayout ? BalanceStructure : RecordStructure;
    return RecordStructure;
}

bool templateCreator::saved(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() > 0;
}

bool templateCreator::create(int type, const QString &path)
{
    switch (type) {
    case Enums::TT_Writer:
        return createWriterTemplate(path);
    case Enums::TT_Calc:
        return createCalcTemplate(path);
    default:
        return false;
    }
}

bool templateCreator::createWriterTemplate(const QString &path)
{
    UnoWriter writer;
    if (!writer.open(newWriterDocument, true, false))
        return false;
    templateRecordSection section(host, object);
    templateStructure layout(host, object, form);
    if (host)
        host->endProgress();
    if (structureFor(form, object, Enums::TT_Writer) == RecordStructure) {
        writer.insertText(section.constantsAndFunctionsText(true), true);
        if (host)
            host->endProgress();
        layout.writeWriterChildLists(&writer);
    } else {
        layout.writeWriterListStructure(&writer);
    }
    if (host)
        host->setProgressText(trText(QStringLiteral("Saving template")));
    if (!writer.saveAs(path) || !saved(path)) {
        writer.close();
        return false;
    }
    writer.setVisible(true);
    return true;
}

bool templateCreator::createCalcTemplate(const QString &path)
{
    UnoCalc calc;
    if (!calc.open(newCalcDocument, true, false))
        return false;
    if (host)
        host->endProgress();
    templateRecordSection section(host, object);
    templateStructure layout(host, object, form);
    int row = 1;
    if (structureFor(form, object, Enums::TT_Calc) == RecordStructure)
        row = layout.writeCalcChildLists(&calc, section.writeCalcRecordSection(&calc, 1));
    else
        row = layout.writeCalcListStructure(&calc);
    calc.setCellText(QStringLiteral("~~~"), row + 1, 0);
    if (host)
        host->setProgressText(trText(QStringLiteral("Saving template")));
    if (!calc.saveAs(path) || !saved(path)) {
        calc.close();
        return false;
    }
    calc.setVisible(true);
    return true;
}
