#pragma once

#include "store/minisign.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// What the catalogue's signature must say of itself in its trusted comment, so that no other
// file the maker ever signed, nor an older catalogue, passes for the catalogue.
struct CatalogueBinding {
    // The catalogue's name in the store (VERSIONS_FILE); only its last part counts, as minisign
    // names the file signed without its folder.
    QString file_name;
    // The earliest time the signature may have been made, in seconds since 1970 (UTC).
    qint64 signed_since = 0;
};

// The package's earliest signing time: 00:00 UTC of the day set at build time
// (KESTOVA_CATALOGUE_SIGNED_SINCE, by default the day of the build).
qint64 package_catalogue_signed_since();

// Whether the catalogue's exact bytes are signed, according to its minisign signature file, by
// one of the maker's keys, the trusted comment included, and whether that comment names the
// catalogue's file and a time no earlier than `binding` allows. Nothing when all hold; otherwise
// the user's words for why not.
std::optional<QString> catalogue_signature_fault(QByteArrayView catalogue,
                                                 QByteArrayView signature_file,
                                                 const QList<minisign::PublicKey> &keys,
                                                 const CatalogueBinding &binding);

// Said once by each write while no maker's key is set (RELEASE_PUBLIC_KEY), on a line of its
// own: the release written was taken from the store as it is.
QString releases_not_checked_notice();
