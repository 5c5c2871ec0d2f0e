/*
 * Exercises PreferenceStore through real files in a temporary folder. A store reads its file when
 * it is constructed, the setters change only memory, and Save writes the result, so the tests
 * check persistence by opening a second store on the same path. Damage is injected by writing raw
 * bytes with Storage first, and the captured log tells a wholly rejected file from a single
 * rejected entry. The last test kills a forked writer repeatedly to check that a save is all or
 * nothing.
 */
#include "engine/platform/PreferenceStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// Must match the store's log text exactly. Several tests expect a count of 0, and those would go
// on passing after a rewording, so keep the two in step.
constexpr const char* kDamaged = "Preferences: damaged file, starting from defaults";

TEST(PreferenceStore, ValuesOfEveryTypeSurviveASaveAndALoad) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        PreferenceStore store(file);
        store.SetInt("muM46mbgv4674mblh353", 1);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, which
        // would make its negation a wider type.
        store.SetInt("negative", -2147483647 - 1);
        store.SetFloat("387649jvukg3563jv2gvhjkh", 0.1f);
        store.SetFloat("whole", 2.0f);
        // Non-ASCII letters, quotes and a newline make the string depend on correct JSON escaping
        // in both directions.
        store.SetString("name", "Välk \"quoted\"\n");
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore loaded(file);
    EXPECT_EQ(loaded.GetInt("muM46mbgv4674mblh353"), 1);
    EXPECT_EQ(loaded.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(loaded.GetFloat("387649jvukg3563jv2gvhjkh"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("whole", -1.0f), 2.0f);
    // 2.0 and 2 are the same number in JSON, so the type has to come from the tag saved beside the
    // value. Asking for an int must give the default -1, not 2.
    EXPECT_EQ(loaded.GetInt("whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(loaded.GetString("name"), "Välk \"quoted\"\n");
}

TEST(PreferenceStore, MissingKeysAndKeysOfAnotherTypeGiveTheDefault) {
    test::TempFolder folder;
    PreferenceStore store(folder / "prefs.json");
    store.SetInt("i", 5);
    store.SetString("s", "x");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // No conversion takes place between types: the stored int 5 is not returned as 5.0, the
    // caller's default is.
    EXPECT_EQ(store.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 3), 3);
    store.SetFloat("i", 0.25f);  // a key takes the type of its last write
    EXPECT_EQ(store.GetFloat("i"), 0.25f);
    EXPECT_EQ(store.GetInt("i", 9), 9);
}

TEST(PreferenceStore, DeleteKeyDeleteAllAndHasKey) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    // A fresh store reads only what is on disk, so this shows that the deletion was saved and not
    // just made in memory.
    EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PreferenceStore(file).HasKey("b"));
}

TEST(PreferenceStore, UnsavedChangesAreNotWritten) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("a", 1);
    EXPECT_FALSE(Storage::Exists(file));
}

TEST(PreferenceStore, DefaultStoreLivesInTheDataFolder) {
    test::TempFolder folder;
    // The data folder is process-wide and has to be set before the default constructor runs, which
    // takes its path from it. It is cleared at the end so that later tests do not point at a
    // folder that has been deleted.
    Storage::SetDataFolder(folder.path());
    PreferenceStore store;
    EXPECT_EQ(store.file(), folder / "prefs.json");
    Storage::SetDataFolder({});
}

class DamagedPreferences : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPreferences, LoadAsAnEmptyStoreWithOneDebugLine) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, GetParam()));
    // The capture has to exist before the store, because the damage is logged during construction.
    LogCapture log;
    const PreferenceStore store(file);
    // The cut-short case holds a complete entry for "a", yet it must not be kept: a file that
    // fails to parse yields no entries.
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(log.Count(kDamaged), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferences,
                         ::testing::Values("",                                 // empty
                                           "{\"a\": {\"int\": 1}",             // cut short
                                           "[1, 2]",                           // not an object
                                           "\xff\xfe{}"));

class DamagedPreferenceEntry : public ::testing::TestWithParam<const char*> {};

// One bad entry (a volume written as null after overflowing, say) must not reset the player's other settings.
TEST_P(DamagedPreferenceEntry, IsLeftOutAloneWithADebugLineNamingIt) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    // Builds a valid object around the bad entry. The parameter 1, for example, gives {"good":
    // {"int": 7}, "a": 1}, so only the entry is at fault and the file still parses.
    ASSERT_TRUE(Storage::WriteFileAtomic(file, std::string("{\"good\": {\"int\": 7}, \"a\": ") + GetParam() + "}"));
    LogCapture log;
    const PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("good", 0), 7);
    EXPECT_EQ(log.Count("Preferences: damaged entry \"a\", using its default"), 1);
    EXPECT_EQ(log.Count(kDamaged), 0);
}

// 4294967296 is 2 to the 32nd, which a plain narrowing to 32 bits would turn into a believable 0.
// 1e39 is a valid double but exceeds the largest float, about 3.4e38. The last entry carries two
// tags, so neither can be preferred.
INSTANTIATE_TEST_SUITE_P(Entries, DamagedPreferenceEntry,
                         ::testing::Values("1",                          // untagged value
                                           "{\"int\": \"1\"}",           // tag and value disagree
                                           "{\"int\": 1.5}",             // a float tagged int
                                           "{\"int\": 4294967296}",      // beyond 32 bits
                                           "{\"float\": null}",          // an infinite float, as JSON writes it
                                           "{\"float\": 1e39}",          // beyond a float
                                           "{\"colour\": 1}",            // unknown tag
                                           "{\"int\": 1, \"float\": 2}"));

TEST(PreferenceStore, AnInfiniteFloatCostsOnlyItsOwnKeyAtTheNextLoad) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        PreferenceStore store(file);
        // JSON has no infinity, so the value is lost on the way to disk although Save still
        // succeeds. The loss shows only at the next load, where the key falls back to the caller's
        // default.
        store.SetFloat("volume", std::numeric_limits<float>::infinity());
        store.SetInt("sound", 0);
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore store(file);
    EXPECT_EQ(store.GetFloat("volume", 1.0f), 1.0f);
    // The default 1 differs from the saved 0, so a lost entry could not pass for a loaded one.
    EXPECT_EQ(store.GetInt("sound", 1), 0);
}

TEST(PreferenceStore, AFileThatCannotBeReadIsNeverWrittenOver) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    // A directory is unreadable as a file even for root, whereas permission bits would not stop
    // root.
    std::filesystem::create_directory(file);  // reading it fails with "Is a directory"
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(log.Contains("Preferences: " + file.string() + " cannot be read (Is a directory)"));
    store.SetInt("a", 1);
    // The store remembers that its load failed and refuses to save; otherwise settings that could
    // not be read would be replaced by the few set since.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_empty(file));
}

TEST(PreferenceStore, AMissingFileIsAnEmptyStoreWithoutALogLine) {
    test::TempFolder folder;
    LogCapture log;
    const PreferenceStore store(folder / "prefs.json");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(log.Count(kDamaged), 0);
}

// A writer killed at arbitrary moments (between write, flush and rename, or mid-write) must always leave a file
// that loads whole: one of the values it saved, with its two keys in agreement.
TEST(PreferenceStore, SurvivesTheWriterBeingKilledAtAnyMoment) {
    test::TempFolder folder;
    const auto file = folder / "prefs.json";
    // The fixed seed repeats the same delays on each run, though what the child has reached by
    // then still depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int previous = -1;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        // Stopping here on a failed fork matters: kill with a pid of -1 would signal every process
        // this user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file);
            // The child resumes from the last saved counter, so values keep rising across rounds.
            // The loop has no exit, which keeps the child from running on into the parent's
            // checks.
            for (int i = store.GetInt("counter", 0) + 1;; ++i) {
                store.SetInt("counter", i);
                // The payload is derived from the counter, so a mix of two saves is detectable.
                // Counter 1000 gives 4003 letters followed by "1000"; the varying length also
                // exposes leftovers of a longer file.
                store.SetString("payload", std::string(static_cast<std::size_t>(4000 + i % 997), 'x') +
                                               std::to_string(i));
                store.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the file is read, and reaps it.
        waitpid(child, &status, 0);

        LogCapture log;
        const PreferenceStore store(file);
        EXPECT_EQ(log.Count(kDamaged), 0) << "round " << round;
        const int counter = store.GetInt("counter", -1);
        if (counter < 0) continue;  // killed before its first save
        const std::string payload = store.GetString("payload");
        EXPECT_EQ(payload, std::string(static_cast<std::size_t>(4000 + counter % 997), 'x') +
                               std::to_string(counter));
        // Equality is allowed because a child may be killed before its first save, leaving the
        // value of the round before.
        EXPECT_GE(counter, previous) << "a saved value never goes back";
        previous = counter;
    }
    // Guards against an empty pass: if no round ever saved, the checks above would all have been
    // skipped.
    EXPECT_GT(previous, 0) << "the writer never got a save through";
}

}  // namespace
}  // namespace engine
