#pragma once

#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

class QTextStream;
class ReleaseManager;

// The store client for the window's configuration (the environment, then .env in the base
// directory); nothing, with the reason on `err`, when the configuration names no store.
std::shared_ptr<const ReleaseManager> open_store(QTextStream &err);

// The catalogue's releases in menu order; nothing, with the reason on `err`, when there is no
// usable catalogue.
std::optional<QList<QJsonObject>> fetch_releases(const ReleaseManager &store, QTextStream &err);
