// The flashing tool's output as the operation's text sink sees it: arbitrary pieces must come
// through whole, and a percentage may only ever be one that is written in the piece.

#include "core/message_queue.h"
#include "core/redirect_text.h"
#include "fuzz_expect.h"

#include <cstdlib>

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype digits_before(const QString &text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0 && is_ascii_digit(text[start - 1]))
        --start;
    return start;
}

// Found by hand, without a pattern: the first "%" with a digit right before it, read as the
// longest "N" or "N.N" that ends there.
std::optional<double> written_percentage(const QString &text)
{
    for (qsizetype sign = text.indexOf(u'%'); sign >= 0; sign = text.indexOf(u'%', sign + 1)) {
        qsizetype start = digits_before(text, sign);
        if (start == sign)
            continue;
        if (start >= 2 && text[start - 1] == u'.' && is_ascii_digit(text[start - 2]))
            start = digits_before(text, start - 1);
        return std::strtod(text.mid(start, sign - start).toLatin1().constData(), nullptr);
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString piece = fuzz_text(data, size);
    const std::optional<double> percent = first_percentage(piece);
    expect(percent == written_percentage(piece),
           "the percentage is the first number written right before a \"%\"", piece);

    MessageQueue queue;
    RedirectText(queue).write(piece);
    const std::optional<WorkerMessage> log = queue.try_take();
    expect(log && std::holds_alternative<worker::Log>(*log) &&
               std::get<worker::Log>(*log).text == piece,
           "the piece is posted first, exactly as written", piece);
    const std::optional<WorkerMessage> update = queue.try_take();
    if (percent) {
        expect(update && std::holds_alternative<worker::PercentUpdate>(*update) &&
                   std::get<worker::PercentUpdate>(*update).percent == *percent,
               "a piece with a percentage posts it after the text", piece);
    } else {
        expect(!update, "a piece without a percentage posts nothing else", piece);
    }
    expect(!queue.try_take(), "one piece posts at most two messages", piece);
    return 0;
}
