#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "fake_store/fake_store.h"
#include "support/pseudo_terminal.h"
#include "support/started_program.h"
#include "support/stdout_capture.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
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
    // cpack strips and looks up the libraries of every program: minutes on a busy machine.
    if (!process.waitForFinished(300000))
        return program + " did not finish: " + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAll());
    return QString();
}

// A program of the unpacked package, run with nothing of the build machine's on PATH but an
// empty folder: whatever esptool it runs is the one in its base directory. `python_path`: the
// user's PYTHONPATH, none when empty. Returns its output and exit status, or nothing when it did
// not finish in time.
std::optional<std::pair<QString, int>>
run_unpacked(const QString &program, const QStringList &arguments, const QString &python_path = {})
{
    QTemporaryDir empty_path;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", empty_path.path());
    for (const char *name : {"SUPABASE_URL", "SUPABASE_KEY", "FIRMWARE_TOKEN", "PYTHONPATH"})
        environment.remove(name);
    if (!python_path.isEmpty())
        environment.insert("PYTHONPATH", python_path);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return std::pair(QString::fromLocal8Bit(process.readAll()), process.exitCode());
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
                                         "\nSUPABASE_KEY=key\nFIRMWARE_TOKEN=token"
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

    // The .tar.gz holds the licence texts: the program's own, with an index naming the texts of
    // what it runs with (Debian's copyright files, and esptool's when it is bundled), each there.
    void base_directory_carries_the_licences()
    {
        const QDir licenses(QDir(prefix.path()).filePath("licenses"));
        const QString index = file_text(licenses.filePath("kestova-utility.txt"));
        QVERIFY2(index.contains("distributed under the terms the maker gives with it"),
                 qPrintable(index));
        QStringList listed;
        for (const QString &line : index.split('\n'))
            if (line.endsWith(".txt"))
                listed << line;
        QStringList expected = {"qt6-base.txt", "libgcrypt.txt"};
        if (!QString(KESTOVA_BUNDLED_ESPTOOL_PACKAGE).isEmpty())
            expected << "esptool.txt";
        for (const QString &name : expected)
            QVERIFY2(listed.contains(name), qPrintable(index));
        for (const QString &name : listed)
            QVERIFY2(QFileInfo(licenses.filePath(name)).size() > 0, qPrintable(name));
        // The bundled package's own licence, which beside the tests' stand-in is a note of its own.
        if (listed.contains("esptool.txt"))
            QCOMPARE(file_text(licenses.filePath("esptool.txt")),
                     file_text(QString(KESTOVA_BUNDLED_ESPTOOL_PACKAGE) + "/../LICENSE"));
    }

    // The .deb installs the rule where udev reads it (before 73-seat-late.rules turns the
    // uaccess tag into rights) and reloads udev's rules on install and removal.
    void deb_installs_the_board_rule_and_reloads_udev()
    {
        if (const QString reason = deb_missing_tools(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QVERIFY2(unpack_deb(), qPrintable(deb_failure));

        QCOMPARE(udev_rules(file_text(deb_work.filePath("root/usr/lib/udev/rules.d/" + RULE_NAME))),
                 BOARD_RULE);
        QVERIFY(RULE_NAME < "73-seat-late.rules");
        for (const char *script : {"postinst", "postrm"}) {
            const QFileInfo file(deb_work.filePath(QString("control/") + script));
            QVERIFY2(file.isExecutable(), script);
            QVERIFY2(file_text(file.filePath()).contains("udevadm control --reload-rules"), script);
        }
    }

    // Built with esptool's Python package (the tests' stand-in for it), the .deb needs nothing
    // else: it depends on Debian's Python and the modules esptool imports, and the unpacked
    // program runs the esptool beside it, isolated from the user's Python modules.
    void deb_brings_esptool_and_runs_it()
    {
        if (const QString reason = deb_missing_tools(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        const QDir stand_in(KESTOVA_ESPTOOL_STAND_IN);
        if (QDir(KESTOVA_BUNDLED_ESPTOOL_PACKAGE) != stand_in)
            QSKIP("this build bundles another esptool package than the tests' stand-in");
        QVERIFY2(unpack_deb(), qPrintable(deb_failure));

        const QString control = file_text(deb_work.filePath("control/control"));
        const QRegularExpression depends_line("^Depends: (.*)$",
                                              QRegularExpression::MultilineOption);
        QStringList depends = depends_line.match(control).captured(1).split(", ");
        for (const char *module : {"python3 (>= 3.10)", "python3-serial", "python3-click",
                                   "python3-rich-click", "python3-intelhex"})
            QVERIFY2(depends.contains(module), qPrintable(control));

        const QDir base(deb_work.filePath("root/opt/kestova-utility"));
        QCOMPARE(file_text(base.filePath("esptool-python/LICENSE")),
                 file_text(stand_in.filePath("../LICENSE")));
        const QString source = file_text(base.filePath("esptool-python/SOURCE.txt"));
        QVERIFY2(source.startsWith("esptool 5.3.1,") && source.contains("GPL-2.0-or-later") &&
                     source.contains("https://github.com/espressif/esptool/releases/tag/v5.3.1"),
                 qPrintable(source));
        using Permission = QFileDevice::Permission;
        const QFileDevice::Permissions readable = Permission::ReadOwner | Permission::WriteOwner |
                                                  Permission::ReadUser | Permission::WriteUser |
                                                  Permission::ReadGroup | Permission::ReadOther;
        const QFileDevice::Permissions runnable = readable | Permission::ExeOwner |
                                                  Permission::ExeUser | Permission::ExeGroup |
                                                  Permission::ExeOther;
        for (const char *file :
             {"esptool-python/LICENSE", "esptool-python/SOURCE.txt",
              "esptool-python/esptool/__init__.py", "esptool-python/esptool/__main__.py"})
            QVERIFY2(QFileInfo(base.filePath(file)).permissions() == readable, file);
        for (const char *runnable_path : {"esptool", "esptool-python", "esptool-python/esptool"})
            QVERIFY2(QFileInfo(base.filePath(runnable_path)).permissions() == runnable,
                     runnable_path);

        const auto version = run_unpacked(base.filePath("esptool"), {"version"});
        QVERIFY(version);
        QCOMPARE(version->second, 0);
        QCOMPARE(version->first, QString("esptool v5.3.1\n5.3.1\n"));

        // A module of the user's named as one esptool imports, which Python would otherwise
        // find first.
        QTemporaryDir user_modules;
        QVERIFY(QDir(user_modules.path()).mkpath("serial"));
        QVERIFY(write_file(user_modules.filePath("serial/__init__.py"),
                           "print('the user\\'s serial module')\n"));
        const PseudoTerminal port;
        const auto chip_id = run_unpacked(base.filePath("kestova-flash"),
                                          {"chip-id", "--port", port.path()}, user_modules.path());
        QVERIFY(chip_id);
        QCOMPARE(chip_id->second, 0);
        QVERIFY2(!chip_id->first.contains("the user's serial module"), qPrintable(chip_id->first));
        // The stand-in's account of how the launcher ran it, as kestova-flash shows it.
        const qsizetype start = chip_id->first.indexOf("{\"args\"");
        QVERIFY2(start >= 0, qPrintable(chip_id->first));
        const QJsonObject ran =
            QJsonDocument::fromJson(chip_id->first.mid(start).section('\n', 0, 0).toUtf8())
                .object();
        QCOMPARE(ran["args"].toArray(), QJsonArray({"--port", port.path(), "chip-id"}));
        QCOMPARE(ran["isolated"].toInt(), 1);
        QCOMPARE(ran["no_user_site"].toInt(), 1);
        QCOMPARE(ran["ignore_environment"].toInt(), 1);
        const QJsonArray path = ran["path"].toArray();
        QCOMPARE(QFileInfo(path.first().toString()).canonicalFilePath(),
                 QFileInfo(base.filePath("esptool-python")).canonicalFilePath());
        for (const QJsonValue &folder : path)
            QVERIFY2(!folder.toString().startsWith(user_modules.path()),
                     qPrintable(folder.toString()));
        QVERIFY2(!ran["serial"].toString().startsWith(user_modules.path()),
                 qPrintable(ran["serial"].toString()));

        // Python compiled nothing into the installed folder, which dpkg would leave behind.
        QDirIterator written(base.path(), {"__pycache__", "*.pyc"}, QDir::AllEntries | QDir::Hidden,
                             QDirIterator::Subdirectories);
        QVERIFY2(!written.hasNext(), qPrintable(written.hasNext() ? written.next() : QString()));
    }

    // Debian's own checker finds no error in the .deb; the warnings it keeps are the ones the
    // README explains.
    void deb_passes_lintian()
    {
        if (const QString reason = deb_missing_tools(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        const QString lintian = QStandardPaths::findExecutable("lintian");
        if (lintian.isEmpty())
            QSKIP("checking the .deb needs lintian (package lintian)");
        QVERIFY2(unpack_deb(), qPrintable(deb_failure));

        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        // With its informational tags too, where the hardening ones are.
        check.start(lintian, {"--display-info", deb});
        QVERIFY2(check.waitForFinished(240000), qPrintable(check.errorString()));
        const QString report = QString::fromLocal8Bit(check.readAll());
        lintian_report = report;
        qInfo().noquote() << "lintian:\n" << report;
        QVERIFY2(!QRegularExpression("^E: ", QRegularExpression::MultilineOption)
                      .match(report)
                      .hasMatch(),
                 qPrintable(report));
        QCOMPARE(check.exitCode(), 0);
    }

    // The maker's settings are a configuration file of dpkg's, which the base directory's .env
    // links to: dpkg keeps an owner's edit on upgrade and asks when the maker's file changed.
    void deb_keeps_the_maker_settings_as_a_conffile()
    {
        if (const QString reason = deb_missing_tools(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QVERIFY2(unpack_deb(), qPrintable(deb_failure));
        const QString conffile = QStringLiteral("/etc/kestova-utility/kestova.env");
        QCOMPARE(file_text(deb_work.filePath("control/conffiles")), conffile + "\n");
        const QFileInfo settings(deb_work.filePath("root" + conffile));
        QVERIFY(settings.isFile() && !settings.isSymLink());
        QCOMPARE(file_text(settings.filePath()), QString::fromUtf8(test_data("maker.env")));
        QCOMPARE(settings.permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::ReadOther);
        const QFileInfo env_link(deb_work.filePath("root/opt/kestova-utility/.env"));
        QVERIFY(env_link.isSymLink());
        QCOMPARE(env_link.symLinkTarget(), conffile);
    }

    // Built with dpkg-buildflags' hardening, the programs give lintian nothing to say about it,
    // and the file in /etc is a listed configuration file.
    void deb_is_hardened()
    {
#ifndef KESTOVA_HARDENED
        QSKIP("This build is not hardened: unoptimised, instrumented or cross-compiled.");
#endif
        if (!lintian_report)
            QSKIP("lintian did not report on the .deb (see deb_passes_lintian)");
        for (const char *tag : {"hardening-", "file-in-etc-not-marked-as-conffile"})
            QVERIFY2(!lintian_report->contains(tag), qPrintable(*lintian_report));
    }

private:
    // Why the .deb cannot be built here, or nothing.
    static QString deb_missing_tools()
    {
        if (QStandardPaths::findExecutable("dpkg-deb").isEmpty() ||
            QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty())
            return "building a .deb needs dpkg-deb and dpkg-shlibdeps (package dpkg-dev)";
        return QString();
    }

    // Builds the .deb from this build once, then unpacks its files into root/ and its control
    // files into control/ of deb_work; later calls find it done.
    bool unpack_deb()
    {
        if (!deb.isEmpty() || !deb_failure.isEmpty())
            return deb_failure.isEmpty();
        const QString cpack = QFileInfo(KESTOVA_CMAKE).dir().filePath("cpack");
        deb_failure = run_failure(cpack, {"-G", "DEB", "-B", deb_work.filePath("out"), "--config",
                                          KESTOVA_BUILD_DIR "/CPackConfig.cmake"});
        const QStringList debs = QDir(deb_work.filePath("out")).entryList({"*.deb"});
        if (deb_failure.isEmpty() && debs.size() != 1)
            deb_failure = "cpack made these .deb files: " + debs.join(", ");
        if (!deb_failure.isEmpty())
            return false;
        deb = deb_work.filePath("out/" + debs.first());
        const QString dpkg_deb = QStandardPaths::findExecutable("dpkg-deb");
        deb_failure = run_failure(dpkg_deb, {"-x", deb, deb_work.filePath("root")});
        if (deb_failure.isEmpty())
            deb_failure = run_failure(dpkg_deb, {"-e", deb, deb_work.filePath("control")});
        return deb_failure.isEmpty();
    }

    QTemporaryDir deb_work;
    // What lintian said about the .deb, once it ran.
    std::optional<QString> lintian_report;
    QString deb;
    QString deb_failure;
    QTemporaryDir prefix;
};

QTEST_MAIN(TestInstall)
#include "test_install.moc"
