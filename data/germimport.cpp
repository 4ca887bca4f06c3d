// Data import from files. The import arrives in a later step; until then the
// section is logged and answered empty.
#include "data/germ.h"

QString Germ::importData(const QStringList &)
{
    notBuilt("importData");
    return QString();
}

void Germ::importProgressTimeout() {}

void Germ::importProgressCanceled() { importCanceled = true; }
