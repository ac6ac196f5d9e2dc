#include "device/chip_id.h"

#include "core/message_queue.h"
#include "device/esptool_runner.h"

#include <QCoreApplication>

void _read_chip_id_worker(const QString &port, MessageQueue &queue)
{
    queue.post(worker::Status{QCoreApplication::translate("ChipId", "Reading chip info...")});
    QString output;
    const ToolOutcome outcome =
        run_tool({QStringLiteral("--port"), port, QStringLiteral("chip-id")},
                 [&output](const QString &piece) { output += piece; });
    // A tool that ran says in its output what went wrong, if anything; one that never ran has
    // only the reason why.
    const QString result = outcome.kind == ToolOutcome::Kind::Failed ? outcome.error : output;
    //: Status line: the tool is done and the program waits for the user.
    queue.post(worker::Status{QCoreApplication::translate("ChipId", "Ready.")});
    queue.post(worker::ChipIdResult{result});
}
