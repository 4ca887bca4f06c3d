#pragma once

#include <QImage>
#include <QString>

// Reads the modules of a symbol drawn at a size that is no whole number of
// pixels per module: each module is sampled at its centre, so pixel rounding
// of the bar edges does not change what is read.
class ModuleSampler
{
public:
    // "1" for a dark module, "0" for a light one, across the full width of
    // row y divided into the given number of modules.
    static QString modulesOfRow(const QImage &image, int y, int modules);
};
