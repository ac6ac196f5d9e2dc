#pragma once

#include "fake_store/fake_store.h"
#include "served_release.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What kestova-flash writes boards with in a bench, and what its contenders write them with
// alone: the stand-in store's folder with one release shaped like the board's (1.4.2) in its
// catalogue, the stand-in tool as "esptool" in a folder of its own for PATH, a folder of board
// states (one per port, as KESTOVA_FAKE_ESPTOOL_DIR with "{port}" has it) and a temporary folder
// for the program's private ones. Throws BenchError when a folder cannot be set up.
class StandInDesk {
public:
    StandInDesk(const QString &fake_esptool_program, const ImageSizes &release_sizes);

    // The stand-in store's options for the desk's folder, with the bench's key and token.
    FakeStoreOptions store_options() const;
    // The boards named (their ports' last parts) start from an empty state: a blank flash and a
    // control that has each written block take `step_ms`. Other boards' states go.
    void reset_boards(const QStringList &names, int step_ms) const;
    // The environment of kestova-flash, with the store at `store_address`, and of the stand-in
    // tools run alone (no store).
    QProcessEnvironment environment(const QString &store_address) const;

    const ServedRelease &release() const { return served; }
    // The release's files as the program has them once downloaded, by image key, and the blank
    // OTA data: what the contenders write.
    const QMap<QString, QString> &local_images() const { return images; }
    const QString &blank_otadata() const { return otadata; }

private:
    QTemporaryDir store_dir;
    QTemporaryDir tool_dir;
    QTemporaryDir states_dir;
    QTemporaryDir temp_dir;
    ServedRelease served;
    QMap<QString, QString> images;
    QString otadata;
};
