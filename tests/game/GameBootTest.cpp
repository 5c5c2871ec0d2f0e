// The game boots as a player starts it: content, the boot scene, the main scene over the loading screen, a level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Core/ApplicationManager.h"
#include "Core/GameBoot.h"
#include "Core/GameManager.h"
#include "Core/SaveFailureNotice.h"
#include "Core/SoundManager.h"
#include "Services/ZTRemoteConfig.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "TempDataFolder.h"
#include "World/FXManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Templates.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace Tarvo {
namespace {

TEST(GameBoot, TheShippedContentBootsIntoTheMainSceneAndItsFirstLevel) {
    // Declared first so that it is destroyed last, after the scene and the runner that work inside
    // it.
    Fixtures::TempDataFolder folder;
    GameBoot::Content content;
    const ContentResult loaded = GameBoot::LoadContent(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // Set between the two calls: earlier, LoadContent could overwrite it; later, the scenes would
    // be registered with the shipped address.
    content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network in tests
    GameBoot::RegisterScenes(content);

    engine::Scene scene;
    engine::HeadlessRunner run(scene);
    ASSERT_TRUE(engine::SceneLoader::Of(scene).Load("Boot"));
    ASSERT_TRUE(ApplicationManager::isInitialized());
    EXPECT_NE(scene.Find("LoadingScreen"), nullptr);

    // The wait is bounded by 120, so a main scene that does not arrive fails the assertion below
    // instead of hanging the run.
    const bool mainLoaded =
        run.RunUntil([&] { return engine::SceneLoader::Of(scene).activeSceneName() == "Main"; }, 120);
    ASSERT_TRUE(mainLoaded);
    EXPECT_EQ(scene.Find("LoadingScreen"), nullptr) << "the boot scene goes with the main scene's arrival";
    EXPECT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(FXManager::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_TRUE(ApplicationManager::isInitialized()) << "the application object survives the scene change";

    // Once the remote values are in, the first level of the list is placed behind the (coming) main menu.
    run.RunFrames(30);
    EXPECT_TRUE(ApplicationManager::config().isInitialized);
    const std::string& first = ApplicationManager::assets().levels(ApplicationManager::config().game).front();
    // The level object is expected only when a template of that name is registered; otherwise
    // there is nothing to place and the check is skipped.
    if (engine::Templates::Has(first)) {
        EXPECT_NE(GameManager::Instance()->level(), nullptr) << first;
    }
}

// The autopilot of a drive in the window or a mid-race picture taps PLAY itself; autoplay's seat leaves the menus to
// its session.
TEST(GameBoot, AnAutopilotSeatThatLeadsTheMenusStartsTheRace) {
    // Both passes run the same steps on fresh objects, so the flag given to the seat is the one
    // difference that can explain the result.
    for (const bool leads : {false, true}) {
        Fixtures::TempDataFolder folder;
        GameBoot::Content content;
        ASSERT_TRUE(GameBoot::LoadContent(content).ok());
        content.services.geolocationUrl = "http://127.0.0.1:1/json";
        GameBoot::RegisterScenes(content);
        engine::Scene scene;
        engine::HeadlessRunner run(scene);
        ASSERT_TRUE(engine::SceneLoader::Of(scene).Load("Boot"));
        // The seat goes in after the boot scene is loaded but before the first frame runs, so it
        // is present when the menus appear.
        AutopilotSeat::Install(scene, leads);
        bool started = false;
        const engine::Subscription start = GameManager::OnLevelStart.Join([&] { started = true; });
        // The result is not asserted because the pass with leads == false is meant to use up the
        // whole wait; the flag is compared with leads just below.
        run.RunUntil([&] { return started; }, 20 * 60);
        EXPECT_EQ(started, leads) << (leads ? "the seat never pressed PLAY" : "a seat that leaves the menus pressed PLAY");
        if (leads) {
            // Measured after the race has started. Progress counts along +x: a car at x = 3 must
            // be beyond x = 13 after 300 more frames.
            const float startX = AutopilotSeat::PlayerCar()->rigidBody->position().x;
            run.RunFrames(5 * 60);
            EXPECT_GT(AutopilotSeat::PlayerCar()->rigidBody->position().x, startX + 10.0f) << "the autopilot drives off";
        }
    }
}

// The player is told, on screen, when the data folder cannot take a save (here it is a file).
TEST(GameBoot, ABannerSaysSoWhenProgressIsNotBeingSaved) {
    Fixtures::TempDataFolder folder;
    GameBoot::Content content;
    ASSERT_TRUE(GameBoot::LoadContent(content).ok());
    content.services.geolocationUrl = "http://127.0.0.1:1/json";
    GameBoot::RegisterScenes(content);
    // The working folder goes first and shows that the banner stays hidden when saving works. The
    // scenes are registered once and loaded anew in each pass.
    for (const bool broken : {false, true}) {
        const std::filesystem::path dataDir = folder.path() / (broken ? "a-file" : "a-folder");
        if (broken) {
            // A regular file stands where the data folder should be, so no save can be created
            // beneath it.
            ASSERT_TRUE(engine::Storage::WriteFileAtomic(dataDir, "x"));
        }
        // Must come before the boot scene loads, so that the launch already reads and writes at
        // this path.
        engine::Storage::SetDataFolder(dataDir);
        engine::Scene scene;
        engine::HeadlessRunner run(scene);
        ASSERT_TRUE(engine::SceneLoader::Of(scene).Load("Boot"));
        ASSERT_TRUE(run.RunUntil([&] { return engine::SceneLoader::Of(scene).activeSceneName() == "Main"; }, 120));
        run.RunFrames(90);  // past the first launch's deferred save
        const engine::Object* notice = scene.Find("SaveFailureNotice");
        ASSERT_NE(notice, nullptr);
        const engine::Object* banner = notice->GetComponent<SaveFailureNotice>()->m_banner.get();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->activeSelf(), broken);
        EXPECT_EQ(ApplicationManager::datas().isSaveFailing(), broken);
        if (broken) {
            // No further change is made to the data here, so the banner has to disappear by itself
            // while saving is still impossible.
            run.RunFrames(6 * 60);
            EXPECT_FALSE(banner->activeSelf()) << "told once, then out of the way";
        }
    }
    // Storage still points at "a-file" after the last pass; it is given back the fixture folder's
    // own path.
    engine::Storage::SetDataFolder(folder.path());
}

/// A scratch copy of the shipped content, one file of it edited, as the content folder.
class BrokenContent {
public:
    // Copying comes before SetFolder because Content::Folder() names the shipped content only
    // until then. The same holds for previous_, which the destructor needs to undo the switch.
    BrokenContent() {
        // mkdtemp writes the generated name over the six X characters, so it needs a writable
        // buffer and not a string literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-boot-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        std::filesystem::copy(engine::Content::Folder(), folder_, std::filesystem::copy_options::recursive);
        previous_ = engine::Content::Folder();
        engine::Content::SetFolder(folder_);
    }
    // The content folder is switched back before the copy is deleted, so it does not name a
    // removed directory in between.
    ~BrokenContent() {
        engine::Content::SetFolder(previous_);
        std::filesystem::remove_all(folder_);
    }
    // Edits the first occurrence of the text and leaves later ones alone. A text that is not found
    // fails the test, so a change to the shipped content cannot turn a case into one that edits
    // nothing. The method returns void because ASSERT_NE leaves through a plain return.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        const auto path = folder_ / file;
        std::ifstream in(path);
        std::string text(std::istreambuf_iterator<char>(in), {});
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path) << text;
    }

private:
    std::filesystem::path folder_, previous_;
};

TEST(GameBoot, ABrokenShippedLevelOrAMissingOneStopsTheStartNamingIt) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    // The first two edits insert characters in front of the number already in the file and leave
    // its own digits in place. If nbTrees were 25, the file would then say 100000025, and the
    // message would still begin with "found 1000000". That is why messages are compared by their
    // beginning. Indices in the messages count from zero, so shortLevels[2] is the third entry.
    for (const Case c : {
             Case{"levels/Level_S08.json", "\"nbTrees\": ", "\"nbTrees\": 1000000",
                  "content/levels/Level_S08.json: spawner.nbTrees: expected a number from 0 to 1000, found 1000000"},
             Case{"levels/Level_L04.json", "\"yScale\": ", "\"yScale\": -",
                  "content/levels/Level_L04.json: spawner.yScale: expected a number from 1 to 5000, found -"},
             Case{"levels/Level_S02.json", "{", "{,", "content/levels/Level_S02.json: line 1: not valid JSON at ','"},
             Case{"catalogue.json", "\"Level_S03\"", "\"Level_S99\"",
                  "content/catalogue.json: shortLevels[2]: level \"Level_S99\" has no file "
                  "content/levels/Level_S99.json"},
             Case{"catalogue.json", "\"contentToLoad\": \"Car_Jeep\"", "\"contentToLoad\": \"Car_Nope\"",
                  "content/catalogue.json: cars[0] (Jeep): template \"Car_Nope\" does not exist"},
             Case{"catalogue.json", "\"level\": \"Level_T04\"", "\"level\": \"Level_L04\"",
                  "content/catalogue.json: listNationInfos[3] (Egypt): level \"Level_L04\" is not a tournament level"},
             Case{"levels/Level_S05.json", "\"levelType\": \"Classic\"", "\"levelType\": \"Tournament\"",
                  "content/catalogue.json: shortLevels[4]: \"Level_S05\" is a tournament level: the lists hold "
                  "classic levels"},
         }) {
        // A new copy in each pass keeps the edits apart; its destructor restores the real content
        // folder before the next case copies it.
        BrokenContent content;
        content.Replace(c.file, c.from, c.to);
        GameBoot::Content loaded;
        const ContentResult result = GameBoot::LoadContent(loaded);
        EXPECT_TRUE(result.error.starts_with(c.message)) << result.error;
    }
}

}  // namespace
}  // namespace Tarvo
