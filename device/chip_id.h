#pragma once

#include <QString>

class MessageQueue;

// What the flashing tool said when asked about the chip, and whether it ran to a good end.
struct ChipIdReading {
    bool succeeded = false;
    QString text;
};

// Asks the flashing tool about the chip on `port`, with the tool's own defaults for speed and
// chip type. Blocks until the tool has ended. The tool's output goes into the reading, never into
// a log; a tool that never ran leaves only the reason why.
ChipIdReading read_chip_id(const QString &port);

// The chip-ID thread's body: posts ("status", "Reading chip info..."), then ("status", "Ready.")
// and ("chip_id_result", what the tool said) to `queue`.
void _read_chip_id_worker(const QString &port, MessageQueue &queue);
