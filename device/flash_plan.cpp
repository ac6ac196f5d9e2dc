/*
 * Turns a port, a mode and image paths into progress spans and argument lists for the flashing
 * tool, and turns the tool's output back into an image key. FILES, the table of image keys and
 * flash offsets, drives the write command, the reading of its output and the text on missing
 * files, so all three use the same keys.
 */
#include "device/flash_plan.h"

#include "core/release_files.h"

#include <QCoreApplication>
#include <QRegularExpression>

double operation_fraction(double base, double scale, double percent)
{
    // Not clamped: a percentage outside 0 to 100 leaves the step's span. Halfway through a
    // recover's write gives 0.4 + 0.5 * 0.6 = 0.7.
    return base + percent / 100.0 * scale;
}

ProgressStep acquiring_step()
{
    // Downloads report no percentages the bar could follow, so the step has no span.
    return {0.01, 0.0, QCoreApplication::translate("FlashPlan", "Acquiring Firmware Files...")};
}

ProgressStep erasing_step()
{
    // Ends at 0.05 + 0.35 = 0.4, where the recover write takes over; change the two together.
    return {0.05, 0.35,
            QCoreApplication::translate("FlashPlan", "Erasing Flash (this may take a while)...")};
}

ProgressStep writing_step(const QString &mode)
{
    const QString text = QCoreApplication::translate("FlashPlan", "Flashing encrypted firmware...");
    if (mode == RECOVER_MODE)
        return {0.4, 0.6, text};
    // Any other mode has no erase step, so the write takes over that stretch too.
    return {0.05, 0.95, text};
}

ProgressStep start_check_step()
{
    return {1.0, 0.0,
            QCoreApplication::translate("FlashPlan", "Checking that the board starts...")};
}

QString flash_offset_text(std::uint32_t offset)
{
    return QStringLiteral("0x") + QString::number(offset, 16);
}

QStringList common_arguments(const QString &port)
{
    return {QStringLiteral("--port"), port,
            QStringLiteral("--baud"), QStringLiteral("921600"),
            QStringLiteral("--chip"), QStringLiteral("esp32c6")};
}

QStringList erase_arguments(const QString &port)
{
    return common_arguments(port) << QStringLiteral("erase_flash") << QStringLiteral("--force");
}

QStringList write_arguments(const QString &port, const QMap<QString, QString> &images,
                            const QString &blank_otadata_path)
{
    QStringList args = common_arguments(port) << QStringLiteral("write_flash");
    for (const ReleaseFile &file : FILES) {
        // `images` must hold every key in FILES: a missing one would put an empty path into the
        // command.
        args << QStringLiteral("--encrypt") << flash_offset_text(file.flash_offset)
             << images.value(QString(file.key));
    }
    // The tool takes --encrypt as one switch for the whole command, so the blank OTA data is
    // written encrypted as well: right for a board with encryption on, where the OTA-data
    // partition is an encrypted one.
    args << flash_offset_text(ADDR_OTADATA) << blank_otadata_path;
    return args;
}

std::optional<QString> image_being_written(const QString &tool_output)
{
    // The closing dots are required, so an offset cut off part-way does not match.
    static const QRegularExpression writing(
        QStringLiteral("Writing '[^'\\n]*' at 0x([0-9a-fA-F]+)\\.\\.\\."));
    std::optional<QString> image;
    QRegularExpressionMatchIterator matches = writing.globalMatch(tool_output);
    while (matches.hasNext()) {
        // Compared as a number, since the tool pads its offsets: "00008000" equals 0x8000.
        const std::uint32_t offset = matches.next().capturedView(1).toUInt(nullptr, 16);
        // Cleared for each match, so a last write at an unknown offset yields nothing, not the
        // image before it.
        image.reset();
        if (offset == ADDR_OTADATA)
            image = QStringLiteral("otadata");
        for (const ReleaseFile &file : FILES) {
            if (file.flash_offset == offset)
                image = QString(file.key);
        }
    }
    return image;
}

QString missing_files_text(const QStringList &missing)
{
    QStringList quoted;
    // Walking FILES sets the order and drops duplicates and unknown keys; an empty list gives
    // "[]".
    for (const ReleaseFile &file : FILES) {
        if (missing.contains(QString(file.key)))
            quoted.append(QStringLiteral("'%1'").arg(file.key));
    }
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}
