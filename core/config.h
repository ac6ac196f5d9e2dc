#pragma once

#include <QString>

// The store settings, read once at start-up from the process environment
// (which the .env file in the base directory may have filled).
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

    static Config from_environment();
    // The program's configuration: the environment, then the .env file in the base directory
    // for what the environment leaves unset.
    static Config load();
    // Where load() looks for the settings file: .env in the base directory.
    static QString settings_file_path();
};
