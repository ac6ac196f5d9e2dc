#include "support/fake_esptool.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const char *const STATE_VARIABLE = "KESTOVA_FAKE_ESPTOOL_DIR";

#ifdef Q_OS_WIN
const QString TOOL_NAME = QStringLiteral("esptool.exe");
#else
const QString TOOL_NAME = QStringLiteral("esptool");
#endif

// Windows finds a program's libraries on PATH as well: the folders holding Qt's stay there, or
// the tool could not start at all. None of them holds an esptool.
QByteArray path_for_tool_folder(const QString &folder)
{
    QStringList entries{QDir::toNativeSeparators(folder)};
#ifdef Q_OS_WIN
    for (const QString &entry : qEnvironmentVariable("PATH").split(QDir::listSeparator())) {
        if (!entry.isEmpty() && QFile::exists(QDir(entry).filePath(QStringLiteral("Qt6Core.dll"))))
            entries.append(entry);
    }
#endif
    return QFile::encodeName(entries.join(QDir::listSeparator()));
}

// A file that cannot be opened reads as empty, so queries made before any run simply find nothing.
QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ToolFolderOnPath::ToolFolderOnPath()
    : saved_path(qgetenv("PATH"))
{
    qputenv("PATH", path_for_tool_folder(folder.path()));
}

ToolFolderOnPath::~ToolFolderOnPath()
{
    qputenv("PATH", saved_path);
}

bool ToolFolderOnPath::install_script(const QByteArray &commands) const
{
    // The tool in place may be a link to a program, and opening it for writing would follow the
    // link and overwrite that program.
    remove_tool();
    QFile script(folder.filePath("esptool"));
    // PATH holds only this folder; the script finds the system's commands by its own.
    const QByteArray text = "#!/bin/sh\nPATH=/usr/bin:/bin\n" + commands;
    if (!script.open(QIODevice::WriteOnly) || script.write(text) < 0)
        return false;
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ToolFolderOnPath::tool_path() const
{
    return QDir::toNativeSeparators(QDir(folder.path()).filePath(TOOL_NAME));
}

bool ToolFolderOnPath::install_program(const QString &program) const
{
    // Neither QFile::copy() nor QFile::link() replaces an existing file, so the old tool has to go
    // first.
    remove_tool();
#ifdef Q_OS_WIN
    // A link there would be a shortcut, which no one can run.
    return QFile::copy(program, folder.filePath(TOOL_NAME));
#else
    return QFile::link(program, folder.filePath(TOOL_NAME));
#endif
}

void ToolFolderOnPath::remove_tool() const
{
    QFile::remove(folder.filePath(TOOL_NAME));
}

FakeEsptool::FakeEsptool()
    : saved_state_variable(qgetenv(STATE_VARIABLE))
{
    install_program(QStringLiteral(KESTOVA_FAKE_ESPTOOL));
    qputenv(STATE_VARIABLE, QFile::encodeName(state.path()));
}

FakeEsptool::~FakeEsptool()
{
    qputenv(STATE_VARIABLE, saved_state_variable);
}

void FakeEsptool::set_control(const QJsonObject &control) const
{
    // Opening for writing truncates the file, so each call replaces the earlier instructions whole
    // rather than adding to them.
    QFile file(state.filePath("control.json"));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(control).toJson());
}

QList<QJsonObject> FakeEsptool::run_records(VersionAsks version_asks) const
{
    QList<QJsonObject> records;
    const QList<QByteArray> lines = read_file(state.filePath("runs.jsonl")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        const bool version_ask = record.value("args") == QJsonArray{"version"};
        // Keeps a record when both sides agree: a run whose one argument is "version" gives true,
        // which LeftOut (false) drops and Only (true) keeps; a write gives false, so LeftOut keeps
        // it.
        if (version_ask == (version_asks == VersionAsks::Only))
            records.append(record);
    }
    return records;
}

QList<QStringList> FakeEsptool::runs() const
{
    QList<QStringList> runs;
    for (const QJsonObject &record : run_records())
        runs.append(record.value("args").toVariant().toStringList());
    return runs;
}

QList<QJsonObject> FakeEsptool::records() const
{
    // Work runs come first and version questions after them, so the list does not follow the order
    // of the runs.
    return run_records(VersionAsks::LeftOut) + run_records(VersionAsks::Only);
}

int FakeEsptool::version_asks() const
{
    return static_cast<int>(run_records(VersionAsks::Only).size());
}

QList<qint64> FakeEsptool::pids() const
{
    QList<qint64> pids;
    for (const QJsonObject &record : run_records())
        pids.append(record.value("pid").toInteger());
    return pids;
}

QByteArray FakeEsptool::flash() const
{
    return read_file(state.filePath("flash.bin"));
}

bool FakeEsptool::set_flash(const QByteArray &contents) const
{
    return write_file(state.filePath("flash.bin"), contents);
}

QJsonArray FakeEsptool::encrypted_regions() const
{
    return QJsonDocument::fromJson(read_file(state.filePath("encrypted.json"))).array();
}

bool process_is_running(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    DWORD exit_code = 0;
    const bool running = GetExitCodeProcess(process, &exit_code) && exit_code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    const QByteArray status = read_file(QStringLiteral("/proc/%1/stat").arg(pid));
    // The state follows the command name in brackets; Z is a zombie, already ended.
    const qsizetype state_at = status.lastIndexOf(')') + 2;
    // Counting from the last bracket copes with a name that holds one: in "12 (a) b) Z 1" it is at
    // 8, so the state is read at 10. A process that is gone has no stat file, which reads as
    // empty.
    return !status.isEmpty() && state_at < status.size() && status[state_at] != 'Z';
#endif
}
