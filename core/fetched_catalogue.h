#pragma once

#include <QJsonDocument>

#include <optional>

// How far a fetched catalogue is known to be the maker's.
enum class CatalogueTrust {
    // No release key is set: the catalogue is trusted as the store's, on its credentials alone.
    Unchecked,
    // Its signature is valid under one of the maker's release keys.
    Verified,
    // A release key is set, and the signature is missing, malformed or not the maker's.
    Refused,
};

// What a catalogue fetch brings: the parsed catalogue (nothing when the store could not be used
// or the signature was refused), and how far it is trusted.
struct FetchedCatalogue {
    std::optional<QJsonDocument> document;
    CatalogueTrust trust = CatalogueTrust::Unchecked;
};
