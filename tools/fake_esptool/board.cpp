/*
 * Acts out one flashing command against a flash image kept in an ordinary file, printing the
 * transcript as it goes. run() starts with open_session(), which prints the opening lines and can
 * end the run there with a staged result. Otherwise the command leads to erase(), write() or
 * chip_id(), and each of these ends in hard_reset() when it succeeds. write() loads and checks its
 * inputs before it opens the flash, then passes each non-empty file to write_file() along with one
 * shared FileWrite. Erasing and writing both reach the flash through program(), and failures
 * travel back to run() as exit statuses.
 */
#include "fake_esptool/board.h"

#include "fake_esptool/transcript_text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>

#ifdef Q_OS_UNIX
#include <ctime>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kSectorSize = 0x1000;
// The real tool sends 16 KiB per block and reports progress after each.
constexpr qint64 kBlockSize = 0x4000;
constexpr int kDotMs = 100;

// Rounds up to a multiple of step and leaves exact multiples alone: with a step of 0x1000, 0x1001
// becomes 0x2000 and 0x1000 stays. It relies on integer division, so value must not be negative.
qint64 round_up(qint64 value, qint64 step)
{
    return (value + step - 1) / step * step;
}

QString speed(qint64 bytes, double seconds)
{
    // No rate can be computed without elapsed time, so the suffix is left out. Otherwise 125000
    // bytes in 2 seconds give " (500.0 kbit/s)"; the leading space lets the caller append it
    // directly.
    if (seconds <= 0.0)
        return {};
    return QStringLiteral(" (%1 kbit/s)")
        .arg(static_cast<double>(bytes) / seconds * 8 / 1000, 0, 'f', 1);
}

} // namespace

// The members are references, so all four arguments must outlive the Board.
Board::Board(const Invocation &invocation, const CommandControl &control, StateDir &state,
             Console &console)
    : invocation(invocation)
    , control(control)
    , state(state)
    , console(console)
{
}

int Board::run()
{
    int status = 0;
    // A false return doesn't always mean failure: a staged exit of 0 also stops here, with status
    // 0.
    if (!open_session(status))
        return status;
    switch (invocation.command) {
    case Command::EraseFlash:
        return erase();
    case Command::WriteFlash:
        return write();
    case Command::ChipId:
        break;
    }
    return chip_id();
}

bool Board::open_session(int &status)
{
    console.out(transcript::deprecation_warning(invocation.command_word));
    console.out(transcript::version_line());
    console.out(transcript::serial_port_line(invocation.port));
    // The staged outcomes are tested in the order the run would meet them, and the first one set
    // wins: port, then connection, then exit, then hang.
    if (control.no_such_port || !control.port_error.isEmpty()) {
        console.err(control.no_such_port
                        ? transcript::no_such_port(invocation.port)
                        : transcript::port_error(invocation.port, control.port_error));
        status = 2;
        return false;
    }
    console.out(QStringLiteral("Connecting...\n"));
    if (control.no_answer) {
        console.out(QStringLiteral("\n"));
        // Ten dots take about one second. With zero dots the loop prints nothing, but the
        // connection still fails.
        for (int dot = 0; dot < control.dots; ++dot) {
            pause(kDotMs);
            console.out(QStringLiteral("."));
        }
        console.out(QStringLiteral("\n"));
        console.err(transcript::no_answer());
        status = 2;
        return false;
    }
    console.out(transcript::connected_block(invocation.port, invocation.command == Command::ChipId,
                                            invocation.baud, control.mac));
    // This tests whether a status was given, not its value, so 0 ends the run too, only without an
    // error message. The return value of fatal() is ignored because the control's own number is
    // the status.
    if (control.exit_status) {
        status = *control.exit_status;
        if (status != 0)
            fatal(control.message.isEmpty() ? QStringLiteral("The chip stopped responding.")
                                            : control.message);
        return false;
    }
    if (control.hang) {
        for (;;)
            QThread::msleep(60 * 1000);
    }
    return true;
}

int Board::erase()
{
    console.out(QStringLiteral("Erasing flash memory (this may take a while)...\n"));
    // The timer starts before the stall, so the reported erase time includes it.
    QElapsedTimer timer;
    timer.start();
    pause(control.stall_ms);
    QFile flash;
    if (!state.open_flash(flash))
        return tool_error(state.error());
    if (!erase_range(flash, 0, StateDir::kFlashSize))
        return flash_error(flash);
    console.out(QStringLiteral("Flash memory erased successfully in %1 seconds.\n")
                    .arg(transcript::seconds(timer.nsecsElapsed() / 1e9)));
    hard_reset();
    return 0;
}

int Board::write()
{
    console.out(QStringLiteral("Configuring flash size...\n"));
    QList<QByteArray> contents;
    // Every file is read and measured before the flash is opened, so an unreadable or oversized
    // later file ends the command with the flash unchanged. Empty files are appended as well,
    // which keeps contents and invocation.items in step by index.
    for (const WriteItem &item : invocation.items) {
        QFile file(item.file);
        if (!file.open(QIODevice::ReadOnly))
            return fatal(QStringLiteral("Cannot read '%1': %2").arg(item.file, file.errorString()));
        contents.append(file.readAll());
        const quint64 end = item.offset + static_cast<quint64>(contents.last().size());
        // A file that ends exactly at the flash size still fits; one byte more is refused.
        if (end > static_cast<quint64>(StateDir::kFlashSize))
            return fatal(QStringLiteral("File '%1' (length %2) at offset %3 will not fit in %4 "
                                        "bytes of flash. Change the flash_size argument or "
                                        "flashing address.")
                             .arg(item.file)
                             .arg(contents.last().size())
                             .arg(transcript::address(item.offset))
                             .arg(StateDir::kFlashSize));
    }

    QFile flash;
    QJsonArray regions;
    // The region list is handed over empty before any file is written, then again after each
    // finished encrypted file. A run cut short has therefore listed only the files it completed.
    if (!state.open_flash(flash) || !state.write_encrypted_regions(regions))
        return tool_error(state.error());

    // --encrypt covers every file of the command: none of them can be read back for checking,
    // and all are padded to the encrypted block size.
    FileWrite write{flash, invocation.encrypt};
    for (qsizetype index = 0; index < invocation.items.size(); ++index) {
        const WriteItem &item = invocation.items[index];
        if (invocation.items.size() > 1)
            console.out(QStringLiteral("\nWriting '%1' at %2...\n")
                            .arg(item.file, transcript::address(item.offset)));
        if (contents[index].isEmpty()) {
            console.out(QStringLiteral("Warning: '%1' is empty.\n").arg(item.file));
            continue;
        }
        // An empty optional means the file went through and the loop goes on; any value is the
        // exit status and ends the command without a hard reset.
        if (const auto status = write_file(write, index, contents[index]))
            return *status;
        if (invocation.encrypt) {
            // The length is that of the file itself, without the padding write_file() adds to its
            // own copy.
            regions.append(QJsonObject{{QStringLiteral("offset"), static_cast<qint64>(item.offset)},
                                       {QStringLiteral("length"), contents[index].size()},
                                       {QStringLiteral("file"), item.file}});
            if (!state.write_encrypted_regions(regions))
                return tool_error(state.error());
        }
    }
    hard_reset();
    return 0;
}

// Pads a copy of the contents, erases the sectors it touches, programs it block by block and reads
// it back. The caller skips empty files, so image and total are above zero and the division by
// total below is sound.
std::optional<int> Board::write_file(FileWrite &write, qsizetype index, const QByteArray &contents)
{
    const WriteItem &item = invocation.items[index];
    const qint64 offset = static_cast<qint64>(item.offset);
    QByteArray image = contents;
    // Fills up with 0xff, the value of erased flash: 10 bytes become 12, or 16 when encrypting. An
    // exact multiple gets nothing added.
    image.append(
        QByteArray(round_up(image.size(), write.encrypting ? 16 : 4) - image.size(), '\xff'));

    const qint64 bytes_over = offset % kSectorSize;
    if (bytes_over != 0)
        console.out(QStringLiteral("Note: Flash address %1 is not aligned to a 0x1000 byte "
                                   "flash sector. 0x%2 bytes before this address will be "
                                   "erased.\n")
                        .arg(transcript::address(item.offset))
                        .arg(bytes_over, 0, 16));
    // The range grows outwards to whole sectors. An offset of 0x10010 with 0x20 bytes erases from
    // 0x10000 up to 0x11000, and the message shows the last byte, 0x10fff.
    const qint64 erase_start = offset - bytes_over;
    const qint64 erase_end = round_up(offset + image.size(), kSectorSize);
    console.out(QStringLiteral("Flash will be erased from %1 to %2...\n")
                    .arg(transcript::address(erase_start), transcript::address(erase_end - 1)));

    // Progress counts the bytes sent, which are the compressed ones when compression helps; the
    // address shown and the bytes landing in flash follow the uncompressed image. Once a file
    // does not shrink, the real tool sends every later file uncompressed as well.
    qint64 total = image.size();
    if (write.compress) {
        // qCompress() puts a four-byte length before the zlib stream, and that isn't counted. Only
        // the size is used; the compressed bytes themselves are thrown away.
        const qint64 compressed_size = qCompress(image, 9).size() - 4;
        if (compressed_size < image.size()) {
            total = compressed_size;
        } else {
            console.out(QStringLiteral("Note: Cannot compress file '%1' more than the original "
                                       "size, will flash uncompressed. Compressed size %2 "
                                       "bytes >= uncompressed %3 bytes.\n")
                            .arg(item.file)
                            .arg(compressed_size)
                            .arg(image.size()));
            write.compress = false;
        }
    }

    if (!erase_range(write.flash, erase_start, erase_end))
        return flash_error(write.flash);
    // The flag lives in FileWrite, so the stall happens once per command, at the first non-empty
    // file. It comes after the erase but before the timer, and so does not lower the reported
    // speed.
    if (!write.stalled) {
        pause(control.stall_ms);
        write.stalled = true;
    }
    std::optional<qint64> fail_at;
    // The percentage applies to total, the bytes sent, and is rounded down: 50 % of 40000 is
    // 20000. The index also counts empty files, although they never get here.
    if (control.fail_at_percent && control.fail_file == index)
        fail_at = static_cast<qint64>(std::floor(total * *control.fail_at_percent / 100.0));

    QElapsedTimer timer;
    timer.start();
    qint64 sent = 0;
    qint64 written = 0;
    for (;;) {
        // Progress is printed before the first block and after each one, so a total of 40000 gives
        // four lines: 0, 16384, 32768 and 40000.
        console.out(transcript::progress(item.offset + written, sent, total));
        // This must come before the completion test, or a failure at 100 % would never fire. At 0
        // % it stops after the erase with nothing programmed.
        if (fail_at && sent == *fail_at)
            return fatal(control.message.isEmpty()
                             ? QStringLiteral("Serial data stream stopped: Possible serial noise "
                                              "or corruption.")
                             : control.message);
        if (sent == total)
            break;
        qint64 next = std::min(sent + kBlockSize, total);
        // Shortens the block so that sent lands exactly on the failure point; the equality test
        // above would otherwise step over it. With a failure at 20000, the second block ends there
        // instead of at 32768.
        if (fail_at)
            next = std::min(next, *fail_at);
        pause(control.step_ms);
        // Maps bytes sent to image bytes in proportion. For an image of 100000 bytes compressed to
        // 40000, 16384 sent means 40960 written. Multiplying before dividing makes the last block
        // end exactly at image.size(), so rounding loses no bytes.
        const qint64 next_written = write.compress ? image.size() * next / total : next;
        if (!program(write.flash, offset + written, image.mid(written, next_written - written)))
            return flash_error(write.flash);
        sent = next;
        written = next_written;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const QString took = QStringLiteral("at %1 in %2 seconds%3.")
                             .arg(transcript::address(item.offset), transcript::seconds(seconds),
                                  speed(image.size(), seconds));
    if (write.compress)
        console.out(QStringLiteral("Wrote %1 bytes (%2 compressed) %3\n")
                        .arg(image.size())
                        .arg(total)
                        .arg(took));
    else
        console.out(QStringLiteral("Wrote %1 bytes %2\n").arg(image.size()).arg(took));

    console.out(QStringLiteral("Verifying written data...\n"));
    // The image was programmed as plain bytes in this case too; only the padding, the skipped
    // check and the region list differ.
    if (write.encrypting) {
        console.out(QStringLiteral(
            "Cannot verify written data if encrypted or in secure download mode.\n"));
        return std::nullopt;
    }
    write.flash.seek(offset);
    // Compares the bytes directly, without computing a hash. A short read also counts as a
    // mismatch.
    if (write.flash.read(image.size()) != image)
        return fatal(QStringLiteral("MD5 of file does not match data in flash!"));
    console.out(QStringLiteral("Hash of data verified.\n"));
    return std::nullopt;
}

int Board::chip_id()
{
    pause(control.stall_ms);
    console.out(QStringLiteral("Warning: ESP32-C6 has no chip ID. Reading MAC address instead.\n") +
                transcript::mac_block(control.mac));
    hard_reset();
    return 0;
}

void Board::hard_reset()
{
    console.out(transcript::hard_reset());
    // Tests for presence, so a time of 0 still moves the node away and back.
    if (!control.restart_gone_ms)
        return;
    const QFileInfo node(invocation.port);
    const QString away = node.dir().filePath(QStringLiteral(".%1.restarting").arg(node.fileName()));
    // The hidden name is in the same directory, so this is a plain rename. QFile::rename() does
    // not overwrite, so an existing file of that name makes it fail; the node then stays put and
    // the exit status is unaffected.
    if (!QFile::rename(node.filePath(), away))
        return;
    // Both names are encoded before the fork, which leaves the child with nothing but plain system
    // calls. It ends with _exit() so that it doesn't run the exit handlers or flush the buffers it
    // inherited.
    const QByteArray from = QFile::encodeName(away);
    const QByteArray to = QFile::encodeName(node.filePath());
#ifdef Q_OS_UNIX
    // The real board comes back after the tool has ended, so a child of its own brings the node
    // back; it leaves the tool's output at once, or whoever reads the tool would wait for it.
    if (::fork() == 0) {
        ::close(STDIN_FILENO);
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        // Splits milliseconds into seconds and nanoseconds: 2500 becomes 2 and 500000000.
        const timespec gone{*control.restart_gone_ms / 1000,
                            (*control.restart_gone_ms % 1000) * 1000000L};
        ::nanosleep(&gone, nullptr);
        ::rename(from.constData(), to.constData());
        ::_exit(0);
    }
#else
    // Without fork() the run waits out the gap itself, so here the node returns before the tool
    // ends.
    pause(*control.restart_gone_ms);
    QFile::rename(away, node.filePath());
#endif
}

// Returns the status, so that callers can report and leave in one statement.
int Board::fatal(const QString &message)
{
    console.err(transcript::fatal(message));
    return 2;
}

int Board::tool_error(const QString &message)
{
    console.err(QStringLiteral("fake-esptool: %1\n").arg(message));
    return 3;
}

int Board::flash_error(const QFile &flash)
{
    return tool_error(QStringLiteral("%1: %2").arg(flash.fileName(), flash.errorString()));
}

void Board::pause(int ms) const
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

bool Board::erase_range(QFile &flash, qint64 start, qint64 end)
{
    end = std::min(end, StateDir::kFlashSize);
    // An empty range counts as success. Erasing is simply programming 0xff over the range, built
    // as one buffer in memory.
    return start >= end || program(flash, start, QByteArray(end - start, '\xff'));
}

bool Board::program(QFile &flash, qint64 at, const QByteArray &bytes)
{
    // Cuts the write at the end of the flash so that the file cannot grow beyond its fixed size.
    const qint64 length = std::min<qint64>(bytes.size(), StateDir::kFlashSize - at);
    if (length <= 0)
        return true;
    // Flushed at once, so that what a killed run leaves behind is what it had reported.
    return flash.seek(at) && flash.write(bytes.constData(), length) == length && flash.flush();
}
