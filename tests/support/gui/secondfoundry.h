#pragma once

#include <QString>

// Registers a copy of an installed font under another foundry, so that the
// font list names its family twice, as "Family [foundry]", as it does on a
// machine with two makers of one family. Gives the family, empty when no font
// of the test kit's set could be read.
QString addFamilyOfSecondFoundry();
