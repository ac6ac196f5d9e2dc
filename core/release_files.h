#pragma once

#include <QLatin1String>
#include <QString>

#include <array>
#include <cstdint>

// One image of a release: how the store names it and where it goes in the device's flash.
struct ReleaseFile {
    QLatin1String key;
    // "{version}" in the name stands for the release's version.
    QLatin1String file_name;
    std::uint32_t flash_offset;
};

// The images of every release, in the order they are downloaded and written.
inline constexpr std::array<ReleaseFile, 3> FILES{{
    {QLatin1String("bootloader"), QLatin1String("bootloader.bin"), 0x0},
    {QLatin1String("partitions"), QLatin1String("partitions.bin"), 0x8000},
    {QLatin1String("firmware"), QLatin1String("firmware-{version}.bin"), 0x20000},
}};

// Where the blank OTA-data image is written, and its length.
inline constexpr std::uint32_t ADDR_OTADATA = 0xF000;
inline constexpr std::uint32_t SIZE_OTADATA = 8192;

// The store's name of one image of the release with this version.
inline QString release_file_name(const ReleaseFile &file, const QString &version)
{
    return QString(file.file_name).replace(QLatin1String("{version}"), version);
}
