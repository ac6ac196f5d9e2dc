// A board's console output as the terminal and the board console get it: whatever the board
// sends, and however the reads cut it, what is shown holds no control character but line ends,
// carriage returns and tabs, no escape sequence but whole colour codes, and is the same text as
// when it arrives in one read.

#include "device/console_text_filter.h"
#include "fuzz_expect.h"

#include <QList>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool is_colour_code_character(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u';' || c == u':';
}

// The text shown, checked character by character: an escape opens "ESC [", digits and
// separators, "m"; nothing else is a control.
bool only_text_and_colour_codes(const QString &shown)
{
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const char16_t c = shown[at].unicode();
        if (c == 0x1b) {
            if (at + 1 >= shown.size() || shown[at + 1] != u'[')
                return false;
            at += 2;
            while (at < shown.size() && is_colour_code_character(shown[at]))
                ++at;
            if (at >= shown.size() || shown[at] != u'm')
                return false;
            continue;
        }
        if (c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    QList<QByteArray> reads;
    QByteArray whole;
    while (input.remaining_bytes() > 0) {
        const std::string read = input.ConsumeRandomLengthString(64);
        reads.append(QByteArray::fromStdString(read));
        whole += reads.back();
    }
    const auto context = [&] {
        QStringList pieces;
        for (const QByteArray &read : std::as_const(reads))
            pieces.append(QString::fromLatin1(read.toHex(' ')));
        return pieces.join(QStringLiteral(" | "));
    };

    ConsoleTextFilter in_pieces;
    QString shown;
    for (const QByteArray &read : std::as_const(reads))
        shown += in_pieces.take(read);
    ConsoleTextFilter at_once;
    expect(shown == at_once.take(whole), "the reads' cuts change nothing shown", context);
    expect(only_text_and_colour_codes(shown),
           "no control but line ends, tabs and whole colour codes is shown", context);
    return 0;
}
