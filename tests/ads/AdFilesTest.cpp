// The build's ad settings and our native ads file: what they accept, what they
// refuse, and what a missing or broken file does to the run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ads/AdRuntime.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTextFile.h"
#include "platform/ads/NativeAdFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/render/Texture.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIPainter.h"
#include "tests/ads/AdTestKit.h"

using namespace pf;
using namespace pf::test;

namespace {

// Erases the first match only and returns the text unchanged when there is none. The caller passes
// the line with its "\n", so no blank line stays behind in its place.
std::string Without(std::string text, const std::string& line) {
    size_t at = text.find(line);
    return at == std::string::npos ? text : text.erase(at, line.size());
}

// Swaps the first match only. With no match the good text comes back as it was, so a bad-line case
// built from it fails its test instead of passing unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Puts a "\r" before each "\n", as an editor on Windows would save the file. The text must hold
// bare "\n" ends, or they would become "\r\r\n".
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Matches on a part of a line, so a case may leave out the line number or the tail of a message.
// An empty list gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

} // namespace

TEST(AdSettingsTest, GoodFileFillsEveryPlacementWithItsSharedAndOwnIds) {
    // The two spaces at the end of the prefix indent just the first settings line. WithCrLf then
    // runs over the whole text, so one parse meets comments, blanks, indents and CRLF together.
    const std::string text = std::string("# account\n\n  ") + kTestAdSettings;  // comments, blanks, indent
    AdSettingsResult r = ParseAdSettings(WithCrLf(text));
    // Must be an ASSERT, because the next line dereferences the optional. The message checks for
    // an empty error list first, since front() on one is undefined.
    ASSERT_TRUE(r.settings) << (r.errors.empty() ? "" : r.errors.front());
    const AdSettings& s = *r.settings;
    struct Row {
        const AdPlacement& got;
        const char* media;
        const char* spot;
    };
    // The publisher id is shared by all four placements. The media ids are shared in pairs, 21 for
    // interstitial and banner and 22 for native and wall, while each spot id is its own.
    for (const Row& row : {Row{s.interstitial, "21", "31"}, Row{s.banner, "21", "32"}, Row{s.native, "22", "33"},
                           Row{s.wall, "22", "34"}}) {
        EXPECT_EQ(row.got.publisherId, "11");
        EXPECT_EQ(row.got.mediaId, row.media);
        EXPECT_EQ(row.got.spotId, row.spot);
    }
    EXPECT_EQ(s.storeUrl, "https://store.example/cubeclaw");
}

// A store link opens where the player is: a phone's own store on a phone (or in a
// phone's browser), the product's page everywhere else, and that page too on a
// phone the file names no store for.
TEST(AdSettingsTest, EachDeviceOpensTheStoreLinkOfItsKindOrElseTheProductsPage) {
    const std::string base = kTestAdSettings;
    // The new keys are simply appended, which works because the base text ends with a newline.
    // Otherwise the first key would run into the store_url value.
    AdSettingsResult both = ParseAdSettings(base + "store_url_android = https://play.example/app\n"
                                                   "store_url_ios = https://apps.example/app\n");
    ASSERT_TRUE(both.settings) << (both.errors.empty() ? "" : both.errors[0]);
    AdSettingsResult none = ParseAdSettings(base);
    ASSERT_TRUE(none.settings);
    struct Case {
        // A reference into the parse results, so `both` and `none` have to outlive the table.
        const AdSettings& settings;
        StorePlatform platform;
        const char* link;
    };
    const Case cases[] = {
        {*both.settings, StorePlatform::Android, "https://play.example/app"},
        {*both.settings, StorePlatform::Ios, "https://apps.example/app"},
        {*both.settings, StorePlatform::Other, "https://store.example/cubeclaw"},
        {*none.settings, StorePlatform::Android, "https://store.example/cubeclaw"},
        {*none.settings, StorePlatform::Ios, "https://store.example/cubeclaw"},
        {*none.settings, StorePlatform::Other, "https://store.example/cubeclaw"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.settings.StoreUrlFor(c.platform), c.link) << int(c.platform);
    // The optional links are links like any other.
    AdSettingsResult bad = ParseAdSettings(base + "store_url_android = market://details?id=x\n");
    // An optional key may be absent but not wrong: one bad link leaves no settings at all, even
    // though every required key in the file is good.
    EXPECT_FALSE(bad.settings);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("store_url_android is not an http(s) link"), std::string::npos) << bad.errors[0];
}

TEST(AdSettingsTest, AnyBadLineMakesTheWholeFileBadAndSaysWhich) {
    const std::string good = kTestAdSettings;
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {Replace(good, "inter_spot = 31", "inter_spot = 31a"), "line 4: inter_spot is not a decimal id: 31a"},
        {Replace(good, "publisher_id = 11", "publisher_id = -11"), "line 1: publisher_id is not a decimal id"},
        {Replace(good, "media_id_2 = 22", "media_id_2 ="), "line 3: media_id_2 is not a decimal id"},
        {Replace(good, "wall_spot = 34", "wall_spot = 123456789012345678901"), "wall_spot is not a decimal id"},
        {Replace(good, "https://store.example/cubeclaw", "ftp://store.example/cubeclaw"),
         "line 8: store_url is not an http(s) link"},
        {Replace(good, "https://store.example/cubeclaw", "javascript:alert(1)"), "store_url is not an http(s) link"},
        {Replace(good, "https://store.example/cubeclaw", "https:// spaced.example"), "store_url is not an http(s) link"},
        {Without(good, "banner_spot = 32\n"), "banner_spot is missing"},
        {good + "inter_spot = 99\n", "line 9: inter_spot given twice"},
        {good + "inter_sopt = 99\n", "line 9: unknown key inter_sopt"},
        {good + "just words\n", "line 9: not a 'key = value' line"},
        {good + "native_spot\t= 3\x1b" "3\n", "line 9: holds control characters"},
        {"", "publisher_id is missing"},
    };
    for (const Case& c : cases) {
        AdSettingsResult r = ParseAdSettings(c.text);
        EXPECT_FALSE(r.settings) << c.error;
        // Looks through all the errors, as one fault may bring others with it: the empty text, for
        // instance, lacks every key.
        EXPECT_TRUE(AnyContains(r.errors, c.error)) << "wanted: " << c.error
                                                    << "\ngot: " << (r.errors.empty() ? "nothing" : r.errors.front());
    }
    // A key with a bad value is reported once, not also as missing.
    AdSettingsResult bad = ParseAdSettings(Replace(good, "inter_spot = 31", "inter_spot = x"));
    // The count is the point here. AnyContains would still be satisfied if a second error called
    // the same key missing.
    EXPECT_EQ(bad.errors.size(), 1u);
}

TEST(NativeAdFileTest, BadLinesAreSkippedWithTheirNumbersAndGoodOnesKept) {
    const std::string text =
        "# title | description | sponsor | picture | link\n"
        "Cubeclaw | Dig and build. | Us | cube | https://ads.example/a\n"  // 2: good
        "No link | Opens the store. | Us | meat\n"                         // 3: good, 4 fields
        "Empty link | Also the store. | Us | claws |\n"                    // 4: good
        "Too | few | fields\n"                                             // 5
        "Dragon | A picture we never drew. | Us | dragon |\n"              // 6
        "Evil | Runs a file. | Us | cube | file:///etc/passwd\n"           // 7
        " | No title. | Us | cube |\n"                                      // 8
        "Long | " + std::string(kMaxAdDescription + 1, 'x') + " | Us | cube |\n"  // 9
        "Bell | Rings \a. | Us | cube |\n"                                 // 10
        "A | b | c | cube | https://x.example | extra\n";                  // 11
    NativeAdParse p = ParseNativeAds(text);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(p.ads.size(), 3u);
    EXPECT_EQ(p.ads[0].title, "Cubeclaw");
    EXPECT_EQ(p.ads[0].description, "Dig and build.");
    EXPECT_EQ(p.ads[0].sponsored, "Us");
    EXPECT_EQ(p.ads[0].picture, "cube");
    EXPECT_EQ(p.ads[0].link, "https://ads.example/a");
    EXPECT_EQ(p.ads[1].picture, "meat");
    EXPECT_EQ(p.ads[1].link, "");
    EXPECT_EQ(p.ads[2].picture, "claws");
    // Comparing the whole list fixes the order and the count too: each bad line gives exactly one
    // reason, and neither the comment nor a good line appears.
    EXPECT_EQ(p.skipped, (std::vector<std::string>{
                             "line 5: needs 4 or 5 fields separated by '|', has 3",
                             "line 6: unknown picture dragon",
                             "line 7: link is not http(s): file:///etc/passwd",
                             "line 8: title is empty",
                             "line 9: description is longer than 120",
                             "line 10: holds control characters",
                             "line 11: needs 4 or 5 fields separated by '|', has 6",
                         }));
}

// The ads know pictures only by the keys the game registers: a new key is a picture
// the ads file may name, and the SDK shows what its painter paints.
TEST(HouseAdContentTest, APictureKeyIsWhateverTheGameRegistered) {
    const std::string line = "Square | A test picture. | Us | test-square |\n";
    // Has to come before the registration below: the same line is refused now and accepted
    // afterwards, which shows that the key alone made the difference.
    EXPECT_EQ(ParseNativeAds(line).skipped, (std::vector<std::string>{"line 1: unknown picture test-square"}));
    // The picture is one flat colour, so any pixel tells whether this painter made it. The check
    // further down reads (5, 5) and expects its green, 200.
    HouseAdContent::Get().RegisterPicture("test-square", [] {
        return Image(kHouseAdPictureSize, kHouseAdPictureSize, Rgba{10, 200, 30, 255});
    });
    const NativeAdParse p = ParseNativeAds(line);
    ASSERT_EQ(p.ads.size(), 1u);
    EXPECT_EQ(p.ads[0].picture, "test-square");
    HouseAdSdk sdk(p.ads, "https://store.example/", nullptr);
    ASSERT_EQ(sdk.ads().size(), 1u);
    ASSERT_NE(sdk.ads()[0].image, nullptr);
    EXPECT_EQ(sdk.ads()[0].image->image().At(5, 5).g, 200);
    EXPECT_EQ(HouseAdContent::Get().PaintPicture("never-registered").At(0, 0).a, 255) << "a blank, not a hole";
}

// Gives each test a scratch assets folder with an empty "ads" folder in it. Tests write the files
// they need, load, and then read the outcome from the shared log.
class AdLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubeclaw-ads-XXXXXX").string();
        // mkdtemp fills in the X's inside `pattern` itself, so the path is copied to `dir` only
        // afterwards. A fatal failure in SetUp makes Google Test skip the test body.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "ads");
        // These tests cause errors on purpose, so the echo is off while they run; TearDown turns
        // it on again for the tests that follow.
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        // Get and Install leave their state in the process, beyond the fixture, so it is dropped
        // here before another test can see it.
        AdRuntime::Reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends as given. The stream is a temporary that closes at the
        // end of the statement, so the text is in the file before a Load that follows.
        std::ofstream(dir / "ads" / name, std::ios::binary) << text;
    }
    std::unique_ptr<AdRuntime> Load() {
        // Both callbacks just return false, so neither opens a link from within a test.
        return AdRuntime::Load(dir.string(), std::make_shared<LinkOpener>([] { return false; },
                                                                        [](const std::string&) { return false; }));
    }
    // Searches everything logged since the last Log::Clear(), at error level only. A test with
    // several loads clears the log between them, or an old message would satisfy a new check.
    static bool ErrorContains(const std::string& part) {
        for (const LogLine& l : Log::Lines()) {
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::filesystem::path dir;
};

TEST_F(AdLoadTest, MissingOrBadSettingsTurnTheAdsOffWithClearErrors) {
    EXPECT_EQ(Load(), nullptr);
    EXPECT_TRUE(ErrorContains("ads.cfg: cannot be read"));
    EXPECT_TRUE(ErrorContains("ads: off, the game runs without ads"));

    Log::Clear();
    Write("ads.cfg", Replace(kTestAdSettings, "native_spot = 33", "native_spot = thirty-three"));
    EXPECT_EQ(Load(), nullptr);
    EXPECT_TRUE(ErrorContains("ads.cfg: line 6: native_spot is not a decimal id: thirty-three"));
    EXPECT_TRUE(ErrorContains("ads: off"));

    Log::Clear();
    // One byte over the limit. The content is a single long comment, so without the size check the
    // complaint would be about missing keys instead.
    Write("ads.cfg", std::string(kMaxAdFileBytes + 1, '#'));
    EXPECT_EQ(Load(), nullptr);
    EXPECT_TRUE(ErrorContains("ads.cfg: is bigger than"));
}

TEST_F(AdLoadTest, GoodSettingsWithABadAdsListStillRunOnTheGoodLines) {
    Write("ads.cfg", kTestAdSettings);
    std::unique_ptr<AdRuntime> ads = Load();
    ASSERT_NE(ads, nullptr);
    // Unlike ads.cfg, a missing native.txt is logged as an error but does not turn the ads off.
    EXPECT_TRUE(ErrorContains("native.txt: cannot be read"));
    EXPECT_EQ(ads->settings().wall.spotId, "34");
    // A cast to a reference throws std::bad_cast when the SDK is of another type, so the test
    // fails rather than reading the wrong object.
    ASSERT_EQ(dynamic_cast<HouseAdSdk&>(ads->sdk()).ads().size(), 1u) << "the built-in ad stands in";

    Log::Clear();
    Write("native.txt", std::string(kTestNativeAds) + "broken line\n");
    ads = Load();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ErrorContains("native.txt: line 3: needs 4 or 5 fields"));
    // Refers into the SDK of the runtime just loaded, so it is taken after `ads` is reassigned and
    // holds only until that runtime goes away.
    const std::vector<NativeAd>& list = dynamic_cast<HouseAdSdk&>(ads->sdk()).ads();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].title, "Second ad");
    ASSERT_NE(list[1].image, nullptr);
    EXPECT_EQ(list[1].image->width(), kHouseAdPictureSize);
}

TEST_F(AdLoadTest, GetLoadsFromTheAssetsFolderOnceAndStaysOffWhenItFails) {
    // Kept so the real folder can be put back. The checks before that are EXPECTs, which do not
    // leave the test early.
    const std::string assets = Paths::AssetsDir();
    Paths::SetAssetsDir(dir.string());  // no ads.cfg in it
    EXPECT_EQ(AdRuntime::Get(), nullptr);
    // The second call must repeat the stored failure without trying again; the count of "ads: off"
    // lines below would be 2 if it did.
    EXPECT_EQ(AdRuntime::Get(), nullptr);
    Paths::SetAssetsDir(assets);
    int offLines = 0;
    for (const LogLine& l : Log::Lines()) offLines += l.text.find("ads: off") != std::string::npos;
    EXPECT_EQ(offLines, 1) << "decided once for the run";

    AdRuntime::Reset();
    EXPECT_NE(AdRuntime::Get(), nullptr) << "after a reset the game's own assets load";
    // Installing null is a decision too: Get stays null although the folder now holds good files,
    // and does not load them by itself.
    AdRuntime::Install(nullptr);
    EXPECT_EQ(AdRuntime::Get(), nullptr);
}

// The files the game ships with must load without a single skipped line.
TEST_F(AdLoadTest, ShippedFilesAreClean) {
    // Built from the source folder, not the scratch one, so the real files are read whatever the
    // working directory is.
    const std::string assets = std::string(CUBECLAW_SOURCE_DIR) + "/assets";
    std::unique_ptr<AdRuntime> ads = AdRuntime::Load(assets);
    ASSERT_NE(ads, nullptr);
    for (const LogLine& l : Log::Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    EXPECT_TRUE(IsWebLink(ads->settings().storeUrl));
    // A desktop (this machine) never opens a phone store's page.
    EXPECT_EQ(ThisStorePlatform(), StorePlatform::Other);
    const std::string& desktop = ads->settings().StoreUrlFor(StorePlatform::Other);
    EXPECT_EQ(desktop.find("play.google.com"), std::string::npos) << desktop;
    EXPECT_EQ(desktop.find("apps.apple.com"), std::string::npos) << desktop;
    // StoreUrlFor falls back to the product's page when no Android link is given, so a difference
    // here means the shipped file names one.
    EXPECT_NE(ads->settings().StoreUrlFor(StorePlatform::Android), desktop);
    EXPECT_GE(dynamic_cast<HouseAdSdk&>(ads->sdk()).ads().size(), 3u);
}

// An ad's description comes from a file and is shown in a label that wraps to its box.
TEST(AdTextWrapTest, ADescriptionBreaksAtSpacesToFitItsBox) {
    // The box is measured from the text itself, so "aaa bbb" fits exactly and nothing depends on
    // the font's size in pixels.
    const float width = UIPainter::MeasureText("aaa bbb", 20.0f).x;
    Label label;
    label.wrap = true;
    label.size = {width, 100.0f};
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The space at a break is dropped and a double space shrinks to one. Empty text still gives
    // one empty line, not an empty list.
    for (const Case& c : {Case{"aaa bbb ccc", {"aaa bbb", "ccc"}}, Case{"aaa  bbb", {"aaa bbb"}},
                          Case{"a b c d e f g", {"a b c d", "e f g"}}, Case{"", {""}}}) {
        label.text = c.text;
        EXPECT_EQ(label.Lines(width, 20.0f), c.lines) << c.text;
    }
    // A word wider than the box is broken inside rather than left to run over it.
    label.text = "aaaaaaaaaa b";
    std::string joined;
    const std::vector<std::string> lines = label.Lines(width, 20.0f);
    EXPECT_GT(lines.size(), 1u);
    for (const std::string& line : lines) {
        EXPECT_LE(UIPainter::MeasureText(line, 20.0f).x, width) << line;
        joined += line;
    }
    // The pieces are joined without a separator, so the space must have survived inside a line:
    // the rest of the long word and "b" share the last one. If seven characters fit, the lines are
    // "aaaaaaa" and "aaa b".
    EXPECT_EQ(joined, "aaaaaaaaaa b") << "nothing lost";
}
