/*
 * Prepares the widgets of a page's layout in one call, the wheel guard first and then the look of
 * its combo boxes.
 */
#include "designer/pagesetup.h"

#include "formula/usefulfunctions.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace pageSetup {

void guardAndCombos(QLayout *layout)
{
    // Without an instance only the guard is skipped; the search for combo boxes is static and
    // still runs.
    if (usefulFunctions *u = usefulFunctions::instance())
        u->guardWheel(layout);
    for (QWidget *widget : usefulFunctions::layoutWidgetsOfClass(layout, QStringLiteral("QComboBox"))) {
        auto *combo = static_cast<QComboBox *>(widget);
        combo->view()->setTextElideMode(Qt::ElideRight);
        combo->setMinimumContentsLength(10);
        combo->setMaxVisibleItems(50);
    }
}

} // namespace pageSetup
