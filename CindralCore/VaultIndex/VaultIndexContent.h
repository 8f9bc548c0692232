#pragma once

#include "VaultIndex/VaultIndexContentStatus.h"
#include "VaultIndex/VaultIndexEntryKind.h"

#include <QString>

#include <cstdint>
#include <expected>

namespace cindral {

// Why a file could not be read for the index.
struct VaultIndexContentError {
    enum class Kind {
        fileUnavailable,            // the size lookup failed (missing, unreadable)
        openFailed,                 // the file could not be opened
        readFailed,                 // a read failed midway
        inapplicableStringEncoding, // a note that is not UTF-8
        notACanvas,                 // a canvas that does not decode
    };
    // The platform's number for an inapplicable string encoding.
    static constexpr int inapplicableStringEncodingCode = 261;

    Kind kind = Kind::fileUnavailable;
    QString detail;
    bool operator==(const VaultIndexContentError&) const = default;
};

// The bounded reading of one note or canvas for the index.
struct VaultIndexContent {
    // 32 MiB: a file of exactly this size is still indexed.
    static constexpr std::int64_t maximumBodyBytes = 33'554'432;

    QString text;
    std::int64_t size = 0;
    VaultIndexContentStatus status = VaultIndexContentStatus::indexed;

    bool operator==(const VaultIndexContent&) const = default;

    static std::expected<VaultIndexContent, VaultIndexContentError> read(const QString& filePath,
                                                                         VaultIndexEntryKind kind);
    // The same with another limit (the reader's bound is otherwise fixed).
    static std::expected<VaultIndexContent, VaultIndexContentError>
    read(const QString& filePath, VaultIndexEntryKind kind, std::int64_t limit);
};

} // namespace cindral
