#include "Core/GameBoot.h"

#include <utility>

#include "Core/ApplicationManager.h"
#include "Core/ContentLoader.h"
#include "Core/GameManager.h"
#include "Core/LoadingScreen.h"
#include "Core/MainSceneManager.h"
#include "Core/SoundManager.h"
#include "Opponents/OpponentContent.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "Vehicle/WheelTrailManager.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/Obstacles/ObstacleContent.h"
#include "World/FXManager.h"
#include "World/LevelFile.h"
#include "World/WorldTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;

Object& Widget(Object& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Place(anchor, position, size);
    return o;
}

void BuildLoadingScreen(Object& root) {
    engine::Scene& scene = root.scene();
    // The renderer draws nothing, screens included, without a camera.
    scene.CreateObject("Boot Camera", &root).AddComponent<engine::Camera>();
    ui::UiSystem::Of(scene);
    Object& canvas = scene.CreateObject("LoadingCanvas", &root);
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>();
    Object& backdrop = scene.CreateObject("Backdrop", &canvas);
    backdrop.AddComponent<ui::RectTransform>().Stretch();
    backdrop.AddComponent<ui::Image>().color = {0.16f, 0.45f, 0.85f, 1.0f};

    Object& logo = Widget(canvas, "Logo", {0.5f, 0.6f}, {0.0f, 0.0f}, {900.0f, 300.0f});
    auto& logoImage = logo.AddComponent<ui::Image>();
    logoImage.color = {0.98f, 0.55f, 0.10f, 1.0f};
    Object& title = scene.CreateObject("Title", &logo);
    title.AddComponent<ui::RectTransform>().Stretch();
    auto& titleText = title.AddComponent<ui::Text>();
    titleText.text = "TARVO";
    titleText.fontSize = 200.0f;

    Object& track = Widget(canvas, "ProgressTrack", {0.5f, 0.25f}, {0.0f, 0.0f}, {1000.0f, 48.0f});
    track.AddComponent<ui::Image>().color = {0.05f, 0.15f, 0.35f, 1.0f};
    Object& bar = scene.CreateObject("ProgressBar", &track);
    bar.AddComponent<ui::RectTransform>().Stretch(6.0f);
    auto& barImage = bar.AddComponent<ui::Image>();
    barImage.color = {0.35f, 0.90f, 0.45f, 1.0f};
    barImage.fillMethod = ui::FillMethod::Horizontal;
    barImage.fillAmount = 0.0f;

    Object& version = Widget(canvas, "Version", {1.0f, 0.0f}, {-180.0f, 50.0f}, {300.0f, 60.0f});
    auto& versionText = version.AddComponent<ui::Text>();
    versionText.fontSize = 40.0f;

    auto& screen = root.scene().CreateObject("LoadingScreen", &root).AddComponent<LoadingScreen>();
    screen.m_logo = logoImage;
    screen.m_progressBar = barImage;
    screen.m_versionText = versionText;
}

/// The top canvas holds the full-screen fade that every screen change and level change goes through.
void BuildEffects(Object& root, Object& camera, float fadeDuration) {
    engine::Scene& scene = root.scene();
    Object& top = scene.CreateObject("TopCanvas", &root);
    top.AddComponent<ui::Canvas>().sortingOrder = 100;
    top.AddComponent<ui::RectTransform>();
    Object& fade = scene.CreateObject("Fade", &top);
    fade.AddComponent<ui::RectTransform>().Stretch();
    auto& fadeImage = fade.AddComponent<ui::Image>();
    fadeImage.color = {0.0f, 0.0f, 0.0f, 0.0f};
    fadeImage.raycastTarget = false;
    auto& effects = scene.CreateObject("FXManager", &root).AddComponent<FXManager>();
    effects.m_fadeImg = fadeImage;
    effects.m_fadeDuration = fadeDuration;
    if (Object* money = scene.Instantiate("MoneyBurst", &camera)) {
        money->transform().SetLocalPosition({0.0f, 0.0f, 6.0f});
        effects.m_moneyPS = money->GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

void BuildMainSceneObjects(Object& root, float fadeDuration) {
    engine::Scene& scene = root.scene();
    Object& camera = scene.CreateObject("Main Camera", &root);
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>();
    Object& sun = scene.CreateObject("Directional Light", &root);
    sun.transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
    scene.CreateObject("SoundManager", &root).AddComponent<SoundManager>();
    ui::UiSystem::Of(scene);
    BuildEffects(root, camera, fadeDuration);
    scene.CreateObject("WheelTrailManager", &root).AddComponent<WheelTrailManager>();
    scene.CreateObject("GameManager", &root).AddComponent<GameManager>().mainCameraObject = camera;
    scene.CreateObject("MainSceneManager", &root).AddComponent<MainSceneManager>();
}

}  // namespace

ContentResult GameBoot::LoadContent(Content& content) {
    // The nations' levels are checked against the level files' own types.
    ContentReferences known;
    known.levels = LevelFile::TypesIn(engine::Content::Folder() / "levels");
    return ContentLoader::Load(*content.config, content.services, *content.assets, std::move(known));
}

void GameBoot::RegisterScenes(const Content& content) {
    engine::SceneLoader::Register(
        {"Boot",
         {[content](Object& root) {
              Object& app = root.scene().CreateObject("ApplicationManager");
              app.AddComponent<ApplicationManager>(content.config, content.assets, content.services);
          },
          BuildLoadingScreen}});
    engine::SceneLoader::Register(
        {"Main",
         {[](Object&) { RegisterEnvironmentContent(); },
          [](Object&) { RegisterObstacleContent(); },
          [](Object&) { RegisterVehicleContent(); },
          [](Object&) {
              PlayerCarTemplate::Register();
              RegisterOpponentContent();
              WorldTemplates::RegisterMissing();
          },
          [](Object&) {
              // A bad level file is logged with its name and problem; the other levels play on.
              LevelFile::RegisterFolder(engine::Content::Folder() / "levels");
          },
          [fadeDuration = content.config->game.fadeTransitionDuration](Object& root) {
              BuildMainSceneObjects(root, fadeDuration);
          }}});
}

}  // namespace Tarvo
