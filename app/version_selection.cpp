// The firmware version line of the main window: fetching the catalogue in the background and
// keeping the menu and latest_release in step with it and with the user's choice.

#include "app/recovery_tool_app.h"

#include "app/option_menu.h"
#include "app/version_menu_texts.h"
#include "core/background_thread.h"
#include "store/release_catalogue.h"
#include "store/release_manager.h"

#include <QLabel>
#include <QPushButton>

void RecoveryToolApp::check_for_updates()
{
    version_menu->setEnabled(false);
    version_menu->show_text(checking_for_updates_text());
    start_background(
        [manager = release_manager, queue = msg_queue] { load_versions(manager, queue); });
}

void RecoveryToolApp::load_versions(const std::shared_ptr<const ReleaseManager> &manager,
                                    const std::shared_ptr<MessageQueue> &queue)
{
    const CatalogueFetch fetched = manager->fetch_versions();
    worker::VersionsLoaded loaded{fetched.document, fetched.trust};
    // Put in words here, on the way: the window thread only shows them.
    if (fetched.failure && fetched.failure->kind != StoreFailureKind::NoAnswer) {
        loaded.why_none_menu_text = no_versions_text(fetched.failure->kind);
        loaded.why_none_status_text = tr("Could not fetch firmware versions.") + QLatin1Char(' ') +
                                      store_failure_text(*fetched.failure);
    }
    queue->post(std::move(loaded));
}

void RecoveryToolApp::handle(const worker::VersionsLoaded &message)
{
    const std::optional<QList<QJsonObject>> records =
        release_catalogue::usable_records(message.catalogue);
    if (!records) {
        // A refused signature, or a store that answered with a refusal, is not a missing
        // connection, and must not read like one.
        const bool refused = message.trust == CatalogueTrust::Refused;
        const bool answered = !message.why_none_menu_text.isEmpty();
        const QString menu_text = refused    ? unverified_no_versions_text()
                                  : answered ? message.why_none_menu_text
                                             : offline_no_versions_text();
        available_versions.clear();
        version_menu->set_choices({menu_text});
        version_menu->show_text(menu_text);
        version_menu->setEnabled(false);
        latest_release.reset();
        lbl_status->setText(refused    ? tr("Could not verify that the firmware releases are the "
                                               "maker's, so none are offered. Tell the maker.")
                            : answered ? message.why_none_status_text
                                       : tr("Could not fetch firmware versions."));
        return;
    }
    available_versions = *records;
    QStringList labels;
    for (const QJsonObject &record : available_versions)
        labels.append(release_catalogue::_version_label(record));
    latest_release = release_catalogue::default_release(available_versions);
    const QString default_label = release_catalogue::_version_label(*latest_release);
    version_menu->set_choices(labels);
    version_menu->setEnabled(true);
    version_menu->show_text(default_label);
    // During an operation the buttons stay disabled; its end enables them.
    if (!recovery_running) {
        btn_recover->setEnabled(true);
        btn_flash->setEnabled(true);
    }
    lbl_status->setText(tr("Ready to flash %1").arg(default_label));
}

void RecoveryToolApp::on_version_select(const QString &label)
{
    if (const std::optional<QJsonObject> record =
            release_catalogue::release_named(available_versions, label)) {
        latest_release = *record;
        lbl_status->setText(tr("Selected %1").arg(label));
    }
}
