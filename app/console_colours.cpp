/*
 * Splits console text into coloured stretches: read() gathers plain characters and hands the
 * parameters of colour codes to apply(), which sets the colour of what follows. Both the colour
 * and a cut-off sequence last from one call to the next, so one reader must get one board's pieces
 * in order.
 */
#include "app/console_colours.h"

namespace {

constexpr QChar ESCAPE(0x1b);

} // namespace

QList<ColouredText> ConsoleColourReader::read(QStringView piece)
{
    QString text = std::exchange(unfinished, QString());
    text.append(piece);
    QList<ColouredText> stretches;
    QString current;
    const auto finish_stretch = [&] {
        if (!current.isEmpty())
            stretches.append({std::exchange(current, QString()), colour});
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == QLatin1Char('\r'))
            continue;
        if (character != ESCAPE) {
            current.append(character);
            continue;
        }
        if (at + 1 == text.size()) {
            unfinished = text.mid(at);
            break;
        }
        if (text[at + 1] != QLatin1Char('[')) {
            // A lone escape or a sequence of another kind: only the escape itself goes.
            continue;
        }
        qsizetype end = at + 2;
        while (end < text.size() && !text[end].isLetter())
            ++end;
        if (end == text.size()) {
            unfinished = text.mid(at);
            break;
        }
        if (text[end] == QLatin1Char('m')) {
            // Ends the stretch before apply() changes the colour, or the text already gathered
            // would take the new one.
            finish_stretch();
            apply(QStringView(text).mid(at + 2, end - at - 2));
        }
        // The loop's own step then passes the final letter.
        at = end;
    }
    finish_stretch();
    return stretches;
}

void ConsoleColourReader::apply(QStringView parameters)
{
    // "ESC [m" is a reset, as "ESC [0m" is.
    if (parameters.isEmpty()) {
        colour.reset();
        return;
    }
    // Codes apply from left to right: "0;31" resets, then gives 31 - 30 = 1; the bright 91 gives 1
    // too.
    for (const QStringView parameter : parameters.split(QLatin1Char(';'))) {
        const int code = parameter.toInt();
        if (code == 0 || code == 39)
            colour.reset();
        else if (code >= 30 && code <= 37)
            colour = code - 30;
        else if (code >= 90 && code <= 97)
            colour = code - 90;
        // Bold, underline, backgrounds and the rest change nothing here.
    }
}
