#pragma once

#include "core/board_start.h"
#include "device/serial_line.h"
#include "device/start_check.h"
#include "store/release_order.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

class MessageQueue;

// Board Info: what the board on `port` says of itself as it starts, with nothing written. Opens
// the port without restarting the board on the way in (a BoardLine), restarts it through the
// port as the check after a write does and reads its start-up with the same reader, for up to
// `listen` or until a verdict. Costs the board a restart. Blocks its thread; never throws: a
// port that cannot be opened is the result's failure.
BoardInfo read_board_info(const SerialLineFactory &lines, const QString &port,
                          std::chrono::milliseconds listen = START_LISTEN_TIME);

// The verdict in a sentence or two for the user, with the advice given after a write: the board
// started (and which version), does not start (with the line that said so), waits in its
// download mode, or was not heard.
QString board_start_text(const BoardInfo &info);

// The facts the board printed, each with its label, in the order they are shown; the ones it
// did not print are left out.
QList<std::pair<QString, QString>> board_facts(const BoardInfo &info);

// The comparison with the catalogue in a sentence: "This board runs 1.4.2. v1.5.0 (beta) is
// newer."
QString standing_text(const CatalogueStanding &standing);

// The board's version against the catalogue's `releases` in a sentence (standing_text); that it
// could not be compared when the catalogue is not there; nothing when the board named no version.
QString comparison_text(const BoardInfo &info, const std::optional<QList<QJsonObject>> &releases);

// The whole result as the user reads it: the verdict, the facts one a line, the comparison.
QString board_info_text(const BoardInfo &info, const QString &comparison);

// One line that sums the result up, for the window's status line.
QString board_info_summary(const BoardInfo &info);

// The Board Info thread's body: posts a status while it reads, then "Ready." and the result.
void _read_board_info_worker(const SerialLineFactory &lines, const QString &port,
                             std::chrono::milliseconds listen, MessageQueue &queue);
