#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

// Cuts a tool's output into pieces that each end at a line end, so that whoever reads a piece
// sees whole lines: a percentage is never split between two pieces, and each progress update
// ("\rWriting at 0x... 42.5% ...\n") arrives as one piece of its own.
//
// A piece ends after "\n", and after a "\r" that rewrites the line (one that does not start a
// "\r\n"). A "\r" that starts a piece stays with the text that follows it.
class OutputSplitter {
public:
    // The pieces completed by `bytes` (UTF-8, possibly cut anywhere, even inside a character).
    QStringList feed(const QByteArray &bytes);
    // Whatever is held back without a line end yet; empties the splitter.
    QString take_tail();

private:
    QStringDecoder decoder{QStringDecoder::Utf8};
    QString pending;
};
