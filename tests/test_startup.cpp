/*
 * Checks what the program settles as it starts: the settings from its env file and the
 * environment, the theme with its colours, and the base directory for each layout of an
 * installation. Most tests call the parsing and loading functions directly, on texts or on files
 * in temporary directories. One starts a copy of the built program and reads from its first
 * request to a fake store which settings it used. The direct tests share this process's
 * environment, so a test that sets a variable unsets it again, and a test that needs one unset
 * clears it first.
 */
#include "app/color_names.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "core/paths.h"
#include "fake_store/fake_store.h"
#include "support/started_program.h"
#include "support/stdout_capture.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QtTest>

using Assignments = QList<EnvAssignment>;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void env_file_rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Assignments>("expected");

        QTest::newRow("plain") << "SUPABASE_URL=https://x.example\n"
                               << Assignments{{"SUPABASE_URL", "https://x.example"}};
        // A line of spaces counts as blank, an indented # still opens a comment, and the last line
        // needs no line end.
        QTest::newRow("blank lines and comments")
            << "\n# a comment\n   \nA=1\n  # indented comment\nB=2"
            << Assignments{{"A", "1"}, {"B", "2"}};
        QTest::newRow("export prefix") << "export TOKEN=abc" << Assignments{{"TOKEN", "abc"}};
        // The quotes go, but what they enclose stays as it is: the outer spaces are not trimmed
        // and the # opens no comment.
        QTest::newRow("double quotes keep spaces and #")
            << "A=\" spaced # not a comment \"" << Assignments{{"A", " spaced # not a comment "}};
        QTest::newRow("single quotes") << "A='x=y'" << Assignments{{"A", "x=y"}};
        // A # after a space ends an unquoted value, and the space before it goes too. In the next
        // row no space precedes the #, so it belongs to the value.
        QTest::newRow("inline comment after unquoted value")
            << "A=value # note" << Assignments{{"A", "value"}};
        QTest::newRow("# inside an unquoted value is kept")
            << "A=ab#cd" << Assignments{{"A", "ab#cd"}};
        // The line is divided at its first equals sign only, so the padding at the end of a Base64
        // key survives.
        QTest::newRow("value keeps later equals signs")
            << "KEY=eyJ.abc==" << Assignments{{"KEY", "eyJ.abc=="}};
        QTest::newRow("spaces around name and value") << "  A  =  b  " << Assignments{{"A", "b"}};
        QTest::newRow("empty value") << "A=" << Assignments{{"A", ""}};
        QTest::newRow("windows line ends") << "A=1\r\nB=2\r\n"
                                           << Assignments{{"A", "1"}, {"B", "2"}};
        // Five bad lines in turn: no equals sign, an empty name, a name that begins with a digit,
        // a name with a space, and a quote left open. The open quote ends with its line and does
        // not swallow B=ok.
        QTest::newRow("bad lines skipped, good ones kept")
            << "no equals sign\n=novalue\n1BAD=x\nBAD NAME=x\nA=\"unclosed\nB=ok"
            << Assignments{{"B", "ok"}};
    }

    void env_file_rules()
    {
        QFETCH(QString, text);
        QFETCH(Assignments, expected);
        // Lists are compared in order, so the assignments must come out as they stand in the text.
        QCOMPARE(parse_env_file(text), expected);
    }

    // The file gives the program's settings that the environment leaves unset, and nothing
    // else: no name in it reaches the environment, which the flashing tool inherits.
    void env_file_gives_the_settings_alone()
    {
        QTemporaryDir dir;
        // SUPABASE_URL stands here twice with different values, and the first one must win.
        // PYTHONPATH and ESPTOOL_CFGFILE are names that are no settings of the program.
        QVERIFY(write_file(dir.filePath(".env"),
                           "SUPABASE_URL=http://file\nSUPABASE_BUCKET=file-bucket\n"
                           "SUPABASE_URL=http://second\nPYTHONPATH=/planted\n"
                           "ESPTOOL_CFGFILE=/planted.cfg\n"));
        qputenv("SUPABASE_BUCKET", "environment-bucket");
        for (const char *name : {"SUPABASE_URL", "PYTHONPATH", "ESPTOOL_CFGFILE"})
            qunsetenv(name);
        // A guard and not a last line, because a failed check returns early and the variable would
        // stay set for the tests after this one.
        const auto unset = qScopeGuard([] { qunsetenv("SUPABASE_BUCKET"); });

        const Config config = Config::from_environment_and(read_env_file(dir.filePath(".env")));

        QCOMPARE(config.SUPABASE_URL, QString("http://file"));
        QCOMPARE(config.SUPABASE_BUCKET, QString("environment-bucket"));
        // SUPABASE_URL is in the list too: even a setting that was taken from the file must reach
        // only the Config, not the environment.
        for (const char *name : {"SUPABASE_URL", "PYTHONPATH", "ESPTOOL_CFGFILE"})
            QVERIFY2(!qEnvironmentVariableIsSet(name), name);
        // A missing file gives an empty list, the same as a file without assignments, so callers
        // need no check of their own.
        QCOMPARE(read_env_file(dir.filePath("missing.env")), QList<EnvAssignment>());
    }

    // A key given empty, or as separators alone, names no key: the file's key stands, and the
    // catalogue's signature is still checked.
    void blank_release_key_leaves_the_file_key_data()
    {
        // Tells a variable that is not set from one set to nothing; the two rows share the same
        // empty value.
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("file_key");
        QTest::addColumn<QString>("used");
        QTest::newRow("unset") << false << QByteArray() << "RWfile"
                               << "RWfile";
        QTest::newRow("empty") << true << QByteArray("") << "RWfile"
                               << "RWfile";
        // Spaces, commas and a tab are all separators here, so this value holds no key although it
        // is not empty.
        QTest::newRow("separators") << true << QByteArray(" , ,\t") << "RWfile"
                                    << "RWfile";
        // The blank test only chooses between the two sources. The chosen value is passed on
        // unchanged, with its outer spaces.
        QTest::newRow("a key") << true << QByteArray(" RWenv ") << "RWfile"
                               << " RWenv ";
        QTest::newRow("blank in both") << true << QByteArray(",") << ""
                                       << "";
    }

    void blank_release_key_leaves_the_file_key()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, environment);
        QFETCH(QString, file_key);
        QFETCH(QString, used);
        // The variable is cleared explicitly for the "unset" row, since the shell that runs the
        // tests may have set it.
        if (set)
            qputenv("RELEASE_PUBLIC_KEY", environment);
        else
            qunsetenv("RELEASE_PUBLIC_KEY");
        const auto unset = qScopeGuard([] { qunsetenv("RELEASE_PUBLIC_KEY"); });

        const Config config = Config::from_environment_and({{"RELEASE_PUBLIC_KEY", file_key}});
        QCOMPARE(config.RELEASE_PUBLIC_KEY, used);
    }

    void config_defaults_and_overrides()
    {
        // The names may be set in the shell that runs the tests, which would hide the defaults.
        for (const char *name :
             {"SUPABASE_URL", "SUPABASE_KEY", "FIRMWARE_TOKEN", "SUPABASE_BUCKET", "VERSIONS_FILE"})
            qunsetenv(name);
        const Config defaults = Config::from_environment();
        // QString compares null and empty as equal, so these checks say "no value" and do not ask
        // which of the two it is. Only the bucket and the catalogue's file name have a default.
        QCOMPARE(defaults.SUPABASE_URL, QString());
        QCOMPARE(defaults.SUPABASE_KEY, QString());
        QCOMPARE(defaults.FIRMWARE_TOKEN, QString());
        QCOMPARE(defaults.SUPABASE_BUCKET, QString("firmware"));
        QCOMPARE(defaults.VERSIONS_FILE, QString("versions.json"));

        qputenv("SUPABASE_BUCKET", "beta-firmware");
        qputenv("VERSIONS_FILE", "catalogue.json");
        qputenv("SUPABASE_URL", "http://127.0.0.1:9");
        // A new Config is built here because the variables changed after the first one was made.
        const Config set = Config::from_environment();
        QCOMPARE(set.SUPABASE_BUCKET, QString("beta-firmware"));
        QCOMPARE(set.VERSIONS_FILE, QString("catalogue.json"));
        QCOMPARE(set.SUPABASE_URL, QString("http://127.0.0.1:9"));
        qunsetenv("SUPABASE_BUCKET");
        qunsetenv("VERSIONS_FILE");
        qunsetenv("SUPABASE_URL");
    }

    void color_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        // CSS gray would be #808080 and CSS green #008000. The X11 values differ, so these names
        // cannot simply be left to QColor, which follows the CSS ones.
        QTest::newRow("gray is X11 gray, not CSS gray") << "gray"
                                                        << "#bebebe";
        QTest::newRow("grey spelling") << "grey"
                                       << "#bebebe";
        QTest::newRow("gray90") << "gray90"
                                << "#e5e5e5";
        QTest::newRow("gray20") << "gray20"
                                << "#333333";
        QTest::newRow("gray10") << "gray10"
                                << "#1a1a1a";
        // Halves do not all go the same way: 50 % of 255 is 127.5 and gives 7f (127), 90 % is
        // 229.5 and gives e5 (229), but 10 % is 25.5 and gives 1a (26). Rounding every half up, or
        // every half down, would break one of the rows.
        QTest::newRow("gray50 rounds as X11 does") << "gray50"
                                                   << "#7f7f7f";
        QTest::newRow("gray0") << "gray0"
                               << "#000000";
        QTest::newRow("gray100") << "gray100"
                                 << "#ffffff";
        QTest::newRow("X11 green") << "green"
                                   << "#00ff00";
        QTest::newRow("hex") << "#D32F2F"
                             << "#d32f2f";
        // Each digit of the short form is doubled.
        QTest::newRow("short hex") << "#fff"
                                   << "#ffffff";
        QTest::newRow("other names as X11 and CSS agree") << "white"
                                                          << "#ffffff";
        QTest::newRow("case and spaces") << "Gray 90"
                                         << "#e5e5e5";
    }

    void color_names()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const std::optional<QColor> color = resolve_color_name(name);
        // Checked first because the next line dereferences the optional. QColor's name() is in
        // lower case, which is why "#D32F2F" is expected as "#d32f2f".
        QVERIFY2(color, qPrintable(name));
        QCOMPARE(color->name(), expected);
    }

    void color_names_rejected()
    {
        // Grays end at 100 and take no sign, and a hex colour needs 3 or 6 hex digits among these
        // forms. QColor itself would accept the eight digits of "#ff112233" as a colour with
        // alpha, so that one has to be refused before it gets there.
        for (const char *name :
             {"gray101", "gray1000", "grey-5", "not-a-colour", "#12345", "#12g", "#ff112233", ""})
            QVERIFY2(!resolve_color_name(QString::fromLatin1(name)), name);
    }

    void built_in_blue_theme_is_complete()
    {
        const Theme &blue = Theme::blue();
        QCOMPARE(blue.name, QString("blue"));
        QCOMPARE(blue.window.fill.light.name(), QString("#ebebeb")); // gray92
        QCOMPARE(blue.window.fill.dark.name(), QString("#242424"));  // gray14
        // A QColor that was never assigned is invalid, so a field forgotten in the built-in theme
        // shows here. The checks take samples from several parts and from both modes.
        QVERIFY(blue.button.fill.light.isValid() && blue.button.hover.dark.isValid());
        QVERIFY(blue.textbox.text.light.isValid() && blue.menu.border.dark.isValid());
    }

    void theme_file_overrides_what_it_names()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kestova_theme.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The fill is a pair, light first and then dark. The hover is a single colour, which must
        // serve the dark mode as well.
        file.write("{\"name\": \"mine\", \"button\": {\"fill\": [\"#112233\", \"#445566\"], "
                   "\"hover\": \"gray\"}}");
        // Closing writes out what QFile still buffers; before that, load_theme could find the file
        // empty or cut short.
        file.close();

        std::optional<Theme> theme;
        QCOMPARE(printed_by([&] { theme = load_theme(path); }), QString());
        QCOMPARE(theme->name, QString("mine"));
        QCOMPARE(theme->button.fill.light.name(), QString("#112233"));
        QCOMPARE(theme->button.fill.dark.name(), QString("#445566"));
        QCOMPARE(theme->button.hover.dark.name(), QString("#bebebe"));
        // Everything the file leaves out is blue's.
        QCOMPARE(theme->button.text.light, Theme::blue().button.text.light);
        // The fallback works field by field: button is named in the file, yet its border is still
        // blue's, as are the parts that the file does not name at all.
        QCOMPARE(theme->button.border.dark, Theme::blue().button.border.dark);
        QCOMPARE(theme->textbox.fill.dark, Theme::blue().textbox.fill.dark);
        QCOMPARE(theme->window.fill.light, Theme::blue().window.fill.light);
        QCOMPARE(theme->menu.hover.dark, Theme::blue().menu.hover.dark);
    }

    void unusable_theme_file_falls_back_to_blue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Every text contains the empty string, so this row asks only for the message and the
        // fallback, not for any wording of the reason.
        QTest::newRow("not JSON") << QByteArray("{ nope") << "";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "not a JSON object";
        QTest::newRow("kind not an object")
            << QByteArray("{\"button\": \"#fff\"}") << "\"button\" is not an object";
        // The reason gives the place as part and field, so that the user can find the bad entry in
        // the file.
        QTest::newRow("bad colour")
            << QByteArray("{\"button\": {\"fill\": \"blurple\"}}") << "button.fill";
        // A list is accepted as a light and dark pair; a third entry makes it unusable and is not
        // just dropped.
        QTest::newRow("pair of three")
            << QByteArray("{\"frame\": {\"fill\": [\"#000\", \"#111\", \"#222\"]}}")
            << "frame.fill";
    }

    void unusable_theme_file_falls_back_to_blue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("kestova_theme.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        Theme theme;
        const QString printed = printed_by([&] { theme = load_theme(path); });
        QCOMPARE(theme.name, QString("blue"));
        QCOMPARE(theme.button.fill.light, Theme::blue().button.fill.light);
        // One line, however the file is broken. It has to name the theme used instead and, where
        // the row gives one, the reason.
        QCOMPARE(printed.count('\n'), 1);
        QVERIFY2(printed.contains("\"blue\""), qPrintable(printed));
        QVERIFY2(printed.contains(reason), qPrintable(printed));
    }

    void program_reads_its_env_file_and_the_environment_wins_data()
    {
        QTest::addColumn<QString>("bucket_in_environment");
        QTest::addColumn<QString>("requested_bucket");
        // An empty name means that the variable is not handed to the program at all.
        QTest::newRow("from the env file") << QString() << "bucket-from-file";
        QTest::newRow("the environment wins") << "bucket-from-env"
                                              << "bucket-from-env";
    }

    void program_reads_its_env_file_and_the_environment_wins()
    {
        QFETCH(QString, bucket_in_environment);
        QFETCH(QString, requested_bucket);
        // Declared before the program, so it is destroyed after it: the program has an address to
        // talk to for as long as it runs.
        FakeStore store;
        QVERIFY(store.start());

        // A base directory of its own: the program, its env file and a theme that names only
        // the buttons' fill.
        QTemporaryDir base;
        const QString program = base.filePath("kestova-utility");
        // Run from a copy because the program finds its base directory from where it lies itself.
        // QFile::copy also copies the permissions, so the copy can be executed.
        QVERIFY(QFile::copy(KESTOVA_PROGRAM, program));
        QVERIFY(write_file(base.filePath(".env"),
                           "SUPABASE_URL=" + store.address().toUtf8() +
                               "\nSUPABASE_KEY=key-from-file\nFIRMWARE_TOKEN=token-from-file\n"
                               "SUPABASE_BUCKET=bucket-from-file\nVERSIONS_FILE=catalogue.json\n"));
        QVERIFY(write_file(base.filePath("kestova_theme.json"),
                           "{\"button\": {\"fill\": \"#123456\"}}"));

        // Starts empty and does not take over this process's variables, so a setting from the
        // developer's shell cannot pass for one from the file.
        QProcessEnvironment environment;
        if (!bucket_in_environment.isEmpty())
            environment.insert("SUPABASE_BUCKET", bucket_in_environment);
        StartedProgram started(program, environment);
        QVERIFY2(started.wait_for_start(), qPrintable(started.error_text()));

        // The request comes from another process at a time of its own, so the condition is polled
        // for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!store.requests().isEmpty(), 20000);
        const StoreRequest request = store.requests().first();
        // The path shows two settings at once, the bucket and the catalogue's file name; the
        // headers below show the key and the token.
        QCOMPARE(request.path,
                 "/storage/v1/object/authenticated/" + requested_bucket + "/catalogue.json");
        QCOMPARE(request.headers.value("apikey"), QByteArray("key-from-file"));
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer token-from-file"));
        // A theme file that names a single colour must not have ended the program.
        QVERIFY(started.running());
    }

    void base_directory_of_each_layout_data()
    {
        QTest::addColumn<QString>("program_dir");
        QTest::addColumn<QString>("base");
        QTest::newRow("Linux package") << "/opt/kestova-utility"
                                       << "/opt/kestova-utility";
        QTest::newRow("unpacked folder") << "/home/ana/kestova-utility-1.0.0-Linux-x86_64"
                                         << "/home/ana/kestova-utility-1.0.0-Linux-x86_64";
        QTest::newRow("Windows folder") << "C:/Program Files/Kestova Utility"
                                        << "C:/Program Files/Kestova Utility";
        // In a bundle the files lie in Resources, beside the MacOS directory that holds the
        // program.
        QTest::newRow("macOS bundle") << "/Applications/Kestova Utility.app/Contents/MacOS"
                                      << "/Applications/Kestova Utility.app/Contents/Resources";
        // The name MacOS alone is not enough: without the .app directory above Contents, the path
        // stays as it is.
        QTest::newRow("a folder named MacOS outside a bundle") << "/home/ana/Contents/MacOS"
                                                               << "/home/ana/Contents/MacOS";
    }

    void base_directory_of_each_layout()
    {
        QFETCH(QString, program_dir);
        QFETCH(QString, base);
        // Works on the text of the path, so the layouts of all systems can be checked on any one
        // of them, without the directories being there.
        QCOMPARE(base_path_of_program_dir(program_dir), base);
    }

    void missing_theme_file_is_blue_silently()
    {
        QTemporaryDir dir;
        Theme theme;
        // Having no theme file is the normal case and prints nothing, unlike a file that is there
        // but unusable, which costs one line.
        const QString printed =
            printed_by([&] { theme = load_theme(dir.filePath("kestova_theme.json")); });
        QCOMPARE(theme.name, QString("blue"));
        QCOMPARE(printed, QString());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
