#include "device/chip_id.h"

#include "core/message_queue.h"
#include "device/device_node.h"
#include "device/esptool_runner.h"
#include "device/failure_advice.h"

#include <QCoreApplication>

ChipIdReading read_chip_id(const QString &port)
{
    QString output;
    const ToolOutcome outcome =
        run_tool({QStringLiteral("--port"), port, QStringLiteral("chip-id")},
                 [&output](const QString &piece) { output += piece; });
    // A tool that ran says in its output what went wrong, if anything, and a known cause gets
    // its advice after a blank line; one that never ran has only the reason why.
    if (outcome.kind == ToolOutcome::Kind::Failed)
        return {false, outcome.error};
    if (outcome.advice)
        return {false, with_advice(output.trimmed(), outcome.advice)};
    return {outcome.kind == ToolOutcome::Kind::Completed, output};
}

void _read_chip_id_worker(const QString &port, MessageQueue &queue)
{
    queue.post(worker::Status{QCoreApplication::translate("ChipId", "Reading chip info...")});
    //: Status line: the tool is done and the program waits for the user.
    const QString ready = QCoreApplication::translate("ChipId", "Ready.");
    if (const std::optional<QString> missing = wait_for_board_before_chip_reading(port, queue)) {
        queue.post(worker::Status{ready});
        queue.post(worker::ChipIdResult{*missing});
        return;
    }
    const ChipIdReading reading = read_chip_id(port);
    queue.post(worker::Status{ready});
    queue.post(worker::ChipIdResult{reading.text});
}
