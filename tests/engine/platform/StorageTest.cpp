#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/TextResources.h"

namespace engine {
namespace {

TEST(Storage, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    test::TempFolder folder;
    const auto file = folder / "data.bin";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, std::string(10000, 'a')));
    ASSERT_TRUE(Storage::WriteFileAtomic(file, std::string("b\0c", 3)));
    EXPECT_EQ(Storage::ReadFile(file), std::string("b\0c", 3));
    EXPECT_FALSE(std::filesystem::exists(Storage::TemporaryPathFor(file)));
}

TEST(Storage, AStrayTemporaryFromACrashIsReplacedAndTheOldFileKept) {
    test::TempFolder folder;
    const auto file = folder / "data.bin";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "old"));
    ASSERT_TRUE(Storage::WriteFileAtomic(Storage::TemporaryPathFor(file), "torn half of a new fi"));
    EXPECT_EQ(Storage::ReadFile(file), "old");
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "new"));
    EXPECT_EQ(Storage::ReadFile(file), "new");
}

TEST(Storage, WritingIntoAMissingFolderFailsWithALogLine) {
    test::TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(folder / "no/such/folder/file", "x"));
    EXPECT_TRUE(log.Contains("Storage: could not write"));
}

TEST(Storage, ReadRemoveAndExists) {
    test::TempFolder folder;
    const auto file = folder / "f.txt";
    EXPECT_FALSE(Storage::Exists(file));
    EXPECT_EQ(Storage::ReadFile(file), std::nullopt);
    EXPECT_TRUE(Storage::Remove(file));  // already gone counts as removed
    ASSERT_TRUE(Storage::WriteFileAtomic(file, ""));
    EXPECT_TRUE(Storage::Exists(file));
    EXPECT_EQ(Storage::ReadFile(file), "");
    EXPECT_FALSE(Storage::Exists(folder.path()));  // a folder is not a file
    EXPECT_TRUE(Storage::Remove(file));
    EXPECT_FALSE(Storage::Exists(file));
}

TEST(Storage, DataFolderOverrideIsCreatedAndCanBeCleared) {
    test::TempFolder folder;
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
    EXPECT_EQ(TextResources::Load("both"), "text");
    EXPECT_EQ(TextResources::Load("data"), "{\"a\":1}");
    LogCapture log;
    EXPECT_EQ(TextResources::Load("missing"), std::nullopt);
    EXPECT_EQ(log.Count("Text resource not found: missing"), 1);
    Content::SetFolder({});
}

TEST(Content, TheSearchFindsTheRepositoryContentFolderFromTheBuildTree) {
    Content::SetFolder({});
    const auto folder = Content::Folder();
    EXPECT_EQ(folder.filename(), "content");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace engine
