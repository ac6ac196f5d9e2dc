#pragma once

#include "store/minisign.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Whether the catalogue's exact bytes are signed, according to its minisign signature file, by
// one of the maker's keys, the trusted comment included. Nothing when they are; otherwise the
// user's words for why not.
std::optional<QString> catalogue_signature_fault(QByteArrayView catalogue,
                                                 QByteArrayView signature_file,
                                                 const QList<minisign::PublicKey> &keys);
