// The program in the languages it speaks: how the language is chosen, the window and its
// messages in German, exactly the English texts otherwise, numbers in the language's format, and
// every text of a button, label or menu fitting its control in every language.

#include "app/action_button_texts.h"
#include "app/message_dialog.h"
#include "app/option_menu.h"
#include "app/recovery_tool_app.h"
#include "app/version_menu_texts.h"
#include "core/translations.h"
#include "device/esptool_failures.h"
#include "device/failure_advice.h"
#include "device/flash_plan.h"
#include "device/port_list.h"
#include "store/release_manager.h"
#include "support/dialog_closer.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// Run as a child process with this argument, the program prints the language that its start
// chooses and one text in it, from the environment the parent set.
const char PRINT_LANGUAGE[] = "--print-language";

void use_language(const char *code)
{
    qputenv("KESTOVA_LANGUAGE", code);
    install_translations();
}

// A row for English and one for each language translated, in a column "language".
void add_every_language()
{
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("en") << QByteArray("en");
    for (const QString &language : TRANSLATED_LANGUAGES)
        QTest::newRow(qPrintable(language)) << language.toLatin1();
}

// The width a text takes in `control`'s font; a "&" marking a mnemonic takes none.
int text_width(const QWidget &control, const QString &text)
{
    return control.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// The room a text has inside a control of the window: its width less the style sheet's padding
// (8 px a side), and a menu's 22 px arrow. Qt clips a text to that; only the glyphs' blank side
// bearings, a pixel a side, may go unseen (the English "Refresh Ports" reaches into them).
int room_for_text(const QWidget &control)
{
    constexpr int padding = 2 * 8;
    constexpr int side_bearings = 2;
    if (qobject_cast<const QComboBox *>(&control))
        return control.width() - padding - 22 + side_bearings;
    if (qobject_cast<const QPushButton *>(&control))
        return control.width() - padding + side_bearings;
    return control.width();
}

// What the version menu may say besides the versions: while it fetches, and when it has none.
QStringList version_menu_texts()
{
    QStringList texts{checking_for_updates_text()};
    for (int kind = 0; kind <= int(StoreFailureKind::SettingsUnreadable); ++kind)
        texts.append(no_versions_text(StoreFailureKind(kind)));
    return texts;
}

// Every text each control of the window shows at one time or another.
QList<std::pair<QWidget *, QStringList>> texts_by_control(RecoveryToolApp &window)
{
    // What the status line may say; it shares its row with the log button.
    const QStringList status_texts{
        RecoveryToolApp::tr("Initializing..."),
        RecoveryToolApp::tr("Operation Complete"),
        RecoveryToolApp::tr("Failed"),
        RecoveryToolApp::tr("Could not fetch firmware versions."),
        RecoveryToolApp::tr("Ready to flash %1").arg(QStringLiteral("v10.12.3 (beta)")),
        RecoveryToolApp::tr("Device rebooted."),
        QCoreApplication::translate("ChipId", "Reading chip info..."),
        acquiring_step().text,
        erasing_step().text,
        writing_step(RECOVER_MODE).text,
        QCoreApplication::translate("ReleaseManager", "Downloading secure asset (%1)...")
            .arg(QStringLiteral("partitions")),
    };
    return {
        {window.lbl_title, {window.lbl_title->text()}},
        {window.lbl_subtitle, {window.lbl_subtitle->text()}},
        {window.lbl_firmware, {window.lbl_firmware->text()}},
        {window.lbl_port, {window.lbl_port->text()}},
        {window.version_menu, version_menu_texts()},
        {window.port_menu,
         {no_devices_text(PortPlatform::Windows), no_devices_text(PortPlatform::Other)}},
        {window.btn_check_update, {window.btn_check_update->text()}},
        {window.btn_refresh, {window.btn_refresh->text()}},
        {window.btn_recover, {recover_button_text(), RecoveryToolApp::tr("RECOVERING...")}},
        {window.btn_flash, {flash_button_text(), RecoveryToolApp::tr("FLASHING...")}},
        {window.btn_toggle_log, {RecoveryToolApp::tr("Show Log"), RecoveryToolApp::tr("Hide Log")}},
        {window.lbl_status, status_texts},
    };
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { use_language("en"); }

    void language_follows_the_system_unless_chosen_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("show_log");
        QTest::newRow("LANG alone") << QStringList{"LANG=de_DE.UTF-8"} << "de"
                                    << "Log zeigen";
        QTest::newRow("LANGUAGE's first spoken")
            << QStringList{"LANGUAGE=fr:es:de", "LANG=de_DE.UTF-8"} << "es"
            << "Mostrar log";
        QTest::newRow("LC_ALL before LANG")
            << QStringList{"LC_ALL=es_ES.UTF-8", "LANG=de_DE.UTF-8"} << "es"
            << "Mostrar log";
        QTest::newRow("English system") << QStringList{"LANG=en_GB.UTF-8"} << "en"
                                        << "Show Log";
        QTest::newRow("no language spoken") << QStringList{"LANG=fr_FR.UTF-8"} << "en"
                                            << "Show Log";
        QTest::newRow("none set") << QStringList{} << "en"
                                  << "Show Log";
        QTest::newRow("chosen over the system")
            << QStringList{"KESTOVA_LANGUAGE=es", "LANG=de_DE.UTF-8"} << "es"
            << "Mostrar log";
        QTest::newRow("English chosen")
            << QStringList{"KESTOVA_LANGUAGE=en", "LANG=de_DE.UTF-8"} << "en"
            << "Show Log";
        QTest::newRow("unknown chosen")
            << QStringList{"KESTOVA_LANGUAGE=klingon", "LANG=de_DE.UTF-8"} << "en"
            << "Show Log";
        QTest::newRow("chosen with a region") << QStringList{"KESTOVA_LANGUAGE=de_AT"} << "de"
                                              << "Log zeigen";
        QTest::newRow("chosen in capitals") << QStringList{"KESTOVA_LANGUAGE=DE"} << "de"
                                            << "Log zeigen";
    }

    // In a process of its own, as the system's language is read once per process.
    void language_follows_the_system_unless_chosen()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        QFETCH(QString, show_log);
#ifdef Q_OS_WIN
        if (!environment.join(' ').contains("KESTOVA_LANGUAGE"))
            QSKIP("Windows takes the user's language from its own settings, not from LANG, "
                  "LANGUAGE or LC_ALL.");
#endif
        QProcessEnvironment child_environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"KESTOVA_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            child_environment.remove(QLatin1String(name));
        for (const QString &assignment : std::as_const(environment))
            child_environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        QProcess child;
        child.setProcessEnvironment(child_environment);
        child.start(QCoreApplication::applicationFilePath(), {PRINT_LANGUAGE},
                    QIODevice::ReadOnly | QIODevice::Text);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
                 language + '\n' + show_log + '\n');
    }

    void window_and_messages_in_german()
    {
        use_language("de");
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QCOMPARE(window.lbl_subtitle->text(), "Systemreparatur und Firmware-Wiederherstellung");
        QCOMPARE(window.lbl_port->text(), "Geräteport:");
        QCOMPARE(window.btn_refresh->text(), "Ports suchen");
        QCOMPARE(window.btn_recover->text(), "GERÄT WIEDERHERSTELLEN\n(Alles löschen + flashen)");
        QCOMPARE(window.btn_toggle_log->text(), "Log zeigen");
        QCOMPARE(window.menuBar()->actions().first()->text(), "&Werkzeuge");
        // Without settings, the store is not asked.
        QCOMPARE(window.version_menu->shown_text(), "Nicht eingerichtet");
        QVERIFY(window.lbl_status->text().startsWith(
            "Firmware-Versionen konnten nicht abgerufen werden. SUPABASE_URL ist nicht gesetzt. "
            "Setzen Sie den Wert in "));

        // Flashing without a port: the dialog's title, message and button.
        QString ok_text;
        DialogCloser closer([&ok_text](QWidget *dialog) {
            ok_text = dialog->findChild<QPushButton *>("btn_ok")->text();
        });
        window.btn_flash->setEnabled(true);
        window.btn_flash->click();
        QVERIFY(closer.closed());
        QCOMPARE(closer.title(), "Verbindungsfehler");
        QCOMPARE(closer.message(), "Bitte wählen Sie einen gültigen COM-Port aus.");
        QCOMPARE(ok_text, "OK");

        // Advice and failures from the layers below.
        QCOMPARE(failure_advice(FailureCause::OldEsptool),
                 "Dieses esptool ist älter als Version 5, die Kestova Utility benötigt. "
                 "Installieren Sie esptool 5 (zum Beispiel: pipx install esptool) und versuchen "
                 "Sie es erneut.");
        QCOMPARE(status_failure_message(403),
                 "Zugriff verweigert: Sicherheitstoken ungültig oder abgelaufen.");
    }

    void english_texts_exactly_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("English") << QByteArray("en");
        QTest::newRow("unknown") << QByteArray("fr");
    }

    void english_texts_exactly()
    {
        QFETCH(QByteArray, language);
        use_language("de"); // what a machine in German would have had before
        use_language(language.constData());
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        QCOMPARE(window.lbl_subtitle->text(), "System Repair & Firmware Restoration Utility");
        QCOMPARE(window.btn_recover->text(), "RECOVER DEVICE\n(Erase All + Flash)");
        QCOMPARE(window.btn_toggle_log->text(), "Show Log");
        QCOMPARE(window.menuBar()->actions().first()->text(), "&Tools");
        QCOMPARE(window.version_menu->shown_text(), "Not set up — no versions");

        DialogCloser closer;
        window.btn_flash->setEnabled(true);
        window.btn_flash->click();
        QVERIFY(closer.closed());
        QCOMPARE(closer.title(), "Connection Error");
        QCOMPARE(status_failure_message(404), "Remote file not found or missing");
        QCOMPARE(truncated_body_text(2000000, false, 1234567),
                 "Connection lost: received 1234567 of 2000000 bytes.");
    }

    void counts_in_the_language_format_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("four_digits");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("en") << QByteArray("en")
                            << "Connection lost: received 1234567 of 2000000 bytes."
                            << "1234"
                            << "20,480"; // the image checks have always grouped digits
        QTest::newRow("de") << QByteArray("de")
                            << "Verbindung unterbrochen: 1.234.567 von 2.000.000 Bytes empfangen."
                            << "1.234"
                            << "20.480";
        QTest::newRow("es") << QByteArray("es")
                            << "Se perdió la conexión: se recibieron 1.234.567 de 2.000.000 bytes."
                            << "1234"
                            << "20.480"; // Spanish leaves four digits together
    }

    void counts_in_the_language_format()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, expected);
        QFETCH(QString, four_digits);
        QFETCH(QString, grouped);
        use_language(language.constData());
        QCOMPARE(count_text(1234), four_digits);
        QCOMPARE(grouped_count_text(20480), grouped);
        const std::optional<QString> text = truncated_body_text(2000000, false, 1234567);
        QCOMPARE(text, expected);
        // A message that already names the failure passes through in any language.
        QCOMPARE(download_failure_message(*text, 200), expected);
        QCOMPARE(download_failure_message(status_failure_message(403), 400),
                 status_failure_message(403));
    }

    void messages_name_controls_as_shown_data()
    {
        add_every_language();
    }

    // A message that tells the user to press a control names it as the window shows it.
    void messages_name_controls_as_shown()
    {
        QFETCH(QByteArray, language);
        use_language(language.constData());
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // The names that the board-wait messages and the advice give the controls.
        QCOMPARE(QCoreApplication::translate("DeviceNode", "Read Chip ID"),
                 window.action_read_chip_id->text());
        const QString recover_name = QCoreApplication::translate("DeviceNode", "Recover Device");
        QCOMPARE(recover_name.toUpper(), window.btn_recover->text().section('\n', 0, 0));
        QVERIFY(failure_advice(FailureCause::ConnectionDropped).contains(recover_name));
    }

    void texts_fit_their_controls_data()
    {
        add_every_language();
    }

    void texts_fit_their_controls()
    {
        QFETCH(QByteArray, language);
        use_language(language.constData());
        WindowFixture fixture;
        RecoveryToolApp &window = fixture.window();
        // A text too long for its row would have made the window grow.
        QCOMPARE(window.width(), 700);

        QStringList too_long;
        for (const auto &[control, texts] : texts_by_control(window)) {
            int room = room_for_text(*control);
            if (control == window.lbl_status)
                room = window.btn_toggle_log->x() - window.lbl_status->x();
            for (const QString &text : texts) {
                const int width = text_width(*control, text);
                if (width > room)
                    too_long.append(QStringLiteral("\"%1\" takes %2 px of %3's %4")
                                        .arg(text)
                                        .arg(width)
                                        .arg(control->objectName().isEmpty()
                                                 ? control->metaObject()->className()
                                                 : control->objectName())
                                        .arg(room));
            }
        }
        QVERIFY2(too_long.isEmpty(), qPrintable(too_long.join(QStringLiteral("; "))));

        // The menu bar's title, and its menu, which widens to its entries, within the window.
        QMenu *tools = window.menuBar()->actions().first()->menu();
        QVERIFY(text_width(*window.menuBar(), tools->title()) < window.width());
        QVERIFY(tools->sizeHint().width() < window.width());

        // The message dialog's button.
        QString ok_text;
        int ok_room = 0;
        int ok_width = 0;
        DialogCloser closer([&](QWidget *dialog) {
            auto *ok = dialog->findChild<QPushButton *>("btn_ok");
            ok_room = room_for_text(*ok);
            ok_width = text_width(*ok, ok->text());
        });
        show_info(&window, RecoveryToolApp::tr("Success"), RecoveryToolApp::tr("Selected %1"));
        QVERIFY(closer.closed());
        QVERIFY2(ok_width <= ok_room, qPrintable(QString::number(ok_width)));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], PRINT_LANGUAGE) == 0) {
        QCoreApplication app(argc, argv);
        const QString language = install_translations();
        QTextStream(stdout) << language << '\n' << RecoveryToolApp::tr("Show Log") << '\n';
        return 0;
    }
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_translations.moc"
