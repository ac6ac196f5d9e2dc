// Save Log, from the Tools menu and the log's context menu: the log with a short header on
// where it came from, in a file the user picks.

#include "app/log_saving.h"

#include "app/message_dialog.h"
#include "app/recovery_tool_app.h"
#include "app/saved_log.h"
#include "app/terminal_console.h"
#include "core/system_reason.h"
#include "core/version.h"
#include "device/esptool_check.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

QString suggested_log_path()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(default_log_file_name(QDateTime::currentDateTime()));
}

QString system_description()
{
    return QStringLiteral("%1, %2").arg(QSysInfo::prettyProductName(),
                                        QSysInfo::currentCpuArchitecture());
}

} // namespace

QString choose_log_file_with_dialog(QWidget *parent, const QString &suggested_path)
{
    //: The save dialog's title.
    return QFileDialog::getSaveFileName(parent, RecoveryToolApp::tr("Save Log"), suggested_path,
                                        //: The save dialog's file types; keep the patterns.
                                        RecoveryToolApp::tr("Text files (*.txt);;All files (*)"));
}

void RecoveryToolApp::tool_save_log()
{
    // Asked already at start-up; asked again now only if the tool found has changed since, so
    // that the answer usually arrives while the user picks the file.
    ask_esptool_in_background();
    const QString path = choose_log_file(this, suggested_log_path());
    if (!path.isEmpty())
        save_log_to(path);
}

bool RecoveryToolApp::save_log_to(const QString &path)
{
    const std::optional<KnownEsptool> esptool = esptool_known_so_far();
    const SavedLogHeader header{QString::fromLatin1(KESTOVA_VERSION), system_description(),
                                esptool ? std::optional(esptool->path) : std::nullopt,
                                esptool ? esptool->version : std::nullopt,
                                QDateTime::currentDateTime()};
    const QByteArray text = saved_log_text(header, console()->toPlainText(), secrets).toUtf8();
    if (const std::optional<QString> reason = write_whole_file(path, text)) {
        show_error(this, tr("Save Log Failed"),
                   tr("The log could not be saved to %1: %2. Choose another place and try "
                      "again.")
                       .arg(QDir::toNativeSeparators(path), *reason));
        return false;
    }
    return true;
}

std::optional<QString> write_whole_file(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text) == text.size() &&
        file.commit())
        return std::nullopt;
    return system_reason(file);
}

void RecoveryToolApp::add_save_log_to_context_menu()
{
    console_box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(console_box, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) {
                QMenu *menu = console_box->createStandardContextMenu(position);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addSeparator();
                menu->addAction(action_save_log);
                menu->popup(console_box->viewport()->mapToGlobal(position));
            });
}
