/*
 * Checks how the program's log is saved: the suggested file name, the header above the text, the
 * hiding of secrets, and the ways to save from the window. The first tests call the naming and
 * text functions directly with fixed values. The later ones build a real window with a fake
 * esptool, replace the file dialog with a function or close the error dialog automatically, then
 * read back what reached the disk or the screen.
 */
#include "app/recovery_tool_app.h"
#include "app/saved_log.h"
#include "app/terminal_console.h"
#include "core/version.h"
#include "device/esptool_check.h"
#include "support/dialog_closer.h"
#include "support/fake_esptool.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty text, so the checks on its contents fail instead of
// the helper.
QString file_text(const QString &path)
{
    QFile file(path);
    // Read as text: on Windows the log is saved with Windows' line ends.
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

// Holds a blank line and ends with a line break, so the checks on the end of a saved file also
// show that inner blank lines stay and no second break is added.
const QString LOG = QStringLiteral("Starting flash operation on /dev/ttyACM0...\n"
                                   "\nERROR: esptool exited with code 2\n");

} // namespace

class TestSaveLog : public QObject {
    Q_OBJECT

private slots:
    void file_name_carries_date_and_time()
    {
        // The seconds are dropped, not rounded: 10:30:59 gives 1030.
        QCOMPARE(default_log_file_name(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 59))),
                 QString("kestova-log-2026-12-15-1030.txt"));
        // One-digit months, days and hours are padded, so the names have one length and sort by
        // time.
        QCOMPARE(default_log_file_name(QDateTime(QDate(2027, 1, 2), QTime(9, 5))),
                 QString("kestova-log-2027-01-02-0905.txt"));
    }

    void header_says_what_is_known_data()
    {
        // Optional, to keep "not found" and "version unknown" apart: no path means no tool, while
        // a path without a version means the tool has not told it.
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<QString>("line");
        // The tool's path as Qt gives it, and as the user reads it on the system.
#ifdef Q_OS_WIN
        const QString tool = "C:/Program Files/esptool/esptool.exe";
        const QString shown = "C:\\Program Files\\esptool\\esptool.exe";
#else
        const QString tool = "/usr/bin/esptool";
        const QString shown = tool;
#endif
        QTest::newRow("tool and version")
            << std::optional<QString>(tool) << std::optional<QString>("5.3.1")
            << "esptool: " + shown + " (version 5.3.1)\n";
        QTest::newRow("version not told")
            << std::optional<QString>(tool) << std::optional<QString>()
            << "esptool: " + shown + " (version unknown)\n";
        QTest::newRow("no tool") << std::optional<QString>() << std::optional<QString>()
                                 << "esptool: not found\n";
    }

    void header_says_what_is_known()
    {
        QFETCH(std::optional<QString>, path);
        QFETCH(std::optional<QString>, version);
        QFETCH(QString, line);
        const SavedLogHeader header{"1.0.0", "Debian GNU/Linux 12 (bookworm), x86_64", path,
                                    version, QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5))};
        // The log is passed without a final line break, and the checks below expect one to be
        // added.
        const QString text = saved_log_text(header, "a\nb", {});
        QVERIFY2(text.startsWith("Kestova Utility 1.0.0\nSaved: 2026-12-15 10:30:05"),
                 qPrintable(text));
        // Fixes the order of the header's last lines: system, tool, a rule of 40 dashes, then the
        // log.
        QVERIFY(text.contains("\nSystem: Debian GNU/Linux 12 (bookworm), x86_64\n" + line +
                              QString(40, '-') + "\na\nb\n"));
        QVERIFY(text.endsWith("\na\nb\n"));
    }

    // Whatever the log held, the key and token are not saved; an empty one hides nothing.
    void secrets_are_never_saved()
    {
        const SavedLogHeader header{"1.0.0", "system", std::nullopt, std::nullopt, {}};
        const QString text = saved_log_text(header, "GET ...?apikey=key-5ecret&token=tok-5ecret\n",
                                            {"key-5ecret", "tok-5ecret", ""});
        // Both secrets end in this piece, so a secret hidden only in part would be found too.
        QVERIFY(!text.contains("5ecret"));
        QVERIFY(text.contains("apikey=[hidden]&token=[hidden]\n"));
    }

    // From the Tools menu: the dialog is offered the dated name, the file gets header and log,
    // and the tool is asked its version once however often the log is saved.
    void tools_menu_saves_the_log_with_its_header()
    {
        // Declared before the window, so the fake tool exists when the window is built and
        // outlives it.
        const FakeEsptool tool;
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        window.console()->setPlainText(LOG);
        QTemporaryDir folder;
        QString offered;
        QWidget *dialog_parent = nullptr;
        QString chosen = folder.filePath("first.txt");
        // Takes the place of the file dialog. It captures by reference, so changing chosen steers
        // the next save without setting the function again.
        window.choose_log_file = [&](QWidget *parent, const QString &suggested) {
            dialog_parent = parent;
            offered = suggested;
            return chosen;
        };

        window.action_save_log->trigger();
        QCOMPARE(dialog_parent, &window);
        // The leading slash shows that a full path is offered, not a bare name.
        QVERIFY2(QRegularExpression("/kestova-log-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.txt$")
                     .match(offered)
                     .hasMatch(),
                 qPrintable(offered));
        QString saved = file_text(chosen);
        QVERIFY2(saved.startsWith(QString("Kestova Utility ") + KESTOVA_VERSION + "\nSaved: "),
                 qPrintable(saved));
        QVERIFY(saved.endsWith(QString(40, '-') + '\n' + LOG));

        // The answer comes in the background; the next save has it.
        QTRY_COMPARE(esptool_known_so_far()->version, std::optional<QString>("5.3.1"));
        // A new name keeps the first file as it was, and the folder listing below can then account
        // for both saves.
        chosen = folder.filePath("second.txt");
        window.action_save_log->trigger();
        saved = file_text(chosen);
        QVERIFY2(saved.contains("\nesptool: " + tool.tool_path() + " (version 5.3.1)\n"),
                 qPrintable(saved));
        // Two saves have been made by now, yet the tool was asked only once: the answer is kept.
        QCOMPARE(tool.version_asks(), 1);

        // Cancelling the dialog writes nothing.
        chosen.clear();
        // An empty path from the chooser stands for a cancelled dialog.
        window.action_save_log->trigger();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList({"first.txt", "second.txt"}));
    }

    void failure_to_write_shows_the_reason()
    {
        const FakeEsptool tool;
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QTemporaryDir folder;
        // The folder in between is never created, so the file cannot be opened for writing.
        const QString path = folder.filePath("missing-folder/log.txt");
        DialogCloser closer;
        // The closer is set up beforehand because the dialog opens and is closed within this call:
        // closed() is checked straight after it, without waiting.
        QVERIFY(!window.save_log_to(path));
        QVERIFY(closer.closed());
        QCOMPARE(closer.title(), QString("Save Log Failed"));
        const QString start =
            "The log could not be saved to " + QDir::toNativeSeparators(path) + ": ";
        // The full stop belongs to the program's own sentence, so a reason that brought its own
        // would show two.
        const QString end = ". Choose another place and try again.";
        const QString message = closer.message();
        QVERIFY2(message.startsWith(start) && message.endsWith(end), qPrintable(message));
        // The system's reason, once (Windows ends its own with a full stop).
        const QString reason =
            message.mid(start.size(), message.size() - start.size() - end.size());
#ifdef Q_OS_WIN
        QVERIFY2(!reason.isEmpty() && !reason.endsWith('.'), qPrintable(message));
#else
        QCOMPARE(reason, QString("No such file or directory"));
#endif
        QVERIFY(!QFileInfo::exists(path));
    }

    void log_context_menu_offers_save_log()
    {
        const FakeEsptool tool;
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        window.toggle_log();
        // Emitted by hand in place of a right click on the log.
        emit window.console()->customContextMenuRequested(QPoint(10, 10));
        QMenu *menu = nullptr;
        // The assignment inside the check is meant: it is retried until a popup is open and is a
        // menu, and leaves that menu in the variable for the lines below.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        // The very action of the window is looked for, not one with the same text, so both menus
        // trigger the same save.
        QVERIFY(menu->actions().contains(window.action_save_log));
        // The text box's own entries stay.
        QVERIFY(menu->actions().size() > 2);
        // Closed while the window still stands, before the fixture is destroyed.
        menu->close();
    }
};

QTEST_MAIN(TestSaveLog)
#include "test_save_log.moc"
