#pragma once
// Where a piece of the input layer keeps its stored form: named text entries of one
// family, such as "input.bind.Jump" = "Space" for the input map or
// "touch.layout.Jump.x" = "0.81" for the on-screen layout. The game keeps them in
// its settings database; the memory store keeps them for a run (tests, tools).
#include <map>
#include <string>

namespace pf {

class EntryStore {
public:
    using Entries = std::map<std::string, std::string>;

    virtual ~EntryStore() = default;
    // Every entry the store holds for its family.
    virtual Entries Load() const = 0;
    // Replaces everything held for the family by `entries`; false when that failed
    // (the store says why in the log) and what it held is kept.
    virtual bool Save(const Entries& entries) = 0;
};

class MemoryEntryStore : public EntryStore {
public:
    MemoryEntryStore() = default;
    explicit MemoryEntryStore(Entries entries) : entries_(std::move(entries)) {}

    Entries Load() const override { return entries_; }
    bool Save(const Entries& entries) override {
        entries_ = entries;
        return true;
    }

private:
    Entries entries_;
};

} // namespace pf
