#include "cli/board_progress.h"
#include "cli/progress_output.h"
#include "cli/summary_table.h"
#include "core/redirect_text.h"
#include "device/failure_advice.h"
#include "device/flash_plan.h"
#include "support/test_files.h"

#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

#include <optional>

// kestova-flash's lines for people: plain progress that names the image the tool counts, and a
// failure's advice on a line of its own.
class TestCliLines : public QObject {
    Q_OBJECT

private slots:
    void names_the_image_being_written_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<QString>>("image");
        const auto image = [](const char *key) { return std::optional<QString>(key); };
        QTest::newRow("bootloader") << "Writing '/tmp/k/1c9e' at 0x00000000...\n"
                                    << image("bootloader");
        QTest::newRow("partitions")
            << "Writing '/tmp/k/6a0d' at 0x00008000..." << image("partitions");
        QTest::newRow("firmware") << "Writing '/tmp/k/e7b4' at 0x00020000..." << image("firmware");
        QTest::newRow("OTA data") << "Writing '/tmp/k/otadata_blank.bin' at 0x0000f000..."
                                  << image("otadata");
        QTest::newRow("the last named counts")
            << "Writing '/a' at 0x00000000...\nWrote 20000 bytes\nWriting '/b' at 0x00008000..."
            << image("partitions");
        QTest::newRow("a progress line")
            << "\rWriting at 0x00004000 [===>   ]  81.9% 16384/20000" << std::optional<QString>();
        QTest::newRow("esptool 4's line")
            << "Writing at 0x00008000... (100 %)" << std::optional<QString>();
        QTest::newRow("an offset of no image")
            << "Writing '/tmp/k/x' at 0x00100000..." << std::optional<QString>();
    }

    void names_the_image_being_written()
    {
        QFETCH(QString, output);
        QFETCH(std::optional<QString>, image);
        QCOMPARE(image_being_written(output), image);
    }

    // A whole write as esptool 5 prints it, which counts each image from 0 again: the plain
    // lines name the image, so four "100 %" read as four images written, not as the run
    // starting over.
    void plain_lines_name_each_image()
    {
        QString text;
        QTextStream out(&text);
        const std::unique_ptr<ProgressOutput> output =
            make_progress_output(OutputStyle::Plain, out);
        BoardProgress progress("P");
        const auto feed = [&](const WorkerMessage &message) {
            if (const std::optional<BoardEvent> event = progress.apply(message))
                output->board_event(*event);
        };
        // A recover's write spans the last 60 % of the run, so whole-run and per-image counts
        // differ.
        const ProgressStep writing = writing_step(RECOVER_MODE);
        feed(worker::SetStep{writing.base, writing.scale, writing.text});
        // Piece by piece, as the tool's runner hands its output on.
        const QString transcript = QString::fromUtf8(test_data("esptool/5.3.1-write-flash.txt"));
        for (const QString &piece : transcript.split(QRegularExpression("[\r\n]"))) {
            feed(worker::Log{piece});
            if (const std::optional<double> percent = first_percentage(piece))
                feed(worker::PercentUpdate{*percent});
        }

        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), "P: " + writing.text);
        QCOMPARE(lines.filter(QRegularExpression(" 100 %$")),
                 QStringList({"P: bootloader 100 %", "P: partitions 100 %", "P: firmware 100 %",
                              "P: otadata 100 %"}));
        QCOMPARE(lines.filter(QRegularExpression("^P: [0-9]+ %$")), QStringList());
        QStringList firmware_lines;
        for (int tenth = 0; tenth <= 10; ++tenth)
            firmware_lines.append(QString("P: firmware %1 %").arg(tenth * 10));
        QCOMPARE(lines.filter("P: firmware"), firmware_lines);

        // A new step counts the whole operation again until the tool names an image.
        feed(worker::SetStep{0.5, 0.5, "Next"});
        text.clear();
        feed(worker::PercentUpdate{40.0});
        QCOMPARE(text, QString("P: 70 %\n"));
    }

    // The advice follows the failure on its own line, as the window shows it after a blank
    // line: in the plain lines and in the summary, where it stands in the message's column.
    void advice_gets_a_line_of_its_own()
    {
        const QString failure = "esptool exited with code 2";
        const QString advice = permission_advice(false);
        BoardEvent finished;
        finished.kind = BoardEvent::Kind::Finished;
        finished.port = "/dev/ttyACM0";
        finished.message = with_advice(failure, advice);

        QString text;
        QTextStream out(&text);
        make_progress_output(OutputStyle::Plain, out)->board_event(finished);
        QCOMPARE(text, "/dev/ttyACM0: FAILED - " + failure + "\n/dev/ttyACM0: " + advice + "\n");

        SummaryRow failed{
            .port = "/dev/ttyACM0", .message = finished.message, .seconds = 3.0, .mac = {}};
        SummaryRow good{.port = "/dev/ttyACM1",
                        .result = SummaryRow::Result::Succeeded,
                        .message = "Done.",
                        .seconds = 12.5,
                        .mac = {}};
        const QStringList table = summary_table({failed, good}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(table.size(), 4);
        QVERIFY2(table[1].contains(
                     QRegularExpression("^/dev/ttyACM0 +FAILED +- +" + failure + " +3\\.0$")),
                 qPrintable(table[1]));
        QCOMPARE(table[2], QString(table[0].indexOf("MESSAGE"), ' ') + advice);
        QVERIFY(table[3].startsWith("/dev/ttyACM1 "));
        QCOMPARE(table[3].indexOf("Done."), table[0].indexOf("MESSAGE"));
    }

    void splits_messages_into_paragraphs()
    {
        QCOMPARE(message_paragraphs("One\n  two\n\nThree.\r\n \r\nFour."),
                 QStringList({"One two", "Three.", "Four."}));
        QCOMPARE(message_paragraphs(""), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCliLines)
#include "test_cli_lines.moc"
