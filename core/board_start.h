#pragma once

#include <QString>

// What the board's start-up after a write told, when it was listened to.
enum class StartVerdict { NotChecked, Started, DoesNotStart, DownloadMode, NotHeard };

// What a board's start-up says of it, as far as it was printed; each is empty where its line was
// not heard.
struct StartupFacts {
    // The version the app named, as it named it, also when it did not go on to start (a panic).
    QString version;
    // The app's project name, its ESP-IDF version ("v5.3.1") and its compile time, from the
    // app's information lines.
    QString project_name;
    QString idf_version;
    QString compile_time;
    // Why the chip last restarted, as the ROM names it ("USB_UART_HPSYS", "SW_CPU").
    QString reset_reason;

    bool operator==(const StartupFacts &) const = default;
};

// What a board said of itself as it was restarted without anything being written (Board Info).
struct BoardInfo {
    QString device_name;
    // Started, DoesNotStart, DownloadMode or NotHeard.
    StartVerdict start = StartVerdict::NotHeard;
    // DoesNotStart and DownloadMode: the line that decided it.
    QString line;
    StartupFacts facts;
    // What the board said, as it arrived, up to a limit.
    QString transcript;
    // Why the board could not be listened to (the port could not be opened, or went away before
    // anything decided); empty otherwise.
    QString failure;
};
