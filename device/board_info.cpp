#include "device/board_info.h"

#include "core/message_queue.h"
#include "core/user_facing_error.h"
#include "device/board_line.h"
#include "device/failure_advice.h"
#include "device/startup_reading.h"

#include <QCoreApplication>

#include <optional>

namespace {

StartVerdict verdict_of(const StartupVerdict &verdict)
{
    switch (verdict.kind) {
    case StartupVerdict::Kind::Started:
        return StartVerdict::Started;
    case StartupVerdict::Kind::DoesNotStart:
        return StartVerdict::DoesNotStart;
    case StartupVerdict::Kind::DownloadMode:
        return StartVerdict::DownloadMode;
    case StartupVerdict::Kind::Undecided:
        break;
    }
    return StartVerdict::NotHeard;
}

} // namespace

BoardInfo read_board_info(const SerialLineFactory &lines, const QString &port,
                          std::chrono::milliseconds listen)
{
    BoardInfo info;
    info.device_name = port;
    const QDeadlineTimer deadline(listen);
    StartCheckOutcome outcome;
    try {
        BoardLine line(lines, port);
        hear_start_up(line, deadline, outcome);
    } catch (const UserFacingError &error) {
        outcome.failure = error.message();
    }
    info.start = verdict_of(outcome.verdict);
    info.line = outcome.verdict.line;
    info.transcript = outcome.transcript;
    // A port that went away after the board had decided leaves the verdict standing.
    if (info.start == StartVerdict::NotHeard)
        info.failure = outcome.failure;
    info.facts = read_startup_facts(outcome.transcript.split(QLatin1Char('\n')));
    return info;
}

QString board_start_text(const BoardInfo &info)
{
    const QString paragraph = QStringLiteral("\n\n");
    switch (info.start) {
    case StartVerdict::Started:
        //: %1 is the version the board named.
        return QCoreApplication::translate("BoardInfo", "The board started %1.")
            .arg(info.facts.version);
    case StartVerdict::DoesNotStart:
        return QCoreApplication::translate("BoardInfo", "The board does not start.") + paragraph +
               info.line + paragraph + not_starting_advice();
    case StartVerdict::DownloadMode:
        return download_mode_advice();
    case StartVerdict::NotChecked:
    case StartVerdict::NotHeard:
        break;
    }
    if (!info.failure.isEmpty())
        //: %1 is the system's reason.
        return QCoreApplication::translate("BoardInfo", "Could not listen to the board: %1")
            .arg(info.failure);
    if (info.transcript.trimmed().isEmpty())
        return QCoreApplication::translate(
            "BoardInfo",
            "Nothing was heard from the board as it restarted. Firmware that keeps its "
            "console elsewhere is normal; otherwise check that this port is the board's.");
    return QCoreApplication::translate(
        "BoardInfo",
        "The board's start-up named no version. Firmware that keeps its console elsewhere "
        "is normal.");
}

QList<std::pair<QString, QString>> board_facts(const BoardInfo &info)
{
    const QList<std::pair<QString, QString>> all{
        //: Board Info: the firmware version the board runs.
        {QCoreApplication::translate("BoardInfo", "Version"), info.facts.version},
        //: Board Info: the firmware's project name as the board prints it.
        {QCoreApplication::translate("BoardInfo", "Project"), info.facts.project_name},
        {QCoreApplication::translate("BoardInfo", "ESP-IDF"), info.facts.idf_version},
        //: Board Info: when the running firmware was built.
        {QCoreApplication::translate("BoardInfo", "Compiled"), info.facts.compile_time},
        //: Board Info: why the chip last restarted, as its ROM names it.
        {QCoreApplication::translate("BoardInfo", "Reset reason"), info.facts.reset_reason},
    };
    QList<std::pair<QString, QString>> printed;
    for (const auto &fact : all) {
        if (!fact.second.isEmpty())
            printed.append(fact);
    }
    return printed;
}

QString standing_text(const CatalogueStanding &standing)
{
    switch (standing.kind) {
    case CatalogueStanding::Kind::Newest:
        //: %1 is a version, such as 1.5.0.
        return QCoreApplication::translate("BoardInfo", "This board runs the newest release, %1.")
            .arg(standing.newest_version);
    case CatalogueStanding::Kind::Older:
        //: %1 is the version the board runs, %2 a release's label such as "v1.5.0 (beta)".
        return QCoreApplication::translate("BoardInfo", "This board runs %1. %2 is newer.")
            .arg(standing.running, standing.newer_label);
    case CatalogueStanding::Kind::NotInCatalogue:
        break;
    }
    //: %1 is the version the board runs.
    const QString text =
        QCoreApplication::translate("BoardInfo",
                                    "This board runs %1, a version that is not in the catalogue.")
            .arg(standing.running);
    if (standing.newer_label.isEmpty())
        return text;
    //: After "This board runs ..., a version that is not in the catalogue."; %1 is a release's
    //: label.
    return text + QLatin1Char(' ') +
           QCoreApplication::translate("BoardInfo", "%1 is newer.").arg(standing.newer_label);
}

QString comparison_text(const BoardInfo &info, const std::optional<QList<QJsonObject>> &releases)
{
    if (info.facts.version.isEmpty())
        return {};
    if (!releases || releases->isEmpty()) {
        //: %1 is the version the board runs.
        return QCoreApplication::translate("BoardInfo",
                                           "This board runs %1. The firmware releases could not "
                                           "be loaded to compare it with them.")
            .arg(info.facts.version);
    }
    return standing_text(catalogue_standing(info.facts.version, *releases));
}

QString board_info_text(const BoardInfo &info, const QString &comparison)
{
    QStringList parts{board_start_text(info)};
    const QList<std::pair<QString, QString>> facts = board_facts(info);
    if (!facts.isEmpty()) {
        QStringList lines;
        for (const auto &[label, value] : facts)
            //: A fact in Board Info: %1 is its label, %2 its value.
            lines.append(QCoreApplication::translate("BoardInfo", "%1: %2").arg(label, value));
        parts.append(lines.join(QLatin1Char('\n')));
    }
    if (!comparison.isEmpty())
        parts.append(comparison);
    return parts.join(QStringLiteral("\n\n"));
}

QString board_info_summary(const BoardInfo &info)
{
    switch (info.start) {
    case StartVerdict::Started:
        //: Status line; %1 is the port, %2 the version the board runs.
        return QCoreApplication::translate("BoardInfo", "Board on %1 runs %2.")
            .arg(info.device_name, info.facts.version);
    case StartVerdict::DoesNotStart:
        //: Status line; %1 is the port.
        return QCoreApplication::translate("BoardInfo", "Board on %1 does not start.")
            .arg(info.device_name);
    case StartVerdict::DownloadMode:
        //: Status line; %1 is the port.
        return QCoreApplication::translate("BoardInfo", "Board on %1 waits in its download mode.")
            .arg(info.device_name);
    case StartVerdict::NotChecked:
    case StartVerdict::NotHeard:
        break;
    }
    //: Status line; %1 is the port.
    return QCoreApplication::translate("BoardInfo", "Board on %1 named no version.")
        .arg(info.device_name);
}

void _read_board_info_worker(const SerialLineFactory &lines, const QString &port,
                             std::chrono::milliseconds listen, MessageQueue &queue)
{
    queue.post(worker::Status{
        QCoreApplication::translate("BoardInfo", "Reading the board's start-up...")});
    BoardInfo info = read_board_info(lines, port, listen);
    //: Status line: the reading is done and the program waits for the user.
    queue.post(worker::Status{QCoreApplication::translate("BoardInfo", "Ready.")});
    queue.post(worker::BoardInfoResult{std::move(info)});
}
