#pragma once

#include "core/worker_message.h"
#include "device/board_identity.h"
#include "device/port_enumeration.h"
#include "device/start_check.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <variant>

class MessageQueue;
class ReleaseManager;

// The body of a recover or flash operation's worker thread: downloads the release into a
// private directory, has the flashing tool erase (recover mode) and write the chip, and reports
// everything on `queue` — the log and progress as it goes, and one worker::Done at the end.
// Before each tool run it waits for `board` to be back, looking for it among `ports` by its
// serial number (device_node.h), and runs the tool wherever it is found. After a write that
// succeeded it listens to the board start (check_board_start) where the write reached it, with
// `start_check`, unless that is empty. It works only on its own copies of the board, the mode
// and the release, and never throws.
void run_process(const BoardIdentity &board, const PortSource &ports, const QString &mode,
                 const QJsonObject &release_obj, const ReleaseManager &release_manager,
                 MessageQueue &queue, const std::optional<StartCheckSettings> &start_check);

// A release downloaded and checked once, ready to be written to any number of boards at once.
// Its private directory is removed when the last copy of this goes.
struct PreparedRelease {
    QMap<QString, QString> images; // image key -> local path
    // The release's version, which the board's start-up is compared with.
    QString version;
    std::shared_ptr<const QTemporaryDir> directory;
};

// run_process in two halves, for one release written to several boards: the steps before the
// first tool run, then on each board the steps from it on. Both report on `queue` as run_process
// does; prepare_release returns its result instead of posting it, and posts no worker::Done
// when it succeeds.
std::variant<PreparedRelease, worker::Done> prepare_release(const QJsonObject &release_obj,
                                                            const ReleaseManager &release_manager,
                                                            MessageQueue &queue);
void flash_prepared_release(const BoardIdentity &board, const PortSource &ports,
                            const QString &mode, const PreparedRelease &prepared,
                            MessageQueue &queue,
                            const std::optional<StartCheckSettings> &start_check);
