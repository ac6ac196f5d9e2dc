#include "device/output_splitter.h"

namespace {

// How many bytes the UTF-8 character starting with `byte` has; 0 when no character starts so.
qsizetype utf8_character_length(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    return 0;
}

// Where the character that `bytes` end in the middle of starts; their size when they end
// between characters.
qsizetype start_of_cut_character(const QByteArray &bytes)
{
    for (qsizetype back = 1; back <= qMin<qsizetype>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        const bool continues_a_character = (byte & 0xC0) == 0x80;
        if (!continues_a_character)
            return utf8_character_length(byte) > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

} // namespace

QStringList OutputSplitter::feed(const QByteArray &bytes)
{
    pending += bytes;
    QStringList pieces;
    qsizetype piece_start = 0;
    for (qsizetype index = 0; index < pending.size(); ++index) {
        const char byte = pending[index];
        bool ends_piece = byte == '\n';
        if (byte == '\r') {
            // Whether this "\r" is half of a "\r\n" is known only once the next byte is.
            if (index + 1 == pending.size())
                break;
            const bool starts_piece = index == piece_start;
            ends_piece = pending[index + 1] != '\n' && !starts_piece;
        }
        if (ends_piece) {
            // A "\r\n" (as tools write on Windows) hands on "\n" alone: readers see one line
            // end, and no "\r" stays in a text shown to the user.
            const bool windows_line_end =
                byte == '\n' && index > piece_start && pending[index - 1] == '\r';
            const qsizetype end = windows_line_end ? index - 1 : index;
            pieces.append(QString::fromUtf8(pending.mid(piece_start, end - piece_start)) +
                          QLatin1Char(byte));
            piece_start = index + 1;
        }
    }
    pending.remove(0, piece_start);
    return pieces;
}

QString OutputSplitter::take_tail()
{
    // A "\r" at the end may be the first half of a "\r\n": it waits for the next byte.
    const qsizetype complete =
        start_of_cut_character(pending.endsWith('\r') ? pending.chopped(1) : pending);
    const QString tail = QString::fromUtf8(pending.left(complete));
    pending.remove(0, complete);
    return tail;
}

QString OutputSplitter::finish()
{
    // A character cut short at the very end becomes a replacement character.
    const QString rest = QString::fromUtf8(pending);
    pending.clear();
    return rest;
}
