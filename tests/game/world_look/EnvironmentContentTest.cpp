// Environment content: every environment registers its terrain materials, decoration, background and surfaces,
// under the names the catalogue uses, and the looks are deterministic and distinct.
#include <fstream>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/Environments/GroundTexture.h"
#include "engine/render/MaterialLibrary.h"
#include "World/GameServices.h"
#include "World/ParallaxManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace Tarvo {
namespace {

// Checks each environment's look against what registration puts into the shared material and
// template registries, then compares the catalogue file with both. The parameterised tests take
// one environment type, read its look and derive asset names from it, so a name that is built
// differently on the two sides shows up as a failed lookup. Templates are instantiated into a
// fresh scene for each test, while the registered content is shared between tests. The plain tests
// below cover the catalogue, the material lookup service and comparisons between looks.
class EnvironmentContentTest : public ::testing::TestWithParam<EnviroType> {
protected:
    // Runs once before the suite's first test, not once per environment. The registries are
    // reached through static calls, so what is registered here stays visible to every parameter.
    static void SetUpTestSuite() { RegisterEnvironmentContent(); }
    const EnviroLook& look() const { return EnviroLook::For(GetParam()); }
    engine::Scene scene;
};

TEST_P(EnvironmentContentTest, RegistersFiveTexturedTerrainMaterials) {
    // Guards the lookup itself: with a wrong entry, the tests would go on to check another
    // environment's names.
    EXPECT_EQ(look().type, GetParam());
    std::set<std::string> distinct;
    for (const std::string& name : EnviroAssetNames::Ground(look().name)) {
        auto material = engine::MaterialLibrary::Find(name);
        ASSERT_NE(material, nullptr) << name;
        ASSERT_NE(material->mainTexture(), nullptr) << name;
        // The set drops repeats, so a name listed twice would pass both lookups but leave fewer
        // than five entries for the final count.
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 5u);
}

TEST_P(EnvironmentContentTest, TerrainTonesDifferSoTheGroundReadsAsASlab) {
    // Neighbouring faces of the block (road / front bevel / front slope / front wall) must not share a tone.
    const auto& g = look().ground;
    // The middle of the tone's range, halfway between low and high, taken over red, green and blue
    // only.
    const auto mean = [](const GroundToneDef& t) { return glm::vec3(t.low + t.high) * 0.5f; };
    // Index pairs into the ground tones. The first three walk down the front of the block, 0 to 1
    // to 3 to 4, and the last compares the road with tone 2.
    const std::pair<std::size_t, std::size_t> faces[] = {{0, 1}, {1, 3}, {3, 4}, {0, 2}};
    for (const auto& [a, b] : faces) {
        // The limit is a distance in colour space. A difference of 0.03 in all three channels
        // gives about 0.052 and passes, while 0.02 in each gives about 0.035 and fails.
        EXPECT_GT(glm::length(mean(g[a]) - mean(g[b])), 0.05f) << "sub-mesh " << a << " against " << b;
    }
}

TEST_P(EnvironmentContentTest, DecorationSetHasAtLeastThreeTemplatesThatBuildAMesh) {
    ASSERT_GE(look().decoration.size(), 3u);
    for (const PropDef& prop : look().decoration) {
        // Decoration is created by its name in the look, so this also proves that each listed prop
        // has a registered template.
        engine::Object* object = scene.Instantiate(prop.name);
        ASSERT_NE(object, nullptr) << prop.name;
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << prop.name;
        EXPECT_GT(renderer->mesh->triangleCount(), 0) << prop.name;
        // Decoration stands on the ground: nothing sinks far below its origin.
        EXPECT_GT(renderer->mesh->bounds().min.y, -0.6f) << prop.name;
    }
}

TEST_P(EnvironmentContentTest, BackgroundHasThreeLayersSlowerTheFartherTheyAre) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    // The background is created as a child of the camera, so the local z read below is a layer's
    // distance from the background's own origin, not a world depth.
    engine::Object* background = scene.Instantiate(EnviroAssetNames::Background(look().name), &camera);
    ASSERT_NE(background, nullptr);
    auto* parallax = background->GetComponent<ParallaxManager>();
    ASSERT_NE(parallax, nullptr);
    ASSERT_GE(parallax->m_parallaxElements.size(), 3u);
    // Both start values lie outside the accepted range, so the first layer passes the comparisons
    // and sets the mark for the next.
    float lastSpeed = -1.0f;
    float lastDistance = 1e9f;
    for (const auto& element : parallax->m_parallaxElements) {
        ASSERT_NE(element.get(), nullptr);
        const float distance = element->transform().localPosition().z;
        // The list must run from far to near: speed strictly rises while distance strictly falls.
        // Speeds of 0.2, 0.5 and 0.8 at falling distances pass; two layers with equal speed or
        // equal distance fail.
        EXPECT_GT(element->m_speedParallax, lastSpeed);
        EXPECT_LT(distance, lastDistance);
        // Both ends are excluded, because a speed of 0 rides along with the camera and a speed of
        // 1 stands still in the world, and neither gives depth.
        EXPECT_GT(element->m_speedParallax, 0.0f);
        EXPECT_LT(element->m_speedParallax, 1.0f);
        auto* renderer = element->object().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_GT(renderer->mesh->triangleCount(), 0);
        lastSpeed = element->m_speedParallax;
        lastDistance = distance;
    }
}

TEST_P(EnvironmentContentTest, RegistersMudWaterAndRockLooks) {
    // Mud is an object template, whereas water and both rocks are materials, so they are looked up
    // in different registries.
    EXPECT_TRUE(engine::Templates::Has(EnviroAssetNames::Mud(look().name)));
    for (const std::string& name : {EnviroAssetNames::Water(look().name), EnviroAssetNames::Rock(look().name),
                                    EnviroAssetNames::PhysicRock(look().name)}) {
        EXPECT_TRUE(engine::MaterialLibrary::Has(name)) << name;
    }
    // A registered name says nothing about how the material is drawn, so the water's blend mode is
    // checked separately.
    EXPECT_EQ(engine::MaterialLibrary::Find(EnviroAssetNames::Water(look().name))->blend(), engine::BlendMode::Transparent);
}

// Runs each parameterised test once per listed type; a new type has to be added here by hand. The
// last argument turns the look's name into the test name, so it must be unique and contain only
// characters that the test framework accepts.
INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentContentTest,
                         ::testing::Values(EnviroType::Green, EnviroType::Beach, EnviroType::Snow, EnviroType::Lava,
                                           EnviroType::Mars, EnviroType::RockySea, EnviroType::Forest),
                         [](const auto& param) { return EnviroLook::For(param.param).name; });

TEST(EnvironmentCatalogueTest, EveryNameTheCatalogueGivesAnEnvironmentIsRegistered) {
    RegisterEnvironmentContent();
    std::ifstream file(TARVO_CATALOGUE);
    // The path comes from a macro set outside the source. Stopping here reports the path instead
    // of a parse error on an empty stream.
    ASSERT_TRUE(file) << TARVO_CATALOGUE;
    const auto catalogue = nlohmann::json::parse(file);
    const auto& environments = catalogue.at("listEnviroRealist");
    // Ties the file to the enum's count, so an environment added on one side alone fails before
    // the entries are examined.
    ASSERT_EQ(environments.size(), static_cast<std::size_t>(kEnviroTypeCount));
    for (const auto& enviro : environments) {
        const std::string type = enviro.at("enviroType");
        EXPECT_TRUE(engine::Templates::Has(enviro.at("backgroundGO").get<std::string>())) << type;
        EXPECT_TRUE(engine::Templates::Has(enviro.at("mudGO").get<std::string>())) << type;
        // A missing key makes at() throw, which ends the test as a failure, so an absent entry
        // cannot slip through as an empty name.
        for (const char* key : {"waterMaterial", "rockMaterial", "physicRockMaterial"}) {
            EXPECT_TRUE(engine::MaterialLibrary::Has(enviro.at(key).get<std::string>())) << type << " " << key;
        }
        for (const auto& tree : enviro.at("listTrees")) {
            EXPECT_TRUE(engine::Templates::Has(tree.get<std::string>())) << type << " " << tree;
        }
        for (const auto& material : enviro.at("listMaterials")) {
            EXPECT_TRUE(engine::MaterialLibrary::Has(material.get<std::string>())) << type << " " << material;
        }
    }
}

// Scenes and tools stand the record in for the catalogue: it must name what the catalogue names.
TEST(EnvironmentCatalogueTest, TheRecordOfEachLookNamesWhatTheCatalogueNames) {
    // Nothing is registered here, because the comparison is purely between the names in the file
    // and the names in the record.
    std::ifstream file(TARVO_CATALOGUE);
    ASSERT_TRUE(file) << TARVO_CATALOGUE;
    const auto catalogue = nlohmann::json::parse(file);
    for (const auto& entry : catalogue.at("listEnviroRealist")) {
        const std::string type = entry.at("enviroType");
        const EnviroLook* look = nullptr;
        for (const EnviroLook& l : EnviroLook::All()) {
            // Matched by name rather than by position, so the file and the look table may list the
            // environments in different orders.
            if (l.name == type) look = &l;
        }
        ASSERT_NE(look, nullptr) << type;
        const Enviro record = EnviroRecord(*look);
        EXPECT_EQ(record.backgroundGO, entry.at("backgroundGO").get<std::string>());
        EXPECT_EQ(record.mudGO, entry.at("mudGO").get<std::string>());
        EXPECT_EQ(record.waterMaterial, entry.at("waterMaterial").get<std::string>());
        EXPECT_EQ(record.rockMaterial, entry.at("rockMaterial").get<std::string>());
        EXPECT_EQ(record.physicRockMaterial, entry.at("physicRockMaterial").get<std::string>());
        EXPECT_EQ(record.waterfall2D, entry.at("waterfall2D").get<std::string>());
        EXPECT_EQ(record.psDust, entry.at("psDust").get<std::string>());
        EXPECT_EQ(record.ambianceName, entry.at("ambianceName").get<std::string>());
        // Vector equality also compares order, so the same trees in another sequence fail. The
        // material list is held to the same rule.
        EXPECT_EQ(record.listTrees, entry.at("listTrees").get<std::vector<std::string>>());
        EXPECT_EQ(record.listMaterials, entry.at("listMaterials").get<std::vector<std::string>>());
    }
}

TEST(EnvironmentCatalogueTest, TheGameFindsTerrainMaterialsThroughItsServices) {
    RegisterEnvironmentContent();
    const auto& find = GameServices::Current().findMaterial;
    // Stops the test before the call if no lookup has been installed.
    ASSERT_TRUE(find);
    EXPECT_NE(find("Mat_Ground_Snow_Top"), nullptr);
    // An unknown name must give null, not some substitute material, so that callers can tell a
    // missing material from a found one.
    EXPECT_EQ(find("Mat_Ground_Nowhere_Top"), nullptr);
}

TEST(EnvironmentLookTest, EnvironmentsAreDistinctAtAGlance) {
    // Sky and road colour together must tell any two environments apart.
    const auto& all = EnviroLook::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting after i visits each pair once and never compares a look with itself; seven
        // looks would give 21 pairs.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const float sky = glm::length(glm::vec3(all[i].sky.top - all[j].sky.top));
            const float road = glm::length(glm::vec3(all[i].ground[0].high - all[j].ground[0].high));
            // The two distances are added, so one may make up for the other: a sky difference of
            // 0.1 with a road difference of 0.2 passes, although neither reaches the limit alone.
            EXPECT_GT(sky + road, 0.25f) << all[i].name << " / " << all[j].name;
        }
    }
}

TEST(EnvironmentLookTest, GroundTexturesAreDeterministicPerSeed) {
    const GroundToneDef tone = EnviroLook::For(EnviroType::Mars).ground[4];
    // The same tone and seed must give identical pixels, and changing only the seed must change
    // them. Together these rule out both hidden randomness and an ignored seed.
    const auto a = GroundTexture::Make(tone, 7);
    const auto b = GroundTexture::Make(tone, 7);
    const auto c = GroundTexture::Make(tone, 8);
    EXPECT_EQ(a->image().pixels, b->image().pixels);
    EXPECT_NE(a->image().pixels, c->image().pixels);
}

}  // namespace
}  // namespace Tarvo
