#pragma once
// Where the input map keeps its stored form: named text entries such as
// "input.bind.Jump" = "Space". The game keeps them in its settings database; the
// memory store keeps them for a run (tests, tools).
#include <map>
#include <string>

namespace pf {

class InputMapStore {
public:
    using Entries = std::map<std::string, std::string>;

    virtual ~InputMapStore() = default;
    // Every entry the store holds for the input map.
    virtual Entries Load() const = 0;
    // Replaces everything held for the input map by `entries`; false when that failed
    // (the store says why in the log) and what it held is kept.
    virtual bool Save(const Entries& entries) = 0;
};

class MemoryInputMapStore : public InputMapStore {
public:
    MemoryInputMapStore() = default;
    explicit MemoryInputMapStore(Entries entries) : entries_(std::move(entries)) {}

    Entries Load() const override { return entries_; }
    bool Save(const Entries& entries) override {
        entries_ = entries;
        return true;
    }

private:
    Entries entries_;
};

} // namespace pf
