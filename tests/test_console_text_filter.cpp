// What a board's console sends, as the terminal and the board console get it: each case is read
// whole, cut in two at every point, and byte by byte, as reads can cut it.

#include "device/console_text_filter.h"

#include <QtTest>

namespace {

// Feeds `bytes` to one filter in pieces, so whatever it remembers between reads is put to use.
// `cuts` are positions in rising order, none past the end, as sliced() requires: "abc" with {1} is
// read as "a" and "bc".
QString read_in_pieces(const QByteArray &bytes, const QList<qsizetype> &cuts)
{
    ConsoleTextFilter filter;
    QString shown;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        shown += filter.take(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    // The piece after the last cut; with no cuts it is the whole input.
    return shown + filter.take(QByteArrayView(bytes).sliced(from));
}

} // namespace

class TestConsoleTextFilter : public QObject {
    Q_OBJECT

private slots:
    void keeps_text_and_colours_and_drops_other_controls_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");

        QTest::newRow("text in two- to four-byte characters")
            << QByteArray("caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80\r\n")
            << QString::fromUtf8("caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80\r\n");
        // Nothing tells the filter that the input is over, so it may not hold back a finished
        // character while waiting for more.
        QTest::newRow("a whole character at the very end is shown at once")
            << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
        QTest::newRow("line ends, carriage returns and tabs")
            << QByteArray("a\tb\r\nc\rd\n") << QString("a\tb\r\nc\rd\n");
        // Sequences ending in "m" pass unchanged, also with no parameters or with colons between
        // them.
        QTest::newRow("colour codes, with and without numbers")
            << QByteArray("\x1b[0;32mI (10) ok\x1b[0m\x1b[m\x1b[38:5:1m")
            << QString("\x1b[0;32mI (10) ok\x1b[0m\x1b[m\x1b[38:5:1m");
        // The literals are split because a hex escape takes in every hex digit after it: "\x07b"
        // would be one escape, not BEL and a "b".
        QTest::newRow("a title set by OSC, ended by BEL and by ESC \\")
            << QByteArray("a\x1b]0;owned\x07"
                          "b\x1b]2;owned\x1b\\c")
            << QString("abc");
        // The ESC does two jobs: it ends the title and opens the colour code, which must survive.
        QTest::newRow("a string ended by the ESC of the next sequence")
            << QByteArray("a\x1b]0;t\x1b[31mb") << QString("a\x1b[31mb");
        QTest::newRow("cursor, erase and private control sequences")
            << QByteArray("\x1b[2J\x1b[H\x1b[K\x1b[?25l\x1b[1 q\x1b[6nx") << QString("x");
        // ESC ( takes one more byte than the others, so its "B" must not show up as text.
        QTest::newRow("two-character sequences: reset, character set, cursor save")
            << QByteArray("\x1b"
                          "c\x1b(B\x1b"
                          "7x")
            << QString("x");
        QTest::newRow("device control string")
            << QByteArray("\x1bPq#0;2;0;0;0\x1b\\x") << QString("x");
        // The lengths are given by hand because the second part begins with a NUL, where a plain C
        // string would end. They count 5 bytes (a, BEL, b, backspace, c) and 4 (NUL, 0x0e, DEL,
        // d).
        QTest::newRow("C0 controls and DEL") << QByteArray("a\x07"
                                                           "b\x08"
                                                           "c",
                                                           5) +
                                                    QByteArray("\x00\x0e\x7f"
                                                               "d",
                                                               4)
                                             << QString("abcd");
        // The bytes c2 9b are the one-character form of ESC [, so "2J" goes with them; c2 9d
        // stands for ESC ], so "0;t" goes up to the BEL.
        QTest::newRow("C1 controls in UTF-8: CSI, OSC, NEL") << QByteArray("a\xc2\x9b"
                                                                           "2Jb\xc2\x9d"
                                                                           "0;t\x07"
                                                                           "c\xc2\x85"
                                                                           "d")
                                                             << QString("abcd");
        // The line end closes the string and is itself kept, so a lost terminator costs the rest
        // of one line and not all later output.
        QTest::newRow("an unfinished string ends at a line's end")
            << QByteArray("a\x1b]0;never ended\nnext") << QString("a\nnext");
        QTest::newRow("a control sequence cut short by a line end")
            << QByteArray("\x1b[12\nx") << QString("\nx");
        QTest::newRow("ESC ESC: the second one starts the sequence")
            << QByteArray("\x1b\x1b[31mx") << QString("\x1b[31mx");
        // Once the sequence has grown too long it is dropped whole, although it ends in "m"; its
        // 100 digits must not spill out as text.
        QTest::newRow("colour parameters past any colour code's length")
            << QByteArray("\x1b[" + QByteArray(100, '1') + "mx") << QString("x");
        // c3 announces a second byte. The line end cannot be one, so the c3 becomes a replacement
        // character and the line end stays.
        QTest::newRow("a character cut short, then a line end")
            << QByteArray("a\xc3\nb") << QString("a\ufffd\nb");
        QTest::newRow("a byte that is not UTF-8") << QByteArray("a\xff"
                                                                "b")
                                                  << QString("a\ufffd"
                                                             "b");
    }

    void keeps_text_and_colours_and_drops_other_controls()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(read_in_pieces(bytes, {}), shown);
        // Cuts run from 1 to size - 1, so neither piece is empty. For the four bytes of "a\xc3\nb"
        // that gives cuts at 1, 2 and 3, the second of them right inside the broken character.
        for (qsizetype cut = 1; cut < bytes.size(); ++cut)
            QCOMPARE(read_in_pieces(bytes, {cut}), shown);
        QList<qsizetype> every_byte;
        for (qsizetype cut = 1; cut < bytes.size(); ++cut)
            every_byte.append(cut);
        QCOMPARE(read_in_pieces(bytes, every_byte), shown);
    }

    // A string without a line end is dropped over any number of reads, up to its terminator.
    void drops_a_long_string_up_to_its_end()
    {
        ConsoleTextFilter filter;
        // Opens the string and leaves it open; the filter must carry that state through the 1000
        // reads of 4096 bytes that follow, about 4 MB.
        QCOMPARE(filter.take("\x1b]0;"), QString());
        for (int piece = 0; piece < 1000; ++piece)
            QCOMPARE(filter.take(QByteArray(4096, 'x')), QString());
        // BEL ends the string, and the text behind it in the same read comes out.
        QCOMPARE(filter.take("\x07shown"), QString("shown"));
    }
};

QTEST_MAIN(TestConsoleTextFilter)
#include "test_console_text_filter.moc"
