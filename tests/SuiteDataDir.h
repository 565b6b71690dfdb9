#pragma once
// Where the test suite keeps what the game would keep in a player's data folder.
// The test binary's own main makes, before any test runs, a scratch folder for the
// process with a home of its own: HOME and the XDG folders point into it, so even
// the game's fall-back (an unset data folder resolves under $HOME) cannot reach the
// person's ~/.local/share/cubeclaw. A test that moves the data folder puts it back
// with UseSuiteDataDir(), never by clearing it; after every test a check fails the
// test if the data folder or the settings store lies outside the suite's scratch
// folder, or inside a folder of the person running it.
#include <string>

namespace suite {

// The process's scratch folder (holds the home and the data folder).
const std::string& Root();
// The data folder every test starts with.
const std::string& DataDir();
// The per-user folders the game would use without the suite's own home: never to be
// read or written, only compared against.
bool IsUserDataPath(const std::string& path);
// Back to DataDir(), with the settings store closed so it opens there next.
void UseSuiteDataDir();

} // namespace suite
