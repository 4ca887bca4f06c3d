#pragma once

#include "bench/shelltimer.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <cstdio>

// What the two import-preview benchmarks share: the object of eight fields
// F1 … F8 (F2 a number) that their files' headers name, and the result line.
inline void addEightFields(omObject &object)
{
    for (int id = 1; id <= 8; ++id)
        object.fields << omField::create(id == 2 ? 2 : 1, id, QStringLiteral("F%1").arg(id));
}

inline void printCase(const char *name, const QList<double> &ours, const QList<double> &reference)
{
    const double a = shellTimer::median(ours);
    const double b = shellTimer::median(reference);
    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    std::printf("%-18s %10.1f %14.1f %7.2f\n", name, a, b, b > 0 ? a / b : 0.0);
}
