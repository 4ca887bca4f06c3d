#include "model/fields/omfield.h"

#include "core/enums.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omtextfield.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isOneOf(int type, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

} // namespace

bool omField::isValueType(int type)
{
    return !isOneOf(type, {20, 23, 27, 30, 31});
}

bool omField::isTableValueType(int type)
{
    return !isOneOf(type, {4, 20, 22, 23, 29, 30, 31});
}

bool omField::isOwnValueType(int type)
{
    return !isOneOf(type, {20, 23, 26, 27, 29, 30, 31});
}

bool omField::isSimpleType(int type)
{
    return type >= 1 && type <= 5;
}

bool omField::isExportable(int type)
{
    return !isOneOf(type, {20, 23, 27, 29, 30, 31});
}

bool omField::isImportable(int type)
{
    return isOneOf(type, {1, 2, 3, 4, 5, 8, 10, 21});
}

bool omField::isShownInCard(int type)
{
    return !isOneOf(type, {23, 29, 30, 31});
}

bool omField::isSortable(int type)
{
    return isOneOf(type, {1, 2, 3, 5, 8, 9, 10, 22, 24});
}

bool omField::isCalcArgument(int type)
{
    return isOneOf(type, {2, 3, 5, 10, 24});
}

bool omField::isGroupable(int type)
{
    return !isOneOf(type, {22, 23, 29, 30, 31});
}

bool omField::isLinkFormColumnType(int type)
{
    return !isOneOf(type, {4, 20, 22, 23, 29, 30, 31});
}

bool omField::isFieldLinkSource() const
{
    return !isOneOf(type, {20, 22, 23, 29, 30, 31});
}

bool omField::isBasicColumnType() const
{
    return isOneOf(type, {1, 2, 3, 8, 9, 10});
}

bool omField::isInLink(const omField *field)
{
    const auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && link->type == Enums::FT_Object && link->inLink;
}

bool omField::isNumericValued(const omField *field)
{
    if (!field)
        return false;
    if (isOneOf(field->type, {2, 8, 9, 10}))
        return true;
    const auto *calc = dynamic_cast<const omCalcField *>(field);
    return calc && calc->type == Enums::FT_Calc && calc->resultKind == 1;
}

bool omField::hasAutoLineCount(const omField *field)
{
    if (!field)
        return false;
    if (field->type == Enums::FT_Text) {
        const auto *text = dynamic_cast<const omTextField *>(field);
        return text && text->lineCount == 0;
    }
    if (field->type == Enums::FT_Execute) {
        const auto *exec = dynamic_cast<const omExecField *>(field);
        return exec && exec->lineCount == 0;
    }
    return false;
}

bool omField::isWideControl(const omField *field, bool inRecordCard)
{
    if (!field)
        return false;
    if (isOneOf(field->type, {1, 4, 9, 10, 21, 22, 25, 27, 28}))
        return true;
    if (field->type != Enums::FT_Radio)
        return false;
    const auto *radio = dynamic_cast<const omRadioField *>(field);
    return !inRecordCard || (radio && radio->view == 1);
}
