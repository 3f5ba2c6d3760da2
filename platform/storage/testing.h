#pragma once
// Test doubles for the preference store.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/Preferences.h"

namespace engine::testing {

// Preference storage kept in memory, counting writes. Shared state lets a test look at the
// text after handing the storage to a store.
class MemoryPreferenceStorage final : public PreferenceStorage {
public:
    struct State {
        std::optional<std::string> text;
        size_t writes = 0;
        size_t setAside = 0;
        bool failWrites = false;
        // Backups by name.
        std::map<std::string, std::string> backups;
    };
    explicit MemoryPreferenceStorage(std::shared_ptr<State> state = std::make_shared<State>())
        : state_(std::move(state)) {}
    std::optional<std::string> Read() override { return state_->text; }
    bool Write(const std::string& text) override;
    void SetAside() override {
        ++state_->setAside;
        state_->text.reset();
    }
    bool WriteBackup(const std::string& text, const std::string& suffix) override;
    const std::shared_ptr<State>& Shared() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

// Points the program's store at fresh in-memory storage while alive; afterwards the store
// goes back to the desktop file (read again on first use).
class ScopedMemoryPreferences {
public:
    ScopedMemoryPreferences();
    ~ScopedMemoryPreferences();
    ScopedMemoryPreferences(const ScopedMemoryPreferences&) = delete;
    ScopedMemoryPreferences& operator=(const ScopedMemoryPreferences&) = delete;

    size_t FlushCount() const { return state_->writes; }
    const std::optional<std::string>& Text() const { return state_->text; }
    MemoryPreferenceStorage::State& State() { return *state_; }
    // Drops the in-memory entries and reads the stored text again, as a new run would.
    void Reload();

private:
    std::shared_ptr<MemoryPreferenceStorage::State> state_;
};

}  // namespace engine::testing
