#include "device/recovery_operation.h"

#include "core/message_queue.h"
#include "core/redirect_text.h"
#include "core/release_files.h"
#include "core/release_record.h"
#include "core/user_facing_error.h"
#include "device/background_work.h"
#include "device/device_node.h"
#include "device/esptool_check.h"
#include "device/esptool_runner.h"
#include "device/failure_advice.h"
#include "device/flash_plan.h"
#include "device/release_image_check.h"
#include "device/startup_reading.h"
#include "store/catalogue_signature.h"
#include "store/release_digests.h"
#include "store/release_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

const char *const SUCCESS_MESSAGE = QT_TRANSLATE_NOOP(
    "Operation", "Device has been successfully updated.\nYou may now disconnect it.");

// One operation from start to end, as the named steps it takes. Every step either does its work
// or throws UserFacingError with a message for the user.
class Operation {
    Q_DECLARE_TR_FUNCTIONS(Operation)
    // lupdate would take a namespace in a return type for the context of the texts in that
    // function; under this name they stay Operation's, as tr() looks them up.
    using Done = worker::Done;

public:
    Operation(const BoardIdentity &board, const PortSource &ports, const QString &mode,
              const QJsonObject &release, const ReleaseManager *release_manager,
              MessageQueue &queue, const std::optional<StartCheckSettings> &start_check)
        : board(board)
        , ports(ports)
        , mode(mode)
        , release(release)
        , release_manager(release_manager)
        , queue(queue)
        , sink(queue)
        , start_check(start_check)
        , written_version(release_version(release).value_or(QString()))
    {
    }

    // The result is posted only once the private directory is gone, so that whoever sees it can
    // rely on nothing being left behind.
    void run()
    {
        const Done result = attempt();
        sink.flush();
        remove_private_directory();
        queue.post(result);
    }

    // The steps before the first tool run alone. The private directory goes with the prepared
    // release rather than with this operation.
    std::variant<PreparedRelease, Done> prepare_alone()
    {
        const std::optional<Done> refusal = prepare();
        sink.flush();
        if (refusal) {
            remove_private_directory();
            return *refusal;
        }
        return PreparedRelease{downloaded_images, written_version, keep_private_directory()};
    }

    // The steps from the first tool run on, with the images of `prepared`. The blank OTA data
    // goes into a private directory of this operation's own, as boards written at once would
    // otherwise share the file.
    void flash_alone(const PreparedRelease &prepared)
    {
        downloaded_images = prepared.images;
        written_version = prepared.version;
        Done result;
        try {
            create_private_directory();
            result = flash();
        } catch (...) {
            result = failure_of_current_exception();
        }
        sink.flush();
        remove_private_directory();
        queue.post(result);
    }

private:
    Done attempt()
    {
        if (std::optional<Done> refusal = prepare())
            return *refusal;
        try {
            return flash();
        } catch (...) {
            return failure_of_current_exception();
        }
    }

    // Everything before the first tool run: the tool's check, then acquiring, downloading and
    // checking the images.
    // Returns the result when the operation ends here.
    std::optional<Done> prepare()
    {
        try {
            // A tool that cannot do the work is told before the release is downloaded.
            if (const std::optional<EsptoolUnfit> unfit = esptool_unfit(known_esptool()))
                throw UserFacingError(esptool_unfit_message(*unfit));
            post_step(acquiring_step());
            //: The firmware version, when the release does not give one.
            const QString version = release_version(release).value_or(tr("Unknown"));
            write_line(tr("Downloading release: %1").arg(version));
            if (!release_manager->signature_required())
                write_line(releases_not_checked_notice());
            create_private_directory();
            ImageDigests digests;
            const QMap<QString, QString> images = download_images(digests);
            if (const std::optional<QString> missing = missing_images(images)) {
                write_line(tr("ERROR: Missing firmware files: %1").arg(*missing));
                return Done{false, tr("Missing files: %1").arg(*missing)};
            }
            // A recover erases the chip first: a release the tool would refuse, or that would
            // not boot, must be turned away before any tool run.
            const QStringList image_checks = check_downloaded_release(images, digests, release);
            list_images(images, image_checks);
            downloaded_images = images;
            return std::nullopt;
        } catch (...) {
            return failure_of_current_exception();
        }
    }

    // Everything from the first tool run on: erasing (recover mode), writing and listening to
    // the board start.
    Done flash()
    {
        if (mode == RECOVER_MODE)
            erase_chip();
        write_release(downloaded_images, write_blank_otadata());
        const Done result = start_check ? check_start() : Done{true, tr(SUCCESS_MESSAGE)};
        if (result.success)
            report_success();
        return result;
    }

    // The tool cannot verify an encrypted write: the board starting the release is the proof.
    Done check_start()
    {
        post_step(start_check_step());
        write_line(tr("\n>>> STEP: Checking that the board starts..."));
        const StartCheckOutcome outcome = check_board_start(*start_check, board, ports);
        if (!outcome.device_name.isEmpty() && outcome.device_name != board.device_name) {
            write_line(came_back_line(outcome.device_name));
            board.device_name = outcome.device_name;
        }
        if (!outcome.transcript.isEmpty()) {
            write_line(tr("The board said:"));
            sink.write(without_colour_codes(outcome.transcript));
            if (!outcome.transcript.endsWith(QLatin1Char('\n')))
                write_line(QString());
        }
        Done done = judge_start(outcome);
        done.start_up = outcome.transcript;
        return done;
    }

    // The operation's result as the board's start-up decides it, with its lines in the log.
    Done judge_start(const StartCheckOutcome &outcome)
    {
        const StartupVerdict &verdict = outcome.verdict;
        switch (verdict.kind) {
        case StartupVerdict::Kind::Started: {
            const QString heard = same_version(verdict.version, written_version)
                                      ? tr("The board started %1.").arg(verdict.version)
                                      //: %1 is the version the board named, %2 the release's.
                                      : tr("The board started %1, not the release written (%2).")
                                            .arg(verdict.version, written_version);
            write_line(heard);
            return {true, tr(SUCCESS_MESSAGE) + QStringLiteral("\n\n") + heard,
                    StartVerdict::Started, verdict.version};
        }
        case StartupVerdict::Kind::DoesNotStart: {
            Done done = failure(tr("The release was written, but the board does not start.") +
                                    QStringLiteral("\n\n") + verdict.line,
                                not_starting_advice());
            done.start = StartVerdict::DoesNotStart;
            return done;
        }
        case StartupVerdict::Kind::DownloadMode: {
            const QString advice = download_mode_advice();
            write_line(advice);
            return {true,
                    tr(SUCCESS_MESSAGE) + QStringLiteral("\n\n") + advice,
                    StartVerdict::DownloadMode,
                    {}};
        }
        case StartupVerdict::Kind::Undecided:
            break;
        }
        if (!outcome.failure.isEmpty())
            write_line(tr("Could not listen to the board: %1").arg(outcome.failure));
        write_line(undecided_start_line(outcome));
        return {true, tr(SUCCESS_MESSAGE), StartVerdict::NotHeard, {}};
    }

    // The failure that the exception being handled stands for.
    Done failure_of_current_exception()
    {
        try {
            throw;
        } catch (const ToolRunError &error) {
            return failure(error.message(), error.advice());
        } catch (const UserFacingError &error) {
            return failure(error.message());
        } catch (const std::exception &error) {
            return failure(QString::fromLocal8Bit(error.what()));
        }
    }

    void post_step(const ProgressStep &step)
    {
        queue.post(worker::SetStep{step.base, step.scale, step.text});
    }

    void write_line(const QString &line) { sink.write(line + QLatin1Char('\n')); }

    void create_private_directory()
    {
        // Made readable by the user alone; the images are the maker's and stay private.
        private_directory.emplace(
            QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("kestova-XXXXXX")));
        if (!private_directory->isValid()) {
            throw UserFacingError(tr("Could not create a private folder for the firmware files: %1")
                                      .arg(private_directory->errorString()));
        }
        track_private_directory(private_directory->path());
    }

    // The images are hashed as they arrive only when the catalogue promises digests to compare
    // them with: hashing is the slowest part of a download on a fast link.
    QMap<QString, QString> download_images(ImageDigests &digests)
    {
        const auto promised = promised_digests(release);
        const auto *promised_some = std::get_if<ImageDigests>(&promised);
        return release_manager->download_release(
            release, private_directory->path(),
            [this](double, const QString &text) { queue.post(worker::Status{text}); },
            promised_some && !promised_some->isEmpty() ? &digests : nullptr);
    }

    static std::optional<QString> missing_images(const QMap<QString, QString> &images)
    {
        QStringList missing;
        for (const ReleaseFile &file : FILES) {
            if (!QFileInfo::exists(images.value(QString(file.key))))
                missing.append(QString(file.key));
        }
        if (missing.isEmpty())
            return std::nullopt;
        return missing_files_text(missing);
    }

    void list_images(const QMap<QString, QString> &images, const QStringList &image_checks)
    {
        write_line(tr("Using firmware files:"));
        for (const ReleaseFile &file : FILES)
            write_line(
                QStringLiteral(" - %1").arg(QFileInfo(images.value(QString(file.key))).fileName()));
        for (const QString &line : image_checks)
            write_line(line);
        write_line(QString(40, QLatin1Char('-')));
    }

    void erase_chip()
    {
        post_step(erasing_step());
        write_line(tr("\n>>> STEP 1: Full Chip Erase..."));
        wait_for_board_before_run(board, ports, sink);
        run_esptool(erase_arguments(board.device_name), sink);
    }

    QString write_blank_otadata()
    {
        QFile otadata(
            QDir(private_directory->path()).filePath(QStringLiteral("otadata_blank.bin")));
        const QByteArray blank(SIZE_OTADATA, '\xFF');
        if (!otadata.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            otadata.write(blank) != blank.size() || !otadata.flush()) {
            throw UserFacingError(
                tr("Could not write the blank OTA data: %1").arg(otadata.errorString()));
        }
        return otadata.fileName();
    }

    void write_release(const QMap<QString, QString> &images, const QString &otadata_path)
    {
        post_step(writing_step(mode));
        write_line(tr("\n>>> STEP: Flashing encrypted firmware..."));
        wait_for_board_before_run(board, ports, sink);
        run_esptool(write_arguments(board.device_name, images, otadata_path), sink);
        QFile::remove(otadata_path);
    }

    void report_success()
    {
        const QString rule(40, QLatin1Char('='));
        write_line(QLatin1Char('\n') + rule);
        write_line(tr("SUCCESS! Operation complete."));
        write_line(rule + QLatin1Char('\n'));
    }

    // The advice, when there is any, follows the fixed text: on the line after it in the log,
    // after a blank line in the dialog.
    Done failure(const QString &message, const std::optional<QString> &advice = {})
    {
        write_line(tr("\nERROR: %1").arg(message));
        if (advice)
            write_line(*advice);
        return {false, with_advice(message, advice)};
    }

    void remove_private_directory()
    {
        if (!private_directory)
            return;
        const QString path = private_directory->path();
        // Failing to remove it is not worth a word to the user: the system cleans its temp.
        private_directory->remove();
        untrack_private_directory(path);
    }

    // Hands the private directory over to whoever holds the result; the last holder removes it.
    std::shared_ptr<const QTemporaryDir> keep_private_directory()
    {
        const auto remove = [](QTemporaryDir *directory) {
            const QString path = directory->path();
            directory->remove();
            untrack_private_directory(path);
            delete directory;
        };
        std::shared_ptr<const QTemporaryDir> kept(new QTemporaryDir(std::move(*private_directory)),
                                                  remove);
        private_directory.reset();
        return kept;
    }

    // Where the board is: its name changes when it comes back under another.
    BoardIdentity board;
    const PortSource ports;
    const QString mode;
    const QJsonObject release;
    const ReleaseManager *release_manager;
    MessageQueue &queue;
    RedirectText sink;
    std::optional<QTemporaryDir> private_directory;
    QMap<QString, QString> downloaded_images;
    const std::optional<StartCheckSettings> start_check;
    QString written_version;
};

} // namespace

void run_process(const BoardIdentity &board, const PortSource &ports, const QString &mode,
                 const QJsonObject &release_obj, const ReleaseManager &release_manager,
                 MessageQueue &queue, const std::optional<StartCheckSettings> &start_check)
{
    Operation(board, ports, mode, release_obj, &release_manager, queue, start_check).run();
}

std::variant<PreparedRelease, worker::Done> prepare_release(const QJsonObject &release_obj,
                                                            const ReleaseManager &release_manager,
                                                            MessageQueue &queue)
{
    return Operation({}, {}, QString(), release_obj, &release_manager, queue, std::nullopt)
        .prepare_alone();
}

void flash_prepared_release(const BoardIdentity &board, const PortSource &ports,
                            const QString &mode, const PreparedRelease &prepared,
                            MessageQueue &queue,
                            const std::optional<StartCheckSettings> &start_check)
{
    Operation(board, ports, mode, QJsonObject(), nullptr, queue, start_check).flash_alone(prepared);
}
