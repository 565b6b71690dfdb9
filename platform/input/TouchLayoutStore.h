#pragma once
// Where the player's layout of the on-screen controls is kept: named text entries
// such as "touch.layout.Jump.x" = "0.81" (position as a share of the screen width
// and height, size as a factor of the control's own size). The app backs it with the
// settings store; the memory store keeps it for a run and for tests.
#include <map>
#include <string>

namespace pf {

class TouchLayoutStore {
public:
    using Entries = std::map<std::string, std::string>;
    static constexpr const char* kPrefix = "touch.layout.";

    virtual ~TouchLayoutStore() = default;
    // Every entry held for the layout.
    virtual Entries Load() const = 0;
    // Replaces everything held for the layout by `entries`.
    virtual void Save(const Entries& entries) = 0;
};

class MemoryTouchLayoutStore : public TouchLayoutStore {
public:
    MemoryTouchLayoutStore() = default;
    explicit MemoryTouchLayoutStore(Entries entries) : entries_(std::move(entries)) {}

    Entries Load() const override { return entries_; }
    void Save(const Entries& entries) override { entries_ = entries; }

private:
    Entries entries_;
};

} // namespace pf
