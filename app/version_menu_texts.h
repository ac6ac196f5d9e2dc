#pragma once

#include <QCoreApplication>
#include <QString>

#include "store/store_failure.h"

// What the version menu shows while a catalogue is on its way, and when there is none (the
// store could not be used, or the catalogue's signature was refused).
inline QString checking_for_updates_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Checking for updates...");
}
inline QString offline_no_versions_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Offline — no versions found");
}
inline QString unverified_no_versions_text()
{
    return QCoreApplication::translate("RecoveryToolApp", "Not verified — no versions offered");
}

// The menu's few words for a catalogue the store did not hand over: "Offline" only when nothing
// answered.
inline QString no_versions_text(StoreFailureKind kind)
{
    switch (kind) {
    case StoreFailureKind::NoAnswer:
        return offline_no_versions_text();
    case StoreFailureKind::TokenRefused:
        return QCoreApplication::translate("RecoveryToolApp", "Token refused — no versions");
    case StoreFailureKind::ApiKeyRefused:
        return QCoreApplication::translate("RecoveryToolApp", "Key refused — no versions");
    case StoreFailureKind::BucketMissing:
        return QCoreApplication::translate("RecoveryToolApp", "No bucket — no versions");
    case StoreFailureKind::ObjectMissing:
        return QCoreApplication::translate("RecoveryToolApp", "No catalogue — no versions");
    case StoreFailureKind::RequestRefused:
        return QCoreApplication::translate("RecoveryToolApp", "Refused — no versions");
    case StoreFailureKind::StoreError:
        return QCoreApplication::translate("RecoveryToolApp", "Store failed — no versions");
    case StoreFailureKind::NotACatalogue:
        return QCoreApplication::translate("RecoveryToolApp", "Bad catalogue — no versions");
    case StoreFailureKind::TooLarge:
        return QCoreApplication::translate("RecoveryToolApp", "Catalogue too large");
    case StoreFailureKind::SettingMissing:
        return QCoreApplication::translate("RecoveryToolApp", "Not set up — no versions");
    case StoreFailureKind::SettingsUnreadable:
        return QCoreApplication::translate("RecoveryToolApp", "Settings unreadable");
    }
    Q_UNREACHABLE();
    return {};
}
