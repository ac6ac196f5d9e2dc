#include "device/chip_id.h"

#include "core/message_queue.h"
#include "device/device_node.h"
#include "device/esptool_runner.h"

void _read_chip_id_worker(const QString &port, MessageQueue &queue)
{
    queue.post(worker::Status{QStringLiteral("Reading chip info...")});
    if (const std::optional<QString> missing = wait_for_board_before_chip_reading(port, queue)) {
        queue.post(worker::Status{QStringLiteral("Ready.")});
        queue.post(worker::ChipIdResult{*missing});
        return;
    }
    QString output;
    const ToolOutcome outcome =
        run_tool({QStringLiteral("--port"), port, QStringLiteral("chip-id")},
                 [&output](const QString &piece) { output += piece; });
    // A tool that ran says in its output what went wrong, if anything; one that never ran has
    // only the reason why.
    const QString result = outcome.kind == ToolOutcome::Kind::Failed ? outcome.error : output;
    queue.post(worker::Status{QStringLiteral("Ready.")});
    queue.post(worker::ChipIdResult{result});
}
