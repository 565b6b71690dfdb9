#pragma once
// Where the input map keeps its stored form: named text entries such as
// "input.Jump" = "Space". The settings database serves this later; until then the
// memory store keeps the entries for the run (and for tests).
#include <map>
#include <string>

namespace pf {

class InputMapStore {
public:
    using Entries = std::map<std::string, std::string>;

    virtual ~InputMapStore() = default;
    // Every entry the store holds for the input map.
    virtual Entries Load() const = 0;
    // Replaces everything held for the input map by `entries`.
    virtual void Save(const Entries& entries) = 0;
};

class MemoryInputMapStore : public InputMapStore {
public:
    MemoryInputMapStore() = default;
    explicit MemoryInputMapStore(Entries entries) : entries_(std::move(entries)) {}

    Entries Load() const override { return entries_; }
    void Save(const Entries& entries) override { entries_ = entries; }

private:
    Entries entries_;
};

} // namespace pf
