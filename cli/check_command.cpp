/*
 * Works out whether a flash could go ahead on this computer, and shows with what setup. One
 * CheckReport is filled in steps: the settings and the store's answer, then esptool, then the
 * serial ports. It is then written once, as aligned text or as JSON, from the same fields. A step
 * that finds an obstacle adds a ready sentence to the report's problem list, and that list alone
 * decides the closing verdict, the JSON "ready" flag and the exit status. The writers rely on
 * fields the earlier steps set, so they must run last.
 */
#include "cli/check_command.h"

#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/store_access.h"
#include "core/config.h"
#include "core/env_file.h"
#include "core/paths.h"
#include "core/version.h"
#include "device/access_rule.h"
#include "device/esptool_check.h"
#include "device/failure_advice.h"
#include "device/port_list.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"
#include "store/store_failure.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace {

// Ties the name a setting has in the environment and in the settings file to the Config member
// that holds its loaded value. The pointer to member lets one loop read them all, as
// `config.*info.member`.
struct SettingInfo {
    QLatin1String name;
    QString Config::*member;
    // Shown only by its length and a fingerprint, which tell two values apart without
    // giving either away.
    bool secret;
};

// The order here is the order of the output. SettingReport keeps pointers into this array, so it
// must live as long as the program. The 6 has to match the rows: with fewer rows the last entry
// would hold a null member pointer, which read_settings would follow.
const std::array<SettingInfo, 6> SETTINGS{{
    {QLatin1String("SUPABASE_URL"), &Config::SUPABASE_URL, false},
    {QLatin1String("SUPABASE_KEY"), &Config::SUPABASE_KEY, true},
    {QLatin1String("FIRMWARE_TOKEN"), &Config::FIRMWARE_TOKEN, true},
    {QLatin1String("SUPABASE_BUCKET"), &Config::SUPABASE_BUCKET, false},
    {QLatin1String("VERSIONS_FILE"), &Config::VERSIONS_FILE, false},
    {QLatin1String("RELEASE_PUBLIC_KEY"), &Config::RELEASE_PUBLIC_KEY, false},
}};

// Where a setting's value came from; the environment wins over the file.
enum class Source { Environment, SettingsFile, Default, Unset };

// The words for the JSON output. They stay untranslated, so that a script reads the same key in
// any language; source_text gives the translated form for people.
QString source_key(Source source)
{
    switch (source) {
    case Source::Environment:
        return QStringLiteral("environment");
    case Source::SettingsFile:
        return QStringLiteral("env_file");
    case Source::Default:
        return QStringLiteral("default");
    case Source::Unset:
        return QStringLiteral("unset");
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new enumerator is left out.
    return {};
}

// Holds the loaded value in full, even for a secret, so an output must look at info->secret before
// it writes `value`.
struct SettingReport {
    const SettingInfo *info = nullptr;
    Source source = Source::Unset;
    QString value;
};

// The first eight hexadecimal digits of the value's SHA-256.
QString fingerprint(const QString &secret)
{
    // Eight digits are 32 bits of the hash: enough to see that two computers hold different keys.
    // No salt goes in, so equal values give equal fingerprints everywhere; the value "abc" gives
    // "ba7816bf".
    return QString::fromLatin1(
        QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
}

// The order of the tests matters: a setting nobody gave is "not set", while one given with nothing
// in it is "empty", even when it is a secret. Only a value with content gets as far as a length
// and fingerprint.
QString shown_value(const SettingReport &setting)
{
    if (setting.source == Source::Unset)
        return QCoreApplication::translate("CheckCommand", "not set");
    if (setting.value.isEmpty())
        return QCoreApplication::translate("CheckCommand", "empty");
    // Must come before the plain return below, which would print the secret itself.
    if (setting.info->secret) {
        //: A secret setting, never shown: %1 is its length, %2 a short fingerprint of it.
        return QCoreApplication::translate("CheckCommand", "set, %1 characters, fingerprint %2")
            .arg(setting.value.size())
            .arg(fingerprint(setting.value));
    }
    return setting.value;
}

// Empty for Unset, which tells write_text to leave out the brackets after the value.
QString source_text(Source source)
{
    switch (source) {
    case Source::Environment:
        //: Where a setting came from: the process environment.
        return QCoreApplication::translate("CheckCommand", "from the environment");
    case Source::SettingsFile:
        //: Where a setting came from: the settings file.
        return QCoreApplication::translate("CheckCommand", "from .env");
    case Source::Default:
        //: Where a setting came from: the program's own default.
        return QCoreApplication::translate("CheckCommand", "the default");
    case Source::Unset:
        break;
    }
    return {};
}

// Whether the settings file was read, and if not, why.
struct SettingsFileState {
    // write_json uses these enumerators as indexes into its list of words, so a change of order or
    // a new one must be made there too.
    enum class Kind { Read, Missing, Unreadable };
    // Stays Missing unless read_settings finds a reason to change it.
    Kind kind = Kind::Missing;
    // Unreadable: the system's reason.
    QString reason;
    // Where the file leads when it is a link (the .deb links it to /etc), else empty.
    QString link_target;
};

// NotConfigured: a setting the store needs is missing, or the settings file could not be read,
// so nothing was asked.
enum class StoreState { NotConfigured, Failed, SignatureRefused, Ok };

// The JSON words for the store's state, untranslated like those of source_key.
QString store_key(StoreState state)
{
    switch (state) {
    case StoreState::NotConfigured:
        return QStringLiteral("not_configured");
    case StoreState::Failed:
        return QStringLiteral("failed");
    case StoreState::SignatureRefused:
        return QStringLiteral("signature_refused");
    case StoreState::Ok:
        return QStringLiteral("ok");
    }
    return {};
}

QString trust_key(CatalogueTrust trust)
{
    switch (trust) {
    case CatalogueTrust::Unchecked:
        return QStringLiteral("not_checked");
    case CatalogueTrust::Verified:
        return QStringLiteral("verified");
    case CatalogueTrust::Refused:
        return QStringLiteral("refused");
    }
    return {};
}

// Unchecked has two causes, and `key_set` tells them apart: without a key there is nothing to
// check against, and with one the catalogue did not arrive. The other two results do not depend on
// it.
QString trust_text(CatalogueTrust trust, bool key_set)
{
    switch (trust) {
    case CatalogueTrust::Verified:
        return QCoreApplication::translate("CheckCommand", "verified with the maker's key");
    case CatalogueTrust::Refused:
        return QCoreApplication::translate(
            "CheckCommand", "refused: the catalogue does not carry the maker's signature");
    case CatalogueTrust::Unchecked:
        break;
    }
    return key_set ? QCoreApplication::translate("CheckCommand",
                                                 "not checked: the catalogue could not be fetched")
                   : QCoreApplication::translate("CheckCommand",
                                                 "not checked: RELEASE_PUBLIC_KEY is not set");
}

struct PortReport {
    QString name;
    QString device;
    // Decided by the device, not by the display name. `may_open` below is filled for boards alone,
    // so an empty one on another port means nobody asked.
    bool board = false;
    // Linux: whether this user may open it for reading and writing.
    std::optional<bool> may_open;
};

// Everything the check found, and what stands in the way of a flash.
struct CheckReport {
    QString base_directory;
    QString settings_path;
    SettingsFileState settings_file;
    QList<SettingReport> settings;
    std::optional<KnownEsptool> esptool;
    // Means something only when `esptool` holds a tool.
    bool esptool_bundled = false;
    StoreState store = StoreState::NotConfigured;
    // Set by read_settings whenever it leaves `store` at NotConfigured or Failed. write_text reads
    // it in those two states without a test, so a new path to either state must set it as well.
    std::optional<StoreFailure> store_failure;
    CatalogueTrust trust = CatalogueTrust::Unchecked;
    bool release_key_set = false;
    // This count and the default's label below are filled only when `store` is Ok.
    qsizetype releases = 0;
    QString default_release;
    QList<PortReport> ports;
    bool linux_checks = false;
    std::optional<QString> access_rule;
    // Sentences for the user, in the order the steps found them. Empty means a flash could go
    // ahead.
    QStringList problems;
};

// Reports the settings and then asks the store with the same Config, so that the answer belongs to
// the settings shown. Each early return comes after the state and a problem are recorded.
void read_settings(CheckReport &report)
{
    report.settings_path = Config::settings_file_path();
    const QFileInfo settings_file(report.settings_path);
    if (settings_file.isSymLink())
        report.settings_file.link_target = settings_file.symLinkTarget();
    // Which settings the file holds, told before loading it fills the environment.
    QStringList in_file;
    // A file that cannot be opened leaves `in_file` empty without a word here; the reason is taken
    // from Config further down.
    QFile file(report.settings_path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const EnvAssignment &assignment : parse_env_file(QString::fromUtf8(file.readAll())))
            in_file.append(assignment.first);
    }
    QList<Source> sources;
    // Settles each source in the order of SETTINGS. The environment is asked first: a SUPABASE_URL
    // both exported and in the file counts as Environment, and so does one exported with an empty
    // value, since the test is for being set and not for having content.
    for (const SettingInfo &info : SETTINGS) {
        // The call below needs a null-terminated string, which a QLatin1String does not promise.
        const QByteArray name = QString(info.name).toLatin1();
        sources.append(qEnvironmentVariableIsSet(name.constData()) ? Source::Environment
                       : in_file.contains(info.name)               ? Source::SettingsFile
                                                                   : Source::Unset);
    }
    const Config config = Config::load();
    // Comes before the test for existence, because a file that cannot be read may well exist and
    // would then be reported as read. When the file is a link to nothing, exists() is false, so
    // the state stays Missing while the link's target is still shown.
    if (!config.settings_file_unreadable.isEmpty()) {
        report.settings_file.kind = SettingsFileState::Kind::Unreadable;
        report.settings_file.reason = config.settings_file_unreadable;
    } else if (settings_file.exists()) {
        report.settings_file.kind = SettingsFileState::Kind::Read;
    }
    // Entry `index` of `sources` belongs to entry `index` of SETTINGS, as the loop above appended
    // one for each.
    for (qsizetype index = 0; index < qsizetype(SETTINGS.size()); ++index) {
        const SettingInfo &info = SETTINGS[index];
        SettingReport setting{&info, sources[index], config.*info.member};
        // A value that neither the environment nor the file named can only be a default. With
        // SUPABASE_BUCKET in neither place, a non-empty member turns Unset into Default; an empty
        // member leaves it Unset, shown as "not set".
        if (setting.source == Source::Unset && !setting.value.isEmpty())
            setting.source = Source::Default;
        report.settings.append(setting);
    }
    report.release_key_set = !config.RELEASE_PUBLIC_KEY.isEmpty();

    // The store is asked as a run would ask it, and its answer told in the same words.
    const ReleaseManager store(config);
    const CatalogueFetch fetched = store.fetch_versions();
    // Kept before either early return, so that the signature line is right when the store fails
    // too.
    report.trust = fetched.trust;
    // Comes before the document is looked at, so a refused catalogue adds no releases to the
    // report. `store_failure` stays empty here, and the writers do not need it for this state.
    if (fetched.trust == CatalogueTrust::Refused) {
        report.store = StoreState::SignatureRefused;
        report.problems.append(QCoreApplication::translate(
            "CheckCommand", "Could not verify that the firmware releases are the maker's "
                            "(RELEASE_PUBLIC_KEY), so none are offered. Tell the maker."));
        return;
    }
    const std::optional<QList<QJsonObject>> releases =
        release_catalogue::usable_records(fetched.document);
    if (!releases) {
        // A fetch can report no failure and still bring a document without usable records;
        // NotACatalogue then stands in as the reason, so that the optional is never left empty on
        // this path.
        report.store_failure =
            fetched.failure.value_or(StoreFailure{.kind = StoreFailureKind::NotACatalogue});
        const StoreFailureKind kind = report.store_failure->kind;
        // These two kinds mean the setup kept the store from being asked, which the text shows as
        // "not asked". Any other kind counts as a failed fetch.
        report.store =
            kind == StoreFailureKind::SettingMissing || kind == StoreFailureKind::SettingsUnreadable
                ? StoreState::NotConfigured
                : StoreState::Failed;
        report.problems.append(catalogue_failure_line(*report.store_failure));
        return;
    }
    report.store = StoreState::Ok;
    report.releases = releases->size();
    report.default_release =
        release_catalogue::_version_label(release_catalogue::default_release(*releases));
}

void find_esptool(CheckReport &report)
{
    report.esptool = known_esptool();
    if (report.esptool) {
        // The tool counts as bundled when it lies directly in the base directory: with base
        // /opt/app, /opt/app/esptool is bundled and /opt/app/bin/esptool is not. The paths are
        // compared as text with links unresolved, so a tool reached through a link elsewhere is
        // not bundled.
        report.esptool_bundled = QFileInfo(report.esptool->path).absolutePath() ==
                                 QFileInfo(report.base_directory).absoluteFilePath();
    }
    // The optional is handed over as it is, so a tool that was not found is judged by the same
    // call as one that is unfit.
    if (const std::optional<EsptoolUnfit> unfit = esptool_unfit(report.esptool))
        report.problems.append(esptool_unfit_message(*unfit));
}

void look_at_ports(CheckReport &report, const ProgramContext &context)
{
    const PortPlatform platform = current_port_platform();
    const PortList list = build_port_list(context.port_source(), platform);
    const QStringList boards = board_devices(list);
    // Keeps the order of the list. The map leads from the shown name to the device, and the device
    // is what the board list and the permission question use.
    for (const QString &name : list.display_names) {
        PortReport port{name, list.port_map.value(name), false, std::nullopt};
        port.board = boards.contains(port.device);
        if (port.board)
            port.may_open = context.may_open_port(port.device);
        report.ports.append(port);
    }
#ifdef Q_OS_LINUX
    // A flag in the report, so that the two writers need no platform test of their own. An empty
    // `access_rule` then means "not installed" on Linux, and says nothing elsewhere.
    report.linux_checks = true;
    report.access_rule = installed_access_rule();
#endif
    // Returns before the permission test: with no board, any_of would find nothing and advice on
    // permissions would be added for a board that is not there.
    if (boards.isEmpty()) {
        report.problems.append(QCoreApplication::translate(
            "CheckCommand", "No kestova one board is plugged in. Plug it in with a "
                            "cable that carries data, straight into the computer."));
        return;
    }
    // One board that may be opened is enough: answers of false and true pass, false and false do
    // not. Comparing the optional with `!= false` is deliberate, because an empty one counts as
    // different from false; a board whose permission is unknown therefore does not block the
    // flash.
    const bool one_may_be_opened =
        std::any_of(report.ports.cbegin(), report.ports.cend(),
                    [](const PortReport &port) { return port.board && port.may_open != false; });
    if (!one_may_be_opened)
        report.problems.append(permission_advice(report.access_rule.has_value()));
}

void write_text(const CheckReport &report, QTextStream &out)
{
    // Pads the label and its colon to 22 columns without cutting longer ones. The longest setting,
    // "  RELEASE_PUBLIC_KEY:", takes 21 and leaves a single space, so a longer name needs a wider
    // column or its value would touch the colon.
    const auto line = [&out](const QString &label, const QString &text) {
        // A label left empty continues the one above.
        out << (label.isEmpty() ? QString() : label + QLatin1Char(':')).leftJustified(22) << text
            << '\n';
    };
    line(QCoreApplication::translate("CheckCommand", "Program"),
         QStringLiteral("kestova-flash %1").arg(KESTOVA_VERSION));
    line(QCoreApplication::translate("CheckCommand", "Base directory"),
         QDir::toNativeSeparators(report.base_directory));
    QString settings_file = QDir::toNativeSeparators(report.settings_path);
    switch (report.settings_file.kind) {
    case SettingsFileState::Kind::Read:
        settings_file +=
            QStringLiteral(" (%1)").arg(QCoreApplication::translate("CheckCommand", "read"));
        break;
    case SettingsFileState::Kind::Missing:
        settings_file +=
            QStringLiteral(" (%1)").arg(QCoreApplication::translate("CheckCommand", "missing"));
        break;
    case SettingsFileState::Kind::Unreadable:
        //: %1 is the system's reason.
        settings_file += QStringLiteral(" (%1)").arg(
            QCoreApplication::translate("CheckCommand", "cannot be read: %1")
                .arg(report.settings_file.reason));
        break;
    }
    line(QCoreApplication::translate("CheckCommand", "Settings file"), settings_file);
    if (!report.settings_file.link_target.isEmpty())
        line(QString(), QCoreApplication::translate("CheckCommand", "a link to %1")
                            .arg(report.settings_file.link_target));
    for (const SettingReport &setting : report.settings) {
        const QString source = source_text(setting.source);
        // Both texts go into one arg() call, which fills the places in a single pass. With two
        // calls in a row, a "%2" inside a URL would be taken for the place of the source.
        line(QStringLiteral("  ") + setting.info->name,
             source.isEmpty() ? shown_value(setting)
                              : QStringLiteral("%1 (%2)").arg(shown_value(setting), source));
    }

    if (report.esptool) {
        QString esptool = QDir::toNativeSeparators(report.esptool->path);
        //: %1 is esptool's version.
        esptool += QStringLiteral(", ") +
                   (report.esptool->version
                        ? QCoreApplication::translate("CheckCommand", "version %1")
                              .arg(*report.esptool->version)
                        : QCoreApplication::translate("CheckCommand", "version unknown"));
        esptool += QStringLiteral(", ") +
                   (report.esptool_bundled
                        ? QCoreApplication::translate("CheckCommand", "bundled with the program")
                        : QCoreApplication::translate("CheckCommand", "not bundled"));
        line(QStringLiteral("esptool"), esptool);
    } else {
        line(QStringLiteral("esptool"), QCoreApplication::translate("CheckCommand", "not found"));
    }

    QString store;
    switch (report.store) {
    // The failure is read without a test here and under Failed, as read_settings sets it for both
    // states.
    case StoreState::NotConfigured:
        //: %1 is why: a setting is missing, or the settings file cannot be read.
        store = QCoreApplication::translate("CheckCommand", "not asked: %1")
                    .arg(store_failure_text(*report.store_failure));
        break;
    case StoreState::Failed:
        //: %1 is what the store or the network answered, and who can put it right.
        store =
            QCoreApplication::translate("CheckCommand", "the catalogue could not be fetched: %1")
                .arg(store_failure_text(*report.store_failure));
        break;
    case StoreState::SignatureRefused:
        store = QCoreApplication::translate("CheckCommand", "the catalogue was refused");
        break;
    // The count is filled in first and the label last, so a percent sign in a label is not taken
    // for a place to fill.
    case StoreState::Ok:
        //: %1 is how many releases the catalogue offers, %2 the one chosen by default.
        store = QCoreApplication::translate("CheckCommand", "%1 releases offered, the default %2")
                    .arg(report.releases)
                    .arg(report.default_release);
        break;
    }
    line(QCoreApplication::translate("CheckCommand", "Store"), store);
    line(QCoreApplication::translate("CheckCommand", "Signature"),
         trust_text(report.trust, report.release_key_set));

    // Speaks only when the list holds no port at all; ports without a board among them are listed
    // below, and the problem list names the lack.
    if (report.ports.isEmpty())
        line(QCoreApplication::translate("CheckCommand", "Ports"),
             no_devices_text(current_port_platform()));
    // Goes by index because only the first port carries the "Ports" label; the later ones continue
    // under it.
    for (qsizetype index = 0; index < report.ports.size(); ++index) {
        const PortReport &port = report.ports[index];
        QString text = port.name;
        if (port.board)
            text +=
                QStringLiteral(" - ") + QCoreApplication::translate("CheckCommand", "the board");
        if (port.may_open) {
            text +=
                QStringLiteral(", ") +
                (*port.may_open
                     ? QCoreApplication::translate("CheckCommand", "this user may open it")
                     : QCoreApplication::translate("CheckCommand", "this user may not open it"));
        }
        line(index == 0 ? QCoreApplication::translate("CheckCommand", "Ports") : QString(), text);
    }
    if (report.linux_checks) {
        line(QCoreApplication::translate("CheckCommand", "Access rule"),
             report.access_rule ? QCoreApplication::translate("CheckCommand", "installed: %1")
                                      .arg(*report.access_rule)
                                : QCoreApplication::translate("CheckCommand", "not installed"));
    }

    out << '\n';
    if (report.problems.isEmpty()) {
        out << QCoreApplication::translate("CheckCommand", "A flash could go ahead.") << '\n';
        return;
    }
    out << QCoreApplication::translate("CheckCommand", "A flash could not go ahead:") << '\n';
    for (const QString &problem : report.problems)
        out << QStringLiteral("- ") << problem << '\n';
}

// Tells the same findings as write_text with fixed keys. A part that does not apply is left out
// rather than filled with a dummy, so a reader must test whether a key is there. The problem
// sentences are the same ones the text shows.
void write_json(const CheckReport &report, QTextStream &out)
{
    QJsonArray settings;
    for (const SettingReport &setting : report.settings) {
        QJsonObject entry{{"name", QString(setting.info->name)},
                          {"set", setting.source != Source::Unset},
                          {"source", source_key(setting.source)}};
        // A setting given with an empty value is still set: a plain one gets an empty "value", a
        // secret a "length" of 0. An unset one gets neither.
        if (setting.source != Source::Unset) {
            if (setting.info->secret) {
                entry.insert("length", setting.value.size());
                entry.insert("fingerprint", fingerprint(setting.value));
            } else {
                entry.insert("value", setting.value);
            }
        }
        settings.append(entry);
    }
    QJsonObject esptool{{"found", report.esptool.has_value()}};
    if (report.esptool) {
        esptool.insert("path", report.esptool->path);
        // A found tool of unknown version gets null; without a tool the key is missing.
        esptool.insert("version", report.esptool->version ? QJsonValue(*report.esptool->version)
                                                          : QJsonValue());
        esptool.insert("bundled", report.esptool_bundled);
    }
    // Written even when no tool was found, from the same test that find_esptool used, so it agrees
    // with the problem list.
    esptool.insert("fit", !esptool_unfit(report.esptool).has_value());
    QJsonObject store{{"state", store_key(report.store)}, {"signature", trust_key(report.trust)}};
    // A refused signature has no failure entry; "state" and "signature" tell it.
    if (report.store_failure) {
        store.insert("failure", store_failure_key(report.store_failure->kind));
        store.insert("message", catalogue_failure_line(*report.store_failure));
    }
    if (report.store == StoreState::Ok) {
        store.insert("releases", report.releases);
        store.insert("default", report.default_release);
    }
    QJsonArray ports;
    for (const PortReport &port : report.ports) {
        QJsonObject entry{{"name", port.name}, {"device", port.device}, {"board", port.board}};
        // No key means unknown or not asked, which a script must not read as false.
        if (port.may_open)
            entry.insert("may_open", *port.may_open);
        ports.append(entry);
    }
    // Indexed by SettingsFileState::Kind, so the words must follow its order: Missing is 1 and
    // gives "missing".
    const char *const state_keys[] = {"read", "missing", "unreadable"};
    QJsonObject settings_file{{"path", report.settings_path},
                              {"state", state_keys[int(report.settings_file.kind)]}};
    if (!report.settings_file.reason.isEmpty())
        settings_file.insert("reason", report.settings_file.reason);
    if (!report.settings_file.link_target.isEmpty())
        settings_file.insert("link_target", report.settings_file.link_target);
    QJsonObject result{{"version", QString::fromLatin1(KESTOVA_VERSION)},
                       {"base_directory", report.base_directory},
                       {"settings_file", settings_file},
                       {"settings", settings},
                       {"esptool", esptool},
                       {"store", store},
                       {"ports", ports},
                       {"ready", report.problems.isEmpty()},
                       {"problems", QJsonArray::fromStringList(report.problems)}};
    if (report.linux_checks) {
        QJsonObject rule{{"installed", report.access_rule.has_value()}};
        if (report.access_rule)
            rule.insert("path", *report.access_rule);
        result.insert("access_rule", rule);
    }
    // The indented form already ends in a line break, so none is added.
    out << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
}

} // namespace

// The base directory must be set before find_esptool, which compares the tool's place with it. The
// order of the steps is also the order in which the problems are listed: store, esptool, ports.
int check_setup(const CliRequest &request, ProgramContext &context)
{
    CheckReport report;
    report.base_directory = get_base_path();
    read_settings(report);
    find_esptool(report);
    look_at_ports(report, context);
    if (request.json)
        write_json(report, context.out);
    else
        write_text(report, context.out);
    // The same test as the verdict in the output, so a script can go by the status alone. Whatever
    // stands in the way gives the same failure status; the problem list tells which it was.
    return report.problems.isEmpty() ? EXIT_SUCCEEDED : EXIT_FAILED;
}
