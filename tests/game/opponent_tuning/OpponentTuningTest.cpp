// The opponent templates' tuning file: what it accepts, what it refuses (naming the file and the entry), and its
// values reaching the drivers the templates build.
#include <gtest/gtest.h>

#include <fstream>

#include "Opponents/OpponentCarTemplate.h"
#include "Opponents/OpponentContent.h"
#include "Opponents/OpponentTuningFile.h"
#include "Opponents/TournamentAutomatedCarController.h"
#include "TempDataFolder.h"
#include "VehicleFixture.h"
#include "engine/platform/Content.h"

namespace Tarvo::Fixtures {
namespace {

// Follows tuning values from JSON text to the cars that drive with them. The first tests parse
// text or read a file from a temporary folder and check values and messages; the later ones
// register templates, spawn an opponent and ask its driver. The registered templates and the
// content folder are shared by the whole process, so a test that changes them puts the shipped
// ones back before the next test. An entry may leave fields out, and these then take the defaults
// of OpponentTuning.
constexpr const char* kSource = "content/opponents.json";

// On failure the result is empty and the reason is in error; the source name is passed in only so
// that messages can cite it.
std::optional<OpponentTunings> Parsed(const std::string& text, std::string& error) {
    return OpponentTuningFile::Parse(text, kSource, error);
}

TEST(OpponentTuningFileTest, ReadsEachTemplatesValuesAndDefaultsTheRest) {
    std::string error;
    const auto tunings = Parsed(R"({"OpponentCar": {"maxSpeed": 40, "minGroundDistanceToActivate": 0.92,
                                                     "frontDetection": [0.8, -0.3], "backDetection": [-0.7, -0.2]},
                                   "TournamentOpponentCar": {"maxSpeed": 11}})",
                                error);
    ASSERT_TRUE(tunings) << error;
    const OpponentTuning& classic = tunings->at("OpponentCar");
    EXPECT_FLOAT_EQ(classic.maxSpeed, 40.0f);
    EXPECT_FLOAT_EQ(classic.minGroundDistanceToActivate, 0.92f);
    EXPECT_EQ(classic.frontDetection, glm::vec2(0.8f, -0.3f));
    EXPECT_EQ(classic.backDetection, glm::vec2(-0.7f, -0.2f));
    const OpponentTuning& tournament = tunings->at("TournamentOpponentCar");
    EXPECT_FLOAT_EQ(tournament.maxSpeed, 11.0f);
    // Compared with a default-made tuning rather than a written number, so changing a default does
    // not break this test.
    EXPECT_FLOAT_EQ(tournament.minGroundDistanceToActivate, OpponentTuning{}.minGroundDistanceToActivate);
    EXPECT_EQ(tournament.frontDetection, OpponentTuning{}.frontDetection);
    // A template that is not named gets no entry at all, so whoever reads the map has to supply
    // the defaults.
    EXPECT_FALSE(tunings->contains("OpponentCarV2")) << "a template not named keeps the defaults";
}

struct BadFile {
    const char* name;
    const char* text;
    const char* says;  // part of the one message
};

class OpponentTuningBadFileTest : public ::testing::TestWithParam<BadFile> {};

// One run per row: the result must be empty, and the single message must hold both the file's name
// and the row's fragment.
TEST_P(OpponentTuningBadFileTest, NamesTheFileAndTheProblem) {
    std::string error;
    EXPECT_FALSE(Parsed(GetParam().text, error));
    EXPECT_NE(error.find(kSource), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The function at the end turns each row's name into the test's name, so GoogleTest needs these
// names to be unique and free of spaces and punctuation. The first row is broken by its trailing
// comma, which is a syntax error; the others are valid JSON with a wrong shape, name or value.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpponentTuningBadFileTest,
    ::testing::Values(BadFile{"NotJson", R"({"OpponentCar": {"maxSpeed": 40,}})", "line"},
                      BadFile{"NotAnObject", R"([1, 2])", "expected an object"},
                      BadFile{"NotAnOpponent", R"({"PlayerCar": {}})", "PlayerCar: is no opponent template"},
                      BadFile{"UnknownField", R"({"OpponentCar": {"maxSpeeds": 40}})", "maxSpeeds"},
                      BadFile{"NoSpeed", R"({"OpponentCar": {"maxSpeed": 0}})", "OpponentCar.maxSpeed"},
                      BadFile{"NegativeReach", R"({"OpponentCar": {"minGroundDistanceToActivate": -1}})", "minGroundDistanceToActivate"},
                      BadFile{"PointOfOneNumber", R"({"OpponentCar": {"frontDetection": [0.8]}})", "frontDetection"},
                      BadFile{"PointFarAway", R"({"OpponentCar": {"backDetection": [-40, 0]}})", "backDetection"},
                      BadFile{"EntryNotAnObject", R"({"OpponentCar": "fast"})", "expected an object"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST(OpponentTuningFileTest, AFolderWithoutTheFileKeepsTheDefaultsAndABadFileIsAnError) {
    TempDataFolder folder;
    OpponentTunings tunings;
    // A missing file counts as success and leaves the map empty, unlike a file that is there but
    // wrong.
    EXPECT_TRUE(OpponentTuningFile::Read(folder.path(), tunings).ok());
    EXPECT_TRUE(tunings.empty());
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before Read opens the file.
    std::ofstream(folder.path() / OpponentTuningFile::kFileName) << R"({"OpponentCar": {"maxSpeed": "fast"}})";
    const ContentResult bad = OpponentTuningFile::Read(folder.path(), tunings);
    // The message cites the file under content/ although it was read from a temporary folder.
    EXPECT_NE(bad.error.find("content/opponents.json: OpponentCar.maxSpeed"), std::string::npos) << bad.error;
}

TEST(OpponentTuningFileTest, ABadShippedFileStopsStartUp) {
    TempDataFolder folder;
    std::ofstream(folder.path() / "opponents.json") << R"({"OpponentCar": {"reach": 1}})";
    engine::Content::SetFolder(folder.path());
    const ContentResult result = RegisterOpponentContent();
    // Put back before the check and before the registration below, which would otherwise read the
    // broken file again.
    engine::Content::SetFolder({});
    EXPECT_NE(result.error.find("content/opponents.json"), std::string::npos) << result.error;
    RegisterOpponentContent();  // the shipped templates again for what follows
}

class OpponentTuningAppliedTest : public VehicleFixture {
protected:
    // The tests replace the process-wide templates, so the shipped ones are registered again even
    // when an assertion ended the test early.
    ~OpponentTuningAppliedTest() override { RegisterOpponentContent(); }

    // Spawns a template and sets it up: Init with the first car's data, then the settings that
    // depend on the player's car, the finish and the rank. Call SpawnCar first, because car is
    // dereferenced here, and pick a Driver the template really carries, because the component is
    // not checked for null.
    template <class Driver>
    Driver& Opponent(std::string_view name, int aiRank) {
        engine::Object* root = scene.Instantiate(std::string(name), {10.0f, 1.2f, 0.0f}, engine::Transform::Euler({}));
        auto* driver = root->GetComponent<Driver>();
        driver->Init(&assets.unlockableCarScriptableArray[0], nullptr, nullptr, nullptr);
        driver->SetAISpecificSettings(*car, finish.transform(), aiRank);
        return *driver;
    }

    // Gives the point's position relative to its parent, without z. A missing point comes back as
    // (-99, -99), so a comparison with a tuning fails instead of following a null pointer.
    static glm::vec2 PointOf(const AutomatedCarController& driver, const char* name) {
        const engine::Object* point = driver.object().FindDeep(name);
        return point != nullptr ? glm::vec2(point->transform().localPosition()) : glm::vec2(-99.0f);
    }

    engine::Object& finish = scene.CreateObject("Finish");
};

TEST_F(OpponentTuningAppliedTest, EachTemplateDrivesWithItsOwnEntry) {
    Ground();
    SpawnCar(5.0f, 1.2f);
    // Registers values directly, without a file. They differ from one another, so a mix-up between
    // templates or between front and back would show, and the tournament entry sets only its speed
    // to see the rest default.
    OpponentCarTemplate::Register({{std::string(kOpponentCar), {.maxSpeed = 33.0f,
                                                                .minGroundDistanceToActivate = 1.1f,
                                                                .frontDetection = {0.9f, -0.2f},
                                                                .backDetection = {-0.7f, -0.1f}}},
                                   {std::string(kTournamentOpponentCar), {.maxSpeed = 12.0f}}});
    const auto& classic = Opponent<AutomatedCarController>(kOpponentCar, 0);
    EXPECT_FLOAT_EQ(classic.maxSpeed(), 33.0f);
    EXPECT_FLOAT_EQ(classic.minGroundDistanceToActivate(), 1.1f);
    EXPECT_EQ(PointOf(classic, "FrontDetection"), glm::vec2(0.9f, -0.2f));
    EXPECT_EQ(PointOf(classic, "BackDetection"), glm::vec2(-0.7f, -0.1f));
    const auto& tournament = Opponent<TournamentAutomatedCarController>(kTournamentOpponentCar, 2);
    // Rank 2 adds two to the entry's limit: 12 + 2 = 14.
    EXPECT_FLOAT_EQ(tournament.maxSpeed(), 14.0f) << "its entry's limit, one more per place";
    EXPECT_FLOAT_EQ(tournament.minGroundDistanceToActivate(), OpponentTuning{}.minGroundDistanceToActivate);
    EXPECT_EQ(PointOf(tournament, "FrontDetection"), OpponentTuning{}.frontDetection);
}

// The shipped file is what the game's templates drive with.
TEST_F(OpponentTuningAppliedTest, TheShippedTemplatesCarryTheShippedFile) {
    Ground();
    SpawnCar(5.0f, 1.2f);
    OpponentTunings shipped;
    // The file is read here separately from the registration below, so the drivers are compared
    // with the file's own values and not with numbers repeated in the test.
    ASSERT_TRUE(OpponentTuningFile::Read(engine::Content::Folder(), shipped).ok());
    // Checked first because at() throws for a missing key.
    ASSERT_TRUE(shipped.contains(std::string(kOpponentCar)));
    ASSERT_TRUE(RegisterOpponentContent().ok());
    const OpponentTuning& tuning = shipped.at(std::string(kOpponentCar));
    const auto& classic = Opponent<AutomatedCarController>(kOpponentCar, 0);
    EXPECT_FLOAT_EQ(classic.maxSpeed(), tuning.maxSpeed);
    EXPECT_FLOAT_EQ(classic.minGroundDistanceToActivate(), tuning.minGroundDistanceToActivate);
    EXPECT_EQ(PointOf(classic, "FrontDetection"), tuning.frontDetection);
    EXPECT_EQ(PointOf(classic, "BackDetection"), tuning.backDetection);
}

}  // namespace
}  // namespace Tarvo::Fixtures
