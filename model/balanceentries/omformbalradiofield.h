#pragma once

#include "core/enums.h"
#include "model/balanceentries/omformbalfilterkind.h"

// A filter on a radio field (type 8).
using omFormBalRadioField = omFormBalFilterKind<Enums::FT_Radio, false>;
