#pragma once

#include <atomic>

namespace cindral {

// The keys of locked notes, shared by the whole process. Under UI testing
// the headless seam is on, so that tests never reach the user's keyring.
class NoteVaultKeyStore {
public:
    static NoteVaultKeyStore& shared();

    bool isHeadlessTestingSeamEnabled() const { return m_headlessTestingSeam.load(); }
    void setHeadlessTestingSeamEnabled(bool enabled) { m_headlessTestingSeam.store(enabled); }

private:
    NoteVaultKeyStore() = default;
    std::atomic_bool m_headlessTestingSeam{false};
};

} // namespace cindral
