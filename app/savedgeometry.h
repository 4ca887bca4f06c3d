#pragma once

#include <QByteArray>
#include <QRect>

// The normal geometry kept in a blob of QWidget::saveGeometry; a null
// rectangle when the blob is not one.
QRect savedNormalGeometry(const QByteArray &blob);
