/*
 * Cross-casts with dynamic_cast, as RequesterWindow is itself no QObject; null gives null.
 */
#include "widgets/requesterwindow.h"

#include <QObject>

RequesterWindow *requesterWindow(QObject *object)
{
    return dynamic_cast<RequesterWindow *>(object);
}
