/*
 * Backs the preference store with a shared in-memory state, so the text, backups and counters
 * outlive each storage object handed to the store.
 */
#include "platform/storage/testing.h"

namespace engine::testing {

bool MemoryPreferenceStorage::Write(const std::string& text) {
    if (state_->failWrites) return false;
    state_->text = text;
    ++state_->writes;
    return true;
}

bool MemoryPreferenceStorage::WriteBackup(const std::string& text, const std::string& suffix) {
    if (state_->failWrites) return false;
    state_->backups[suffix] = text;
    return true;
}

ScopedMemoryPreferences::ScopedMemoryPreferences() : state_(std::make_shared<MemoryPreferenceStorage::State>()) {
    Preferences::UseStorage(std::make_unique<MemoryPreferenceStorage>(state_));
}

ScopedMemoryPreferences::~ScopedMemoryPreferences() {
    Preferences::UseStorage(std::make_unique<FilePreferenceStorage>(FilePreferenceStorage::DefaultPath()));
}

// Wrapping the same state in a new storage object keeps the text and counters while the store
// starts over.
void ScopedMemoryPreferences::Reload() { Preferences::UseStorage(std::make_unique<MemoryPreferenceStorage>(state_)); }

}  // namespace engine::testing
