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
              MessageQueue &queue)
        : board(board)
        , ports(ports)
        , mode(mode)
        , release(release)
        , release_manager(release_manager)
        , queue(queue)
        , sink(queue)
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
        return PreparedRelease{downloaded_images, keep_private_directory()};
    }

    // The steps from the first tool run on, with the images of `prepared`. The blank OTA data
    // goes into a private directory of this operation's own, as boards written at once would
    // otherwise share the file.
    void flash_alone(const PreparedRelease &prepared)
    {
        downloaded_images = prepared.images;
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

    // Everything from the first tool run on: erasing (recover mode) and writing.
    Done flash()
    {
        if (mode == RECOVER_MODE)
            erase_chip();
        write_release(downloaded_images, write_blank_otadata());
        report_success();
        return {true, tr(SUCCESS_MESSAGE)};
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
            QDir(QDir::tempPath()).filePath(QStringLiteral("kestova-XXXXXX")));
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
};

} // namespace

void run_process(const BoardIdentity &board, const PortSource &ports, const QString &mode,
                 const QJsonObject &release_obj, const ReleaseManager &release_manager,
                 MessageQueue &queue)
{
    Operation(board, ports, mode, release_obj, &release_manager, queue).run();
}

std::variant<PreparedRelease, worker::Done> prepare_release(const QJsonObject &release_obj,
                                                            const ReleaseManager &release_manager,
                                                            MessageQueue &queue)
{
    return Operation({}, {}, QString(), release_obj, &release_manager, queue).prepare_alone();
}

void flash_prepared_release(const BoardIdentity &board, const PortSource &ports,
                            const QString &mode, const PreparedRelease &prepared,
                            MessageQueue &queue)
{
    Operation(board, ports, mode, QJsonObject(), nullptr, queue).flash_alone(prepared);
}
