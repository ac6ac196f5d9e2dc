// Text from outside the program, shown by both front ends: no control character of it reaches
// the terminal or the window, and the user still sees that one was there.

#include "core/outside_text.h"
#include "device/port_list.h"
#include "device/startup_reading.h"
#include "store/release_catalogue.h"

#include <QtTest>

namespace {

// U+FFFD, held as a QString so that the expected values below can be joined to plain literals with
// +.
const QString PLACEHOLDER(QChar::ReplacementCharacter);

} // namespace

class TestOutsideText : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the test of the same name by the _data suffix; a row's values must
    // follow the order of the addColumn calls.
    void controls_are_replaced_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "v1.4.2 (beta) – ü€"
                               << "v1.4.2 (beta) – ü€";
        QTest::newRow("line breaks and tabs stay") << "a\n\tb"
                                                   << "a\n\tb";
        // ESC and BEL become one placeholder each while the printable "]0;pwned" between them
        // stays, so the sequence is broken but still visible.
        QTest::newRow("a terminal title")
            << "\x1b]0;pwned\a" << PLACEHOLDER + "]0;pwned" + PLACEHOLDER;
        QTest::newRow("colour codes") << "\x1b[31mred" << PLACEHOLDER + "[31mred";
        // The explicit length of 7 carries the text past the embedded NUL; without it the string
        // would end after "c".
        QTest::newRow("carriage return, backspace, NUL")
            << QString::fromUtf8("a\rb\bc\0d", 7)
            << "a" + PLACEHOLDER + "b" + PLACEHOLDER + "c" + PLACEHOLDER + "d";
        // U+0080 and U+009F are the two ends of the C1 range, and U+009B is the one-character form
        // of ESC [.
        QTest::newRow("DEL and C1 controls")
            << QString("a\u007fb\u0080c\u009bd\u009fe")
            << "a" + PLACEHOLDER + "b" + PLACEHOLDER + "c" + PLACEHOLDER + "d" + PLACEHOLDER + "e";
        // U+00A0 directly follows U+009F, so this row catches a range check that reaches one too
        // far.
        QTest::newRow("just past the C1 range")
            << QString("\u00a0\u00ff") << QString("\u00a0\u00ff");
    }

    void controls_are_replaced()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shown_outside_text(text), shown);
    }

    // Where both front ends show outside text, it has gone through the rule.
    void catalogue_texts_are_shown_without_controls()
    {
        const QJsonObject record{{"version", "1.4.2"}, {"channel", "beta\x1b]0;x\a"}};
        QCOMPARE(release_catalogue::_version_label(record),
                 "v1.4.2 (beta" + PLACEHOLDER + "]0;x" + PLACEHOLDER + ")");
    }

    void usb_texts_are_shown_without_controls()
    {
        PortDescription port;
        port.device_name = "/dev/ttyUSB0";
        port.description = "CP2102\x1b[2J";
        port.usb_manufacturer = QStringView(u"Silicon\u009bLabs").toString();
        port.vendor_id = 0x10C4;
        port.product_id = 0xEA60;
        const PortList list = build_port_list({port}, PortPlatform::Other);
        QCOMPARE(list.display_names.size(), 1);
        const QString shown = list.display_names.first();
        // Each USB text has its own control character, so cleaning only one of the two fields
        // would fail here.
        QCOMPARE(shown, "CP2102" + PLACEHOLDER + "[2J - Silicon" + PLACEHOLDER +
                            "Labs / VID:PID=10C4:EA60 (/dev/ttyUSB0)");
        // The map is keyed by the cleaned name; a key with the raw text would make this lookup
        // return an empty string.
        QCOMPARE(list.port_map.value(shown), QString("/dev/ttyUSB0"));
    }

    void the_board_line_quoted_in_a_failure_is_shown_without_controls()
    {
        const StartupVerdict verdict =
            read_startup({"Guru Meditation Error: Core 0 panic'ed\x1b]0;x\a (LoadProhibited)"});
        // The control characters inside the line must not stop it from being recognised as a
        // crash.
        QCOMPARE(verdict.kind, StartupVerdict::Kind::DoesNotStart);
        QCOMPARE(verdict.line, "Guru Meditation Error: Core 0 panic'ed" + PLACEHOLDER + "]0;x" +
                                   PLACEHOLDER + " (LoadProhibited)");
    }
};

QTEST_GUILESS_MAIN(TestOutsideText)
#include "test_outside_text.moc"
