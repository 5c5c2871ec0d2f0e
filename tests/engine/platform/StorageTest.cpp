/*
 * Checks Storage against a real file system: atomic replacement with an optional backup, removal
 * of stray temporaries, error reporting and the data folder override. Directory listings are
 * compared as a whole, so a forgotten temporary file fails a test even when the contents are
 * right. Forked children supply a dead process id and competing writers. The closing tests cover
 * the lookup of text resources in the content folder. The data and content folders are
 * process-wide settings, so tests that set one also clear it.
 */
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/TextResources.h"

namespace engine {
namespace {

// Lists one level only. Sorting is needed because directory iteration has no defined order, and
// the callers compare with a fixed list.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Storage, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    test::TempFolder folder;
    const auto file = folder / "data.bin";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, std::string(10000, 'a')));
    // The explicit length keeps the bytes after the NUL, which a plain literal would cut off.
    // Going from 10000 bytes to 3 also shows that no tail of the longer file survives.
    ASSERT_TRUE(Storage::WriteFileAtomic(file, std::string("b\0c", 3)));
    EXPECT_EQ(Storage::ReadFile(file), std::string("b\0c", 3));
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"data.bin"});
}

TEST(Storage, ABackupKeepsTheFileBeingReplaced) {
    test::TempFolder folder;
    const auto file = folder / "data.bin";
    const auto backup = folder / "data.bin.bak";
    // The first write has nothing to replace, so no backup appears. After "two" the backup holds
    // "one", and after "three" it holds "two": one generation is kept.
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "one", backup));
    EXPECT_FALSE(Storage::Exists(backup));
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "two", backup));
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "three", backup));
    EXPECT_EQ(Storage::ReadFile(file), "three");
    EXPECT_EQ(Storage::ReadFile(backup), "two");
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"data.bin", "data.bin.bak"}));
}

// A crash between the write and the rename leaves a temporary; once its process is gone the next write removes it,
// while one of a live process (another instance mid-save) stays.
TEST(Storage, StrayTemporariesOfDeadProcessesAreRemovedAndTheOldFileKept) {
    test::TempFolder folder;
    const auto file = folder / "data.bin";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "old"));
    const pid_t dead = ::fork();
    // _exit skips the test framework's exit handlers, which belong to the parent.
    if (dead == 0) ::_exit(0);
    // Reaping is required, since an unreaped child still occupies its process id and would look
    // alive to the clean-up.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    // Follows the naming of real temporaries: the target's file name, the process id, two further
    // parts and .tmp. The clean-up judges by the id in the name whether the owner is still
    // running.
    const std::string stray = "data.bin." + std::to_string(dead) + "-0-0123abcd.tmp";
    const std::string live = "data.bin.1-0-0123abcd.tmp";  // init never goes away
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / stray, "torn half of a new fi"));
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / live, "in flight"));
    EXPECT_EQ(Storage::ReadFile(file), "old");
    // The write to data.bin triggers the clean-up for that name. The dead process's file goes,
    // while the one carrying id 1 stays.
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "new"));
    EXPECT_EQ(Storage::ReadFile(file), "new");
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"data.bin", live}));
}

TEST(Storage, TemporaryNamesAreUniqueToTheProcessAndTheCall) {
    const std::filesystem::path file = "/data/product.sav";
    const auto first = Storage::TemporaryPathFor(file);
    EXPECT_NE(first, Storage::TemporaryPathFor(file));
    // The target's name and the process id come first, which is what ties a stray file to its
    // target and its owner.
    EXPECT_TRUE(first.filename().string().starts_with("product.sav." + std::to_string(::getpid()) + "-"));
    EXPECT_EQ(first.extension(), ".tmp");
}

// Three games on one data folder used to share one temporary name and lose saves to each other.
TEST(Storage, ProcessesWritingTheSameFileAtOnceAllSucceed) {
    test::TempFolder folder;
    const auto file = folder / "product.sav";
    constexpr int kWriters = 3;
    constexpr int kWrites = 150;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetEcho(false);
            int failed = 0;
            for (int i = 0; i < kWrites; ++i) {
                // Each writer repeats its own letter and lengthens the file by one byte per write,
                // from 2000 to 2149. They also share one backup path, so the backup step is
                // contended as well.
                if (!Storage::WriteFileAtomic(file, std::string(static_cast<std::size_t>(2000 + i), 'a' + w),
                                              folder / "product.sav.bak")) {
                    ++failed;
                }
            }
            ::_exit(failed > 255 ? 255 : failed);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit status, so this has to hold before the status is
        // read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes of one writer";
    }
    const auto bytes = Storage::ReadFile(file);
    ASSERT_TRUE(bytes);
    // Whichever writer renames last does so with its own final write, so the size is 2149 in any
    // interleaving.
    EXPECT_EQ(bytes->size(), 2000u + kWrites - 1);
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"product.sav", "product.sav.bak"}));
}

TEST(Storage, AFailedWriteSaysWhy) {
    test::TempFolder folder;
    LogCapture log;
    std::string reason;
    EXPECT_FALSE(Storage::WriteFileAtomic(folder / "no/such/folder/file", "x", {}, &reason));
    EXPECT_EQ(reason, "No such file or directory");
    // The reason goes both to the caller and to the log, and the log line also names the target
    // path rather than the temporary one.
    EXPECT_TRUE(log.Contains("Storage: could not write " + (folder / "no/such/folder/file").string() +
                             ": No such file or directory"));
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "plain", "x"));
    // Here a regular file stands where a folder is needed, a different system error from the
    // missing folder above. The second failure overwrites the reason left by the first.
    EXPECT_FALSE(Storage::WriteFileAtomic(folder / "plain/file", "x", {}, &reason));
    EXPECT_EQ(reason, "Not a directory");
}

TEST(Storage, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    test::TempFolder folder;
    using Status = Storage::ReadResult::Status;
    EXPECT_EQ(Storage::Read(folder / "none").status, Status::Missing);
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "plain", "x"));
    // A path below a regular file cannot exist, so it counts as missing, not as unreadable.
    EXPECT_EQ(Storage::Read(folder / "plain/below").status, Status::Missing);
    const Storage::ReadResult folderRead = Storage::Read(folder.path());
    // The distinction matters to callers such as PreferenceStore, which starts empty on a missing
    // file but refuses to save over one it could not read.
    EXPECT_EQ(folderRead.status, Status::Unreadable);
    EXPECT_EQ(folderRead.reason, "Is a directory");
    const Storage::ReadResult read = Storage::Read(folder / "plain");
    EXPECT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.bytes, "x");
}

TEST(Storage, ReadRemoveAndExists) {
    test::TempFolder folder;
    const auto file = folder / "f.txt";
    EXPECT_FALSE(Storage::Exists(file));
    EXPECT_EQ(Storage::ReadFile(file), std::nullopt);
    EXPECT_TRUE(Storage::Remove(file));  // already gone counts as removed
    ASSERT_TRUE(Storage::WriteFileAtomic(file, ""));
    EXPECT_TRUE(Storage::Exists(file));
    // An existing empty file gives an empty string, distinct from the nullopt of an absent one.
    EXPECT_EQ(Storage::ReadFile(file), "");
    EXPECT_FALSE(Storage::Exists(folder.path()));  // a folder is not a file
    EXPECT_TRUE(Storage::Remove(file));
    EXPECT_FALSE(Storage::Exists(file));
}

TEST(Storage, DataFolderOverrideIsCreatedAndCanBeCleared) {
    test::TempFolder folder;
    // Two levels are missing, so the override has to create the parent as well.
    const auto dataDir = folder / "nested/data";
    Storage::SetDataFolder(dataDir);
    EXPECT_EQ(Storage::DataFolder(), dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    Storage::SetDataFolder({});
    EXPECT_NE(Storage::DataFolder(), dataDir);
}

TEST(TextResources, LoadsTextThenJsonByNameFromTheContentFolder) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "texts");
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "texts/nicknames.txt", "Aino\nBruno\n"));
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "both.txt", "text"));
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "both.json", "{}"));
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "data.json", "{\"a\":1}"));
    Content::SetFolder(folder.path());
    EXPECT_EQ(TextResources::Load("texts/nicknames"), "Aino\nBruno\n");
    // With both extensions present .txt wins; .json is used only when there is no .txt.
    EXPECT_EQ(TextResources::Load("both"), "text");
    EXPECT_EQ(TextResources::Load("data"), "{\"a\":1}");
    LogCapture log;
    EXPECT_EQ(TextResources::Load("missing"), std::nullopt);
    EXPECT_EQ(log.Count("Text resource not found: missing"), 1);
    // Returns to the default search, so later lookups do not use the deleted folder.
    Content::SetFolder({});
}

TEST(Content, TheSearchFindsTheRepositoryContentFolderFromTheBuildTree) {
    Content::SetFolder({});
    const auto folder = Content::Folder();
    // With the override cleared, Folder() has to locate a real directory by itself, so this test
    // depends on where the binary is run or built.
    EXPECT_EQ(folder.filename(), "content");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace engine
