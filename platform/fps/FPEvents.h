#pragma once
// The three kinds of event the player's event bus carries:
//   FPActivity  something the player does over time (run, jump, attack): started and
//               stopped, each start and stop gated by the rules the components add;
//   FPAttempt   a single try that the one component answering it grants or refuses;
//   FPValue<T>  a value read and written through the component that provides it.
// Every binding is filed under its owner so a component that leaves the bus takes
// all of its bindings with it. The lists are built when components register; using
// the events allocates nothing.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

class FPActivity {
public:
    using Condition = std::function<bool(const FPActivity&)>;
    using Callback = std::function<void(const FPActivity&)>;

    explicit FPActivity(std::string name) : name_(std::move(name)) {}
    FPActivity(const FPActivity&) = delete;
    FPActivity& operator=(const FPActivity&) = delete;

    const std::string& name() const { return name_; }
    bool Active() const { return active_; }
    // The argument of the running start (SetWeapon's weapon id); while a start is
    // being decided, the proposed one, so conditions can judge it.
    int Argument() const { return argument_; }

    // Refused while already active, during the pause after a stop, or when any start
    // rule says no.
    bool TryStart(int argument = 0);
    // Refused while not active or when any stop rule says no.
    bool TryStop();
    // Stops whatever the rules say; the activity cannot start again for
    // `pauseDuration` seconds of game time.
    void Stop(float pauseDuration = 0.0f);
    // An activity that ends by itself this long after it started (0: never).
    void SetAutoDuration(float seconds) { autoDuration_ = seconds; }
    // Ends a start that has outlasted its auto duration; the bus calls it each frame.
    void Tick(double now);

    void AddStartCondition(const void* owner, Condition c) { startConditions_.push_back({owner, std::move(c)}); }
    // No handler of the game's refuses a stop yet, but the player's activities are
    // made so that one can: a try-to-stop asks the activity's own rules.
    void AddStopCondition(const void* owner, Condition c) { stopConditions_.push_back({owner, std::move(c)}); }
    void OnStart(const void* owner, Callback c) { onStart_.push_back({owner, std::move(c)}); }
    void RemoveOwner(const void* owner);

private:
    template <class F>
    struct Bound {
        const void* owner;
        F fn;
    };
    static double Now();

    std::string name_;
    bool active_ = false;
    int argument_ = 0;
    double startedAt_ = 0.0;
    double nextAllowedStart_ = -1.0;
    float autoDuration_ = 0.0f;
    std::vector<Bound<Condition>> startConditions_;
    std::vector<Bound<Condition>> stopConditions_;
    std::vector<Bound<Callback>> onStart_;
};

class FPAttempt {
public:
    using Handler = std::function<bool()>;

    explicit FPAttempt(std::string name) : name_(std::move(name)) {}
    FPAttempt(const FPAttempt&) = delete;
    FPAttempt& operator=(const FPAttempt&) = delete;

    const std::string& name() const { return name_; }
    // One try: the handler's answer, or false when nobody answers.
    bool Try() const { return handler_ ? handler_() : false; }
    // The latest binding answers.
    void Bind(const void* owner, Handler h) {
        owner_ = owner;
        handler_ = std::move(h);
    }
    void RemoveOwner(const void* owner) {
        if (owner_ != owner) return;
        owner_ = nullptr;
        handler_ = nullptr;
    }

private:
    std::string name_;
    const void* owner_ = nullptr;
    Handler handler_;
};

template <class T>
class FPValue {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    explicit FPValue(std::string name, T initial = T{}) : name_(std::move(name)), local_(initial) {}
    FPValue(const FPValue&) = delete;
    FPValue& operator=(const FPValue&) = delete;

    const std::string& name() const { return name_; }
    bool provided() const { return bool(getter_) || bool(setter_); }
    // Through the provider; with none, the bus keeps the value itself so a bus
    // without providers still behaves like a plain variable.
    T Get() const { return getter_ ? getter_() : local_; }
    void Set(const T& v) {
        if (setter_) setter_(v);
        else if (!getter_) local_ = v;
    }
    void Provide(const void* owner, Getter get, Setter set) {
        owner_ = owner;
        getter_ = std::move(get);
        setter_ = std::move(set);
    }
    void RemoveOwner(const void* owner) {
        if (owner_ != owner) return;
        owner_ = nullptr;
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    std::string name_;
    T local_;
    const void* owner_ = nullptr;
    Getter getter_;
    Setter setter_;
};

} // namespace pf
