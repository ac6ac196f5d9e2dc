#include "device/device_reset.h"

namespace {

// How long RTS holds the chip in reset.
constexpr std::chrono::milliseconds RESET_PULSE{100};

} // namespace

void reset_device(const SerialLineFactory &lines, const QString &port)
{
    const std::unique_ptr<SerialLine> line = lines();
    // Nothing is read here, so the speed only has to be one the port accepts.
    line->open(port, DEVICE_BAUD);
    pulse_reset(*line);
    line->close();
}

void pulse_reset(SerialLine &line)
{
    line.set_data_terminal_ready(false);
    line.set_request_to_send(true);
    line.pause(RESET_PULSE);
    line.set_request_to_send(false);
}
