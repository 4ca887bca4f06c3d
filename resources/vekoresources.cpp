#include "resources/vekoresources.h"

#include <QtGlobal>

static void initLang() { Q_INIT_RESOURCE(lang); }

void vekoInitResources()
{
    initLang();
}
