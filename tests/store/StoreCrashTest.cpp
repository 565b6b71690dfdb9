#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/KeyValueStore.h"
#include "tests/store/StoreTestDir.h"

using pf::KeyValueStore;

namespace {

// Long and of varying length, so a write spans several pages and the kill can land between them.
std::string Echo(int32_t i) { return std::to_string(i) + ":" + std::string(size_t(i) * 7919 % 60000, char('a' + i % 26)); }

// Generation i of a family of strings: its size changes with i, so a save that
// landed halfway would show as a wrong count or mixed values.
KeyValueStore::Strings Family(int32_t i) {
    KeyValueStore::Strings family;
    for (int32_t k = 0; k < 4 + i % 9; ++k) family["map." + std::to_string(k)] = std::to_string(i);
    return family;
}

// Runs in the forked child: writes the counter, its echo and the family in turn,
// reporting each finished round, until it is killed.
[[noreturn]] void WriteUntilKilled(const std::string& path, int32_t from, int report) {
    KeyValueStore store(path);
    for (int32_t i = from;; ++i) {
        if (!store.SetInt("counter", i)) _exit(3);
        if (!store.SetString("echo", Echo(i))) _exit(4);
        if (!store.ReplaceStrings("map.", Family(i))) _exit(5);
        if (write(report, &i, sizeof i) != sizeof i) _exit(6);
    }
}

// Which generation the stored family is, or -1 if it is none.
int32_t FamilyGeneration(KeyValueStore& store) {
    const KeyValueStore::Strings family = store.StringsWithPrefix("map.");
    if (family.empty()) return -1;
    const int32_t generation = std::stoi(family.begin()->second);
    return family == Family(generation) ? generation : -1;
}

using StoreCrash = StoreTestDir;

TEST_F(StoreCrash, WriterKilledMidWriteLeavesTheOldOrTheNewValue) {
    int32_t known = 0;
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.SetInt("counter", known));
        ASSERT_TRUE(store.SetString("echo", Echo(known)));
        ASSERT_TRUE(store.ReplaceStrings("map.", Family(known)));
    }
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(path, known + 1, fds[1]);
        }
        close(fds[1]);
        // Let the writer get a varying number of pairs done, then kill it wherever it is.
        int32_t last = known, got = 0;
        for (int n = 1 + (round * 7) % 13; n > 0 && read(fds[0], &got, sizeof got) == sizeof got; --n) last = got;
        // A report wakes us just as the next write begins; a varying pause moves the
        // kill into the journal, the database pages or the syncs.
        usleep(useconds_t(round * 1597 % 12000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        KeyValueStore store(path);
        const int32_t counter = store.GetInt("counter", -1);
        // The round reported last is in; the write after it may or may not be, and
        // each write is whole: the echo and the family trail the counter by at most one.
        EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
        const std::string echo = store.GetString("echo");
        const bool echoCurrent = echo == Echo(counter);
        EXPECT_TRUE(echoCurrent || echo == Echo(counter - 1)) << echo.substr(0, 20);
        const int32_t family = FamilyGeneration(store);
        EXPECT_TRUE(family == counter - 1 || (echoCurrent && family == counter)) << "family " << family;
        ASSERT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
        ASSERT_TRUE(BrokenFiles().empty());
        known = counter;
    }
}

} // namespace
