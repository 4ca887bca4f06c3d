#pragma once

#include "runtime/lists/paintcolumns.h"

// The link form list paints its rows by the same rules as the record list.
using linkPaintColumns = paintColumns;
