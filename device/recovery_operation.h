#pragma once

#include <QJsonObject>
#include <QString>

class MessageQueue;
class ReleaseManager;

// The body of a recover or flash operation's worker thread: downloads the release into a
// private directory, has the flashing tool erase (recover mode) and write the chip, and reports
// everything on `queue` — the log and progress as it goes, and one worker::Done at the end. It
// works only on its own copies of the port, the mode and the release, and never throws.
void run_process(const QString &port, const QString &mode, const QJsonObject &release_obj,
                 const ReleaseManager &release_manager, MessageQueue &queue);
