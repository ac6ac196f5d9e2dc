#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Makes a folder of this test's the only place on PATH for as long as it lives, so that the
// flashing tool the program finds is the one the test put there (or none at all).
class ToolFolderOnPath {
public:
    ToolFolderOnPath();
    ~ToolFolderOnPath();
    ToolFolderOnPath(const ToolFolderOnPath &) = delete;
    ToolFolderOnPath &operator=(const ToolFolderOnPath &) = delete;

    QString path() const { return folder.path(); }
    // The tool's file there, as the program shows it to the user.
    QString tool_path() const;
    // Puts a shell script there as "esptool"; it runs with the system's usual PATH. Windows has
    // no shell to run it: tests that need one begin with SKIP_WITHOUT_SHELL().
    bool install_script(const QByteArray &commands) const;
    // Puts that program there as the tool ("esptool", or "esptool.exe" on Windows).
    bool install_program(const QString &program) const;
    // Removes the "esptool" there, as on a machine without the tool.
    void remove_tool() const;

private:
    QTemporaryDir folder;
    QByteArray saved_path;
};

// The project's stand-in flashing tool, found as "esptool", with a state folder of its own:
// the runs it was asked for, the simulated flash and what the test tells it to do.
class FakeEsptool : public ToolFolderOnPath {
public:
    FakeEsptool();
    ~FakeEsptool();

    // What the next runs do: {"write_flash": {"fail_at_percent": 40}} and the like.
    void set_control(const QJsonObject &control) const;
    // The arguments of each run so far that did work on a board, in order, and their
    // processes; the program's "esptool version" questions are counted apart.
    QList<QStringList> runs() const;
    QList<qint64> pids() const;
    int version_asks() const;
    // Every run's whole record, version questions included: where it ran and the configuration
    // the real tool would have loaded there (tools/fake_esptool/state_dir.h).
    QList<QJsonObject> records() const;
    // The simulated flash chip's contents, and a way to give it some before a run.
    QByteArray flash() const;
    bool set_flash(const QByteArray &contents) const;
    // The regions that the latest write asked to have encrypted.
    QJsonArray encrypted_regions() const;

private:
    enum class VersionAsks { LeftOut, Only };
    QList<QJsonObject> run_records(VersionAsks version_asks = VersionAsks::LeftOut) const;

    QTemporaryDir state;
    QByteArray saved_state_variable;
};

#ifdef Q_OS_WIN
#define SKIP_WITHOUT_SHELL()                                                                       \
    QSKIP("The tool here is a shell script, which Windows cannot run; the stand-in tool covers "   \
          "this program's runs there.")
#else
#define SKIP_WITHOUT_SHELL()
#endif

// Whether a process with this pid still exists (a zombie counts as gone).
bool process_is_running(qint64 pid);
