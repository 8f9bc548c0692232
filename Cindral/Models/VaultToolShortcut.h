#pragma once

#include "Models/RawValueEnum.h"

// The vault-wide tools the palette, the Explore hub, the sidebar and the
// application menu open.
enum class VaultToolShortcut { lenses, researchMode, vaultGraph, browseTags, exportPack, integrityCheck };

template <>
struct cindral::RawValues<VaultToolShortcut> {
    static constexpr std::array<std::pair<VaultToolShortcut, const char*>, 6> table{{
        {VaultToolShortcut::lenses, "lenses"},
        {VaultToolShortcut::researchMode, "researchMode"},
        {VaultToolShortcut::vaultGraph, "vaultGraph"},
        {VaultToolShortcut::browseTags, "browseTags"},
        {VaultToolShortcut::exportPack, "exportPack"},
        {VaultToolShortcut::integrityCheck, "integrityCheck"},
    }};
};
