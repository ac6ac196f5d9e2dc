#pragma once

#include <QString>
#include <QStringView>

// Applies a piece of tool output to the last line of a log the way a terminal shows it: a
// carriage return that is not part of "\r\n" sends the next text back to the start of the
// line, which it then replaces, so a progress line rewritten in place stays one line.
//
// Returns the new text of the last line followed by any new lines. `carriage_return_pending`
// carries a "\r" that ended one piece over to the next.
QString apply_terminal_output(const QString &last_line, QStringView piece,
                              bool &carriage_return_pending);
