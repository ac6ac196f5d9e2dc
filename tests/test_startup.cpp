#include "app/color_names.h"
#include "core/config.h"
#include "core/env_file.h"
#include "app/theme.h"
#include "support/stdout_capture.h"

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
        QTest::newRow("blank lines and comments")
            << "\n# a comment\n   \nA=1\n  # indented comment\nB=2"
            << Assignments{{"A", "1"}, {"B", "2"}};
        QTest::newRow("export prefix") << "export TOKEN=abc" << Assignments{{"TOKEN", "abc"}};
        QTest::newRow("double quotes keep spaces and #")
            << "A=\" spaced # not a comment \"" << Assignments{{"A", " spaced # not a comment "}};
        QTest::newRow("single quotes") << "A='x=y'" << Assignments{{"A", "x=y"}};
        QTest::newRow("inline comment after unquoted value")
            << "A=value # note" << Assignments{{"A", "value"}};
        QTest::newRow("value keeps later equals signs")
            << "KEY=eyJ.abc==" << Assignments{{"KEY", "eyJ.abc=="}};
        QTest::newRow("spaces around name and value") << "  A  =  b  " << Assignments{{"A", "b"}};
        QTest::newRow("empty value") << "A=" << Assignments{{"A", ""}};
        QTest::newRow("windows line ends") << "A=1\r\nB=2\r\n"
                                           << Assignments{{"A", "1"}, {"B", "2"}};
        QTest::newRow("bad lines skipped, good ones kept")
            << "no equals sign\n=novalue\n1BAD=x\nBAD NAME=x\nA=\"unclosed\nB=ok"
            << Assignments{{"B", "ok"}};
    }

    void env_file_rules()
    {
        QFETCH(QString, text);
        QFETCH(Assignments, expected);
        QCOMPARE(parse_env_file(text), expected);
    }

    void environment_wins_over_env_file()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(".env"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("KESTOVA_TEST_FROM_FILE=file\nKESTOVA_TEST_ALREADY_SET=file\n");
        file.close();
        qputenv("KESTOVA_TEST_ALREADY_SET", "environment");
        qunsetenv("KESTOVA_TEST_FROM_FILE");

        load_env_file(file.fileName());
        load_env_file(dir.filePath("missing.env"));

        QCOMPARE(qEnvironmentVariable("KESTOVA_TEST_FROM_FILE"), QString("file"));
        QCOMPARE(qEnvironmentVariable("KESTOVA_TEST_ALREADY_SET"), QString("environment"));
    }

    void config_defaults_and_overrides()
    {
        for (const char *name :
             {"SUPABASE_URL", "SUPABASE_KEY", "FIRMWARE_TOKEN", "SUPABASE_BUCKET", "VERSIONS_FILE"})
            qunsetenv(name);
        const Config defaults = Config::from_environment();
        QCOMPARE(defaults.SUPABASE_URL, QString());
        QCOMPARE(defaults.SUPABASE_KEY, QString());
        QCOMPARE(defaults.FIRMWARE_TOKEN, QString());
        QCOMPARE(defaults.SUPABASE_BUCKET, QString("firmware"));
        QCOMPARE(defaults.VERSIONS_FILE, QString("versions.json"));

        qputenv("SUPABASE_BUCKET", "beta-firmware");
        qputenv("VERSIONS_FILE", "catalogue.json");
        qputenv("SUPABASE_URL", "http://127.0.0.1:9");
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
        QVERIFY2(color, qPrintable(name));
        QCOMPARE(color->name(), expected);
    }

    void color_names_rejected()
    {
        for (const char *name : {"gray101", "not-a-colour", "#12345", "#ff112233", ""})
            QVERIFY2(!resolve_color_name(QString::fromLatin1(name)), name);
    }

    void built_in_blue_theme_is_complete()
    {
        const Theme &blue = Theme::blue();
        QCOMPARE(blue.name, QString("blue"));
        QCOMPARE(blue.window.fill.light.name(), QString("#ebebeb")); // gray92
        QCOMPARE(blue.window.fill.dark.name(), QString("#242424"));  // gray14
        QVERIFY(blue.button.fill.light.isValid() && blue.button.hover.dark.isValid());
        QVERIFY(blue.textbox.text.light.isValid() && blue.menu.border.dark.isValid());
    }

    void theme_file_overrides_what_it_names()
    {
        QString error;
        const std::optional<Theme> theme =
            Theme::parse("{\"name\": \"mine\", \"button\": {\"fill\": [\"#112233\", \"#445566\"], "
                         "\"hover\": \"gray\"}}",
                         Theme::blue(), &error);
        QVERIFY2(theme, qPrintable(error));
        QCOMPARE(theme->name, QString("mine"));
        QCOMPARE(theme->button.fill.light.name(), QString("#112233"));
        QCOMPARE(theme->button.fill.dark.name(), QString("#445566"));
        QCOMPARE(theme->button.hover.dark.name(), QString("#bebebe"));
        QCOMPARE(theme->button.text.light, Theme::blue().button.text.light);
        QCOMPARE(theme->textbox.fill.dark, Theme::blue().textbox.fill.dark);
    }

    void unusable_theme_file_falls_back_to_blue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{ nope") << "";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "not a JSON object";
        QTest::newRow("kind not an object")
            << QByteArray("{\"button\": \"#fff\"}") << "\"button\" is not an object";
        QTest::newRow("bad colour")
            << QByteArray("{\"button\": {\"fill\": \"blurple\"}}") << "button.fill";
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
        QCOMPARE(printed.count('\n'), 1);
        QVERIFY2(printed.contains("\"blue\""), qPrintable(printed));
        QVERIFY2(printed.contains(reason), qPrintable(printed));
    }

    void missing_theme_file_is_blue_silently()
    {
        QTemporaryDir dir;
        Theme theme;
        const QString printed =
            printed_by([&] { theme = load_theme(dir.filePath("kestova_theme.json")); });
        QCOMPARE(theme.name, QString("blue"));
        QCOMPARE(printed, QString());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
