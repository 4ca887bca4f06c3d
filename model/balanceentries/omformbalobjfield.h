#pragma once

#include "core/enums.h"
#include "model/balanceentries/omformbalfilterkind.h"

// A filter on an object-link field (type 10); the older format may name a user field.
using omFormBalObjField = omFormBalFilterKind<Enums::FT_Object, true>;
