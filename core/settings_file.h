#pragma once

#include <QString>

// Whether the settings file (.env) could be read, and if not, why. The program runs without it
// either way; a user whose store settings live there needs to be told that it was not read,
// rather than that a setting is missing.
struct SettingsFileState {
    enum class Kind {
        Read,
        Missing,
        // There, but not readable by this user, or not a file.
        Unreadable,
    };
    Kind kind = Kind::Missing;
    // Unreadable: the system's reason, for the user.
    QString reason;
    // Where the file leads when it is a link (a package may link it to /etc), else empty.
    QString link_target;
};

SettingsFileState settings_file_state(const QString &path);
