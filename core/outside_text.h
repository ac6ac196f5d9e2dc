#pragma once

#include <QString>
#include <QStringView>

// Text that came from outside the program (the catalogue, a board, a USB device's own
// descriptions), made fit to show: each C0 and C1 control character (U+0000 to U+001F, U+007F,
// U+0080 to U+009F) but the line break and the tab becomes U+FFFD, the replacement character, so
// that no such text can move a terminal's cursor, set its title or hide what follows it, and
// the user still sees that something was there.
QString shown_outside_text(QStringView text);
