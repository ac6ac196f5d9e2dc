// The flashing tool's output as the runner receives it: bytes cut anywhere by the pipe, even
// inside a character or between "\r" and "\n", with quiet moments in which the runner shows the
// unfinished line. However it is cut, the pieces are whole lines, and everything passed on is
// exactly the text the tool wrote, with each "\r\n" (Windows' line end) as "\n".

#include "device/output_splitter.h"
#include "fuzz_expect.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

struct Read {
    QByteArray bytes;
    bool quiet_after = false;
};

struct Split {
    QStringList pieces;
    QStringList tails;
    QString passed_on;
};

Split split(const QList<Read> &reads)
{
    OutputSplitter splitter;
    Split result;
    for (const Read &read : reads) {
        for (const QString &piece : splitter.feed(read.bytes)) {
            result.pieces.append(piece);
            result.passed_on += piece;
        }
        if (read.quiet_after) {
            result.tails.append(splitter.take_tail());
            result.passed_on += result.tails.back();
        }
    }
    result.tails.append(splitter.finish());
    result.passed_on += result.tails.back();
    return result;
}

bool is_line_end(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// A piece ends at its first line end, unless that is a "\r" opening the piece or the first half
// of a "\r\n"; a tail has no line end that could have closed a piece.
bool ends_at_its_first_line_end(const QString &piece, bool is_tail)
{
    for (qsizetype index = 0; index < piece.size(); ++index) {
        const bool last = index + 1 == piece.size();
        if (piece[index] == u'\n')
            return last && !is_tail;
        if (piece[index] == u'\r' && index > 0 && !last && piece[index + 1] != u'\n')
            return false;
    }
    return is_tail || is_line_end(piece.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    QList<Read> reads;
    QByteArray output;
    while (input.remaining_bytes() > 0) {
        const bool quiet_after = input.ConsumeBool();
        const std::string bytes =
            input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 32));
        reads.append({QByteArray::fromStdString(bytes), quiet_after});
        output += reads.back().bytes;
    }
    const QString text = QString::fromUtf8(output);

    const Split cut = split(reads);
    expect(cut.passed_on == QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
           "everything passed on is the output, decoded, with Unix line ends", text);
    for (const QString &piece : cut.pieces) {
        expect(!piece.isEmpty() && ends_at_its_first_line_end(piece, false),
               "every piece is one line, ending at its line end", text);
    }
    for (const QString &tail : cut.tails)
        expect(ends_at_its_first_line_end(tail, true), "a tail holds no finished line", text);

    // Without quiet moments, the reads' sizes make no difference.
    QList<Read> unbroken = reads;
    for (Read &read : unbroken)
        read.quiet_after = false;
    const Split whole = split({{output}});
    const Split in_reads = split(unbroken);
    expect(in_reads.pieces == whole.pieces && in_reads.tails == whole.tails,
           "the pieces do not depend on where the output was cut", text);
    return 0;
}
