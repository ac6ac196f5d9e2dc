#include "device/start_check.h"

#include "core/user_facing_error.h"
#include "device/board_line.h"
#include "device/device_node.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <optional>
#include <thread>

namespace {

using std::chrono::milliseconds;

// How often a port that is away is looked for, and the longest a single read waits.
constexpr milliseconds LOOK_INTERVAL{100};
// An app that panics does so within its first second; one that named its version and is still
// quiet after this has started.
constexpr milliseconds SETTLE_TIME{1500};
// A start-up is a few kilobytes; a board that floods its console is not read any further.
constexpr qsizetype TRANSCRIPT_LIMIT = 64 * 1024;

// Opens the board's port once it is back, into `line`; returns the name it was opened by, or
// throws UserFacingError saying why it could not be.
QString open_line(std::optional<BoardLine> &line, const StartCheckSettings &settings,
                  const BoardIdentity &board, const PortSource &ports,
                  const QDeadlineTimer &deadline)
{
    while (true) {
        const BoardWhereabouts found = board_whereabouts(board, ports);
        switch (found.kind) {
        case BoardWhereabouts::Kind::Replaced:
            throw UserFacingError(
                //: %1 is the port, %2 a USB serial number.
                QCoreApplication::translate("StartCheck",
                                            "another board (serial number %2) is on %1 now")
                    .arg(board.device_name, found.serial_number));
        case BoardWhereabouts::Kind::Here:
        case BoardWhereabouts::Kind::CameBackAs: {
            const QString name =
                found.kind == BoardWhereabouts::Kind::Here ? board.device_name : found.device_name;
            try {
                line.emplace(settings.lines, name);
                return name;
            } catch (const UserFacingError &) {
                // Known by name alone, the board is Here as soon as its node is back, which is
                // a moment before it can be opened.
                if (device_node_present(name) || deadline.hasExpired())
                    throw;
            }
            break;
        }
        case BoardWhereabouts::Kind::Away:
            if (deadline.hasExpired()) {
                throw UserFacingError(
                    //: %1 is the port the board was on before its write.
                    QCoreApplication::translate("StartCheck",
                                                "the board did not come back on %1 after the write")
                        .arg(board.device_name));
            }
            break;
        }
        std::this_thread::sleep_for(LOOK_INTERVAL);
    }
}

} // namespace

StartCheckOutcome check_board_start(const StartCheckSettings &settings, const BoardIdentity &board,
                                    const PortSource &ports)
{
    StartCheckOutcome outcome;
    const QDeadlineTimer deadline(settings.listen);
    std::optional<BoardLine> line;
    try {
        outcome.device_name = open_line(line, settings, board, ports, deadline);
    } catch (const UserFacingError &error) {
        outcome.failure = error.message();
        return outcome;
    }
    hear_start_up(*line, deadline, outcome);
    return outcome;
}

void hear_start_up(BoardLine &line, const QDeadlineTimer &deadline, StartCheckOutcome &outcome)
{
    try {
        // Output is dropped while no program has the port open, so the start-up that the
        // flashing tool's reset caused is gone: only a restart from here can be heard.
        line.restart_board();
    } catch (const UserFacingError &error) {
        outcome.failure = error.message();
        return;
    }

    QByteArray received;
    std::optional<QDeadlineTimer> settled;
    try {
        while (!deadline.hasExpired() && !(settled && settled->hasExpired()) &&
               received.size() < TRANSCRIPT_LIMIT) {
            const qint64 waiting = line->bytes_waiting();
            const milliseconds wait =
                std::min(LOOK_INTERVAL, milliseconds(deadline.remainingTime()));
            const QByteArray got = line->read(waiting > 0 ? waiting : 1, wait);
            if (got.isEmpty())
                continue;
            received += got;
            outcome.verdict = read_startup(QString::fromUtf8(received).split(QLatin1Char('\n')));
            if (outcome.verdict.kind == StartupVerdict::Kind::Started) {
                if (!settled)
                    settled.emplace(SETTLE_TIME);
            } else if (outcome.verdict.kind != StartupVerdict::Kind::Undecided) {
                break;
            }
        }
        line.close();
    } catch (const UserFacingError &error) {
        // The port went away while listening; what was heard until then still counts.
        outcome.failure = error.message();
    }
    outcome.transcript = QString::fromUtf8(received.left(TRANSCRIPT_LIMIT));
}

QString undecided_start_line(const StartCheckOutcome &outcome)
{
    if (outcome.transcript.trimmed().isEmpty()) {
        return QCoreApplication::translate("StartCheck",
                                           "The board's start-up could not be heard; firmware "
                                           "that keeps its console elsewhere is normal.");
    }
    return QCoreApplication::translate("StartCheck",
                                       "The board's start-up named no version; firmware that "
                                       "keeps its app's console elsewhere is normal.");
}
