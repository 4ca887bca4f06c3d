#pragma once

// The designed forms of the two sub-record list kinds.
#include "ui_avsublistequal.h"
#include "ui_avsublistsub.h"
