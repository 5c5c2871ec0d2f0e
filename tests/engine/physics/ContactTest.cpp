/*
 * Records the notifications that bodies and triggers receive and checks how many come, in which
 * order and with what data. A Journal on an object appends one entry per call to the log it was
 * given, made of the event and the other object's name. Where both sides share a log,
 * "CollisionEnter Floor" is therefore the box speaking and "CollisionEnter Box" the floor. Later
 * tests change layers, activity and body types, some of them from inside a notification, and check
 * that enters and exits still pair up.
 */
#include <gtest/gtest.h>

#include <functional>
#include "PhysicsFixtures.h"

using namespace physics_test;

namespace {

class Contacts : public PhysicsTest {
protected:
    Scene scene;
    HeadlessRunner run{scene, kStep};
    std::vector<std::string> log;
};

TEST_F(Contacts, CollisionEnterStayExitInOrderOnceEach) {
    Object& floor = MakeStaticBox(scene, "Floor", {0, 0}, {10, 1});
    floor.AddComponent<Journal>(log);
    // The box's underside starts 0.5 m above the floor's top, so it lands with real speed and the
    // enter can report it.
    Object& box = MakeBox(scene, "Box", {0, 1.5f}, {1, 1});
    auto& journal = box.AddComponent<Journal>(log);
    run.RunFrames(60);
    // Has to be an ASSERT: journal.collisions.front() below would be undefined on an empty list.
    ASSERT_GE(Count(log, "CollisionEnter Floor"), 1);
    EXPECT_EQ(Count(log, "CollisionEnter Floor"), 1);
    EXPECT_EQ(Count(log, "CollisionEnter Box"), 1);
    // One stay per step per side once touching (the box falls asleep after about half a second: then none).
    const int stays = Count(log, "CollisionStay Floor");
    EXPECT_GT(stays, 10);
    EXPECT_EQ(Count(log, "CollisionStay Box"), stays);
    const Collision& enter = journal.collisions.front();
    EXPECT_EQ(enter.object, &floor);
    // The floor has a collider but no rigid body, so only the object and the collider name it.
    EXPECT_EQ(enter.rigidBody, nullptr);
    EXPECT_EQ(enter.otherCollider, box.GetComponent<Collider>());
    // A flat face on a flat face touches at two corners, both at the floor's top, y = 0.5.
    EXPECT_EQ(enter.pointCount, 2);
    EXPECT_NEAR(enter.normal.y, -1.0f, 1e-5f) << "from the box towards the floor";
    EXPECT_GT(enter.relativeVelocity.y, 0.5f)
        << "the floor comes up at the falling box: sampled before the solver";
    for (int i = 0; i < enter.pointCount; ++i)
        EXPECT_NEAR(enter.points[static_cast<std::size_t>(i)].y, 0.5f, 0.02f);
    // Upward speed lifts the box off, and 30 steps are too short for it to fall back and enter
    // again.
    box.GetComponent<RigidBody>()->SetVelocity({0.0f, 5.0f});
    run.RunFrames(30);
    EXPECT_EQ(Count(log, "CollisionExit Floor"), 1);
    EXPECT_EQ(Count(log, "CollisionExit Box"), 1);
    std::vector<std::string> boxSide;
    // Keeps what the box heard, whose entries name the floor. Runs then folds repeated entries
    // into one, so the many stays count as a single item in the order.
    for (const auto& e : log) {
        if (e.ends_with("Floor")) boxSide.push_back(e);
    }
    EXPECT_EQ(Runs(boxSide), (std::vector<std::string>{"CollisionEnter Floor", "CollisionStay Floor",
                                                       "CollisionExit Floor"}));
}

TEST_F(Contacts, AWheelOnAChainTouchingTwoEdgesEntersOnce) {
    // The wheel sits on a vertex: two chain edges touch it at once.
    MakeChainGround(scene, {{-5, 0}, {0, 0}, {5, 0}, {5, -2}, {-5, -2}}).AddComponent<Journal>(log);
    Object& ball = MakeBall(scene, "Wheel", {0, 0.6f}, 0.5f);
    ball.AddComponent<Journal>(log);
    run.RunFrames(40);
    // Enter is counted per pair of colliders, not per chain edge. A wheel that lets go of one edge
    // while still on the other must report no exit either.
    EXPECT_EQ(Count(log, "CollisionEnter Ground"), 1);
    EXPECT_EQ(Count(log, "CollisionExit Ground"), 0);
}

TEST_F(Contacts, TriggerEnterStayExit) {
    Object& zone = MakeStaticBox(scene, "Zone", {0, 0}, {2, 2}, true);
    zone.AddComponent<Journal>(log);
    Object& ball = MakeBall(scene, "Ball", {-3, 0}, 0.25f, {.gravityScale = 0.0f});
    ball.AddComponent<Journal>(log);
    // 9 m/s is 0.1 m a step. The ball touches the zone when its centre reaches -1.25 and leaves it
    // at 1.25.
    ball.GetComponent<RigidBody>()->SetVelocity({9.0f, 0.0f});
    run.RunFrames(90);
    // Guards the range below, which takes the first four entries.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"TriggerEnter Ball", "TriggerEnter Zone", "TriggerStay Ball",
                                        "TriggerStay Zone"}))
        << "both sides each step, the trigger's first";
    std::vector<std::string> zoneSide;
    for (const auto& e : log) {
        if (e.ends_with("Ball")) zoneSide.push_back(e);
    }
    EXPECT_EQ(Runs(zoneSide),
              (std::vector<std::string>{"TriggerEnter Ball", "TriggerStay Ball", "TriggerExit Ball"}));
    // Overlap lasts about (2 + 0.5) / 9 s: some 25 steps, one stay each after the enter.
    EXPECT_EQ(Count(log, "TriggerEnter Ball"), 1);
    EXPECT_EQ(Count(log, "TriggerExit Ball"), 1);
    EXPECT_EQ(Count(log, "TriggerExit Zone"), 1);
    // Some slack, because the overlap starts and ends partway through a step.
    EXPECT_NEAR(Count(log, "TriggerStay Ball"), 25, 2);
    EXPECT_EQ(Count(log, "CollisionEnter Zone"), 0) << "triggers never collide";
}

TEST_F(Contacts, TwoCollidersOfOneBodyEnterATriggerOncePerColliderPair) {
    Object& zone = MakeStaticBox(scene, "Zone", {0, 0}, {4, 4}, true);
    zone.AddComponent<Journal>(log);
    Object& car = MakeBox(scene, "Car", {-5, 0}, {1, 0.5f}, {.gravityScale = 0.0f});
    Object& wheel = scene.CreateObject("Wheel", &car);
    wheel.transform().SetLocalPosition({0.5f, -0.3f, 0.0f});
    // Has no body of its own and so belongs to the car's. The zone still hears "Wheel", since an
    // entry names the object that holds the collider and not the one that holds the body.
    wheel.AddComponent<CircleCollider>(0.3f);
    std::vector<std::string> carLog;
    car.AddComponent<Journal>(carLog);
    // In one second the car goes from x = -5 to 4. The zone ends at 2, so both colliders are well
    // clear by then and each has had its exit.
    car.GetComponent<RigidBody>()->SetVelocity({9.0f, 0.0f});
    run.RunFrames(90);
    // The trigger sees each collider enter once; the car's body object hears about both of its colliders.
    EXPECT_EQ(Count(log, "TriggerEnter Car"), 1);
    EXPECT_EQ(Count(log, "TriggerEnter Wheel"), 1);
    EXPECT_EQ(Count(log, "TriggerExit Car"), 1);
    EXPECT_EQ(Count(log, "TriggerExit Wheel"), 1);
    EXPECT_EQ(Count(carLog, "TriggerEnter Zone"), 2);
    EXPECT_EQ(Count(carLog, "TriggerExit Zone"), 2);
}

TEST_F(Contacts, SensorOnAnInactiveObjectReportsNothing) {
    Object& zone = MakeStaticBox(scene, "Zone", {0, 0}, {2, 2}, true);
    zone.AddComponent<Journal>(log);
    // Switched off before the first step, so the zone has had no chance to report anything.
    zone.SetActive(false);
    Object& ball = MakeBall(scene, "Ball", {0, 0}, 0.25f, {.gravityScale = 0.0f});
    std::vector<std::string> ballLog;
    ball.AddComponent<Journal>(ballLog);
    run.RunFrames(30);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ballLog.empty());
    // The ray travels right from x = -3. An active zone would lie in its way at x = -1, before the
    // ball's edge at -0.25.
    const auto hit = PhysicsWorld::Of(scene).Raycast({-3, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &ball) << "an inactive trigger is not in the world for rays either";
    zone.SetActive(true);
    // A single step gives the enter alone, although the ball has been inside all along; a stay
    // comes with a later step at the earliest.
    run.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter Ball"})) << "back in the world: it reports again";
}

TEST_F(Contacts, LayerMatrixDecidesWhoTouches) {
    const int ghost = 12;
    Physics::SetLayerName(ghost, "Ghost");
    // Set with the ghost layer first and read back with it second, which shows that one call
    // covers both directions.
    Physics::SetLayerCollision(ghost, Physics::kTerrainLayer, false);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Physics::kTerrainLayer, ghost)) << "symmetric";
    MakeChainGround(scene, {{-5, 0}, {5, 0}, {5, -2}, {-5, -2}});
    Object& ghostBall = MakeBall(scene, "Ghost", {-1, 1}, 0.5f);
    ghostBall.SetLayer(ghost);
    Object& ball = MakeBall(scene, "Ball", {1, 1}, 0.5f);
    run.RunFrames(120);
    // The ground's underside is at -2, so a centre below -3 has passed right through it.
    EXPECT_LT(ghostBall.GetComponent<RigidBody>()->position().y, -3.0f) << "fell through the ground";
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->position().y, 0.5f, 0.02f);
    // The argument is a mask with one bit per layer, not a layer number.
    EXPECT_TRUE(ball.GetComponent<RigidBody>()->IsTouchingLayers(1u << Physics::kTerrainLayer));
    EXPECT_FALSE(ball.GetComponent<RigidBody>()->IsTouchingLayers(1u << ghost));
    // A layer change at run time takes effect on the next step.
    ball.SetLayer(ghost);
    // The ball has been lying still and may be asleep, so the layer change must also wake it, or
    // it would hang where it is.
    run.RunFrames(120);
    EXPECT_LT(ball.GetComponent<RigidBody>()->position().y, -3.0f);
}

/// Does something to the world from inside a notification.
class Reaction : public Component {
public:
    std::function<void(Collider&)> onTrigger;
    std::function<void(const Collision&)> onCollision;
    void OnTriggerEnter(Collider& other) override {
        // Either callback may be left unset, and calling an empty std::function throws.
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const Collision& c) override {
        if (onCollision) onCollision(c);
    }
};

TEST_F(Contacts, WorldChangesInsideNotificationsAreSafe) {
    // A finish line that freezes what enters it, and a floor that destroys what lands on it.
    Object& line = MakeStaticBox(scene, "Finish", {0, 5}, {1, 4}, true);
    line.AddComponent<Reaction>().onTrigger = [](Collider& other) {
        RigidBody* rb = other.attachedRigidBody();
        // Box2D does not allow a type change while its world is locked in a step, so the layer
        // must not let this call reach it at such a time.
        rb->SetType(BodyType::Kinematic);
        rb->SetVelocity({0.0f, 0.0f});
    };
    Object& car = MakeBox(scene, "Car", {-3, 5}, {1, 1}, {.gravityScale = 0.0f});
    car.AddComponent<Journal>(log);
    car.GetComponent<RigidBody>()->SetVelocity({9.0f, 0.0f});
    Object& floor = MakeStaticBox(scene, "Floor", {10, 0}, {4, 1});
    int hits = 0;
    floor.AddComponent<Reaction>().onCollision = [&](const Collision& c) {
        ++hits;
        // The collision's collider is used again on the next line, so Destroy() must not free the
        // object at once.
        c.object->Destroy();
        c.collider->SetEnabled(false);  // and gone from the world at once
    };
    MakeBox(scene, "Rock", {10, 1.2f}, {1, 1});
    run.RunFrames(90);
    EXPECT_EQ(car.GetComponent<RigidBody>()->type(), BodyType::Kinematic);
    // The line begins at x = -0.5 and the car's half width is 0.5, so they first touch with the
    // car near x = -1. One that was not stopped would be 9 m further on.
    EXPECT_LT(car.GetComponent<RigidBody>()->position().x, 0.0f) << "stopped at the line";
    // Kinematic against a static trigger: no contact any more, so exit, and no new enter.
    EXPECT_EQ(Count(log, "TriggerEnter Finish"), 1);
    EXPECT_EQ(Count(log, "TriggerExit Finish"), 1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(scene.Find("Rock"), nullptr);
}

TEST_F(Contacts, DisablingAColliderReportsExitAtOnce) {
    MakeStaticBox(scene, "Floor", {0, 0}, {10, 1}).AddComponent<Journal>(log);
    // The underside starts exactly at the floor's top, so contact begins at once and ten steps are
    // plenty.
    Object& box = MakeBox(scene, "Box", {0, 1.0f}, {1, 1});
    run.RunFrames(10);
    ASSERT_EQ(Count(log, "CollisionEnter Box"), 1);
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    // Read with no frame in between: the exit is delivered inside SetEnabled itself and not on the
    // next step.
    EXPECT_EQ(log.back(), "CollisionExit Box");
    const std::size_t size = log.size();
    run.RunFrames(5);
    EXPECT_EQ(log.size(), size) << "no stay after the exit";
}

TEST_F(Contacts, BouncinessAndFrictionMixLikeCommonEngines) {
    Object& floor = MakeStaticBox(scene, "Floor", {0, 0}, {20, 1});
    floor.GetComponent<Collider>()->SetMaterial(PhysicsMaterial{.friction = 0.0f, .bounciness = 0.0f});
    // This material sits in the body's definition and the collider gets none, so
    // effectiveMaterial() below has to find it through the body.
    Object& ball =
        MakeBall(scene, "Ball", {0, 3}, 0.5f, {.material = PhysicsMaterial{.friction = 1, .bounciness = 1}});
    run.RunFrames(45);
    EXPECT_GT(ball.GetComponent<RigidBody>()->position().y, 1.5f) << "bounciness takes the larger of the two";
    EXPECT_EQ(ball.GetComponent<Collider>()->effectiveMaterial().bounciness, 1.0f);
}

}  // namespace
