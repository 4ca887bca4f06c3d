#pragma once

#include <unzip.h>

class QIODevice;

// A zip archive read from an open device (a file, a buffer in memory) by
// minizip as it reads a file of its own; the device must stay open while
// the handle lives, and unzClose closes the handle, not the device.
unzFile unzOpenDevice(QIODevice *device);
