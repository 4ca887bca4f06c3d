/*
 * Hands the field id of an e-mail entry on to the link-form base.
 */
#include "model/emailentries/omformemailfield.h"

omFormEmailField::omFormEmailField() = default;

omFormEmailField::omFormEmailField(int fieldId)
    : omFormLinkField(fieldId)
{
}
