#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "fake_store/fake_store.h"
#include "support/started_program.h"
#include "support/stdout_capture.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs `cmake --install` of this build with the given arguments (and DESTDIR, when given);
// returns its output when it fails, an empty text when it succeeds.
QString install_failure(const QStringList &arguments, const QString &destdir = QString())
{
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    if (!destdir.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DESTDIR", destdir);
        cmake.setProcessEnvironment(environment);
    }
    cmake.start(KESTOVA_CMAKE, QStringList{"--install", KESTOVA_BUILD_DIR} + arguments);
    if (!cmake.waitForFinished(60000))
        return "cmake --install did not finish: " + cmake.errorString();
    if (cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0)
        return QString::fromLocal8Bit(cmake.readAll());
    return QString();
}

QString file_text(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs a tool of the build machine; returns its output when it fails, an empty text otherwise.
QString run_failure(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return program + " did not finish: " + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAll());
    return QString();
}

// The rule's lines without comments, each as its set of "key op value" parts.
QList<QSet<QString>> udev_rules(const QString &text)
{
    QList<QSet<QString>> rules;
    for (const QString &line : text.split('\n')) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        QSet<QString> parts;
        for (const QString &part : line.split(','))
            parts.insert(part.trimmed());
        rules.append(parts);
    }
    return rules;
}

// The board's one rule: its port, to the user at the seat, never probed by ModemManager.
const QList<QSet<QString>> BOARD_RULE{{R"(SUBSYSTEM=="tty")", R"(ATTRS{idVendor}=="303a")",
                                       R"(ATTRS{idProduct}=="1001")", R"(TAG+="uaccess")",
                                       R"(ENV{ID_MM_DEVICE_IGNORE}="1")"}};
const QString RULE_NAME = QStringLiteral("60-kestova-one.rules");

} // namespace

// What `cmake --install` lays out is what the .tar.gz holds and what the .deb puts in
// /opt/kestova-utility: one base directory.
class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        const QString failure = install_failure({"--prefix", prefix.path()});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void base_directory_holds_the_icons_where_the_program_looks()
    {
        const QDir base(prefix.path());
        QVERIFY(QFileInfo(base.filePath("kestova-utility")).isExecutable());
        QImageReader png(base.filePath("resources/app_icon.png"));
        QCOMPARE(png.size(), QSize(256, 256));
        QVERIFY2(png.canRead(), qPrintable(png.errorString()));
        QVERIFY(QImageReader(base.filePath("resources/app_icon.ico")).canRead());
    }

    // The examples are to be copied, so they must work as they are, and only a copy may take
    // effect: the program loads kestova_theme.json and .env, never the examples themselves.
    void examples_work_as_they_are_and_take_no_effect()
    {
        const QDir base(prefix.path());
        QVERIFY(!QFileInfo::exists(base.filePath("kestova_theme.json")));
        QVERIFY(!QFileInfo::exists(base.filePath(".env")));

        std::optional<Theme> theme;
        const QString printed =
            printed_by([&] { theme = load_theme(base.filePath("kestova_theme.example.json")); });
        QCOMPARE(printed, QString());
        QCOMPARE(theme->name, QString("green"));

        // The three secrets are there to be filled in; the two others show their defaults.
        const QString env_example = file_text(base.filePath(".env.example"));
        QCOMPARE(parse_env_file(env_example),
                 QList<EnvAssignment>(
                     {{"SUPABASE_URL", ""}, {"SUPABASE_KEY", ""}, {"FIRMWARE_TOKEN", ""}}));
        const Config defaults;
        QVERIFY(env_example.contains("\n# SUPABASE_BUCKET=" + defaults.SUPABASE_BUCKET + "\n"));
        QVERIFY(env_example.contains("\n# VERSIONS_FILE=" + defaults.VERSIONS_FILE + "\n"));
    }

    void installed_program_reads_its_env_file_data()
    {
        QTest::addColumn<bool>("through_a_link");
        QTest::newRow("started in its base directory") << false;
        // As /usr/bin/kestova-utility starts /opt/kestova-utility/kestova-utility.
        QTest::newRow("started through a link elsewhere") << true;
    }

    void installed_program_reads_its_env_file()
    {
        QFETCH(bool, through_a_link);
        FakeStore store;
        QVERIFY(store.start());
        const QDir base(prefix.path());
        const QString env_file = base.filePath(".env");
        QVERIFY(write_file(env_file, "SUPABASE_URL=" + store.address().toUtf8() +
                                         "\nSUPABASE_BUCKET=installed-bucket\n"));
        const auto remove_env_file = qScopeGuard([&env_file] { QFile::remove(env_file); });

        QTemporaryDir elsewhere;
        QString program = base.filePath("kestova-utility");
        if (through_a_link) {
            const QString link = elsewhere.filePath("kestova-utility");
            QVERIFY(QFile::link(program, link));
            program = link;
        }
        StartedProgram started(program);
        QVERIFY2(started.wait_for_start(), qPrintable(started.error_text()));

        QTRY_VERIFY_WITH_TIMEOUT(!store.requests().isEmpty(), 20000);
        QCOMPARE(store.requests().first().path,
                 QString("/storage/v1/object/authenticated/installed-bucket/versions.json"));
        QVERIFY(started.running());
    }

    // kestova-flash is installed beside the program and reads the same .env, also when
    // started through /usr/bin/kestova-flash.
    void installed_command_line_program_shares_the_env_file()
    {
        FakeStoreOptions options;
        options.bucket = "installed-bucket";
        FakeStore store(options);
        QVERIFY(store.start());
        store.put_object("versions.json", R"([{"version": "1.4.2", "channel": "stable"}])");
        const QDir base(prefix.path());
        const QString env_file = base.filePath(".env");
        QVERIFY(write_file(env_file, "SUPABASE_URL=" + store.address().toUtf8() +
                                         "\nSUPABASE_KEY=key\nFIRMWARE_TOKEN=token"
                                         "\nSUPABASE_BUCKET=installed-bucket\n"));
        const auto remove_env_file = qScopeGuard([&env_file] { QFile::remove(env_file); });
        QTemporaryDir elsewhere;
        const QString link = elsewhere.filePath("kestova-flash");
        QVERIFY(QFile::link(base.filePath("kestova-flash"), link));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"SUPABASE_URL", "SUPABASE_KEY", "FIRMWARE_TOKEN",
                                 "SUPABASE_BUCKET", "VERSIONS_FILE", "QT_QPA_PLATFORM"})
            environment.remove(name);
        program.setProcessEnvironment(environment);
        program.start(link, {"versions"});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("v1.4.2  (default)\n"));
        QCOMPARE(store.requests().first().path,
                 QString("/storage/v1/object/authenticated/installed-bucket/versions.json"));
    }

    // The .deb's menu entry: its command and icon must be the names the package installs.
    void desktop_entry_names_what_is_installed()
    {
        QTemporaryDir root;
        const QString failure = install_failure(
            {"--prefix", "/opt/kestova-utility", "--component", "desktop"}, root.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QDir usr(root.filePath("usr"));

        QSettings entry(usr.filePath("share/applications/kestova-utility.desktop"),
                        QSettings::IniFormat);
        entry.beginGroup("Desktop Entry");
        QCOMPARE(entry.value("Name").toString(), QString("Kestova Utility"));
        const QString command = entry.value("Exec").toString();
        const QFileInfo command_link(usr.filePath("bin/" + command));
        QVERIFY2(command_link.isSymLink(), qPrintable(command));
        QCOMPARE(command_link.symLinkTarget(), QString("/opt/kestova-utility/kestova-utility"));
        QCOMPARE(QFileInfo(usr.filePath("bin/kestova-flash")).symLinkTarget(),
                 QString("/opt/kestova-utility/kestova-flash"));

        const QString icon = entry.value("Icon").toString();
        for (const char *size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
            const QString path =
                usr.filePath(QString("share/icons/hicolor/%1/apps/%2.png").arg(size, icon));
            QImageReader reader(path);
            QCOMPARE(QString("%1x%2").arg(reader.size().width()).arg(reader.size().height()),
                     QString(size));
        }
        QVERIFY(
            QFileInfo::exists(usr.filePath("share/icons/hicolor/scalable/apps/" + icon + ".svg")));
    }

    // The .tar.gz holds the base directory, and with it the rule to install by hand.
    void base_directory_carries_the_board_rule()
    {
        QCOMPARE(udev_rules(file_text(QDir(prefix.path()).filePath(RULE_NAME))), BOARD_RULE);
    }

    // The .deb installs the rule where udev reads it (before 73-seat-late.rules turns the
    // uaccess tag into rights) and reloads udev's rules on install and removal.
    void deb_installs_the_board_rule_and_reloads_udev()
    {
        const QString dpkg_deb = QStandardPaths::findExecutable("dpkg-deb");
        if (dpkg_deb.isEmpty() || QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
            QSKIP("building a .deb needs dpkg-deb and dpkg-shlibdeps (package dpkg-dev)");
        QTemporaryDir work;
        const QString cpack = QFileInfo(KESTOVA_CMAKE).dir().filePath("cpack");
        QString failure = run_failure(cpack, {"-G", "DEB", "-B", work.filePath("out"), "--config",
                                              KESTOVA_BUILD_DIR "/CPackConfig.cmake"});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QStringList debs = QDir(work.filePath("out")).entryList({"*.deb"});
        QCOMPARE(debs.size(), 1);
        const QString deb = work.filePath("out/" + debs.first());
        failure = run_failure(dpkg_deb, {"-x", deb, work.filePath("root")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = run_failure(dpkg_deb, {"-e", deb, work.filePath("control")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QCOMPARE(udev_rules(file_text(work.filePath("root/usr/lib/udev/rules.d/" + RULE_NAME))),
                 BOARD_RULE);
        QVERIFY(RULE_NAME < "73-seat-late.rules");
        for (const char *script : {"postinst", "postrm"}) {
            const QFileInfo file(work.filePath(QString("control/") + script));
            QVERIFY2(file.isExecutable(), script);
            QVERIFY2(file_text(file.filePath()).contains("udevadm control --reload-rules"), script);
        }
    }

private:
    QTemporaryDir prefix;
};

QTEST_MAIN(TestInstall)
#include "test_install.moc"
