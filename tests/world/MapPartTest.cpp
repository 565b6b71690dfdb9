/*
 * Checks how the text of a map part becomes blocks in a world, from single quoted fields up to
 * whole resource files. MapPartParser cuts the text into fields and groups them into records and
 * errors; G_MapPartLoader then adds a record's offset to a centre and writes iron (6) or air (0)
 * there. The first tests call the parser alone, the next ones stamp parsed text into a small world
 * filled by hand, and the later ones load parts by name. The log, the assets folder and the global
 * locale are shared by the whole process, so tests clear or restore them around their checks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <regex>

#include "tests/world/WorldFixture.h"
#include "world/G_MapPartLoader.h"
#include "world/MapPartParser.h"

using pf::Log;

namespace {

// The field pattern, for comparing the hand-written scanner against.
const std::regex kFieldPattern(R"re(("([^\\"]*(\\.[^\\"]*)*)"))re");

// The pattern's answer for one field. Position and length cover the opening and closing quotes;
// value does not include them.
struct RegexField {
    size_t position, length;
    std::string value;
};

// Walks the matches from left to right without overlap, so a quote that closes one field cannot
// open the next.
std::vector<RegexField> RegexFields(const std::string& text) {
    std::vector<RegexField> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kFieldPattern); it != std::sregex_iterator(); ++it) {
        std::string v = it->str();
        v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
        out.push_back({size_t(it->position()), size_t(it->length()), v});
    }
    return out;
}

// Runs both readers over the same texts and requires equal positions, lengths and values. The
// texts lean on the hard spots: escaped quotes, doubled backslashes before a closing quote, a
// backslash before a line break, and fields that never close.
TEST(MapPartFields, ScannerFindsWhatThePatternFinds) {
    const std::string texts[] = {
        R"("0","1,2,3","x")",
        R"(  "a" junk "b"  )",
        R"("escaped \" quote" "next")",
        R"("back\\slash" "x\\" "y")",
        R"("\\\"" "\"")",
        "\"unterminated",
        "\"a\" \"unterminated",
        "\"ok\" \"bad \\\n escape\" \"after\" \"",
        "\"cr \\\r\" \"lf\\\n\" \"z\"",
        "\"\\",
        "\"trailing\\\"",
        "\"\" \"\"\"\"",
        "\"multi\nline\" \"tab\\\there\"",
        "no fields at all",
        "\"x\\a\\b\\c\" \"\\\"\\\"\\\"\"",
        "\"one\"\"two\"\"three\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::vector<RegexField> expected = RegexFields(text);
        std::vector<MapPartField> got = MapPartParser::Fields(text);
        // Must be an ASSERT: the loop below indexes both lists with one counter, so a shorter
        // expected list would be read past its end.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].position, expected[i].position) << i;
            EXPECT_EQ(got[i].length, expected[i].length) << i;
            EXPECT_EQ(got[i].value, expected[i].value) << i;
        }
    }
}

TEST(MapPartFields, LongTextsScanInOnePass) {
    // Long runs of quotes and backslashes, which a backtracking pattern matcher
    // handles badly, scan in one pass.
    std::string text(200000, '"');
    // The x takes the first quote and the backslash the last, which leaves 199998 quotes in a row.
    // They pair up into 99999 empty fields.
    text[0] = 'x';
    text.back() = '\\';
    // The 100000 backslashes pair up into 50000 escapes, so the final quote is not escaped and
    // closes the single field.
    EXPECT_EQ(MapPartParser::Fields(std::string(1, '"') + std::string(100000, '\\') + "\"").size(), 1u);
    EXPECT_EQ(MapPartParser::Fields(text).size(), 99999u);
}

TEST(MapPartFields, LinesAreCountedForErrors) {
    auto fields = MapPartParser::Fields("\"a\"\n\n\"b\" \"c\nd\" \"e\"");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].line, 1);
    EXPECT_EQ(fields[1].line, 3);
    EXPECT_EQ(fields[2].line, 3);
    EXPECT_EQ(fields[3].line, 4);
}

// An id may have a sign, leading zeros and spaces around it, but 99999999999 is refused because it
// does not fit an int. An offset needs three finite floats: 1e400 is too large even for a double,
// and 1e39 fits a double but not a float. Text after a third comma is ignored, while 0x1 fails
// because x1 is left over after the 0.
TEST(MapPartNumbers, IdsAndOffsetsParseInTheCLocale) {
    struct {
        const char* text;
        bool ok;
        int id;
    } ids[] = {{"0", true, 0}, {"-7", true, -7}, {"+3", true, 3}, {" 12 ", true, 12}, {"007", true, 7},
               {"", false, 0}, {"1.5", false, 0}, {"abc", false, 0}, {"1 2", false, 0}, {"+-1", false, 0},
               {"99999999999", false, 0}, {"+", false, 0}, {"0x10", false, 0}};
    for (const auto& c : ids) {
        auto id = MapPartParser::ParseId(c.text);
        EXPECT_EQ(id.has_value(), c.ok) << c.text;
        // Skips the value check when the outcome was already wrong, so an empty optional is not
        // dereferenced.
        if (id && c.ok) {
            EXPECT_EQ(*id, c.id) << c.text;
        }
    }
    struct {
        const char* text;
        bool ok;
        glm::vec3 v;
    } offsets[] = {{"1,2,3", true, {1, 2, 3}},        {"-0.5,0,0", true, {-0.5f, 0, 0}},
                   {" 1 , +2 ,-3.25", true, {1, 2, -3.25f}}, {"1e1,.5,5.", true, {10, 0.5f, 5}},
                   {"1,2,3,junk", true, {1, 2, 3}},   {"1,2,3,", true, {1, 2, 3}},
                   {"1,2", false, {}},                {"1,,3", false, {}},
                   {"a,b,c", false, {}},              {"1;2;3", false, {}},
                   {"nan,0,0", false, {}},            {"inf,0,0", false, {}},
                   {"1e400,0,0", false, {}},          {"0,1e39,0", false, {}},
                   {"1,5,3", true, {1, 5, 3}},        {"0,5 ,0x1", false, {}}};
    for (const auto& c : offsets) {
        auto v = MapPartParser::ParseOffset(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_EQ(*v, c.v) << c.text;
        }
    }
}

// A decimal comma in the program's locale must not change how map parts read.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(MapPartNumbers, TheGlobalLocaleDoesNotMatter) {
    // The locale takes ownership of the new facet through its reference count, so nothing here
    // deletes it.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    auto v = MapPartParser::ParseOffset("0.5,1.25,-2.5");
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise keep
    // the decimal comma for the tests that follow.
    std::locale::global(old);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, glm::vec3(0.5f, 1.25f, -2.5f));
}

// Records stamped into a 32-cube world of stone, so both iron and carved air show.
class MapPartStamp : public ::testing::Test {
protected:
    // Also called directly by the table tests before each case, so that a case starts with solid
    // stone and an empty log and cannot see the cells or lines of the one before.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        w._worldX = w._worldY = w._worldZ = 32;
        // The size fields and the grid are set by hand, as no engine or scene runs here. Both must
        // say 32, or the bounds and the cells would disagree.
        w._data = BlockGrid(32, 32, 32);
        std::fill(w._data.cells.begin(), w._data.cells.end(), uint8_t(2));
    }
    // Parses and stamps in one go. Errors found by the parser are dropped here, since Stamp does
    // not log them; tests that care about them call Parse themselves.
    int Stamp(const std::string& text, glm::vec3 centre = {15, 13, 24}) {
        return G_MapPartLoader::Stamp(w, MapPartParser::Parse(text), centre, "t");
    }
    G_World w;
};

TEST_F(MapPartStamp, RecordsPlaceIronOrCarveAirRelativeToTheCentre) {
    struct {
        const char* text;
        glm::ivec3 cell;
        uint8_t id;
    } cases[] = {
        {R"("0","1,2,3","")", {16, 15, 27}, 6},
        {R"("5","0,0,0","")", {15, 13, 24}, 0},
        {R"("0","0,0,0","a" "1","0,0,0","b")", {15, 13, 24}, 0},  // the later record wins
        {R"("1","0,0,0","a" "0","0,0,0","b")", {15, 13, 24}, 6},
        {"words, \"0\" ,,\n; \"1,2,3\" more words\n\"ignored label\" tail", {16, 15, 27}, 6},
        {R"("0","-0.5,0,0","")", {14, 13, 24}, 6},  // 14.5 truncates toward zero
        {R"("-1","0.9,-0.9,0","")", {15, 12, 24}, 0},
        {R"("0","-15.5,0,0","")", {0, 13, 24}, 6},   // -0.5 truncates to cell 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        // Only a lower bound, because two of the cases hold two records for the same cell.
        EXPECT_GE(Stamp(c.text), 1);
        EXPECT_EQ(w.Block(c.cell.x, c.cell.y, c.cell.z), c.id);
        // The world starts as stone throughout, so exactly one cell with the new id shows that no
        // other cell was written.
        EXPECT_EQ(std::count(w._data.cells.begin(), w._data.cells.end(), c.id == 6 ? 6 : 0), 1);
        EXPECT_TRUE(Log::Lines().empty());
    }
}

// A part of many bad records says so in one line each for the parse and the stamp,
// naming the first and counting the rest.
TEST_F(MapPartStamp, ManyBadRecordsAreCountedInOneLine) {
    std::string text = "\"0\",\"1,2,3\",\"\"\n";
    // These parse well but miss the world: 15 + 900 = 915. They are records 2 to 5001, so the log
    // names record 2 and counts the other 4999.
    for (int i = 0; i < 5000; ++i) text += "\"0\",\"900,0,0\",\"\"\n";
    // These fail in the parser instead, so they end up in part.errors and never reach the
    // stamping.
    for (int i = 0; i < 3000; ++i) text += "\"x\",\"0,0,0\",\"\"\n";
    MapPartText part = MapPartParser::Parse(text);
    ASSERT_EQ(part.errors.size(), 3000u);
    EXPECT_EQ(G_MapPartLoader::Stamp(w, part, {15, 13, 24}, "t"), 1);
    // One line, not two: Stamp reports just the cells outside the world and leaves the parser's
    // 3000 errors to its caller.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].text, "map part t, record 2 (line 2): cell (915, 13, 24) lies outside the world "
                                    "(and 4999 more such records after it); left out");
}

// Each text starts with a good record and breaks the second in a different way, so a case checks
// both the message and that the good record survives. Cells are named after adding the centre: 15
// + 20 = 35 is past the last cell, 31, and 13 - 14 = -1 is below the first. An offset of 1e30
// gives "far away" instead of a cell number.
TEST_F(MapPartStamp, BadRecordsAreLeftOutAndNamed) {
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"\"0\",\"1,2,3\",\"\"\n\"0\",\"20,0,0\",\"\"", "record 2 (line 2): cell (35, 13, 24) lies outside the world"},
        {R"("0","1,2,3","" "0","0,-14,0","")", "record 2 (line 1): cell (15, -1, 24) lies outside the world"},
        {R"("0","1,2,3","" "0","0,0,1e30","")", "record 2 (line 1): cell far away lies outside the world"},
        {R"("0","1,2,3","" "x","0,0,0","")", "record 2 (line 1): id \"x\" is not a whole number"},
        {R"("0","1,2,3","" "0","0,0","")", "record 2 (line 1): offset \"0,0\" is not three numbers x,y,z"},
        {R"("0","1,2,3","" "0","0,0,0")", "record 2 (line 1) has 2 of its 3 fields"},
        {R"("0","1,2,3","" "0")", "record 2 (line 1) has 1 of its 3 fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        MapPartText part = MapPartParser::Parse(c.text);
        // Stamp does not log parser errors, so they are logged here with the same prefix. That
        // lets one check below serve both kinds of error.
        for (const std::string& e : part.errors) Log::Error("map part t, " + e);
        EXPECT_EQ(G_MapPartLoader::Stamp(w, part, {15, 13, 24}, "t"), 1);
        EXPECT_EQ(w.Block(16, 15, 27), 6);  // the good record still applies
        EXPECT_EQ(std::count(w._data.cells.begin(), w._data.cells.end(), 2), 32 * 32 * 32 - 1);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].text.find(std::string("map part t, ") + c.error), std::string::npos)
            << Log::Lines()[0].text;
        EXPECT_EQ(Log::Lines()[0].level, pf::LogLevel::Error);
    }
}

TEST_F(WorldFixture, MissingResourceLogsAndChangesNothing) {
    G_World& w = StartWorld({.trees = false});
    // A full copy of the cells, so the comparison at the end notices a change anywhere in the
    // grid.
    BlockGrid before = w._data;
    Log::Clear();
    EXPECT_EQ(G_MapPartLoader::Load({15, 13, 24}, "no_such_part"), 0);
    EXPECT_TRUE(Log::Contains("map part no_such_part: text resource not found"));
    EXPECT_TRUE(w._data == before);
}

// A resources folder whose parts are anything but small text files: each is left out
// with one line that says why, and nothing is read from a device or a pipe.
TEST_F(WorldFixture, ResourcesThatAreNotSmallFilesAreLoggedAndLeftOut) {
    G_World& w = StartWorld({.trees = false});
    const BlockGrid before = w._data;
    TempDir assets;
    const std::filesystem::path res = assets.path() / "resources";
    std::filesystem::create_directories(res / "folder.txt");
    std::filesystem::create_symlink("/dev/zero", res / "zero.txt");
    ASSERT_EQ(mkfifo((res / "pipe.txt").c_str(), 0600), 0);
    // Starts with a valid record, so reading the file in spite of its size would change the world
    // and fail the last check. The temporary stream closes at the end of this statement, before
    // the file is resized.
    std::ofstream(res / "huge.txt") << "\"0\",\"1,2,3\",\"\"\n";
    std::filesystem::resize_file(res / "huge.txt", pf::Resources::kMaxTextBytes + 1);
    const std::string previous = pf::Paths::AssetsDir();
    pf::Paths::SetAssetsDir(assets.path().string());
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"folder", "is a folder, not a file; left out"},
        {"zero", "is not a regular file"},
        {"pipe", "is not a regular file"},
        {"huge", "is 1048577 bytes, more than the 1048576 allowed; left out"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        EXPECT_EQ(G_MapPartLoader::Load({15, 13, 24}, c.name), 0) << c.name;
        ASSERT_EQ(Log::Lines().size(), 1u) << c.name;
        const std::string line = Log::Lines()[0].text;
        // rfind with start 0 can match only at the beginning, so this tests for a prefix. The path
        // is given without .txt, as the extension may follow the prefix.
        EXPECT_EQ(line.rfind(std::string("map part ") + c.name + ": text resource " + (res / c.name).string(), 0), 0u)
            << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    pf::Paths::SetAssetsDir(previous);
    EXPECT_TRUE(w._data == before);
}

// Errors quote the part's own bytes; control bytes in them reach the log escaped, so
// one error is always one plain line.
TEST_F(WorldFixture, MapPartErrorsEscapeTheBytesTheyQuote) {
    G_World& w = StartWorld({.trees = false});
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "resources");
    // Opened as binary so the control bytes are written exactly as given. The first record has a
    // bad id containing an escape byte; the second has a bad offset containing a carriage return,
    // a bell and 0xff.
    std::ofstream(assets.path() / "resources" / "odd.txt", std::ios::binary)
        << "\"\x1b[2J\",\"0,0,0\",\"\"\n\"0\",\"1,\r2\x07\xff,3\",\"\"";
    const std::string previous = pf::Paths::AssetsDir();
    pf::Paths::SetAssetsDir(assets.path().string());
    Log::Clear();
    G_MapPartLoader::Load(w, {15, 13, 24}, "odd");
    pf::Paths::SetAssetsDir(previous);
    ASSERT_EQ(Log::Lines().size(), 2u);
    EXPECT_NE(Log::Lines()[0].text.find("id \"\\x1b[2J\" is not a whole number"), std::string::npos)
        << Log::Lines()[0].text;
    EXPECT_NE(Log::Lines()[1].text.find("offset \"1,\\x0d2\\x07\\xff,3\""), std::string::npos)
        << Log::Lines()[1].text;
    for (const pf::LogLine& line : Log::Lines()) {
        // Read as unsigned char so that 0xff compares as 255. Where char is signed it would be -1,
        // and the last comparison could never match.
        for (unsigned char b : line.text) EXPECT_FALSE(b < 0x20 || b == 0x7f || b == 0xff) << line.text;
    }
}

// An engine exists but no scene is loaded, so the overload that takes no world has none to find.
// It must return 0 instead of failing.
TEST(MapPartLoad, WithoutAWorldItLogsAndReturns) {
    pf::Engine engine;
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_EQ(G_MapPartLoader::Load({15, 13, 24}, "test"), 0);
    EXPECT_TRUE(Log::Contains("G_Worldis nothing"));
}

// Makes no Load call of its own: the shrine is already there when StartWorld returns.
TEST_F(WorldFixture, TheShrineIsStampedHollowAroundTheCentre) {
    G_World& w = StartWorld({.trees = false});
    const glm::ivec3 c(15, 13, 24);
    // Reads a block by its offset from the centre, the same way the records give their positions.
    auto at = [&](int dx, int dy, int dz) { return w.Block(c.x + dx, c.y + dy, c.z + dz); };
    // Inside: air for the boss to stand in, on an iron floor.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -3; dz <= 3; ++dz) {
            EXPECT_EQ(at(dx, -1, dz), 6);
            for (int dy = 0; dy <= 3; ++dy) EXPECT_EQ(at(dx, dy, dz), 0) << dx << "," << dy << "," << dz;
        }
    // Iron walls all round, open only at the doorway on the -z side and three windows.
    int openings = 0;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -4; dz <= 4; ++dz) {
            // Skips the inside, leaving the ring of cells where dx or dz is 4 or -4.
            if (std::abs(dx) != 4 && std::abs(dz) != 4) continue;
            for (int dy = 0; dy <= 3; ++dy) {
                // Three cells wide and two high, so 6 cells.
                bool door = dz == -4 && std::abs(dx) <= 1 && dy <= 1;
                if (at(dx, dy, dz) == 0) ++openings;
                if (door) {
                    EXPECT_EQ(at(dx, dy, dz), 0);
                }
            }
        }
    // The 6 door cells were each checked to be air, so a total of 9 leaves exactly three open
    // cells for the windows.
    EXPECT_EQ(openings, 6 + 3);
    // The way in is clear: the path in front of the door is carved.
    for (int dz = -7; dz <= -5; ++dz) EXPECT_EQ(at(0, 0, dz), 0);
    // A roof with a skylight, and corner pillars rising above it.
    EXPECT_EQ(at(0, 4, 0), 0);
    EXPECT_EQ(at(2, 4, 2), 6);
    for (int sx : {-4, 4})
        for (int sz : {-4, 4}) EXPECT_EQ(at(sx, 5, sz), 6);
}

} // namespace
