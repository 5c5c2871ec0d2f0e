// The car content: every catalogue name registered, models that mount, and wheels that fit their tyres.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "Vehicle/CarBody.h"
#include "engine/render/MaterialLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/Models/VehicleLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {
namespace {

// Registers the shipped vehicle content and checks it against the catalogue and the components
// that use it. Models are instantiated by name from the templates, while body paints are looked up
// in the material library, so the two kinds of name need different checks. Paints from the library
// are shared between cars: painting a car points its renderer at the library's material, and
// greying one must not alter it.
struct ContentFixture : ::testing::Test {
    engine::Scene scene;
    ContentFixture() {
        engine::Log::SetEcho(false);
        RegisterVehicleContent();
    }
};

TEST_F(ContentFixture, EveryCatalogueItemNamesRegisteredContent) {
    std::ifstream file(std::string(TARVO_SOURCE_DIR) + "/content/catalogue.json");
    // Stops here if the catalogue cannot be opened, since parsing an empty stream would throw and
    // hide the cause.
    ASSERT_TRUE(file.good());
    const auto catalogue = nlohmann::json::parse(file);
    for (const char* kind : {"cars", "wheels", "flags", "effects"}) {
        for (const auto& item : catalogue.at(kind)) {
            EXPECT_TRUE(engine::Templates::Has(item.at("contentToLoad").get<std::string>())) << item.at("contentToLoad");
        }
    }
    // Bodies are paints and not models, so their contentToLoad is a material name and is absent
    // from the template loop above.
    for (const auto& item : catalogue.at("bodies")) {
        EXPECT_TRUE(engine::MaterialLibrary::Has(item.at("contentToLoad").get<std::string>())) << item.at("contentToLoad");
    }
    EXPECT_TRUE(engine::Templates::Has(catalogue.at("wheelTrailPrefab").get<std::string>()));
    for (const auto& enviro : catalogue.at("listEnviroRealist")) {
        EXPECT_TRUE(engine::Templates::Has(enviro.at("psDust").get<std::string>())) << enviro.at("psDust");
    }
}

TEST_F(ContentFixture, EveryWheelsTyreLiesWithinTheOuterRadius) {
    for (const std::string& name : WheelModelNames()) {
        engine::Object* wheel = scene.Instantiate(name);
        ASSERT_NE(wheel, nullptr);
        auto* renderer = wheel->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_NE(renderer, nullptr) << name;
        for (const glm::vec3& v : renderer->mesh->vertices()) {
            // Only x and y count, as the wheel turns in that plane; its width along z is free. The
            // small margin allows for rounding in the computed vertices.
            EXPECT_LE(glm::length(glm::vec2(v)), VehicleLayout::kWheelRadius + 1e-5f) << name;
        }
    }
}

TEST_F(ContentFixture, CarModelsTakeAPaintAndOfferTheirMounts) {
    UnlockableContentScriptable camo;
    camo.contentToLoad = "Mat_Body_Camo";
    std::vector<glm::vec3> sizes;
    for (const std::string& name : CarModelNames()) {
        engine::Object* car = scene.Instantiate(name);
        ASSERT_NE(car, nullptr);
        auto* body = car->GetComponent<CarBody>();
        ASSERT_NE(body, nullptr) << name;
        // All of these are needed: Init and the lines below use the renderer, and the three mounts
        // are where a flag, crown and name plate attach.
        ASSERT_TRUE(body->m_renderer && body->flagTransform && body->crownTransform && body->namePlateTransform) << name;
        body->Init(camo);
        // Compares pointers, so an equal-looking copy would fail.
        EXPECT_EQ(body->m_renderer->materials.front(), engine::MaterialLibrary::Find("Mat_Body_Camo")) << "shared, not copied";
        const engine::Bounds& b = body->m_renderer->mesh->bounds();
        sizes.push_back(b.max - b.min);
    }
    // Each silhouette is its own: no two models share their extent.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Starting at i + 1 compares each pair once and no model with itself. One differing axis
        // is enough to tell two extents apart.
        for (std::size_t j = i + 1; j < sizes.size(); ++j) EXPECT_NE(sizes[i], sizes[j]) << i << " " << j;
    }
}

TEST_F(ContentFixture, AnUnknownPaintLeavesThePaintAndLogs) {
    engine::Object* car = scene.Instantiate(CarModelNames().front());
    auto* body = car->GetComponent<CarBody>();
    // Keeps the pointer itself, so the check below also catches a paint that was replaced by a
    // lookalike.
    const auto before = body->m_renderer->materials.front();
    UnlockableContentScriptable missing;
    missing.contentToLoad = "Mat_Body_Nowhere";
    engine::LogCapture log;
    body->Init(missing);
    EXPECT_EQ(body->m_renderer->materials.front(), before);
    EXPECT_EQ(log.Count("Unknown material: Mat_Body_Nowhere"), 1);
}

TEST_F(ContentFixture, GreyingAnOpponentLeavesTheSharedPaintAlone) {
    engine::Object* car = scene.Instantiate(CarModelNames().front());
    auto* body = car->GetComponent<CarBody>();
    body->Grey(0.5f);
    EXPECT_EQ(body->m_renderer->materials.front()->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The grey has to go into a material of the car's own. Written into the library's one, it
    // would show on other cars with that paint.
    EXPECT_NE(engine::MaterialLibrary::Find("Mat_Body_Factory")->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace Tarvo
