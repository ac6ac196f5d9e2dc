#include "device/chip_id.h"

#include "core/message_queue.h"
#include "device/esptool_runner.h"
#include "device/failure_advice.h"

void _read_chip_id_worker(const QString &port, MessageQueue &queue)
{
    queue.post(worker::Status{QStringLiteral("Reading chip info...")});
    QString output;
    const ToolOutcome outcome =
        run_tool({QStringLiteral("--port"), port, QStringLiteral("chip-id")},
                 [&output](const QString &piece) { output += piece; });
    // A tool that ran says in its output what went wrong, if anything, and a known cause gets
    // its advice after a blank line; one that never ran has only the reason why.
    QString result = outcome.kind == ToolOutcome::Kind::Failed ? outcome.error : output;
    if (outcome.advice)
        result = with_advice(output.trimmed(), outcome.advice);
    queue.post(worker::Status{QStringLiteral("Ready.")});
    queue.post(worker::ChipIdResult{result});
}
