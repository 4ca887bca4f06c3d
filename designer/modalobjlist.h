#pragma once

#include "designer/objects/modalobjlist.h"
