#pragma once

#include <QJsonObject>
#include <QList>

#include <memory>
#include <variant>

class QTextStream;
class ReleaseManager;
struct StoreFailure;

// The store client for the window's configuration (the environment, then .env in the base
// directory), and the catalogue's releases in menu order.
struct StoreCatalogue {
    std::shared_ptr<const ReleaseManager> store;
    QList<QJsonObject> releases;
};

// The store and its catalogue; or, with the reason on `err` (and, when `json_out` is given, the
// failure's kind as one JSON line there), the exit status: EXIT_USAGE when the settings name no
// usable store, EXIT_FAILED when the store gave no usable catalogue or its signature is not the
// maker's. So a catalogue returned under a release key has been verified.
std::variant<StoreCatalogue, int> open_catalogue(QTextStream &err, QTextStream *json_out = nullptr);

// The one line that tells a failed catalogue fetch, as the window's status line does.
QString catalogue_failure_line(const StoreFailure &failure);
