/*
 * Folds carriage returns into plain text, one character at a time.
 */
#include "app/terminal_text.h"

QString apply_terminal_output(const QString &last_line, QStringView piece,
                              bool &carriage_return_pending)
{
    QString result = last_line;
    qsizetype line_start = 0;
    for (const QChar character : piece) {
        if (character == QLatin1Char('\r')) {
            carriage_return_pending = true;
            continue;
        }
        // Cutting waits for the next character, so "10%" followed by "\r20%" gives "20%", while
        // "10%\r\n" keeps its text.
        if (carriage_return_pending && character != QLatin1Char('\n'))
            result.truncate(line_start);
        carriage_return_pending = false;
        result.append(character);
        if (character == QLatin1Char('\n'))
            line_start = result.size();
    }
    return result;
}
