#include "device/startup_reading.h"

#include "core/outside_text.h"

#include <QRegularExpression>

#include <array>

namespace {

// ESP-IDF 5.3 and later log the version from app_init, 5.0 to 5.2 from cpu_start.
const QRegularExpression
    APP_VERSION(QStringLiteral(R"((?:app_init|cpu_start): App version:\s+(\S+))"));

// The app's other information lines, logged beside its version; the values may hold spaces.
const QRegularExpression
    PROJECT_NAME(QStringLiteral(R"((?:app_init|cpu_start): Project name:\s+(.+))"));
const QRegularExpression IDF_VERSION(QStringLiteral(R"((?:app_init|cpu_start): ESP-IDF:\s+(.+))"));
const QRegularExpression
    COMPILE_TIME(QStringLiteral(R"((?:app_init|cpu_start): Compile time:\s+(.+))"));
// "rst:0x15 (USB_UART_HPSYS),boot:0xc (SPI_FAST_FLASH_BOOT)": the code, then its name.
const QRegularExpression
    RESET_REASON(QStringLiteral(R"(^rst:(0x[0-9a-fA-F]+)(?:\s*\(([^)]+)\))?)"));

// Lines that only a board that cannot start its app prints: the ROM finding no bootloader
// (erased flash), the bootloader finding no app, and a panic.
constexpr std::array FAILURE_FRAGMENTS{
    QLatin1String("invalid header: 0x"),
    QLatin1String("has invalid magic byte"),
    QLatin1String("No bootable app partitions"),
    QLatin1String("Guru Meditation Error"),
};

constexpr QLatin1String DOWNLOAD_MODE("waiting for download");

// The ROM's first line after every reset. The restart that the check makes brings one, the
// start of the app none; a third means the board keeps restarting.
constexpr QLatin1String RESET_LINE("rst:0x");
constexpr int BOOT_LOOP_RESETS = 3;

} // namespace

QString without_colour_codes(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == QLatin1Char('\x1b') && at + 1 < text.size() &&
            text[at + 1] == QLatin1Char('[')) {
            // Parameters and intermediates up to the final letter.
            qsizetype end = at + 2;
            while (end < text.size() && !text[end].isLetter())
                ++end;
            at = end;
            continue;
        }
        if (character != QLatin1Char('\r'))
            plain.append(character);
    }
    return plain;
}

StartupVerdict read_startup(const QStringList &lines)
{
    QString version;
    int resets = 0;
    for (const QString &raw : lines) {
        // Quoted to the user as it is, in a failure: the board's controls go.
        const QString line = shown_outside_text(without_colour_codes(raw)).trimmed();
        // A panic right after the app named its version is still a board that does not start.
        for (const QLatin1String fragment : FAILURE_FRAGMENTS) {
            if (line.contains(fragment))
                return {StartupVerdict::Kind::DoesNotStart, {}, line};
        }
        if (line.startsWith(RESET_LINE) && ++resets == BOOT_LOOP_RESETS)
            return {StartupVerdict::Kind::DoesNotStart, {}, line};
        if (line.contains(DOWNLOAD_MODE))
            return {StartupVerdict::Kind::DownloadMode, {}, line};
        const QRegularExpressionMatch named = APP_VERSION.match(line);
        if (named.hasMatch() && version.isEmpty())
            version = named.captured(1);
    }
    if (!version.isEmpty())
        return {StartupVerdict::Kind::Started, version, {}};
    return {};
}

StartupFacts read_startup_facts(const QStringList &lines)
{
    StartupFacts facts;
    // The first value of each wins: a board that restarts prints the same app lines again.
    const auto take_first = [](QString &fact, const QRegularExpression &pattern,
                               const QString &line) {
        if (!fact.isEmpty())
            return;
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            fact = match.captured(1).simplified();
    };
    for (const QString &raw : lines) {
        const QString line = without_colour_codes(raw).trimmed();
        take_first(facts.version, APP_VERSION, line);
        take_first(facts.project_name, PROJECT_NAME, line);
        take_first(facts.idf_version, IDF_VERSION, line);
        take_first(facts.compile_time, COMPILE_TIME, line);
        const QRegularExpressionMatch reset = RESET_REASON.match(line);
        if (reset.hasMatch())
            facts.reset_reason = reset.hasCaptured(2) ? reset.captured(2) : reset.captured(1);
    }
    return facts;
}

bool same_version(QStringView heard, QStringView release_version)
{
    const auto bare = [](QStringView version) {
        return version.startsWith(QLatin1Char('v'), Qt::CaseInsensitive) ? version.mid(1) : version;
    };
    return bare(heard) == bare(release_version);
}
