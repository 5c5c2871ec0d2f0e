// The opponents' identities: the nickname list and its trailing line feed, the shipped list, the flags of the
// player's tag and plate (nation 7 by default), opponents' names in capitals, and the rank badge's bounce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Opponents/AutomatedCarController.h"
#include "Opponents/FakeId.h"
#include "Opponents/NicknameGenerator.h"
#include "Opponents/PlayerNameplate.h"
#include "Opponents/OpponentContent.h"
#include "Vehicle/Models/VehicleContent.h"
#include "VehicleFixture.h"
#include "engine/platform/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo::Fixtures {
namespace {

// A line feed separates entries rather than ending them, so the number of entries is one more than
// the number of line feeds. Blank lines in the middle are kept as empty names too.
TEST(NicknameGeneratorTest, TrailingLineFeedLeavesAnEmptyLastEntry) {
    EXPECT_EQ(NicknameGenerator::Split("DustyFox\nLoboLoco\n"),
              (std::vector<std::string>{"DustyFox", "LoboLoco", ""}));
    EXPECT_EQ(NicknameGenerator::Split("One"), (std::vector<std::string>{"One"}));
    EXPECT_EQ(NicknameGenerator::Split("A\n\nB"), (std::vector<std::string>{"A", "", "B"}));
}

TEST(NicknameGeneratorTest, TheEmptyEntryCanBeDrawn) {
    // The list holds two entries, "KazeKun" and the empty one, so 200 random draws are practically
    // certain to meet both.
    NicknameGenerator::nicknames = NicknameGenerator::Split("KazeKun\n");
    bool empty = false;
    bool named = false;
    for (int i = 0; i < 200; ++i) {
        const std::string name = NicknameGenerator::GetRandomNickname();
        empty = empty || name.empty();
        named = named || name == "KazeKun";
    }
    EXPECT_TRUE(empty);
    EXPECT_TRUE(named);
    // The list is static and outlives the test, so it is emptied to keep these names out of the
    // tests that run later in the same process.
    NicknameGenerator::nicknames.clear();
}

TEST(NicknameGeneratorTest, ShippedListHoldsFiveHundredDistinctNames) {
    const auto saved = engine::Content::Folder();
    engine::Content::SetFolder(TARVO_CONTENT_FOLDER);
    NicknameGenerator::Init();
    // The content folder is global, so it is put back before anything can fail. The list is copied
    // and cleared early for the same reason: a failing ASSERT leaves the test at once and would
    // skip any cleanup after it.
    engine::Content::SetFolder(saved);
    std::vector<std::string> names = NicknameGenerator::nicknames;
    NicknameGenerator::nicknames.clear();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "") << "the file ends with a line feed";
    // The empty last entry goes first, or the check for empty names below would trip over it.
    names.pop_back();
    EXPECT_GE(names.size(), 500u);
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }));
    // adjacent_find compares neighbours only, so the names are sorted to bring equal ones side by
    // side.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "no name twice";
}

// Nine nations are enough for the default index 7 to exist. The two lists use different prefixes,
// Nation and Select, so a flag's name in an expectation also tells which list it was read from.
class IdentityTest : public VehicleFixture {
protected:
    IdentityTest() {
        for (int i = 0; i < 9; ++i) {
            NationInfo nation;
            nation.flagSprite = "Nation" + std::to_string(i);
            assets.listNationInfos.push_back(nation);
            assets.listNationToSelectSprites.push_back("Select" + std::to_string(i));
        }
        datas->SetPlayerName("Tester");
    }
    // Builds a bare tag without the template, so the badge and its text are wired by hand for the
    // tests that call UpdateRank.
    FakeId& Tag() {
        auto& tag = scene.CreateObject("Tag").AddComponent<FakeId>();
        auto& badge = scene.CreateObject("Badge", &tag.object());
        tag.m_rankImage = badge;
        tag.m_rankText = badge.AddComponent<engine::TextMesh>();
        return tag;
    }
};

struct FlagCase {
    int selectedNation;
    const char* raceTag;
    const char* menuPlate;
};

// IdentityTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PlayerFlagTest : public IdentityTest, public ::testing::WithParamInterface<FlagCase> {};

// The race tag reads the nation list, the menu plate the selectable flags; with no nation chosen, nation 7's.
TEST_P(PlayerFlagTest, TagAndPlate) {
    datas->SetSelectedNationIndex(GetParam().selectedNation);
    SpawnCar(0.0f, 5.0f);
    FakeId& tag = Tag();
    tag.Init(*car);
    EXPECT_EQ(tag.flagSprite(), GetParam().raceTag);
    EXPECT_EQ(tag.nickname(), "Tester") << "the player's name as saved";
    auto& plate = scene.CreateObject("Plate").AddComponent<PlayerNameplate>();
    plate.Init(*car);
    EXPECT_EQ(plate.flagSprite(), GetParam().menuPlate);
}

// With -1, the menu plate falls back on the nation list as well, hence Nation7 and not Select7.
// With nation 2 chosen the two part: the tag shows Nation2 and the plate Select2.
INSTANTIATE_TEST_SUITE_P(Table, PlayerFlagTest,
                         ::testing::Values(FlagCase{-1, "Nation7", "Nation7"}, FlagCase{2, "Nation2", "Select2"}));

TEST_F(IdentityTest, OpponentsGetACapitalisedNicknameAndASelectableFlag) {
    // A list of one name makes the random draw predictable.
    NicknameGenerator::nicknames = {"loboLoco"};
    auto& opponent = scene.CreateObject("Opponent").AddComponent<AutomatedCarController>();
    FakeId& tag = Tag();
    tag.Init(opponent);
    NicknameGenerator::nicknames.clear();
    EXPECT_EQ(tag.nickname(), "LOBOLOCO");
    // rfind from position 0 matches at the very start or not at all, so this accepts any flag
    // whose name begins with Select.
    EXPECT_EQ(tag.flagSprite().rfind("Select", 0), 0u) << tag.flagSprite();
}

struct DesignCase {
    const char* sprite;
    int design;  // index in the flag models, -1 for none
};

class FlagDesignTest : public IdentityTest, public ::testing::WithParamInterface<DesignCase> {};

// Selectable flags and the nation list's flags picture the design at the nation's place, over again past the last.
TEST_P(FlagDesignTest, ByTheNationsPlace) {
    const auto& designs = FlagModelNames();
    ASSERT_GE(designs.size(), 3u);
    std::string sprite = GetParam().sprite;
    // "Beyond" is a marker, not a sprite: the index it needs depends on how many designs there
    // are. With 12 designs, say, the loop adds Select9 to Select12, and Select12 must wrap round
    // to design 0.
    if (sprite == "Beyond") {
        // One nation more than there are designs: the first design again.
        for (std::size_t i = assets.listNationToSelectSprites.size(); i <= designs.size(); ++i) {
            assets.listNationToSelectSprites.push_back("Select" + std::to_string(i));
        }
        sprite = "Select" + std::to_string(designs.size());
    }
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. Sprites
    // found in neither list are expected to give an empty design name.
    const std::string expected =
        GetParam().design < 0 ? std::string{} : designs[static_cast<std::size_t>(GetParam().design)];
    EXPECT_EQ(FakeId::FlagDesignFor(assets, sprite), expected) << sprite;
}

INSTANTIATE_TEST_SUITE_P(Table, FlagDesignTest,
                         ::testing::Values(DesignCase{"Select0", 0}, DesignCase{"Select2", 2}, DesignCase{"Nation7", 7},
                                           DesignCase{"Beyond", 0}, DesignCase{"Unknown", -1}, DesignCase{"", -1}));

// The shipped tag pictures the flag: the design's cloth, read from the pole as designed, without the pole.
TEST_F(IdentityTest, TagPicturesTheNationsFlag) {
    // The content is registered before Instantiate, which looks the tag up by name, and the nation
    // is chosen before Init, which picks the flag.
    RegisterVehicleContent();
    RegisterOpponentContent();
    SpawnCar(0.0f, 5.0f);
    datas->SetSelectedNationIndex(2);
    engine::Object* root = scene.Instantiate(std::string(kNameTag));
    ASSERT_NE(root, nullptr);
    auto* tag = root->GetComponent<FakeId>();
    tag->Init(*car);
    EXPECT_EQ(tag->flagDesign(), FlagModelNames()[2]);
    ASSERT_TRUE(tag->m_originFlag);
    ASSERT_EQ(tag->m_originFlag->childCount(), 1);
    engine::Object* flag = tag->m_originFlag->child(0);
    EXPECT_EQ(flag->name(), FlagModelNames()[2]);
    engine::Object* cloth = flag->Find("Cloth");
    ASSERT_NE(cloth, nullptr);
    EXPECT_NE(cloth->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(cloth->activeInHierarchy());
    EXPECT_FLOAT_EQ(cloth->transform().localScale().x, 1.0f) << "not mirrored";
    // The pole is still part of the flag's model and can be found by name; it is switched off, not
    // removed.
    EXPECT_FALSE(flag->Find("Pole")->activeInHierarchy());
}

TEST_F(IdentityTest, PlateShowsNameAndRankAndStopsWhenItsCarIsGone) {
    // The rank is larger than 32 bits can hold (4294967295), so a narrower type anywhere on the
    // way to the text would change the digits.
    datas->SetPlayerRank(12345678901ULL);
    SpawnCar(0.0f, 5.0f);
    auto& plate = scene.CreateObject("Plate").AddComponent<PlayerNameplate>();
    plate.Init(*car);
    EXPECT_EQ(plate.name(), "Tester");
    EXPECT_EQ(plate.rankLine(), "RANK 12345678901");
    EXPECT_TRUE(plate.nameplateInit);
    // Nothing is called on the plate after this: within two frames it has to notice by itself that
    // its car is gone.
    car->object().Destroy();
    Frames(2);
    EXPECT_FALSE(plate.nameplateInit);
}

// A car at the screen's edge keeps its whole tag on the screen: the tag slides inwards, never off the edge.
TEST_F(IdentityTest, TagsStayInsideTheScreen) {
    scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.viewport = {1280, 720}, .headless = true});
    engine::Object& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0.0f, 0.0f, -15.0f});
    const auto& camera = eye.AddComponent<engine::Camera>();
    const glm::vec2 viewport{1280.0f, 720.0f};
    // The positions are the middle, the left edge, the right edge higher up, and a place far
    // outside the view, where the tag is not pulled in.
    for (const glm::vec3 at : {glm::vec3{0.0f, 0.0f, 0.0f}, glm::vec3{-9.5f, 0.0f, 0.0f}, glm::vec3{9.5f, 2.0f, 0.0f},
                               glm::vec3{-40.0f, 0.0f, 0.0f}}) {
        SpawnCar(at.x, at.y);
        FakeId::RegisterTemplate();
        FakeId* tag = scene.Instantiate(std::string(kNameTag))->GetComponent<FakeId>();
        tag->Init(*car);
        Frames(1);
        const glm::vec3 centre = camera.WorldToScreen(tag->transform().position(), viewport);
        if (at.x < -20.0f) {
            EXPECT_NEAR(tag->transform().position().x, car->position().x, 0.05f) << "a car off the screen keeps its tag";
            continue;
        }
        // The view is 2 · depth · tan(fov / 2) metres high at the tag's depth, and dividing by its
        // 720 pixels gives metres per pixel. At a depth of 15 and a field of view of 60°, for
        // example, that is 17.3 / 720 = 0.024, so the 1.7 m from the tag's centre to its side take
        // about 71 pixels.
        const float metresPerPixel = 2.0f * centre.z * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / viewport.y;
        EXPECT_GE(centre.x - 1.7f / metresPerPixel, 0.0f) << "left edge, car at x " << at.x;
        EXPECT_LE(centre.x + 1.7f / metresPerPixel, viewport.x) << "right edge, car at x " << at.x;
        EXPECT_LE(centre.y + 1.15f / metresPerPixel, viewport.y) << "top edge, car at x " << at.x;
        if (at.x == 0.0f) {
            EXPECT_NEAR(tag->transform().position().x, car->position().x, 0.05f) << "a tag well inside stays over its car";
        }
    }
}

// A new rank bounces the badge; the same rank again rewrites the text without a bounce.
TEST_F(IdentityTest, SameRankDoesNotBounceTheBadge) {
    FakeId& tag = Tag();
    engine::Transform& badge = tag.m_rankImage->transform();
    tag.UpdateRank(2);
    Frames(9);  // mid-bounce
    EXPECT_GT(badge.localScale().x, 1.1f);
    Frames(30);
    EXPECT_NEAR(badge.localScale().x, 1.0f, 1e-3f) << "back to its size";

    // Emptying the text first shows that the second call writes it again; otherwise the old "#2"
    // would pass the check.
    tag.m_rankText->text.clear();
    tag.UpdateRank(2);
    EXPECT_EQ(tag.m_rankText->text, "#2");
    Frames(9);
    // Nine frames is the moment at which the first bounce was above 1.1, so a scale of exactly 1
    // here means that no bounce started.
    EXPECT_FLOAT_EQ(badge.localScale().x, 1.0f);

    tag.UpdateRank(1);
    EXPECT_EQ(tag.m_rankText->text, "#1");
    Frames(9);
    EXPECT_GT(badge.localScale().x, 1.1f);
}

}  // namespace
}  // namespace Tarvo::Fixtures
