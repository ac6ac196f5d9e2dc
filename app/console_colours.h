#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One stretch of a board's console output in one colour.
struct ColouredText {
    QString text;
    // The terminal's colour number, 0 (black) to 7 (white); none for the default colour.
    std::optional<int> colour;

    bool operator==(const ColouredText &) const = default;
};

// Reads the colour codes (ESC [ ... m, as ESP-IDF's log puts around its lines) out of a board's
// console output, piece by piece as it arrives. Other escape sequences and carriage returns are
// dropped; an escape sequence cut off at the end of a piece is completed by the next one.
class ConsoleColourReader {
public:
    QList<ColouredText> read(QStringView piece);

private:
    void apply(QStringView parameters);

    std::optional<int> colour;
    QString unfinished;
};
