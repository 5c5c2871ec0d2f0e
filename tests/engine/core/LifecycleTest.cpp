/*
 * Records the lifecycle calls of components in a Journal and mostly compares the exact sequence,
 * so an extra, missing or reordered call fails. Awake and OnEnable run as soon as a component sits
 * on an active object, Start and the step calls wait for a frame, and the teardown after Destroy
 * waits for the end of one. Further tests check that Ref handles go empty at that point, and how
 * templates, delayed destruction and scene teardown fit in.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// At 60 frames a second and 90 steps a second the first frame holds one physics step.
TEST(Lifecycle, OrderFromCreationToDestruction) {
    // Declared before the scene so that it outlives it: recorders still alive when the scene goes
    // write OnDisable and OnDestroy through a pointer to this journal.
    Journal j;
    Scene scene;
    HeadlessRunner run(scene);
    Object& o = scene.CreateObject("A");
    o.AddComponent<Recorder>(j);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    run.Frame();
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
    j.clear();
    o.SetActive(false);
    // Runs a frame while the object is inactive, to show that no step call lands between the two
    // entries.
    run.Frame();
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"OnDisable", "OnEnable"}));  // no Awake or Start a second time
    j.clear();
    o.Destroy();
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    run.Frame();
    EXPECT_EQ(j, (Journal{"OnDisable", "OnDestroy"})) << "a destroyed object gets no more step calls";
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    Journal j;
    Scene scene;
    HeadlessRunner run(scene);
    Object& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    Object& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(j);
    run.Frame();
    EXPECT_TRUE(j.empty());
    // The child's own flag stays set; the parent alone keeps it asleep, so activating the parent
    // is enough to wake it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    // A destroyed object that never woke gets no OnDestroy.
    Journal k;
    Object& sleeper = scene.CreateObject("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(k);
    sleeper.Destroy();
    run.Frame();
    EXPECT_TRUE(k.empty());
}

TEST(Lifecycle, DeactivationCascadesAndDisabledComponentsStayQuiet) {
    Journal j;
    Scene scene;
    HeadlessRunner run(scene);
    Object& root = scene.CreateObject("Root");
    root.AddComponent<Recorder>(j, "root");
    Object& child = scene.CreateObject("Child", &root);
    auto& childRec = child.AddComponent<Recorder>(j, "child");
    run.Frame();
    j.clear();
    childRec.SetEnabled(false);
    EXPECT_EQ(j, (Journal{"child.OnDisable"}));
    j.clear();
    root.SetActive(false);
    EXPECT_EQ(j, (Journal{"root.OnDisable"})) << "a disabled component is not disabled again";
    j.clear();
    run.Frame();
    EXPECT_TRUE(j.empty());
    root.SetActive(true);
    // The child's component was disabled on its own, apart from its object, so it needs its own
    // enable too.
    childRec.SetEnabled(true);
    EXPECT_EQ(j, (Journal{"root.OnEnable", "child.OnEnable"}));
}

TEST(Lifecycle, DestructionDuringAFrameIsDeferredAndSafe) {
    // A component that destroys other objects and itself from Update.
    struct Killer : Component {
        std::vector<Ref<Object>> victims;
        void Update() override {
            for (auto& v : victims) {
                // A Ref can have gone empty since it was stored, so it is tested before use.
                if (v) v->Destroy();
            }
            object().Destroy();
            object().Destroy();  // twice is harmless
        }
    };
    Journal j;
    Scene scene;
    HeadlessRunner run(scene);
    Object& a = scene.CreateObject("A");
    a.AddComponent<Recorder>(j, "a");
    Object& b = scene.CreateObject("B");
    auto& killer = b.AddComponent<Killer>();
    Object& c = scene.CreateObject("C");
    c.AddComponent<Recorder>(j, "c");
    scene.CreateObject("CChild", &c).AddComponent<Recorder>(j, "cchild");
    // The objects update in creation order here, so the killer meets one victim that has already
    // updated and one that has not.
    killer.victims = {Ref<Object>(a), Ref<Object>(c)};
    run.Frame();
    // "a" updated before the killer ran; "c" was removed from the step lists at once.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.Update"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c.Update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c.LateUpdate"), 0);
    // The child is not among the victims; it goes because its parent does.
    EXPECT_EQ(std::count(j.begin(), j.end(), "cchild.OnDestroy"), 1);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Lifecycle, HandlesReadEmptyAfterDestruction) {
    Journal j;
    Scene scene;
    HeadlessRunner run(scene);
    Object& o = scene.CreateObject("Target");
    auto& rec = o.AddComponent<Recorder>(j);
    Ref<Object> objectRef(o);
    Ref<Recorder> componentRef(rec);
    Ref<Component> baseRef = componentRef;
    // Saved now, because the reference to the object dangles once the frame has destroyed it.
    const auto oldIndex = o.id().index;
    EXPECT_EQ(objectRef.get(), &o);
    EXPECT_EQ(baseRef.get(), &rec);
    o.Destroy();
    EXPECT_TRUE(objectRef) << "alive until the end of the frame";
    run.Frame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    // The freed slot is reused: an old handle must not see the new object.
    Object& newcomer = scene.CreateObject("Newcomer");
    // With the index reused, the index alone cannot tell the two objects apart, so a handle has to
    // check more than that.
    EXPECT_EQ(newcomer.id().index, oldIndex);
    EXPECT_FALSE(objectRef);
    // A component destroyed on its own leaves its object alive.
    auto& second = newcomer.AddComponent<Recorder>(j);
    Ref<Recorder> secondRef(second);
    scene.Destroy(second);
    run.Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(newcomer.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<Object>(newcomer));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // Adds to the scene while its components are being updated. The newcomer wakes at once
            // but is left out of the rest of this frame, LateUpdate included.
            scene().CreateObject("Spawned").AddComponent<Recorder>(*j, "new");
        }
    };
    Journal j;
    Scene scene;
    HeadlessRunner run(scene);
    scene.CreateObject("S").AddComponent<Spawner>().j = &j;
    run.Frame();
    EXPECT_EQ(j, (Journal{"new.Awake", "new.OnEnable"})) << "no step call before Start";
    j.clear();
    run.Frame();
    // Two fixed steps, because the half step left by the first frame and the 1.5 of this one make
    // 2.
    EXPECT_EQ(j, (Journal{"new.Start", "new.FixedUpdate", "new.FixedUpdate", "new.Update", "new.LateUpdate"}));
}

TEST(Lifecycle, TemplatesWakeAfterTheirBuilderSetEveryField) {
    struct Configured : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    // Waking is held back while the builder runs, so values written after AddComponent returns
    // still reach Awake. Waking inside AddComponent would leave seenInAwake at 0, and -1 would
    // mean that Awake had not run.
    Templates::Register("TestCrate", [](Object& root) {
        root.SetTag("Crate");
        root.AddComponent<Configured>().value = 7;
        Object& lid = root.scene().CreateObject("Lid", &root);
        lid.AddComponent<Configured>().value = 3;
    });
    Scene scene;
    LogCapture log;
    Object* crate = scene.Instantiate("TestCrate", glm::vec3(4, 5, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "TestCrate");
    EXPECT_EQ(crate->GetComponent<Configured>()->seenInAwake, 7);
    EXPECT_EQ(crate->Find("Lid")->GetComponent<Configured>()->seenInAwake, 3);
    EXPECT_EQ(crate->transform().position(), glm::vec3(4, 5, 0));
    EXPECT_EQ(scene.Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_EQ(log.Count("Unknown template: NoSuchTemplate"), 1);
    // Templates are registered through static calls, not in the scene, so the entry would
    // otherwise remain for later tests.
    Templates::Unregister("TestCrate");
}

TEST(Lifecycle, DelayedDestroyUsesGameTime) {
    Scene scene;
    HeadlessRunner run(scene);
    Object& o = scene.CreateObject("Temporary");
    Ref<Object> ref(o);
    scene.Destroy(o, 0.5f);
    // 29 frames are about 0.483 s, just short of the delay.
    run.RunFrames(29);
    EXPECT_TRUE(ref);
    run.Frame();  // 30 frames = 0.5 s
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingTheSceneDisablesAndDestroysEverything) {
    Journal j;
    {
        // The inner scope ends the scene without a frame being run, while the journal survives to
        // be read.
        Scene scene;
        scene.CreateObject("A").AddComponent<Recorder>(j);
        j.clear();
    }
    EXPECT_EQ(j, (Journal{"OnDisable", "OnDestroy"}));
}

}  // namespace
