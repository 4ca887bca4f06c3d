#pragma once

// Registers the program's compiled-in resources (dictionaries, icons, help texts).
void vekoInitResources();
