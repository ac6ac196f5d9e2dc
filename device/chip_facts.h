#pragma once

#include <QString>

// What the flashing tool says about the chip it connected to, read from its output as it goes:
// every run that reaches the chip prints its type and MAC address before doing anything else.
struct ChipFacts {
    // "ESP32-C6 (QFN40) (revision v0.1)"; empty until the tool has said it.
    QString chip;
    // "60:F9:12:34:56:78": the base MAC, in the form the board's USB serial number takes;
    // empty until the tool has said it.
    QString mac;
};

// Collects ChipFacts from the tool's output, given in pieces cut anywhere.
class ChipFactsReader {
public:
    void feed(const QString &text);
    const ChipFacts &facts() const { return found; }

private:
    void read_line(const QString &line);

    QString pending;
    ChipFacts found;
    // The MAC came from a "BASE MAC:" line, which no "MAC:" line may replace.
    bool mac_is_base = false;
};
