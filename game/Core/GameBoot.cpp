/*
 * Brings the game from content files to scenes that can be built. LoadContent runs the loading
 * steps in a fixed order and stops at the first error. RegisterScenes then hands the scene loader
 * builder functions for the Boot and Main scenes, which create the objects and wire their
 * components together. It reads the fade duration from the configuration while registering, so the
 * content has to be loaded before it is called.
 */
#include "Core/GameBoot.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "Core/ApplicationManager.h"
#include "Core/ContentLoader.h"
#include "Core/GameManager.h"
#include "Core/GameTemplates.h"
#include "Core/InternetCheck.h"
#include "Core/LoadingScreen.h"
#include "Core/MainSceneManager.h"
#include "Core/SaveFailureNotice.h"
#include "Core/SoundManager.h"
#include "UI/IconMaker.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "Vehicle/WheelTrailManager.h"
#include "World/FXManager.h"
#include "World/LevelFile.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;

void BuildLoadingScreen(Object& root) {
    engine::Scene& scene = root.scene();
    // The renderer draws nothing, screens included, without a camera.
    scene.CreateObject("Boot Camera", &root).AddComponent<engine::Camera>();
    Object& canvas = UiBuilder::Canvas(scene, "LoadingCanvas", 0, &root);
    UiBuilder::Backdrop(canvas, "Backdrop");
    Object& safe = UiBuilder::SafeArea(canvas);

    ui::Image& logo = UiBuilder::Panel(safe, "Logo", {0.5f, 0.6f}, {0.0f, 0.0f}, {900.0f, 300.0f}, UiLook::Palette::kAccent);
    logo.shadowColor = glm::vec4(0.0f);  // the logo fades in from clear; a shadow would show first
    UiBuilder::Label(logo.object(), "Title", "TARVO", UiLook::TextStyle::Title).fontSize = 200.0f;
    ui::Image& bar = UiBuilder::Bar(safe, "ProgressBar", {0.5f, 0.25f}, {0.0f, 0.0f}, {1000.0f, 48.0f});
    // The anchor is the bottom right corner, so the negative horizontal offset moves the text
    // inwards. It starts empty and is handed to LoadingScreen below.
    ui::Text& version = UiBuilder::Label(safe, "Version", "", UiLook::TextStyle::Caption, {1.0f, 0.0f},
                                         {-UiLook::kMargin, UiLook::kSpacing}, {300.0f, 60.0f});
    version.alignment = engine::TextAlign::Right;

    // The component is constructed before its widget references are assigned, so LoadingScreen's
    // constructor cannot use them.
    auto& screen = root.scene().CreateObject("LoadingScreen", &root).AddComponent<LoadingScreen>();
    screen.m_logo = logo;
    screen.m_progressBar = bar;
    screen.m_versionText = version;
}

/// A banner at the top of the screen, over everything (the fade included, so it stays readable).
void BuildSaveFailureNotice(Object& top) {
    ui::Image& backdrop = UiBuilder::Panel(top, "SaveFailureBanner", {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing},
                                           {900.0f, 90.0f}, UiLook::Palette::kDanger);
    backdrop.raycastTarget = false;
    Object& banner = backdrop.object();
    UiBuilder::Label(banner, "Text", SaveFailureNotice::kText, UiLook::TextStyle::Body);
    banner.SetActive(false);
    // The notice sits on an object of its own rather than on the banner, so it stays active while
    // the banner it controls is hidden.
    top.scene().CreateObject("SaveFailureNotice", &top).AddComponent<SaveFailureNotice>().m_banner = banner;
}

/// The top canvas holds the full-screen fade that every screen change and level change goes through.
void BuildEffects(Object& root, Object& camera, float fadeDuration) {
    engine::Scene& scene = root.scene();
    Object& top = UiBuilder::Canvas(scene, "TopCanvas", 100, &root);
    // Starts fully transparent, so the scene is visible until FXManager changes the image.
    ui::Image& fadeImage = UiBuilder::Backdrop(top, "Fade", glm::vec4(0.0f));
    fadeImage.raycastTarget = false;
    auto& effects = scene.CreateObject("FXManager", &root).AddComponent<FXManager>();
    effects.m_fadeImg = fadeImage;
    effects.m_fadeDuration = fadeDuration;
    // Built after the fade on the same canvas, which puts the banner above it; swapping the two
    // would let the fade cover the message.
    BuildSaveFailureNotice(top);
    // The burst is a child of the camera, 6 units along its local z axis, so it moves with the
    // view. If no object comes back, m_moneyPS is left unset and the rest of the scene is still
    // built.
    if (Object* money = scene.Instantiate("MoneyBurst", &camera)) {
        money->transform().SetLocalPosition({0.0f, 0.0f, 6.0f});
        effects.m_moneyPS = money->GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

// Creates the camera first, since the effects and GameManager both take it, and the UI before the
// managers that refer to it.
void BuildMainSceneObjects(Object& root, float fadeDuration) {
    engine::Scene& scene = root.scene();
    Object& camera = scene.CreateObject("Main Camera", &root);
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>();
    // The default ear; the player's car takes it over while it exists.
    camera.AddComponent<engine::AudioListener>();
    Object& sun = scene.CreateObject("Directional Light", &root);
    sun.transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
    scene.CreateObject("SoundManager", &root).AddComponent<SoundManager>();
    BuildEffects(root, camera, fadeDuration);
    scene.CreateObject("WheelTrailManager", &root).AddComponent<WheelTrailManager>();
    scene.CreateObject("IconMaker", &root).AddComponent<IconMaker>();
    scene.CreateObject("GameManager", &root).AddComponent<GameManager>().mainCameraObject = camera;
    MainSceneUIManager& ui = MainSceneUI::Build(root);
    auto& sceneManager = scene.CreateObject("MainSceneManager", &root).AddComponent<MainSceneManager>();
    sceneManager.uiManager = ui;
    // The UI manager and the scene manager refer to each other, so the second link can only be
    // made once both exist.
    ui.sceneManager = sceneManager;
    scene.CreateObject("InternetCheck", &root).AddComponent<InternetCheck>().uiManager = ui;
}

}  // namespace

ContentResult GameBoot::LoadContent(Content& content) {
    // Templates first and the levels before the check: the catalogue's references are checked against both;
    // the sprite library last, over checked content.
    // The lists and the nations' levels are checked against the level files' own types.
    std::map<std::string, LevelType, std::less<>> levelTypes;
    // The steps run one at a time in list order and share levelTypes by reference: registering the
    // levels fills it, and the check then uses it.
    for (const auto& step : std::initializer_list<std::function<ContentResult()>>{
             [] { return GameTemplates::RegisterAll(); },
             [&] { return ContentLoader::Read(*content.config, content.services, *content.assets); },
             [&] { return LevelFile::RegisterListed(*content.assets, levelTypes); },
             [&] {
                 ContentReferences known = GameTemplates::Known();
                 // Moving empties the map for good, which is fine because no later step reads it;
                 // a new step that needs the level types has to come before this one.
                 known.levels = std::move(levelTypes);
                 return ContentLoader::Check(*content.config, content.services, *content.assets, known);
             },
             [&] { return SpriteLibrary::Fill(*content.config, *content.assets); }}) {
        // The first failure ends the loop, so a later step can count on the earlier ones having
        // succeeded.
        if (ContentResult result = step(); !result.ok()) return result;
    }
    return {};
}

void GameBoot::RegisterScenes(const Content& content) {
    // The builder captures its own copy of the Content struct, so it does not depend on the
    // caller's variable still existing when the scene is built.
    engine::SceneLoader::Register(
        {"Boot",
         {[content](Object& root) {
              // Created without `root` as parent, unlike the loading screen's objects, so it is
              // not part of the tree under the scene's root.
              Object& app = root.scene().CreateObject("ApplicationManager");
              app.AddComponent<ApplicationManager>(content.config, content.assets, content.services);
          },
          BuildLoadingScreen}});
    // Only the fade duration is captured, as a number read now; a later change to the setting does
    // not reach this builder.
    engine::SceneLoader::Register(
        {"Main",
         {[fadeDuration = content.config->game.fadeTransitionDuration](Object& root) {
              BuildMainSceneObjects(root, fadeDuration);
          }}});
}

}  // namespace Tarvo
