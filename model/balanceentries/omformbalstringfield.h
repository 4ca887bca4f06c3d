#pragma once

#include "core/enums.h"
#include "model/balanceentries/omformbalfilterkind.h"

// A filter on a string field (type 1); the older format may name a user field.
using omFormBalStringField = omFormBalFilterKind<Enums::FT_String, true>;
