// The damage relay on a hit part: what it passes on, to whom, and what a relay whose
// target is missing does.
#include "combat/TransSendDamageMessage.h"
#include "tests/combat/CombatFixture.h"

using namespace combat_test;

namespace {

// Part (the relay) -> Body -> Core -> Spike, and Part -> Side.
class RelayTest : public CombatFixture {
protected:
    // The whole tree stands before a relay is added, so a target path such as "Body/Core" can be
    // resolved from Part as soon as the relay starts.
    void BuildExtras(pf::Engine& e) override {
        part = e.CreateObject("Part");
        partProbe = part->AddComponent<MessageProbe>();
        body = Child(e, *part, "Body");
        core = Child(e, *body, "Core");
        spike = Child(e, *core, "Spike");
        side = Child(e, *part, "Side");
    }
    // Each child carries its own probe, which lets a test tell exactly which objects a hit
    // reached.
    pf::GameObject* Child(pf::Engine& e, pf::GameObject& parent, const char* name) {
        pf::GameObject* o = e.CreateObject(name, &parent);
        o->AddComponent<MessageProbe>();
        return o;
    }
    // The target name is set in the initialiser, before the relay starts, because the lookup
    // happens at the start.
    TransSendDamageMessage* AddRelay(const std::string& target) {
        auto* r = part->AddComponent<TransSendDamageMessage>([&](TransSendDamageMessage& t) { t._targetName = target; });
        Frame();  // it starts and looks its target up
        return r;
    }
    static const MessageProbe& Probe(const pf::GameObject* o) { return *o->GetComponent<MessageProbe>(); }

    pf::GameObject *part = nullptr, *body = nullptr, *core = nullptr, *spike = nullptr, *side = nullptr;
    MessageProbe* partProbe = nullptr;
};

TEST_F(RelayTest, PassesEachHitToTheTargetAndEverythingBelowIt) {
    struct Case {
        const char* target;
        std::vector<const pf::GameObject*> reached;
    };
    // Side is in neither list: it hangs from Part next to Body, so a relay that told all of Part's
    // children would fail here.
    for (const Case& c : {Case{"Body/Core", {core, spike}}, Case{"Body", {body, core, spike}}}) {
        SCOPED_TRACE(c.target);
        auto* relay = AddRelay(c.target);
        // The probes keep their records from case to case. Core has one "Damage" from the first
        // case and two after the second, so only the difference shows what this hit did.
        std::vector<int> before;
        for (const pf::GameObject* o : {body, core, spike, side}) before.push_back(Probe(o).Count("Damage"));
        part->SendMessage("Damage", 3.5f);
        int i = 0;
        for (const pf::GameObject* o : {body, core, spike, side}) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), o) != c.reached.end();
            EXPECT_EQ(Probe(o).Count("Damage") - before[size_t(i++)], reached ? 1 : 0) << o->name;
            if (reached) {
                EXPECT_FLOAT_EQ(Probe(o).amounts.back(), 3.5f) << o->name;
            }
        }
        // A relay left on Part would pass on the next case's hit too, and Core and Spike would
        // count two instead of one.
        engine.Destroy(relay);
        Frame();
    }
}

TEST_F(RelayTest, AnEnemyBehindARelayTakesTheHitAsIfStruckItself) {
    pf::GameObject* holder = engine.CreateObject("Holder");
    pf::GameObject* enemy = engine.Instantiate(*enemyTemplate, {3.0f, 0.25f, 0.0f}, glm::quat(1, 0, 0, 0));
    // The enemy has to hang below the holder before the frames run, since the relay looks for
    // "Enemy000" among the holder's children when it starts.
    enemy->transform().SetParent(&holder->transform());
    holder->AddComponent<TransSendDamageMessage>([](TransSendDamageMessage& t) { t._targetName = "Enemy000"; });
    Frames(2);
    auto* ai = enemy->GetComponent<Enemy000AI>();
    holder->SendMessage("Damage", 1.5f);
    // The enemy starts with 2 health, so 1.5 leaves 0.5: hurt and red, but alive.
    EXPECT_FLOAT_EQ(ai->_hp, 0.5f);
    EXPECT_EQ(ai->_state, Enemy000AI::STATE::DAMAGE);
    EXPECT_TRUE(AllRed(*ai));
}

TEST_F(RelayTest, ATargetThatIsNotThereIsReportedOnceAndHitsGoNowhere) {
    AddRelay("Body/Nowhere");
    EXPECT_EQ(pf::Log::Count("notFound : Body/Nowhere"), 1);
    // Taken after the one report, so a repeated lookup or a complaint about the dropped hit would
    // show as an extra line.
    const size_t lines = pf::Log::Lines().size();
    EXPECT_TRUE(part->SendMessage("Damage", 2.0f));  // taken, and dropped
    Frames(3);
    for (const pf::GameObject* o : {body, core, spike, side}) EXPECT_EQ(Probe(o).Count("Damage"), 0) << o->name;
    EXPECT_EQ(pf::Log::Lines().size(), lines) << "nothing more to say about it";
}

} // namespace
