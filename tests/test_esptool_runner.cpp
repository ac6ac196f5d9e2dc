#include "core/message_queue.h"
#include "core/redirect_text.h"
#include "core/user_facing_error.h"
#include "device/chip_id.h"
#include "device/esptool_check.h"
#include "device/esptool_failures.h"
#include "device/esptool_runner.h"
#include "device/failure_advice.h"
#include "device/flash_plan.h"
#include "device/output_splitter.h"
#include "support/fake_esptool.h"
#include "support/planted_configuration.h"
#include "support/test_files.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray transcript(const QString &name)
{
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/esptool/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A tool that prints a transcript, as it stands or with Windows line ends ("\r\n", as the tool
// writes them on Windows), and ends with the given status.
QByteArray replaying(const QString &transcript_name, int exit_status, bool windows_line_ends)
{
    return QStringLiteral("%1 '%2/esptool/%3'\nexit %4\n")
        .arg(windows_line_ends ? QStringLiteral("sed 's/$/\\r/'") : QStringLiteral("cat"),
             QStringLiteral(KESTOVA_TEST_DATA_DIR), transcript_name)
        .arg(exit_status)
        .toUtf8();
}

struct SinkRecord {
    QString log;
    QList<double> percentages;
    QString failure; // empty after success
    std::optional<QString> advice;
};

// Runs the tool the way an operation does and gathers what reached the window's queue.
SinkRecord run_as_operation(const QStringList &args)
{
    MessageQueue queue;
    RedirectText sink(queue);
    SinkRecord record;
    try {
        run_esptool(args, sink);
    } catch (const ToolRunError &error) {
        record.failure = error.message();
        record.advice = error.advice();
    }
    while (std::optional<WorkerMessage> message = queue.try_take()) {
        if (const auto *log = std::get_if<worker::Log>(&*message))
            record.log += log->text;
        else if (const auto *percent = std::get_if<worker::PercentUpdate>(&*message))
            record.percentages.append(percent->percent);
    }
    return record;
}

QStringList pieces_of(const QByteArrayList &chunks)
{
    OutputSplitter splitter;
    QStringList pieces;
    for (const QByteArray &chunk : chunks)
        pieces += splitter.feed(chunk);
    const QString tail = splitter.finish();
    if (!tail.isEmpty())
        pieces.append(tail);
    return pieces;
}

} // namespace

class TestEsptoolRunner : public QObject {
    Q_OBJECT

private slots:
    void output_is_cut_at_line_ends_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("lines") << QByteArrayList{"a\nb\n"} << QStringList{"a\n", "b\n"};
        QTest::newRow("progress update is one piece")
            << QByteArrayList{"Writing...\n\rWriting at 0x0 [ ]   0.0% 0/20000 bytes... \n"}
            << QStringList{"Writing...\n", "\rWriting at 0x0 [ ]   0.0% 0/20000 bytes... \n"};
        QTest::newRow("percentage split across reads stays whole")
            << QByteArrayList{"\rWriting at 0x4000 [==>  ]  8", "1.9% 16384/20000 bytes... \n"}
            << QStringList{"\rWriting at 0x4000 [==>  ]  81.9% 16384/20000 bytes... \n"};
        QTest::newRow("carriage returns rewriting a line")
            << QByteArrayList{"(10 %)\r(20 %)\r(30 %)\n"}
            << QStringList{"(10 %)\r", "(20 %)\r", "(30 %)\n"};
        QTest::newRow("crlf is one line end, even split")
            << QByteArrayList{"a\r", "\nb\r\n"} << QStringList{"a\n", "b\n"};
        QTest::newRow("blank line in crlf")
            << QByteArrayList{"a\r\n\r\nb\r\n"} << QStringList{"a\n", "\n", "b\n"};
        QTest::newRow("progress update ending in crlf")
            << QByteArrayList{"\rWriting at 0x0 [ ]   0.0% 0/20000 bytes... \r\n"}
            << QStringList{"\rWriting at 0x0 [ ]   0.0% 0/20000 bytes... \n"};
        QTest::newRow("rewrite, then crlf")
            << QByteArrayList{"(10 %)\r\r\n"} << QStringList{"(10 %)\r", "\n"};
        QTest::newRow("tail without a line end")
            << QByteArrayList{"Connecting", "...."} << QStringList{"Connecting...."};
        QTest::newRow("character split across reads")
            << QByteArrayList{"gr\xc3", "\xa4n\n"} << QStringList{"grän\n"};
        // Output that is not UTF-8 (a byte of another code page) cut off at the end of a read:
        // the line end that follows in the next read still ends the line.
        QTest::newRow("character cut short, line end in the next read")
            << QByteArrayList{"caf\xe9", "\nnext\n"} << QStringList{"caf\uFFFD\n", "next\n"};
        QTest::newRow("character cut short at the very end")
            << QByteArrayList{"a\n\xe2"} << QStringList{"a\n", "\uFFFD"};
    }

    void output_is_cut_at_line_ends()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, pieces);
        QCOMPARE(pieces_of(chunks), pieces);
    }

    // The tail shown while the tool is quiet leaves a character that is only partly there for
    // the next read, which completes it.
    void quiet_moment_inside_a_character_keeps_it_whole()
    {
        OutputSplitter splitter;
        QCOMPARE(splitter.feed("Connecting gr\xc3"), QStringList());
        QCOMPARE(splitter.take_tail(), QString("Connecting gr"));
        QCOMPARE(splitter.feed("\xa4n\n"), QStringList{"\u00e4n\n"});
        QCOMPARE(splitter.finish(), QString());
    }

    // A "\r" that ends a read may be the first half of a "\r\n": the quiet moment's tail leaves
    // it, so that the line end is one, whole, when the "\n" comes.
    void quiet_moment_before_the_newline_of_a_crlf()
    {
        OutputSplitter splitter;
        QCOMPARE(splitter.feed("Connecting....\r"), QStringList());
        QCOMPARE(splitter.take_tail(), QString("Connecting...."));
        QCOMPARE(splitter.feed("\nStub"), QStringList{"\n"});
        QCOMPARE(splitter.finish(), QString("Stub"));
    }

    void transcripts_give_progress_and_outcomes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QList<double>>("first_percentages");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<bool>("windows_line_ends");
        const QString exited_2 = QStringLiteral("esptool exited with code 2");
        const QList<double> write_percentages{0.0, 81.9, 100.0, 0.0, 100.0, 0.0, 5.5};
        QTest::newRow("erase") << "5.3.1-erase-flash.txt" << 0 << QString() << QList<double>{}
                               << QString() << false;
        QTest::newRow("write") << "5.3.1-write-flash.txt" << 0 << QString() << write_percentages
                               << QString() << false;
        // The tool on Windows: the same log, the same progress, the same advice.
        QTest::newRow("write, Windows line ends")
            << "5.3.1-write-flash.txt" << 0 << QString() << write_percentages << QString() << true;
        QTest::newRow("no such port")
            << "5.3.1-no-such-port.txt" << 2 << exited_2 << QList<double>{}
            << failure_advice(FailureCause::PortGone) << false;
        QTest::newRow("no answer") << "5.3.1-no-answer.txt" << 2 << exited_2 << QList<double>{}
                                   << failure_advice(FailureCause::NoAnswer) << false;
        QTest::newRow("no answer, Windows line ends")
            << "5.3.1-no-answer.txt" << 2 << exited_2 << QList<double>{}
            << failure_advice(FailureCause::NoAnswer) << true;
        QTest::newRow("cable pulled")
            << "5.3.1-fail-cable-pulled.txt" << 1 << "esptool exited with code 1" << QList<double>{}
            << failure_advice(FailureCause::ConnectionDropped) << false;
        QTest::newRow("flash too small") << "5.3.1-fail-flash-too-small.txt" << 2 << exited_2
                                         << QList<double>{} << QString() << false;
        QTest::newRow("esptool 4 write")
            << "4.8.1-write-flash.txt" << 2 << exited_2 << QList<double>{}
            << failure_advice(FailureCause::OldEsptool) << false;
        QTest::newRow("esptool 4 chip-id")
            << "4.8.1-chip-id.txt" << 2 << exited_2 << QList<double>{}
            << failure_advice(FailureCause::OldEsptool) << false;
    }

    void transcripts_give_progress_and_outcomes()
    {
        SKIP_WITHOUT_SHELL();
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, failure);
        QFETCH(QList<double>, first_percentages);
        QFETCH(QString, advice);
        QFETCH(bool, windows_line_ends);
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script(replaying(name, status, windows_line_ends)));

        const SinkRecord record = run_as_operation(erase_arguments("/dev/ttyACM0"));
        QCOMPARE(record.failure, failure);
        QCOMPARE(record.advice.value_or(QString()), advice);
        // The log is the tool's own words; the advice is the operation's to place.
        const QString printed = QString::fromUtf8(transcript(name));
        QCOMPARE(record.log, printed);
        // One percentage for each progress update the tool printed.
        QCOMPARE(record.percentages.size(), printed.count("\rWriting at"));
        QCOMPARE(record.percentages.mid(0, first_percentages.size()), first_percentages);
        if (!record.percentages.isEmpty())
            QCOMPARE(record.percentages.last(), 100.0);
    }

    // Only the output's end is kept for telling the cause; a long write must not push the
    // failure out of it.
    void cause_is_told_after_a_long_run()
    {
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script(
            "i=0; while [ $i -lt 3000 ]; do "
            "printf '\\rWriting at 0x00020000 [=>   ] 10.0%% 32768/300000 bytes... \\n'; "
            "i=$((i+1)); done\n"
            "echo 'A fatal error occurred: Invalid head of packet (0x00): Possible serial noise "
            "or corruption.' >&2\nexit 2\n"));
        const SinkRecord record = run_as_operation(erase_arguments("/dev/ttyACM0"));
        QCOMPARE(record.percentages.size(), 3000);
        QCOMPARE(record.failure, QString("esptool exited with code 2"));
        QCOMPARE(record.advice, failure_advice(FailureCause::ConnectionDropped));
    }

    void outcomes_map_to_messages_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("failure");
        QTest::newRow("status 0 is success") << QByteArray("exit 0\n") << "^$";
        QTest::newRow("status 2") << QByteArray("exit 2\n") << "^esptool exited with code 2$";
        QTest::newRow("killed by a signal")
            << QByteArray("kill -9 $$\n") << "^esptool failed: esptool was stopped by signal 9$";
        // The system's reason, in Qt's words ("execve: No such file or directory").
        QTest::newRow("cannot be started")
            << QByteArray() << "^esptool failed: \\w+: No such file or directory$";
    }

    void outcomes_map_to_messages()
    {
        SKIP_WITHOUT_SHELL();
        QFETCH(QByteArray, script);
        QFETCH(QString, failure);
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script(script));
        if (script.isEmpty()) {
            // An interpreter that does not exist: the system refuses to start the tool at all.
            QFile tool(QDir(tools.path()).filePath("esptool"));
            QVERIFY(tool.open(QIODevice::WriteOnly));
            tool.write("#!/nonexistent/python3\n");
        }
        const QString actual = run_as_operation({"chip-id"}).failure;
        QVERIFY2(QRegularExpression(failure).match(actual).hasMatch(), qPrintable(actual));
    }

    // The tool's last words may lack a line end and come just before it exits, too soon for
    // the flush of a quiet moment; they still reach the log.
    void last_words_without_a_line_end_reach_the_log()
    {
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script(
            "printf 'Connecting...\\nA fatal error occurred: gone'\nexit 2\n"));
        const SinkRecord record = run_as_operation({"chip-id"});
        QCOMPARE(record.log, QString("Connecting...\nA fatal error occurred: gone"));
        QCOMPARE(record.failure, QString("esptool exited with code 2"));
    }

    void missing_files_are_named_in_release_order_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QStringList{"firmware"} << "['firmware']";
        QTest::newRow("two, listed out of order")
            << QStringList{"firmware", "partitions"} << "['partitions', 'firmware']";
        QTest::newRow("all three") << QStringList{"firmware", "bootloader", "partitions"}
                                   << "['bootloader', 'partitions', 'firmware']";
    }

    void missing_files_are_named_in_release_order()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, text);
        QCOMPARE(missing_files_text(missing), text);
    }

    void missing_tool_says_what_to_install()
    {
        const ToolFolderOnPath no_tools;
        QVERIFY(!find_esptool());
        QCOMPARE(run_as_operation({"chip-id"}).failure,
                 QString("esptool failed: esptool was not found; install esptool 5 or place it "
                         "next to the program"));
    }

    // The check before an operation: the version as "esptool version" prints it, and whether
    // the tool found may do the work.
    void tool_is_checked_before_an_operation_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<std::optional<int>>("major");
        QTest::addColumn<bool>("refused");
        QTest::newRow("esptool 5")
            << "esptool v5.3.1\n5.3.1\n"
            << std::optional<QString>("5.3.1") << std::optional<int>(5) << false;
        QTest::newRow("esptool 4")
            << "esptool.py v4.8.1\n4.8.1\n"
            << std::optional<QString>("4.8.1") << std::optional<int>(4) << true;
        QTest::newRow("esptool 3, Windows line ends")
            << "esptool.py v3.3\r\n3.3\r\n"
            << std::optional<QString>("3.3") << std::optional<int>(3) << true;
        QTest::newRow("a development version")
            << "esptool v5.1.dev2\n5.1.dev2\n"
            << std::optional<QString>("5.1.dev2") << std::optional<int>(5) << false;
        QTest::newRow("a later major version")
            << "12.0.0\n"
            << std::optional<QString>("12.0.0") << std::optional<int>(12) << false;
        QTest::newRow("a leading v")
            << "v4.7\n"
            << std::optional<QString>("v4.7") << std::optional<int>(4) << true;
        // A tool that cannot tell is let run: its own output then says what is wrong.
        QTest::newRow("no version in the answer")
            << "Traceback (most recent call last):\nImportError: no module\n"
            << std::optional<QString>("ImportError: no module") << std::optional<int>() << false;
        QTest::newRow("a number that is no version")
            << "4x\n"
            << std::optional<QString>("4x") << std::optional<int>() << false;
        QTest::newRow("no answer")
            << "" << std::optional<QString>() << std::optional<int>() << false;
    }

    void tool_is_checked_before_an_operation()
    {
        QFETCH(QString, output);
        QFETCH(std::optional<QString>, version);
        QFETCH(std::optional<int>, major);
        QFETCH(bool, refused);
        QCOMPARE(esptool_version_from_output(output), version);
        QCOMPARE(version ? esptool_major_version(*version) : std::nullopt, major);
        QCOMPARE(esptool_unfit(KnownEsptool{"/usr/bin/esptool", version}),
                 refused ? std::optional(EsptoolUnfit::OlderThan5) : std::nullopt);
    }

    void missing_or_old_tool_is_told_as_when_it_runs()
    {
        QCOMPARE(esptool_unfit(std::nullopt), std::optional(EsptoolUnfit::NotFound));
        QCOMPARE(esptool_unfit_message(EsptoolUnfit::NotFound),
                 QString("esptool failed: esptool was not found; install esptool 5 or place it "
                         "next to the program"));
        QCOMPARE(esptool_unfit_message(EsptoolUnfit::OlderThan5),
                 failure_advice(FailureCause::OldEsptool));
    }

    // Asked once for a file, again when another file is found or it is replaced.
    void version_is_asked_once_per_tool_file()
    {
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath tools;
        const QTemporaryDir asks;
        const QString record = asks.filePath("asks");
        const auto tool_answering = [&record](const char *version) {
            return QStringLiteral("echo \"$@\" >>'%1'\necho esptool v%2\necho %2\n")
                .arg(record, version)
                .toUtf8();
        };
        const auto asked = [&record] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count("version\n") : -1;
        };
        QVERIFY(tools.install_script(tool_answering("5.3.1")));
        const QString path = QDir(tools.path()).filePath("esptool");

        QCOMPARE(known_esptool(), std::optional(KnownEsptool{path, "5.3.1"}));
        QCOMPARE(known_esptool(), std::optional(KnownEsptool{path, "5.3.1"}));
        QCOMPARE(asked(), 1);

        // An upgrade in place: another file under the same name, asked in the background.
        QVERIFY(tools.install_script(tool_answering("4.10.0")));
        QCOMPARE(esptool_known_so_far(), std::optional(KnownEsptool{path, std::nullopt}));
        ask_esptool_in_background();
        QTRY_COMPARE(esptool_known_so_far(), std::optional(KnownEsptool{path, "4.10.0"}));
        QCOMPARE(known_esptool(), std::optional(KnownEsptool{path, "4.10.0"}));
        QCOMPARE(asked(), 2);

        tools.remove_tool();
        QVERIFY(!known_esptool());
        QVERIFY(!esptool_known_so_far());
    }

    void tool_is_looked_up_beside_the_program_first()
    {
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script("exit 0\n"));
        QFile python_name(QDir(tools.path()).filePath("esptool.py"));
        QVERIFY(python_name.open(QIODevice::WriteOnly));
        python_name.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(find_esptool(), std::optional<QString>(QDir(tools.path()).filePath("esptool")));

        tools.remove_tool();
        QCOMPARE(find_esptool(), std::optional<QString>(python_name.fileName()));

        // Each test program's own directory is its base directory.
        const QString shipped = QCoreApplication::applicationDirPath() + "/esptool";
        QVERIFY(QFile::copy(python_name.fileName(), shipped));
        const auto remove_shipped = qScopeGuard([&shipped] { QFile::remove(shipped); });
        QVERIFY(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(find_esptool(), std::optional<QString>(shipped));
    }

    void tool_runs_plainly_without_the_store_secrets()
    {
        SKIP_WITHOUT_SHELL();
        qputenv("SUPABASE_KEY", "key-never-for-the-tool");
        qputenv("FIRMWARE_TOKEN", "token-never-for-the-tool");
        const auto unset = qScopeGuard([] {
            qunsetenv("SUPABASE_KEY");
            qunsetenv("FIRMWARE_TOKEN");
        });
        const ToolFolderOnPath tools;
        // Each argument on a line of its own, then the environment.
        QVERIFY(tools.install_script("for a in \"$@\"; do echo \"arg=$a\"; done\nenv\n"));

        const SinkRecord record = run_as_operation({"--port", "/dev/tty; rm -rf x", "$(id)"});
        QVERIFY(record.log.contains("arg=/dev/tty; rm -rf x\narg=$(id)\n"));
        for (const char *set : {"NO_COLOR=1\n", "TERM=dumb\n", "PYTHONUNBUFFERED=1\n"})
            QVERIFY2(record.log.contains(set), set);
        QVERIFY(!record.log.contains("never-for-the-tool"));
    }

    void output_arrives_while_the_tool_runs()
    {
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script("printf 'Connecting'\nfor i in 1 2 3 4 5; do sleep 0.2; "
                                     "printf '.'; done\necho\n"));
        QElapsedTimer clock;
        clock.start();
        QList<QPair<qint64, QString>> pieces;
        const ToolOutcome outcome = run_tool({"chip-id"}, [&](const QString &piece) {
            pieces.append({clock.elapsed(), piece});
        });
        const qint64 ended = clock.elapsed();

        QCOMPARE(outcome.kind, ToolOutcome::Kind::Completed);
        QString joined;
        for (const auto &piece : pieces)
            joined += piece.second;
        QCOMPARE(joined, QString("Connecting.....\n"));
        // The dots show one by one, long before the line ends.
        QVERIFY2(pieces.size() >= 4, qPrintable(QString::number(pieces.size())));
        QVERIFY(pieces.first().first < ended - 500);
    }

    // Windows hands a program one command line, which the program splits again by its runtime's
    // rules: spaces, quotes and backslashes must come through as they were given.
    void stand_in_tool_gets_each_argument_as_given()
    {
        const FakeEsptool tool;
        const QStringList args{"--port", "C:\\Users\\Ana María\\\"board\" one\\", "--before",
                               "a b\\\"c", "chip-id"};
        run_as_operation(args);
        QCOMPARE(tool.runs(), QList<QStringList>{args});
    }

    // The tool shipped in the base directory wins over one on PATH; on Windows it is esptool.exe.
    void shipped_tool_beside_the_program_runs_first()
    {
        const FakeEsptool on_path;
        QVERIFY(find_esptool());
        QVERIFY(find_esptool()->startsWith(on_path.path()));
#ifdef Q_OS_WIN
        const QString shipped = QCoreApplication::applicationDirPath() + "/esptool.exe";
#else
        const QString shipped = QCoreApplication::applicationDirPath() + "/esptool";
#endif
        QVERIFY(QFile::copy(QStringLiteral(KESTOVA_FAKE_ESPTOOL), shipped));
        const auto remove_shipped = qScopeGuard([&shipped] { QFile::remove(shipped); });
        QCOMPARE(find_esptool(), std::optional<QString>(shipped));
        on_path.remove_tool();
        QCOMPARE(run_as_operation({"--port", "COM5", "chip-id"}).failure, QString());
        QCOMPARE(on_path.runs(), QList<QStringList>({{"--port", "COM5", "chip-id"}}));
    }

    // A caller's folder with configuration files that would steer the tool, and the caller's
    // own ESPTOOL_CFGFILE naming one: no run of the tool sees any of them.
    void tool_runs_in_a_place_of_its_own_data()
    {
        QTest::addColumn<QString>("run");
        QTest::newRow("operation") << "operation";
        QTest::newRow("chip reading") << "chip reading";
        QTest::newRow("version question") << "version question";
    }

    void tool_runs_in_a_place_of_its_own()
    {
        QFETCH(QString, run);
        const FakeEsptool tool;
        const PlantedConfiguration planted;
        QVERIFY(planted.isValid());

        if (run == "operation")
            QCOMPARE(run_as_operation({"--port", "/dev/ttyACM0", "chip-id"}).failure, QString());
        else if (run == "chip reading")
            QVERIFY(read_chip_id("/dev/ttyACM0").succeeded);
        else
            QCOMPARE(ask_esptool_version(*find_esptool()), std::optional<QString>("5.3.1"));

        const QList<QJsonObject> records = tool.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(planted.reach_in(records[0]), QString());
        // The place goes with the run.
        QVERIFY(!QFileInfo::exists(records[0]["cwd"].toString()));
    }

    // A relative folder on PATH is looked up in the working directory; the tool is never taken
    // from there.
    void tool_is_never_taken_from_the_working_directory()
    {
        const FakeEsptool tool;
        QVERIFY(find_esptool());
        const QString saved_current = QDir::currentPath();
        const auto restore = qScopeGuard([&saved_current] { QDir::setCurrent(saved_current); });
        QVERIFY(QDir::setCurrent(tool.path()));
        for (const char *path : {".", "", "bin:."}) {
            qputenv("PATH", path);
            QVERIFY2(!find_esptool(), path);
        }
    }

    // The vectors are the ones esptool 5.3.1 was seen to take: data/esptool/README.md names the
    // command line of each of its recordings.
    void vectors_are_those_the_real_tool_took_data()
    {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<QStringList>("args");
        const QString port = QStringLiteral("/dev/ttyACM0");
        QTest::newRow("erase") << "5.3.1-erase-flash.txt" << erase_arguments(port);
        QTest::newRow("write") << "5.3.1-write-flash.txt"
                               << write_arguments(
                                      port,
                                      {{"bootloader", "B"}, {"partitions", "P"}, {"firmware", "F"}},
                                      "O");
    }

    void vectors_are_those_the_real_tool_took()
    {
        QFETCH(QString, recording);
        QFETCH(QStringList, args);
        const QString readme = QString::fromUtf8(test_data("esptool/README.md"));
        const QRegularExpression row("^\\| " + QRegularExpression::escape(recording) +
                                         " \\| `([^`]*)` \\|",
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(readme);
        QVERIFY2(match.hasMatch(), qPrintable(recording));
        // The recordings name their command after "--port /dev/ttyACM0".
        QCOMPARE(args, QStringList({"--port", "/dev/ttyACM0"}) + match.captured(1).split(' '));
    }

    void real_esptool_accepts_our_vectors_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString port = QStringLiteral("/dev/ttyKESTOVA-missing");
        QTest::newRow("erase") << erase_arguments(port);
        QTest::newRow("write") << write_arguments(
            port, {{"bootloader", "@IMAGE@"}, {"partitions", "@IMAGE@"}, {"firmware", "@IMAGE@"}},
            "@IMAGE@");
        QTest::newRow("chip-id") << QStringList{"--port", port, "chip-id"};
    }

    void real_esptool_accepts_our_vectors()
    {
        QFETCH(QStringList, args);
        const QString real_tool = qEnvironmentVariable("KESTOVA_REAL_ESPTOOL");
        if (real_tool.isEmpty())
            QSKIP("KESTOVA_REAL_ESPTOOL does not name a real esptool 5");
        SKIP_WITHOUT_SHELL();
        const ToolFolderOnPath tools;
        QVERIFY(tools.install_script("exec '" + real_tool.toUtf8() + "' \"$@\"\n"));
        QTemporaryDir images;
        QFile image(images.filePath("image.bin"));
        QVERIFY(image.open(QIODevice::WriteOnly) && image.write(QByteArray(4096, '\xFF')));
        image.close();
        args.replaceInStrings("@IMAGE@", image.fileName());
        // Started from a folder with configuration files that would steer the tool.
        const PlantedConfiguration planted;
        QVERIFY(planted.isValid());

        const SinkRecord record = run_as_operation(args);
        // The parser took the vector and the tool got as far as the port.
        QCOMPARE(record.failure, QString("esptool exited with code 2"));
        QVERIFY2(record.log.contains("Could not open /dev/ttyKESTOVA-missing"),
                 qPrintable(record.log));
        QVERIFY2(!record.log.contains("Usage:"), qPrintable(record.log));
        // The tool names a configuration file it loads; the planted ones would show up so.
        QVERIFY2(!record.log.contains(planted.path()), qPrintable(record.log));
    }
};

QTEST_GUILESS_MAIN(TestEsptoolRunner)
#include "test_esptool_runner.moc"
