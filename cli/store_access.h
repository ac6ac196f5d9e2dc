#pragma once

#include <QJsonObject>
#include <QList>

#include <memory>
#include <variant>

class QTextStream;
class ReleaseManager;

// The store client for the window's configuration (the environment, then .env in the base
// directory), and the catalogue's releases in menu order.
struct StoreCatalogue {
    std::shared_ptr<const ReleaseManager> store;
    QList<QJsonObject> releases;
};

// The store and its catalogue; or, with the reason on `err`, the exit status: EXIT_USAGE when the
// configuration names no store, EXIT_FAILED when there is no usable catalogue or its signature
// is not the maker's. So a catalogue returned under a release key has been verified.
std::variant<StoreCatalogue, int> open_catalogue(QTextStream &err);
