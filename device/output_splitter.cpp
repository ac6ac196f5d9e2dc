#include "device/output_splitter.h"

QStringList OutputSplitter::feed(const QByteArray &bytes)
{
    pending += decoder.decode(bytes);
    QStringList pieces;
    qsizetype piece_start = 0;
    for (qsizetype index = 0; index < pending.size(); ++index) {
        const QChar character = pending[index];
        bool ends_piece = character == QLatin1Char('\n');
        if (character == QLatin1Char('\r')) {
            // Whether this "\r" is half of a "\r\n" is known only once the next character is.
            if (index + 1 == pending.size())
                break;
            const bool starts_piece = index == piece_start;
            ends_piece = pending[index + 1] != QLatin1Char('\n') && !starts_piece;
        }
        if (ends_piece) {
            pieces.append(pending.mid(piece_start, index + 1 - piece_start));
            piece_start = index + 1;
        }
    }
    pending.remove(0, piece_start);
    return pieces;
}

QString OutputSplitter::take_tail()
{
    // A character cut short at the very end is flushed as a replacement character.
    pending += decoder.decode(QByteArrayView());
    QString tail;
    tail.swap(pending);
    return tail;
}
