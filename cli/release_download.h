#pragma once

#include "core/message_queue.h"
#include "device/recovery_operation.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <variant>

class ReleaseManager;

// A release downloaded and checked once, on a thread of its own, for any number of boards; the
// calling thread follows it without ever waiting for it.
class ReleaseDownload {
public:
    void start(std::shared_ptr<const ReleaseManager> manager, const QJsonObject &release);

    // What the download said since the last look.
    struct News {
        // For the head of each board's log.
        QString log;
        // Its steps and statuses, for the output.
        QStringList texts;
        // Set once, when it has ended: the prepared release, or the failure.
        std::optional<std::variant<PreparedRelease, worker::Done>> result;
    };
    News take_news();

private:
    // What the download thread hands over, once.
    struct Handover {
        std::mutex mutex;
        std::optional<std::variant<PreparedRelease, worker::Done>> result;
    };

    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    std::shared_ptr<Handover> handover = std::make_shared<Handover>();
    bool result_taken = false;
};
