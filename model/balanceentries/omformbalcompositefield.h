#pragma once

#include "core/enums.h"
#include "model/balanceentries/omformbalfilterkind.h"

// A filter on a composite field (type 9).
using omFormBalCompositeField = omFormBalFilterKind<Enums::FT_Composite, false>;
