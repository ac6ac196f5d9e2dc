#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Cuts a tool's output into pieces that each end at a line end, so that whoever reads a piece
// sees whole lines: a percentage is never split between two pieces, and each progress update
// ("\rWriting at 0x... 42.5% ...\n") arrives as one piece of its own.
//
// A piece ends after "\n", and after a "\r" that rewrites the line (one that does not start a
// "\r\n"). A "\r" that starts a piece stays with the text that follows it. A "\r\n", the line
// end of tools on Windows, ends a piece as "\n".
class OutputSplitter {
public:
    // The pieces completed by `bytes` (UTF-8, possibly cut anywhere, even inside a character).
    QStringList feed(const QByteArray &bytes);
    // What came after the last line end, to show while the tool is quiet; a character that is
    // only partly there waits for the rest, as does a last "\r" (it may start a "\r\n").
    QString take_tail();
    // Everything still held, once the output has ended; empties the splitter.
    QString finish();

private:
    // The bytes of the piece being gathered, kept undecoded: a piece is cut only after an ASCII
    // line end, which never lies inside a character, so each piece decodes on its own. (Qt
    // 6.4's stateful decoder, given a character cut short at the end of one read, loses the
    // first byte of the next read, which may be the very line end.)
    QByteArray pending;
};
