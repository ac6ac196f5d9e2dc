/*
 * Defines what can go wrong in a soak run and what each fault must lead to. A fixed list pairs
 * every fault with a pattern for the dialog's message and a readable form of it for the tables.
 * draw_run() picks a kind from that list and fills in the run's details at random;
 * expected_tool_runs() and describe() then derive the number of tool runs and the log text from
 * the same run.
 */
#include "soak/soak_faults.h"

#include "core/release_files.h"
#include "device/failure_advice.h"
#include "device/flash_plan.h"

namespace {

const QString CONNECTION_FAILED =
    QStringLiteral("Connection Failed: Please check your internet connection.");
// Expected for a plain 403 and also for a 400 whose JSON body carries statusCode 403: both must
// reach the user in the same words.
const QString ACCESS_DENIED = QStringLiteral("Access Denied: Security token invalid or expired.");
const QString EXIT_2 = QStringLiteral("esptool exited with code 2");
// A break mid-image: Qt's words when it notices while reading, ours when the body merely ends
// short of its announced length.
const QString BROKEN_OFF =
    QStringLiteral(R"(Connection closed|Connection lost: received \d+ of \d+ bytes\.)");

// The text is escaped, so its dots match only dots, and anchored, so nothing may precede or follow
// it. A bare "esptool exited with code 2" therefore does not pass for a write failure, which must
// carry the advice as well.
FaultKind exact(Fault fault, const char *name, bool success, const QString &text)
{
    return {
        fault, QString::fromLatin1(name), success,
        QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(text))),
        text};
}

FaultKind broken_off(Fault fault, const char *name)
{
    // anchoredPattern() also groups the pattern; without the group each anchor would bind to just
    // one of the two alternatives.
    return {fault, QString::fromLatin1(name), false,
            QRegularExpression(QRegularExpression::anchoredPattern(BROKEN_OFF)),
            QStringLiteral("Connection closed | Connection lost: received N of M bytes.")};
}

// A damaged image, turned away before any tool run.
const QString DAMAGED = QStringLiteral(
    R"(The (bootloader image|partition table|firmware image) is damaged: [^.]+\. Nothing was )"
    R"(written to the board\. Choose another release, or tell the maker about this one\.)");

// Faults of the store strike one image; those of the tool strike its first run.
bool strikes_an_image(Fault fault)
{
    // A refused connection or a TLS failure falls to the default: the bench swaps the whole store
    // client for those, so no single image is concerned.
    switch (fault) {
    case Fault::StallBeforeHead:
    case Fault::StallMidImage:
    case Fault::ResetMidImage:
    case Fault::ShortBody:
    case Fault::Status403:
    case Fault::Status404:
    case Fault::Status400WithJson:
    case Fault::Status500:
    case Fault::DamagedImage:
        return true;
    default:
        return false;
    }
}

} // namespace

const QList<FaultKind> &fault_kinds()
{
    // Built on the first call and never changed afterwards, so the pointers that draw_run() hands
    // out into this list stay valid between runs.
    static const QList<FaultKind> kinds{
        exact(Fault::RefusedConnection, "refused connection", false, CONNECTION_FAILED),
        exact(Fault::TlsFailure, "TLS failure", false, CONNECTION_FAILED),
        exact(Fault::StallBeforeHead, "stall before the head", false,
              QStringLiteral("Connection Timed Out: Server is unreachable.")),
        exact(Fault::StallMidImage, "stall mid-image", false,
              QStringLiteral("Error downloading (HTTP 200)")),
        broken_off(Fault::ResetMidImage, "reset mid-image"),
        broken_off(Fault::ShortBody, "short body mid-image"),
        exact(Fault::Status403, "403", false, ACCESS_DENIED),
        exact(Fault::Status404, "404", false, QStringLiteral("Remote file not found or missing")),
        exact(Fault::Status400WithJson, "400 with JSON", false, ACCESS_DENIED),
        exact(Fault::Status500, "500", false, QStringLiteral("Download failed (HTTP 500)")),
        {Fault::DamagedImage, QStringLiteral("damaged image"), false,
         QRegularExpression(QRegularExpression::anchoredPattern(DAMAGED)),
         QStringLiteral("The <image> is damaged: <fault>. Nothing was written to the board. ...")},
        exact(Fault::ToolMissing, "tool missing", false,
              QStringLiteral("esptool failed: esptool was not found; install esptool 5 or place "
                             "it next to the program")),
        exact(Fault::ToolExit1, "tool exit 1", false, QStringLiteral("esptool exited with code 1")),
        exact(Fault::ToolExit2, "tool exit 2", false, EXIT_2),
        exact(Fault::ToolKilled, "tool killed", false,
              QStringLiteral("esptool failed: esptool was stopped by signal 9")),
        exact(Fault::EraseFailure, "erase failure", false, EXIT_2),
        // The stand-in cuts the write with the real tool's words for a dropped line.
        exact(Fault::WriteFailure, "write failure", false,
              EXIT_2 + QStringLiteral("\n\n") + failure_advice(FailureCause::ConnectionDropped)),
        exact(Fault::Success, "success", true,
              QStringLiteral("Device has been successfully updated.\nYou may now disconnect it.")),
    };
    return kinds;
}

// The same seed gives the same runs only while the draws keep their order and number. Details are
// drawn even when the fault does not use them; an erase failure alone skips the draw for the mode.
SoakRun draw_run(QRandomGenerator &random)
{
    const QList<FaultKind> &kinds = fault_kinds();
    SoakRun run;
    // bounded() leaves out its upper limit, so 18 kinds give an index from 0 to 17.
    run.kind = &kinds[static_cast<qsizetype>(random.bounded(static_cast<quint32>(kinds.size())))];
    // The erase happens in recover mode only.
    run.mode = run.kind->fault == Fault::EraseFailure || random.bounded(2) == 0 ? RECOVER_MODE
                                                                                : FLASH_MODE;
    run.image = static_cast<int>(random.bounded(static_cast<quint32>(FILES.size())));
    // One value more than there are images, so this may equal FILES.size() and must not be used as
    // an index into FILES, unlike run.image.
    run.fail_file = static_cast<int>(random.bounded(static_cast<quint32>(FILES.size() + 1)));
    // From 0 to 99, so a write is never set to fail at 100 percent.
    run.fail_percent = static_cast<int>(random.bounded(100));
    run.kill_after_ms = static_cast<int>(random.bounded(300));
    return run;
}

int expected_tool_runs(const SoakRun &run)
{
    // Recover mode runs the tool twice, to erase and then to write; flash mode only writes. A
    // write failure in recover mode thus counts 2, the erase before it having worked, while a
    // fault in the first run ends either mode at 1. The default covers faults that stop the
    // operation before the tool runs.
    switch (run.kind->fault) {
    case Fault::ToolExit1:
    case Fault::ToolExit2:
    case Fault::ToolKilled:
    case Fault::EraseFailure:
        return 1;
    case Fault::WriteFailure:
    case Fault::Success:
        return run.mode == RECOVER_MODE ? 2 : 1;
    default:
        return 0;
    }
}

QString describe(const SoakRun &run)
{
    // Adds only the details that the fault makes use of, since the others hold random values
    // without effect. A write failure with file 2 and 37 percent reads "write failure (file 2 at
    // 37 %)", then the mode.
    QString text = run.kind->name;
    if (strikes_an_image(run.kind->fault))
        text += QStringLiteral(" (%1)").arg(FILES[static_cast<std::size_t>(run.image)].key);
    if (run.kind->fault == Fault::WriteFailure)
        text += QStringLiteral(" (file %1 at %2 %)").arg(run.fail_file).arg(run.fail_percent);
    if (run.kind->fault == Fault::ToolKilled)
        text += QStringLiteral(" (after %1 ms)").arg(run.kill_after_ms);
    return text + QStringLiteral(", ") + run.mode;
}
