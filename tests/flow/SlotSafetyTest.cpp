// Worlds are never lost: a slot world that does not load is kept aside and the
// player told before play; a failed save stays with the reason and Retry / Quit
// without saving; a close in play saves first; autosave saves during play; asking
// whether a slot has a world writes nothing.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "scenes/FlowScenes.h"
#include "app/GameLifecycle.h"
#include "flow/G_WndConfigHandler.h"
#include "flow/Msgbox_notice.h"
#include "flow/SaveSlot.h"
#include "flow/SlotAutosave.h"
#include "flow/SlotWorldLoader.h"
#include "platform/fps/FPPause.h"
#include "platform/ui/Label.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/SavingPlayScene.h"
#include "world/G_MapData.h"
#include "world/G_World.h"
#include "world/WorldFile.h"

using namespace flow_test;
namespace fs = std::filesystem;

namespace {

// Runs the real save and load paths on a 32-cell world and spoils the files between the steps. A
// test enters play on a slot, places one block as a mark, and saves through the window, the
// lifecycle event, the autosave or SaveSlot itself; then it looks at the disk, the message boxes
// and the quit request. The mark tells the worlds apart: found in the file, this world was saved;
// missing after a load, a generated one took its place. Folders are spoiled after play has begun,
// so it is the save that fails and not the entry.
constexpr glm::ivec3 kMark{5, 31, 5};  // air in every generated world
constexpr uint8_t kStone = 2;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives no bytes, which the decoder refuses as it does an empty file.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file but makes no folders. Given a slot's folder path that does not exist
// yet, it puts a plain file where the folder should go.
void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// `size` goes in as the room available and comes back as the length used, hence the resize. The
// result is a valid zlib stream, so a fault in `content` is met only after inflating.
Bytes Deflate(const Bytes& content) {
    uLongf size = compressBound(uLong(content.size()));
    Bytes out(size);
    compress2(out.data(), &size, content.data(), uLong(content.size()), 1);
    out.resize(size);
    return out;
}

// Lowest byte first: 64 becomes 40 00 00 00 in hex. The cast to unsigned keeps the shifts well
// defined for negative values.
void PutInt(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

// Files in `folder` whose names start with `prefix`.
std::vector<fs::path> FilesStarting(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    // With the error code a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    }
    return found;
}

class SlotSafetyTest : public FlowFixture {
public:
    // Public, like dataDir, because the functions in the Unwritable cases reach them from outside
    // the class.
    fs::path slotDir(int slot) const { return dir / ("slot" + std::to_string(slot)); }
    const fs::path& dataDir() const { return dir; }

protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_mainmenu");
        Register("scene_game", BuildSavingPlayScene);
    }

    // Into play on the slot, the configuration window open, as the slot menu leaves it.
    void Play(int slot) {
        data().GameSaveData_LoadSave(true, slot);
        data()._NowSaveData = slot;
        // Set before the load, so the scene starts with its window state already in place.
        G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
        Load("scene_game");
    }
    // Straight into play, no window.
    void PlayOn(int slot) {
        Play(slot);
        // Both the state and the pause have to change: play time counts for the autosave only in
        // GAMEPLAY with the pause off.
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        pf::FPPause::Set(false);
        Frame();
    }
    G_World& world() { return *G_World::Ins(); }
    uint8_t mark() { return world().Block(kMark.x, kMark.y, kMark.z); }
    void PlaceMark() { world().SetBlock(glm::vec3(kMark), kStone); }
    fs::path worldFile(int slot) const { return slotDir(slot) / "world.dat"; }
    // The mark, as a freshly loaded copy of the slot's file has it.
    bool FileHoldsMark(int slot) {
        // Reads from the disk and not from the running world, so it proves what was written. The
        // grid is looked at only after a good decode.
        WorldFileResult r = WorldFile::Decode(ReadAll(worldFile(slot)));
        return r.ok && r.content.grid.at(kMark.x, kMark.y, kMark.z) == kStone;
    }
    std::string LabelText(const std::string& box) {
        pf::GameObject* o = Find(box);
        pf::Transform* t = o ? o->transform().Find("Text") : nullptr;
        pf::Label* l = t ? t->gameObject()->GetComponent<pf::Label>() : nullptr;
        // A missing box, text or label gives this text, so the comparison fails with a readable
        // message instead of a crash.
        return l ? l->text : std::string("(no label)");
    }
};

// --- a damaged slot world ----------------------------------------------------------

struct Damage {
    const char* name;
    std::function<void(Bytes& file)> damage;  // the slot's good file, made bad
};

// A world with a proper header in which every byte after it is `fill`. The chunk size is written
// as given, even one the loader must refuse.
Bytes Content(int x, int y, int z, int chunk, uint8_t fill = 0) {
    Bytes c = WorldFile::EncodeContent(BlockGrid(x, y, z), {1, chunk});
    std::fill(c.begin() + WorldFile::kHeaderBytes, c.end(), fill);
    return c;
}

TEST_F(SlotSafetyTest, EveryKindOfDamagedWorldIsKeptAsideAndThePlayerToldBeforePlay) {
    // The first cases spoil the compressed file itself. Those built with Deflate unpack without
    // error and have to be refused for what they contain: 12 does not divide 32, and 1 does but is
    // refused all the same.
    const Damage cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"truncated to half", [](Bytes& f) { f.resize(f.size() / 2); }},
        {"truncated to 10 bytes", [](Bytes& f) { f.resize(10); }},
        {"one bit flipped mid-file", [](Bytes& f) { f[f.size() / 2] ^= 0x10; }},
        {"checksum flipped", [](Bytes& f) { f.back() ^= 0x01; }},
        {"wrong zlib header", [](Bytes& f) { f[0] = 0x00; }},
        {"random bytes", [](Bytes& f) {
             // A fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 rng(3);
             for (uint8_t& b : f) b = uint8_t(rng());
         }},
        {"text", [](Bytes& f) { f.assign({'n', 'o', 't', ' ', 'a', ' ', 'w', 'o', 'r', 'l', 'd'}); }},
        {"header with a wrong size", [](Bytes& f) {
             Bytes c = Content(32, 32, 32, 16);
             // The header now claims 64 for one size, while the cells behind it are still those of
             // a 32 x 32 x 32 world.
             PutInt(c, 4, 64);
             f = Deflate(c);
         }},
        {"chunk size 1", [](Bytes& f) { f = Deflate(Content(32, 32, 32, 1)); }},
        {"chunk size not dividing", [](Bytes& f) { f = Deflate(Content(32, 32, 32, 12)); }},
        {"unknown block id", [](Bytes& f) { f = Deflate(Content(32, 32, 32, 16, 9)); }},
        {"short header", [](Bytes& f) { f = Deflate(Bytes(12, 0)); }},
    };
    PlayOn(2);
    PlaceMark();
    ASSERT_TRUE(SaveSlot::Save(2));
    const Bytes good = ReadAll(worldFile(2));
    // Proves the starting file is sound and holds the mark; otherwise the missing mark below would
    // say nothing about the damage.
    ASSERT_TRUE(FileHoldsMark(2));

    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        // Removes the file kept in the round before, so the count of one below belongs to this
        // round.
        for (const fs::path& p : FilesStarting(slotDir(2), "world.dat.broken-")) fs::remove(p);
        Bytes bad = good;
        d.damage(bad);
        // Also replaces the new world that save-and-exit wrote at the end of the round before.
        WriteAll(worldFile(2), bad);
        pf::Log::Clear();

        Play(2);
        EXPECT_EQ(mark(), 0) << "a new world";
        EXPECT_EQ(world()._worldX, 32);
        EXPECT_FALSE(fs::exists(worldFile(2))) << "the damaged file is no longer where a save would write";
        const std::vector<fs::path> kept = FilesStarting(slotDir(2), "world.dat.broken-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadAll(kept[0]), bad) << "kept byte for byte";
        ASSERT_TRUE(Shown(std::string(Msgbox_notice::kName)));
        const std::string text = LabelText(std::string(Msgbox_notice::kName));
        EXPECT_NE(text.find("The world of slot 2 could not be read."), std::string::npos) << text;
        EXPECT_NE(text.find("kept aside as " + kept[0].filename().string()), std::string::npos) << text;
        EXPECT_NE(text.find("A new world starts."), std::string::npos) << text;
        EXPECT_EQ(state(), GAME_STATE::CONFIG) << "play waits";
        EXPECT_TRUE(pf::FPPause::Get());

        Click("btnNoticeOk");
        EXPECT_FALSE(Shown(std::string(Msgbox_notice::kName)));
        Click("SaveExit");
        ASSERT_EQ(scene(), "scene_mainmenu");
        EXPECT_EQ(ReadAll(kept[0]), bad) << "the save wrote the new world beside it, not over it";
        EXPECT_TRUE(WorldFile::Decode(ReadAll(worldFile(2))).ok);
    }
}

TEST_F(SlotSafetyTest, AskingWhetherASlotHasAWorldWritesNothing) {
    EXPECT_FALSE(SaveSlot::HasWorld(3));
    EXPECT_FALSE(SaveSlot::LoadWorld(3));
    EXPECT_FALSE(fs::exists(slotDir(3)));
    fs::create_directories(slotDir(3));
    // Three bytes that are no world: HasWorld asks whether the file is there, not whether it would
    // load.
    WriteAll(worldFile(3), {1, 2, 3});
    EXPECT_TRUE(SaveSlot::HasWorld(3));
}

// --- a failed save -------------------------------------------------------------------

struct Unwritable {
    const char* name;
    std::function<void(SlotSafetyTest& t)> make;  // spoils the slot's folder
    // A part of the box's text, not the whole of it.
    const char* reason;
};

TEST_F(SlotSafetyTest, AFailedSaveAndExitStaysSaysWhyAndRetrySavesOnceTheFolderIsBack) {
    // Each case spoils the place in its own way and names the reason the player must read. The
    // long path relies on a folder name of 300 characters, more than common file systems allow.
    std::vector<Unwritable> cases = {
        {"a file where the slot folder goes", [](SlotSafetyTest& t) { WriteAll(t.slotDir(2), {'x'}); },
         "something else is in its place"},
        {"a path too long", [](SlotSafetyTest& t) { pf::Paths::SetDataDir((t.dataDir() / std::string(300, 'd')).string()); },
         "The path of the data folder is too long."},
    };
    // A folder no one may write in, root included.
    if (fs::is_directory("/sys/kernel")) {
        // Added only where this folder exists; elsewhere the two cases above are run.
        cases.push_back({"a read-only folder", [](SlotSafetyTest&) { pf::Paths::SetDataDir("/sys/kernel/cubeclaw-test"); },
                         "The data folder is read-only."});
    }
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one data folder, so the world and the count saved by the round before
        // must go first.
        fs::remove_all(slotDir(2));
        store().DeleteKey("2_saveCount");
        PlayOn(2);
        PlaceMark();
        G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
        pf::FPPause::Set(true);
        Frame();
        // Nothing has been saved in this round, so the slot has no folder yet and a plain file can
        // take its name.
        c.make(*this);

        Click("SaveExit");
        EXPECT_EQ(scene(), "scene_game") << "a failed save does not leave";
        EXPECT_EQ(state(), GAME_STATE::CONFIG);
        ASSERT_TRUE(Shown(std::string(G_WndConfigHandler::kSaveFailedName)));
        EXPECT_NE(LabelText(std::string(G_WndConfigHandler::kSaveFailedName)).find(c.reason), std::string::npos)
            << LabelText(std::string(G_WndConfigHandler::kSaveFailedName));
        // At most 0 rather than exactly 0, since a settings save may have written a count below
        // the first real save.
        EXPECT_LE(store().GetInt("2_saveCount", 0), 0) << "not counted as saved";
        Click("btnSaveRetry");
        EXPECT_EQ(scene(), "scene_game") << "still failing";
        EXPECT_TRUE(Shown(std::string(G_WndConfigHandler::kSaveFailedName)));

        // The folder is back: Retry saves and leaves.
        pf::Paths::SetDataDir(dir.string());
        // Only the first case leaves a file here; the others moved the data folder and are undone
        // by the line above.
        if (fs::is_regular_file(slotDir(2))) fs::remove(slotDir(2));
        Click("btnSaveRetry");
        EXPECT_EQ(scene(), "scene_mainmenu");
        // The mark lived on in the running world through two failed attempts, so Retry writes the
        // current world.
        EXPECT_TRUE(FileHoldsMark(2));
        EXPECT_FALSE(data().IsNewData(2));
    }
}

TEST_F(SlotSafetyTest, QuitWithoutSavingLeavesForTheTitleAndTheSlotAsItWas) {
    PlayOn(2);
    PlaceMark();
    WriteAll(slotDir(2), {'x'});
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    Frame();
    Click("SaveExit");
    ASSERT_TRUE(Shown(std::string(G_WndConfigHandler::kSaveFailedName)));
    Click("btnQuitNoSave");
    EXPECT_EQ(scene(), "scene_mainmenu");
    EXPECT_LE(store().GetInt("2_saveCount", 0), 0) << "not counted as saved";
    // The file that blocked the folder is still there: quitting neither clears it nor tries to
    // save again.
    EXPECT_TRUE(fs::is_regular_file(slotDir(2))) << "nothing touched";
}

// --- closing the game ----------------------------------------------------------------

pf::InputEvent QuitEvent() { return pf::InputEvent::QuitAsked(); }

TEST_F(SlotSafetyTest, ClosingTheGameInPlaySavesTheSlotThenQuits) {
    PlayOn(2);
    PlaceMark();
    // No frame runs between this call and the checks, so the save and the quit request both happen
    // inside it.
    HandleLifecycleEvent(*engine, QuitEvent());
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(FileHoldsMark(2));
    EXPECT_FALSE(data().IsNewData(2));
}

TEST_F(SlotSafetyTest, AClosingWhoseSaveFailsStaysWithTheReasonUntilToldToQuit) {
    PlayOn(2);
    PlaceMark();
    WriteAll(slotDir(2), {'x'});
    HandleLifecycleEvent(*engine, QuitEvent());
    Frame();
    EXPECT_FALSE(engine->quitRequested());
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(pf::FPPause::Get());
    ASSERT_TRUE(Shown(std::string(G_WndConfigHandler::kSaveFailedName)));
    Click("btnSaveRetry");
    EXPECT_FALSE(engine->quitRequested());
    // The same button led to the title after a failed save-and-exit; here it ends the game,
    // because closing was what had been asked for.
    Click("btnQuitNoSave");
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_LE(store().GetInt("2_saveCount", 0), 0) << "not counted as saved";
}

TEST_F(SlotSafetyTest, ClosingOutsidePlayOrWithoutASlotJustQuits) {
    PlayOn(SaveSlot::kNoSlot);
    HandleLifecycleEvent(*engine, QuitEvent());
    EXPECT_TRUE(engine->quitRequested());
    // No folder named slot-1 appears, so having no slot is not treated as a slot number.
    EXPECT_FALSE(fs::exists(slotDir(-1)));
}

// --- autosave ------------------------------------------------------------------------

TEST_F(SlotSafetyTest, AutosaveSavesAfterThePeriodOfPlayAtUnevenFrameTimes) {
    store().SetInt(std::string(SlotAutosave::kSettingKey), 3);
    PlayOn(1);
    PlaceMark();
    // 2.9 s of play in frames of 13 and 50 ms.
    for (int i = 0; i < 92; ++i) Frame({}, i % 2 ? 0.05f : 0.013f);
    // 46 frames of 0.05 s and 46 of 0.013 s make 2.898 s, just short of the 3 s period.
    EXPECT_FALSE(fs::exists(worldFile(1)));
    // Time in a window does not count.
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
    Seconds(5.0f);
    // Had the 5 s in the window counted, the period would have passed and the file would be here.
    EXPECT_FALSE(fs::exists(worldFile(1)));
    G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
    pf::FPPause::Set(false);
    // Brings the play time to about 3.1 s, past the period.
    Seconds(0.2f, 0.05f);
    EXPECT_TRUE(FileHoldsMark(1));
    EXPECT_TRUE(pf::Log::Contains("autosave: slot 1 saved"));
    EXPECT_FALSE(data().IsNewData(1));
}

TEST_F(SlotSafetyTest, AutosaveIsOffAtZeroAndDefaultsToTwoMinutes) {
    PlayOn(1);
    // With no setting stored the period is the default, in seconds.
    EXPECT_EQ(Find("SlotAutosave")->GetComponent<SlotAutosave>()->period(), 120.0f);
    store().SetInt(std::string(SlotAutosave::kSettingKey), 0);
    // Play is entered again so that the scene is built with the new setting.
    PlayOn(1);
    PlaceMark();
    // If 0 were taken as a period, a save would be due at once and the file would appear within
    // these 10 s.
    Seconds(10.0f, 0.1f);
    EXPECT_FALSE(fs::exists(worldFile(1)));
}

TEST_F(SlotSafetyTest, LosingTheWindowOnATouchDeviceSavesAtOnce) {
    PlayOn(1);
    PlaceMark();
    const pf::InputEvent e = pf::InputEvent::WindowFocusLost();
    HandleLifecycleEvent(*engine, e);
    EXPECT_FALSE(fs::exists(worldFile(1))) << "a desktop keeps playing";
    input.SetForceTouch(true);
    HandleLifecycleEvent(*engine, e);
    // Checked without a frame in between: the save is finished when the call returns and does not
    // wait for the next update.
    EXPECT_TRUE(FileHoldsMark(1));
    EXPECT_FALSE(engine->quitRequested());
}

} // namespace
