#pragma once

#include "fake_esptool/invocation.h"

#include <QString>

// The usage error as esptool 5.3.1 draws it on a pipe 80 columns wide with NO_COLOR set: the
// usage and help lines, then the message word-wrapped in a box.
QString usage_box(const UsageError &error);
