#pragma once

#include <QByteArray>

// A compressed block as qCompress lays it out (the length, big-endian, then a
// zlib stream), deflated at level 9 with a window of 2^windowBits bytes (9 to
// 15; qCompress takes 15). Empty when zlib refuses.
QByteArray zlibBlock(const QByteArray &data, int windowBits);
