#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What a recover or flash operation asks of the flashing tool, and how its progress spans the
// bar. Pure rules, so they can be checked without a tool or a board.

// "recover" erases the whole chip before writing; "flash" writes over what is there.
inline const QString RECOVER_MODE = QStringLiteral("recover");
inline const QString FLASH_MODE = QStringLiteral("flash");

// A stretch of the progress bar that the tool's percentages move through, with its status text.
struct ProgressStep {
    double base = 0.0;
    double scale = 0.0;
    QString text;
};

// How far along the whole operation is, from 0 to 1, when the tool reports `percent` during
// the step that spans `base` to `base + scale`.
double operation_fraction(double base, double scale, double percent);

ProgressStep acquiring_step();
ProgressStep erasing_step();
ProgressStep writing_step(const QString &mode);
// Listening to the board start after the write: the bar stays full.
ProgressStep start_check_step();

// "0x0", "0x8000": the form the tool takes offsets in.
QString flash_offset_text(std::uint32_t offset);

// --port, --baud and --chip, which every command of an operation starts with.
QStringList common_arguments(const QString &port);
QStringList erase_arguments(const QString &port);
// Writes the release's images (image key -> local file) and the blank OTA data, with encryption
// requested (which the tool applies to every file of the command).
QStringList write_arguments(const QString &port, const QMap<QString, QString> &images,
                            const QString &blank_otadata_path);

// The image that the tool's write starts on when its output says so ("Writing '/tmp/.../f' at
// 0x00008000..."): its key ("bootloader", "partitions", "firmware") or "otadata"; the last one
// named in `tool_output`, or nothing when it names none.
std::optional<QString> image_being_written(const QString &tool_output);

// The image keys in `missing` in release order, written as "['partitions', 'firmware']".
QString missing_files_text(const QStringList &missing);
