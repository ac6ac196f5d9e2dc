#pragma once

#include "soak/dialog_answers.h"
#include "soak/soak_faults.h"
#include "support/fake_esptool.h"
#include "support/test_tmpdir.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

class FakeStore;
class ReleaseManager;
class RecoveryToolApp;
class WindowFixture;

// How one run ended: its dialog's title and text, and every way it strayed from how it must end.
struct RunResult {
    QString outcome;
    QStringList problems;
};

// Where the soak's operations run: one window, the stand-in store (with a TLS twin the program
// does not trust, and an address where nobody listens), the stand-in flashing tool, and a
// temporary folder of its own for the operations' private folders. It stages a run's fault,
// presses the run's button as a user would, answers the result dialog and checks what the run
// left behind.
class SoakBench {
public:
    SoakBench();
    ~SoakBench();
    SoakBench(const SoakBench &) = delete;
    SoakBench &operator=(const SoakBench &) = delete;

    // Sets everything up; returns what went wrong, or an empty text.
    QString start();

    // Runs one operation and tells how it ended.
    RunResult run(const SoakRun &run);

    // Whether an operation is still under way, which leaves the window unfit for another run.
    bool busy() const;

private:
    void stage(const SoakRun &run, std::optional<ToolFolderOnPath> &without_tool);
    void clear_faults();
    QStringList leftover_problems(const SoakRun &run, qsizetype runs_before) const;
    void kill_tool_when_started(qsizetype runs_before, int delay_ms, QStringList &problems);

    std::unique_ptr<TestTmpdir> temp_root;
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<FakeStore> tls_store;
    std::unique_ptr<FakeEsptool> tool;
    std::unique_ptr<WindowFixture> fixture;
    std::shared_ptr<const ReleaseManager> store_client;
    std::shared_ptr<const ReleaseManager> tls_client;
    std::shared_ptr<const ReleaseManager> refused_client;
    // The images as served when nothing is wrong, by index into FILES.
    QList<QByteArray> images;
    DialogAnswers answers;
    // What the window showed while the latest dialog was open.
    QString status_at_dialog;
    bool buttons_enabled_at_dialog = false;
};
