/*
 * Checks how text printed by esptool is sorted into a failure cause, how a cause becomes advice
 * for the user, and how the udev access rule and port permissions are looked up. Captured
 * transcripts and quoted messages go through failure_cause(), which gives nullopt when it
 * recognises nothing; the later slots compare the advice built from a cause or from raw output. Qt
 * Test pairs a slot with the one of the same name ending in _data and runs it once per row. The
 * slots share no state, so each can run alone.
 */
#include "device/access_rule.h"
#include "device/failure_advice.h"
#include "support/test_files.h"

#include <QFile>
#include <QtTest>

#include <optional>

namespace {

// A file that cannot be opened reads as an empty string, just like an empty file, so a caller has
// to check for emptiness if the difference matters.
QString transcript(const QString &name)
{
    // KESTOVA_TEST_DATA_DIR must be defined by the build as a quoted string literal, because it is
    // joined to "/esptool/" at compile time.
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/esptool/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using Cause = std::optional<FailureCause>;

} // namespace

// Qt needs this to carry the optional through the test table. It has to stand outside the
// anonymous namespace and before the first addColumn<Cause>().
Q_DECLARE_METATYPE(Cause)

class TestFailureAdvice : public QObject {
    Q_OBJECT

private slots:
    // What esptool really printed, as captured, and the cause each names.
    void transcripts_name_their_cause_data()
    {
        // Column names and types must match the QFETCH lines of the paired slot, or the fetch
        // fails at run time.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Cause>("cause");
        QTest::newRow("no answer") << "5.3.1-no-answer.txt" << Cause(FailureCause::NoAnswer);
        QTest::newRow("permission denied")
            << "5.3.1-fail-permission-denied.txt" << Cause(FailureCause::PortPermission);
        QTest::newRow("port busy") << "5.3.1-fail-port-busy.txt" << Cause(FailureCause::PortBusy);
        // A lock held on the port and a busy port share one cause, and so one piece of advice.
        QTest::newRow("port locked")
            << "5.3.1-fail-port-locked.txt" << Cause(FailureCause::PortBusy);
        QTest::newRow("no such port") << "5.3.1-no-such-port.txt" << Cause(FailureCause::PortGone);
        QTest::newRow("wrong chip")
            << "5.3.1-fail-wrong-chip.txt" << Cause(FailureCause::WrongChip);
        QTest::newRow("no encryption key")
            << "5.3.1-fail-no-encryption-key.txt" << Cause(FailureCause::EncryptionRefused);
        QTest::newRow("board went quiet")
            << "5.3.1-fail-board-went-quiet.txt" << Cause(FailureCause::ConnectionDropped);
        // pySerial reports the vanished device node inside its exception: a dropped line, not a
        // port chosen wrongly.
        QTest::newRow("cable pulled")
            << "5.3.1-fail-cable-pulled.txt" << Cause(FailureCause::ConnectionDropped);
        // Output of 4.8.1 is named OldEsptool for either command, while the 5.3.1 captures of the
        // same two commands below give no cause.
        QTest::newRow("esptool 4 write")
            << "4.8.1-write-flash.txt" << Cause(FailureCause::OldEsptool);
        QTest::newRow("esptool 4 chip-id")
            << "4.8.1-chip-id.txt" << Cause(FailureCause::OldEsptool);
        // This run failed, yet it expects the empty optional: a failure outside the known causes
        // must stay unnamed instead of being forced into the nearest one.
        QTest::newRow("flash too small is not one of them")
            << "5.3.1-fail-flash-too-small.txt" << Cause();
        // A run that went well names nothing, though its lines speak of ports and flash.
        QTest::newRow("write") << "5.3.1-write-flash.txt" << Cause();
        QTest::newRow("erase") << "5.3.1-erase-flash.txt" << Cause();
        QTest::newRow("chip-id") << "5.3.1-chip-id.txt" << Cause();
    }

    void transcripts_name_their_cause()
    {
        QFETCH(QString, name);
        QFETCH(Cause, cause);
        const QString output = transcript(name);
        // An unreadable transcript would also give no cause and so pass the rows that expect
        // Cause(); this stops it first and prints the file name.
        QVERIFY2(!output.isEmpty(), qPrintable(name));
        QCOMPARE(failure_cause(output), cause);
    }

    // Lines of the real tool's source that no capture holds: other systems, other moments.
    void other_real_messages_name_their_cause_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<Cause>("cause");
        QTest::newRow("wrong boot mode")
            << "A fatal error occurred: Failed to connect to ESP32-C6: Wrong boot mode detected "
               "(0xc)! The chip needs to be in download mode."
            << Cause(FailureCause::NoAnswer);
        // This row and the next open with the same "busy or doesn't exist" sentence, so only the
        // exception in brackets tells them apart: PermissionError means PortBusy here, not
        // PortPermission, and FileNotFoundError means PortGone.
        QTest::newRow("Windows: port held by another program")
            << "A fatal error occurred: Could not open COM3, the port is busy or doesn't exist.\n"
               "(could not open port 'COM3': PermissionError(13, 'Access is denied.', None, 5))\n"
               "\nHint: Check if the port is not used by another task\n"
            << Cause(FailureCause::PortBusy);
        QTest::newRow("Windows: no such port")
            << "A fatal error occurred: Could not open COM9, the port is busy or doesn't exist.\n"
               "(could not open port 'COM9': FileNotFoundError(2, 'The system cannot find the "
               "file specified.', None, 2))\n"
            << Cause(FailureCause::PortGone);
        QTest::newRow("encryption disabled in download mode")
            << "A fatal error occurred: This chip has encrypt functionality in UART download "
               "mode disabled. This is the Flash Encryption configuration for Production mode "
               "instead of Development mode."
            << Cause(FailureCause::EncryptionRefused);
        QTest::newRow("stream stopped")
            << "A fatal error occurred: Serial data stream stopped: Possible serial noise or "
               "corruption."
            << Cause(FailureCause::ConnectionDropped);
        QTest::newRow("packet cut short")
            << "A fatal error occurred: Packet content transfer stopped (received 8 bytes)"
            << Cause(FailureCause::ConnectionDropped);
        QTest::newRow("bad packet head")
            << "A fatal error occurred: Invalid head of packet (0x00): Possible serial noise or "
               "corruption."
            << Cause(FailureCause::ConnectionDropped);
        // The line opens with "A serial exception error occurred", so recognition cannot depend on
        // the "A fatal error occurred" prefix.
        QTest::newRow("input/output error")
            << "A serial exception error occurred: read failed: [Errno 5] Input/output error"
            << Cause(FailureCause::ConnectionDropped);
        QTest::newRow("protocol error") << "A fatal error occurred: [Errno 71] Protocol error"
                                        << Cause(FailureCause::ConnectionDropped);
        // The fatal prefix alone is not a cause either.
        QTest::newRow("another fatal error")
            << "A fatal error occurred: MD5 of file does not match data in flash!" << Cause();
        QTest::newRow("nothing at all") << "" << Cause();
    }

    void other_real_messages_name_their_cause()
    {
        QFETCH(QString, output);
        QFETCH(Cause, cause);
        QCOMPARE(failure_cause(output), cause);
    }

    // Every cause has advice of its own, and the fixed text stays first, whole, on its own line.
    void advice_follows_the_fixed_text()
    {
        // The list is kept by hand: a cause added to the enum goes unchecked here until it is
        // added too.
        const QList<FailureCause> causes{
            FailureCause::NoAnswer,          FailureCause::PortPermission,
            FailureCause::PortBusy,          FailureCause::PortGone,
            FailureCause::WrongChip,         FailureCause::EncryptionRefused,
            FailureCause::ConnectionDropped, FailureCause::OldEsptool};
        // Equal texts collapse in the set, so if two of the eight causes shared their advice it
        // would hold seven and the size check would fail.
        QSet<QString> seen;
        for (const FailureCause cause : causes) {
            const QString advice = failure_advice(cause);
            QVERIFY(!advice.isEmpty() && !advice.contains('\n') && advice.endsWith('.'));
            seen.insert(advice);
        }
        QCOMPARE(seen.size(), causes.size());

        const QString fixed = QStringLiteral("esptool exited with code 2");
        // Without advice the fixed text comes back unchanged, with no blank lines trailing after
        // it.
        QCOMPARE(with_advice(fixed, std::nullopt), fixed);
        QCOMPARE(with_advice(fixed, failure_advice(FailureCause::PortBusy)),
                 fixed + "\n\n" + failure_advice(FailureCause::PortBusy));
        QCOMPARE(advice_for_output(transcript("5.3.1-fail-wrong-chip.txt")),
                 failure_advice(FailureCause::WrongChip));
        // Unrecognised output gives nullopt, not an empty string, which fits what with_advice()
        // accepts as no advice.
        QCOMPARE(advice_for_output(transcript("5.3.1-fail-flash-too-small.txt")), std::nullopt);
    }

    // Where the board's access rule is in place, telling the user to install it sends them in
    // a circle: the advice says what else keeps the port closed.
    void permission_advice_follows_the_access_rule()
    {
        // The argument says whether the access rule is already installed.
        const QString without_rule = permission_advice(false);
        QVERIFY(without_rule.contains("install the board's access rule"));
        const QString with_rule = permission_advice(true);
        // The shorter fragment also catches a reworded instruction to install something.
        QVERIFY(!with_rule.contains("install the"));
        QVERIFY(with_rule.contains("log out and in again"));
        QVERIFY(with_rule.contains("group that owns the port"));
        QVERIFY(with_rule.startsWith("You may not open this port"));
        QVERIFY(!with_rule.contains('\n') && with_rule.endsWith('.'));
    }

    void access_rule_is_found_where_installed()
    {
#ifndef Q_OS_LINUX
        // The running test program is a file sure to exist, so nullopt shows that finding a file
        // is not enough outside Linux.
        QCOMPARE(installed_access_rule({QCoreApplication::applicationFilePath()}), std::nullopt);
#else
        // Candidate paths are passed in, so rules installed on the machine running the test cannot
        // change the result. The folder is removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString usr_lib = dir.filePath("usr-lib.rules");
        const QString etc = dir.filePath("etc.rules");
        QCOMPARE(installed_access_rule({usr_lib, etc}), std::nullopt);
        // A folder by the rule's name is no rule.
        QVERIFY(QDir().mkdir(usr_lib));
        QCOMPARE(installed_access_rule({usr_lib, etc}), std::nullopt);
        QVERIFY(write_file(etc, "SUBSYSTEM==\"tty\"\n"));
        // The folder still occupies the first path, so this also proves that the search passes
        // over it and goes on to the next candidate.
        QCOMPARE(installed_access_rule({usr_lib, etc}), std::optional<QString>(etc));
        QVERIFY(access_rule_paths().contains("/usr/lib/udev/rules.d/60-kestova-one.rules"));
        QVERIFY(access_rule_paths().contains("/etc/udev/rules.d/60-kestova-one.rules"));

        // A node this user may read and write; one that is not there cannot be opened.
        QCOMPARE(may_open_device_node(etc), std::optional<bool>(true));
        // A missing node is a definite false, distinct from nullopt.
        QCOMPARE(may_open_device_node(dir.filePath("ttyACM9")), std::optional<bool>(false));
#endif
    }
};

// Creates a QCoreApplication, which applicationFilePath() above relies on, and needs no display.
QTEST_GUILESS_MAIN(TestFailureAdvice)
#include "test_failure_advice.moc"
