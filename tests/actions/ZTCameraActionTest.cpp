// The orbit camera: eye positions along the sphere, values taken from the camera, and copies
// and reverses that run apart from the original.
#include <cfloat>
#include <cmath>

#include "ActionTestSupport.h"
#include "ZTCameraAction.h"
#include "ZTCamera.h"

namespace camera_tests {

using ZTCameraActionTest = ActionTest;

struct Eye {
    float x, y, z;
};

Eye eyeOf(ZTNode* node)
{
    Eye e{};
    node->camera()->eyeX(&e.x, &e.y, &e.z);
    return e;
}

// The camera's eye distance: orbit radii are in its units.
const float kEyeDistance = ZTCamera::getZEye();
// A radius that puts the eye 2 points from the centre.
const float kTwoPoints = 2 / kEyeDistance;

void expectEye(ZTNode* node, Eye expected, float tolerance, const char* when)
{
    const Eye e = eyeOf(node);
    EXPECT_NEAR(e.x, expected.x, tolerance) << when;
    EXPECT_NEAR(e.y, expected.y, tolerance) << when;
    EXPECT_NEAR(e.z, expected.z, tolerance) << when;
}

TEST_F(ZTCameraActionTest, OrbitTiltsTheEyeFromAboveTheCentreToItsSide)
{
    ZTNode* node = runningNode();
    node->runAction(ZTOrbitCamera::actionWithDuration(1.0f, 1.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f));
    const float tolerance = kEyeDistance * 1e-5f;
    pass(0.5f);  // primes: t = 0
    expectEye(node, {0, 0, kEyeDistance}, tolerance, "t = 0");
    pass(0.5f);
    const float half = kEyeDistance * std::sqrt(0.5f);
    expectEye(node, {half, 0, half}, tolerance, "t = 0.5");
    pass(0.5f);
    expectEye(node, {kEyeDistance, 0, 0}, tolerance, "t = 1");
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Centre and up stay.
    float cx = 1, cy = 1, cz = 1, ux = 1, uy = 0, uz = 1;
    node->camera()->centerX(&cx, &cy, &cz);
    node->camera()->upX(&ux, &uy, &uz);
    EXPECT_EQ(cx + cy + cz, 0);
    EXPECT_EQ(ux, 0);
    EXPECT_EQ(uy, 1);
    EXPECT_EQ(uz, 0);
}

TEST_F(ZTCameraActionTest, OrbitTurnsAroundAMovedCentreAndGrowsItsRadius)
{
    ZTNode* node = runningNode();
    node->camera()->setCenterX(10, 20, 30);
    // On the equator (angle Z 90), from the x axis a quarter turn to the y axis; the radius
    // grows from 2 to 4 points.
    node->runAction(ZTOrbitCamera::actionWithDuration(2.0f, kTwoPoints, kTwoPoints, 90.0f, 0.0f, 0.0f, 90.0f));
    pass(0);
    expectEye(node, {12, 20, 30}, 1e-4f, "t = 0");
    pass(1);
    const float r = 3 * std::sqrt(0.5f);
    expectEye(node, {10 + r, 20 + r, 30}, 1e-4f, "t = 0.5");
    pass(1);
    expectEye(node, {10, 24, 30}, 1e-4f, "t = 1");
}

TEST_F(ZTCameraActionTest, NaNValuesAreTakenFromTheCameraWhenStarted)
{
    ZTNode* above = runningNode();
    auto* straight = ZTOrbitCamera::actionWithDuration(1.0f, NAN, 0.0f, NAN, 0.0f, NAN, 0.0f);
    straight->startWithTarget(above);
    EXPECT_FLOAT_EQ(straight->radius(), 1);
    EXPECT_FLOAT_EQ(straight->angleZ(), 0);
    EXPECT_FLOAT_EQ(straight->angleX(), 0);

    // An eye 2 points off on the -x side of the centre.
    ZTNode* side = runningNode();
    side->camera()->setEyeX(-2, 0, 0);
    auto* fromSide = ZTOrbitCamera::actionWithDuration(1.0f, NAN, 0.0f, NAN, 0.0f, NAN, 0.0f);
    fromSide->startWithTarget(side);
    EXPECT_FLOAT_EQ(fromSide->radius(), kTwoPoints);
    EXPECT_NEAR(fromSide->angleZ(), 90, 1e-4);
    EXPECT_NEAR(fromSide->angleX(), 180, 1e-4);
    // Started there, it leaves the eye where it was.
    fromSide->update(0);
    expectEye(side, {-2, 0, 0}, 1e-5f, "start");

    // Given values win over the camera's.
    auto* given = ZTOrbitCamera::actionWithDuration(1.0f, 3.0f, 0.0f, 45.0f, 0.0f, 30.0f, 0.0f);
    given->startWithTarget(side);
    EXPECT_EQ(given->radius(), 3);
    EXPECT_EQ(given->angleZ(), 45);
    EXPECT_EQ(given->angleX(), 30);
}

TEST_F(ZTCameraActionTest, SphericalRadiusOfTheEye)
{
    const struct {
        Eye eye;
        float radius, zenith, azimuth;
    } cases[] = {
        {{0, 0, 0}, kEyeDistance, 0, 0},  // a restored camera
        {{0, 2, 0}, 2, 1.5707964f, 1.5707964f},
        {{-2, 0, 0}, 2, 1.5707964f, 3.1415927f},
        {{-1, -1, 0}, std::sqrt(2.0f), 1.5707964f, 3.1415927f + 0.7853982f},
        {{1, 0, 1}, std::sqrt(2.0f), 0.7853982f, 0},
    };
    for (const auto& c : cases) {
        ZTNode* node = runningNode();
        if (c.eye.x != 0 || c.eye.y != 0 || c.eye.z != 0) node->camera()->setEyeX(c.eye.x, c.eye.y, c.eye.z);
        auto* orbit = ZTOrbitCamera::actionWithDuration(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        orbit->startWithTarget(node);
        float radius = 0, zenith = 0, azimuth = 0;
        orbit->sphericalRadius(&radius, &zenith, &azimuth);
        EXPECT_NEAR(radius * kEyeDistance / c.radius, 1, 1e-5) << c.eye.x << ", " << c.eye.y << ", " << c.eye.z;
        EXPECT_NEAR(zenith, c.zenith, 1e-5) << c.eye.x << ", " << c.eye.y << ", " << c.eye.z;
        EXPECT_NEAR(azimuth, c.azimuth, 1e-5) << c.eye.x << ", " << c.eye.y << ", " << c.eye.z;
    }
}

TEST_F(ZTCameraActionTest, ReverseRunsItsOwnCopyBackwards)
{
    ZTNode* forward = runningNode();
    ZTNode* backward = runningNode();
    backward->camera()->setCenterX(5, 0, 0);
    ZTOrbitCamera* orbit = ZTOrbitCamera::actionWithDuration(1.0f, kTwoPoints, 0.0f, 90.0f, 0.0f, 0.0f, 90.0f);
    ZTFiniteTimeAction* back = orbit->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->className().c_str(), "ZTReverseTime");
    EXPECT_FLOAT_EQ(back->duration(), 1);

    // Both at once on two nodes: each follows its own camera.
    forward->runAction(orbit);
    backward->runAction(back);
    pass(0);
    expectEye(forward, {2, 0, 0}, 1e-5f, "forward start");
    expectEye(backward, {5, 2, 0}, 1e-5f, "backward start");
    pass(1);
    expectEye(forward, {0, 2, 0}, 1e-5f, "forward end");
    expectEye(backward, {7, 0, 0}, 1e-5f, "backward end");
    EXPECT_EQ(orbit->target(), nullptr);
}

TEST_F(ZTCameraActionTest, CopyHasTheSameArgumentsAndRunsApart)
{
    ZTOrbitCamera* orbit = ZTOrbitCamera::actionWithDuration(1.5f, kTwoPoints, 0.0f, 90.0f, 0.0f, 0.0f, 90.0f);
    Ref<ZTOrbitCamera> copy = orbit->copy();
    ASSERT_NE(copy.get(), orbit);
    EXPECT_FLOAT_EQ(copy->duration(), 1.5f);
    ZTNode* a = runningNode();
    ZTNode* b = runningNode();
    a->runAction(orbit);
    b->runAction(copy.get());
    pass(0);
    pass(0.75f);
    expectEye(a, eyeOf(b), 0, "halfway");
    const float r = 2 * std::sqrt(0.5f);
    expectEye(b, {r, r, 0}, 1e-5f, "halfway");
}

}  // namespace camera_tests
