#pragma once

#include "core/env_file.h"

#include <QString>

// The store settings, read once at start-up from the process environment and the .env file in
// the base directory.
struct Config {
    QString SUPABASE_URL;
    QString SUPABASE_KEY;
    QString FIRMWARE_TOKEN;
    QString SUPABASE_BUCKET = QStringLiteral("firmware");
    QString VERSIONS_FILE = QStringLiteral("versions.json");
    // The maker's minisign public keys, separated by commas; when set, only a catalogue signed
    // with one of them is used.
    QString RELEASE_PUBLIC_KEY;
    // The system's reason when the settings file is there but could not be read; empty when it
    // was read or is not there.
    QString settings_file_unreadable;

    // The settings from the environment alone.
    static Config from_environment();
    // The settings from the environment, then from the file's assignments for what the
    // environment leaves unset. A RELEASE_PUBLIC_KEY that is empty or holds only separators
    // counts as unset, so that it cannot turn off the check the file's key asks for. Nothing
    // else in the file is used: it never reaches the environment, nor the programs started.
    static Config from_environment_and(const QList<EnvAssignment> &file);
    // The program's configuration: the environment, then the .env file in the base directory.
    static Config load();
    // Where load() looks for the settings file: .env in the base directory.
    static QString settings_file_path();
};
