#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Turns what a board's console sends, piece by piece as it is read, into text that is safe to
// show on a terminal: UTF-8 decoded, colour codes (ESC [ ... m, as ESP-IDF's log puts around its
// lines) kept, line ends, carriage returns and tabs kept, and every other control character and
// escape sequence dropped, so that a board (or whatever pretends to be one) cannot set the
// terminal's title, move its cursor or reprogram it. A character or an escape sequence cut off
// at the end of one piece is completed by the next one.
class ConsoleTextFilter {
public:
    // The text in `bytes` that is complete, after what earlier pieces left unfinished.
    QString take(QByteArrayView bytes);

private:
    enum class State {
        Text,
        Escape,             // after ESC
        EscapeIntermediate, // ESC followed by intermediates, up to its final character
        ControlSequence,    // ESC [ or CSI, up to its final character
        String,             // OSC, DCS, SOS, PM or APC, up to its terminator
        StringEscape,       // ESC inside a string: ESC \ ends it
    };

    void read(QChar character, QString &shown);
    void start_control_sequence();
    void end_control_sequence(QChar final_character, QString &shown);

    // A character cut off at the end of the last piece, kept for the next one (Qt 6.4's stateful
    // decoder drops the byte after such a character when that byte does not continue it).
    QByteArray unfinished_character;
    State state = State::Text;
    // A control sequence's parameters, kept for as long as it may still be a colour code.
    QString parameters;
    bool colour_code = false;
};
