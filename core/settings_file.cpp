#include "core/settings_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

SettingsFileState settings_file_state(const QString &path)
{
    SettingsFileState state;
    const QFileInfo info(path);
    if (info.isSymLink())
        state.link_target = info.symLinkTarget();
    if (!info.exists()) {
        // A link whose target is gone is there, yet leads nowhere.
        if (!state.link_target.isEmpty()) {
            state.kind = SettingsFileState::Kind::Unreadable;
            //: Why the settings file could not be read: it is a link to a file that is gone.
            state.reason =
                QCoreApplication::translate("SettingsFile", "what it links to is missing");
        }
        return state;
    }
    if (info.isDir()) {
        state.kind = SettingsFileState::Kind::Unreadable;
        state.reason = QCoreApplication::translate("SettingsFile", "it is a folder, not a file");
        return state;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.kind = SettingsFileState::Kind::Unreadable;
        state.reason = file.errorString();
        return state;
    }
    state.kind = SettingsFileState::Kind::Read;
    return state;
}
