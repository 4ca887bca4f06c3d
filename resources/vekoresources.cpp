/*
 * Registers lang, img and sms through global functions, as Q_INIT_RESOURCE needs global scope.
 */
#include "resources/vekoresources.h"

#include <QtGlobal>

static void initLang() { Q_INIT_RESOURCE(lang); }
static void initImages() { Q_INIT_RESOURCE(img); }
static void initSms() { Q_INIT_RESOURCE(sms); }

void vekoInitResources()
{
    initLang();
    initImages();
    initSms();
}
