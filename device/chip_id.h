#pragma once

#include <QString>

class MessageQueue;

// The chip-ID thread's body: asks the flashing tool about the chip on `port`, with the tool's own
// defaults for speed and chip type, and posts ("status", "Reading chip info..."), then
// ("status", "Ready.") and ("chip_id_result", what the tool said) to `queue`. The tool's output
// goes into a buffer of this call's own, never into the log.
void _read_chip_id_worker(const QString &port, MessageQueue &queue);
