/*
 * Covers the small toolkit helpers one by one: version records, camera and UI geometry, the hold
 * button, cached animator parameters, rating links and a set of scene components. The tests share
 * a fixture that adds a camera maker and a headless device to the test world. Components that read
 * their settings on waking are added to an inactive object, filled in and then activated; time
 * passes only through StepFrames. Records loaded from JSON go through scratch assets, whose faults
 * name the field that was refused.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator_loader.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"
#include "toolkit/rating/rating_manager.h"
#include "toolkit/ui/ui_graphics.h"
#include "toolkit/ui/ui_hold_button.h"
#include "toolkit/utils/animator_cached_parameter.h"
#include "toolkit/utils/camera_utils.h"
#include "toolkit/utils/components_utils.h"
#include "toolkit/utils/scene_helpers.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/ui_utils.h"
#include "toolkit/version/version_utils.h"

namespace sky {
namespace {

class ToolkitUtilities : public test::TestWorld {
 protected:
  // Input is static state: without the reset, a screen size set by one test would still be there
  // in the next.
  ~ToolkitUtilities() override { Input::Reset(); }
  // The field of view is the vertical angle in degrees, and the aspect is width over height, so
  // the default 0.5 sees half as wide as it is high.
  Camera* MakeCamera(glm::vec3 position, float fov = 60.0f, float aspect = 0.5f) {
    GameObject* go = Make("Camera");
    go->transform().SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->SetAspect(aspect);
    return cam;
  }
  // Records the addresses that the code under test opens, which the rating test reads back.
  HeadlessPlatform device;
};

TEST_F(ToolkitUtilities, VersionCodeAndNames) {
  VersionData v;
  v.VersionMajor = 2;
  v.VersionMinor = 5;
  v.VersionBuild = 17;
  v.CloudBuildNumber = 3;
  v.Branch = "main";
  v.CommitId = "abc1234";
  // Minor and build take three decimal digits each: 2.5.17 becomes 2005017. The code keeps the
  // order of versions only while both stay below 1000.
  EXPECT_EQ(v.GetVersionCode(), 2 * 1000000 + 5 * 1000 + 17);
  EXPECT_EQ(v.GetVersionName(), "2.5");
  EXPECT_EQ(v.GetVersionLongName(), "2.5.17");
  EXPECT_EQ(v.GetSourceVersion(), "main-abc1234");
  EXPECT_EQ(v.GetFullDebugVersion(), "2.5.17-3-main-abc1234");
  VersionUtils::SaveVersionData(v);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"SaveVersionData should be called only in editor (nothing done outside editor)"});
}

TEST_F(ToolkitUtilities, TheVersionRecordIsReadFromTheAssetsAndStampedByTheBuild) {
  test::ScratchAssets scratch("version");
  scratch.Write("defs/Version.json", R"({"$type": "VersionData", "VersionMajor": 3, "VersionMinor": 4,
                                        "VersionBuild": 5, "CommitId": "authored"})");
  const VersionData read = VersionUtils::ReadVersionData(scratch.root.string());
  EXPECT_EQ(read.VersionMajor, 3);
  EXPECT_EQ(read.VersionMinor, 4);
  // Stamping a record that was just read changes neither its build nor its commit, which shows
  // that reading had already put the build's own values over the authored ones.
  const VersionData stamped = VersionUtils::Stamped(read);
  EXPECT_EQ(read.VersionBuild, stamped.VersionBuild);
  EXPECT_EQ(read.CommitId, stamped.CommitId) << "the build's own commit, \"unknown\" outside a checkout";
  EXPECT_NE(read.CommitId, "authored");

  // A folder without a record is no failure: the result is the default version 0.1.
  const VersionData missing = VersionUtils::ReadVersionData(scratch.root.string() + "/nowhere");
  EXPECT_EQ(missing.VersionMajor, 0);
  EXPECT_EQ(missing.VersionMinor, 1);

  // One past the limit. A minor of 1000 would carry into the major digits of the version code:
  // 0.1000 would give 1000000, the same as 1.0.
  scratch.Write("defs/Version.json", R"({"$type": "VersionData", "VersionMinor": 1000})");
  const std::vector<std::string> faults = scratch.PointerFaults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "/VersionMinor: expected 0 to 999, got 1000");
}

TEST_F(ToolkitUtilities, FrustumArithmetic) {
  Camera* cam = MakeCamera({0, 2, -10});
  // The camera is 10 units from the plane z = 0 and half of its 60 degree view is 30 degrees, so
  // the height is 2 * 10 * tan(30), about 11.55, and the width about 5.77.
  const float height = 10 * 2 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, 0), height, 1e-4f);
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, -20), height, 1e-4f) << "the distance either way";
  EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, 0), height * 0.5f, 1e-4f);
  // The bounds are centred on the camera's own y of 2, not on the origin: about 7.77 at the top
  // and -3.77 at the bottom.
  const CamBounds b = CameraUtils::GetCamBounds(*cam, 0);
  EXPECT_NEAR(b.top, 2 + height / 2, 1e-4f);
  EXPECT_NEAR(b.bottom, 2 - height / 2, 1e-4f);
  // The inverse of the width query. Both z = -10 and z = 10 see this width at the plane, and the
  // answer is the one on the negative side.
  EXPECT_NEAR(CameraUtils::GetCamZForFrustumWidthAtZ(*cam, 0, height * 0.5f), -10.0f, 1e-4f);
}

TEST_F(ToolkitUtilities, AnElementFollowsAWorldPointUnlessThePointIsBehindTheCamera) {
  Input::SetScreenSize({1080, 1920});
  Camera* cam = MakeCamera({0, 0, 0}, 60.0f, 1080.0f / 1920.0f);
  // AlignToWorldPosition is handed no camera, so the one it should look through is marked by this
  // tag.
  cam->gameObject().tag = "MainCamera";
  GameObject* canvasGo = Make("Canvas");
  Canvas* canvas = canvasGo->AddComponent<Canvas>();
  GameObject* panel = Make("Panel", &canvasGo->transform());
  auto* panelRect = panel->AddComponent<RectTransform>();
  // Moves the panel off the canvas centre, so that a marker placed in canvas coordinates instead
  // of its parent's would be 100 and 50 units out.
  panelRect->anchoredPosition = {100, 50};
  GameObject* marker = Make("Marker", &panel->transform());
  marker->AddComponent<RectTransform>();
  // Lays the canvas out once so that the panel's offset is in effect before the marker is aligned
  // under it.
  canvas->UpdateLayout();

  UIUtils::AlignToWorldPosition({0, 0, 10}, marker->transform());
  EXPECT_NEAR(marker->transform().localPosition().x, -100, 1e-3f) << "the screen centre, seen from the panel";
  EXPECT_NEAR(marker->transform().localPosition().y, -50, 1e-3f);

  // Viewport coordinates run from 0 to 1. Scaling by 1080 x 1920 and taking off half the screen
  // gives a position from the centre, and taking off the panel's offset makes it local. The screen
  // centre, 0.5, gives 540 - 540 - 100 = -100, as in the check above.
  const glm::vec3 v = cam->WorldToViewportPoint({2, 1, 10});
  UIUtils::AlignToWorldPosition({2, 1, 10}, marker->transform());
  EXPECT_NEAR(marker->transform().localPosition().x, v.x * 1080 - 540 - 100, 1e-2f);
  EXPECT_NEAR(marker->transform().localPosition().y, v.y * 1920 - 960 - 50, 1e-2f);

  // A point behind the camera leaves the marker exactly where the last alignment put it.
  const glm::vec3 before = marker->transform().localPosition();
  UIUtils::AlignToWorldPosition({0, 0, -10}, marker->transform());
  EXPECT_EQ(marker->transform().localPosition(), before);
}

TEST_F(ToolkitUtilities, AHoldButtonFiresOnceAfterItsDurationAndAgainOnlyAfterANewPress) {
  GameObject* go = Make("Hold");
  auto* hold = go->AddComponent<UIHoldButton>();
  hold->holdDuration = 1.0f;
  int holds = 0;
  hold->onHold.Add([&] { ++holds; });
  hold->OnPointerDown({});
  StepFrames(9, 0.1f);
  hold->OnPointerUp({});
  // Two seconds pass after the release, to show that time counts toward the hold only while the
  // button is pressed.
  StepFrames(20, 0.1f);
  EXPECT_EQ(holds, 0) << "0.9 s is not long enough";
  hold->OnPointerDown({});
  // Twelve frames make 1.2 s; the spare 0.2 s keeps the check clear of rounding in the sum of 0.1
  // s steps.
  StepFrames(12, 0.1f);
  EXPECT_EQ(holds, 1);
  StepFrames(30, 0.1f);
  EXPECT_EQ(holds, 1) << "still held: once";
  // Release and press follow each other with no frame between them, and that alone must be enough
  // to arm the button again.
  hold->OnPointerUp({});
  hold->OnPointerDown({});
  StepFrames(12, 0.1f);
  EXPECT_EQ(holds, 2);
}

TEST_F(ToolkitUtilities, CachedAnimatorParameters) {
  std::vector<AssetError> errors;
  LoadContext ctx("assets/animators/probe.json", &errors);
  ctx.resolver = assets.get();
  // The loader stores the controller in the asset database under this id, from which Resource
  // fetches it below. It has one parameter, the trigger Hit.
  AnimatorLoader().Load(*assets, "animators/probe",
                        nlohmann::json::parse(R"({"parameters": [{"name": "Hit", "type": "trigger"}],
                                                 "states": [{"name": "Idle"}]})"),
                        ctx);
  ASSERT_TRUE(errors.empty());
  auto* animator = Make("Animated")->AddComponent<Animator>();
  animator->controller = assets->Resource<AnimatorController>("animators/probe");

  EXPECT_TRUE(AnimatorExtensions::ContainsParam(*animator, "Hit"));
  // Names are matched with their case.
  EXPECT_FALSE(AnimatorExtensions::ContainsParam(*animator, "hit"));
  AnimatorCachedParameter empty = "";
  AnimatorCachedParameter hit = "Hit";
  AnimatorCachedParameter absent = "Die";
  EXPECT_FALSE(empty.Valid());
  EXPECT_TRUE(hit.Valid());
  EXPECT_TRUE(absent.Valid()) << "valid until checked against an animator";
  // From here validity depends on the controller as well as the name: Hit is declared there and
  // stays valid, while Die is not and turns invalid.
  for (AnimatorCachedParameter* p : {&empty, &hit, &absent}) p->UpdateValidityForAnimator(*animator);
  EXPECT_FALSE(empty.Valid());
  EXPECT_TRUE(hit.Valid());
  EXPECT_FALSE(absent.Valid());
  EXPECT_EQ(hit.Hash(), Animator::StringToHash("Hit"));
}

TEST_F(ToolkitUtilities, TheRatingPageOpensOnlyForThisPlatform) {
  const RatingPlatformConf here{CurrentRuntimePlatform(), "https://store.example.com/rate"};
  // Stands for a foreign platform, so this test expects to run on something other than
  // IPhonePlayer.
  const RatingPlatformConf elsewhere{RuntimePlatform::IPhonePlayer, "https://store.example.com/ios"};
  EXPECT_FALSE(RatingManager::TryOpenRating());
  EXPECT_TRUE(log.Contains("TryOpenRating but there is not RatingManager instance in the scene."));

  RatingConf conf;
  conf.platformsConf = {elsewhere};
  GameObject* go = Make("Rating", nullptr, false);
  auto* manager = go->AddComponent<RatingManager>();
  // The manager keeps a pointer to this local record, so replacing platformsConf below changes
  // what its next call sees.
  manager->conf = &conf;
  go->SetActive(true);
  log.Clear();
  EXPECT_FALSE(RatingManager::TryOpenRating());
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"OpenRating called but no conf defined for current platform."});
  EXPECT_TRUE(device.openedUrls().empty());

  // The foreign entry is skipped, the next one matches and is opened, and the later match for the
  // same platform is left alone.
  conf.platformsConf = {elsewhere, here, {CurrentRuntimePlatform(), "https://second.example.com"}};
  EXPECT_TRUE(manager->OpenRating());
  EXPECT_EQ(device.openedUrls(), std::vector<std::string>{"https://store.example.com/rate"}) << "the first match";

  // This record is built in code and so does not pass the check made on loading; opening has to
  // refuse the address itself. The count stays at the one address opened before.
  conf.platformsConf = {{CurrentRuntimePlatform(), "file:///etc/passwd"}};
  EXPECT_FALSE(manager->OpenRating());
  EXPECT_EQ(device.openedUrls().size(), 1u);
}

TEST_F(ToolkitUtilities, OnlyHttpsRatingAddressesLoad) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://store.example.com/app?id=1", true}, {"HTTPS://store.example.com", true},
      {"http://store.example.com", false},          {"file:///tmp/x", false},
      {"javascript:alert(1)", false},               {"https://", false},
      {"https:///path", false},                     {"https://store.example.com/a b", false},
      {"store.example.com", false},                 {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    test::ScratchAssets scratch("rating");
    scratch.Write("defs/rating.json", std::string(R"({"$type": "RatingConf", "platformsConf": [{"platform": "Android", "ratingUrl": ")") +
                                           c.url + "\"}]}");
    const std::vector<std::string> faults = scratch.PointerFaults();
    EXPECT_EQ(faults.empty(), c.ok);
    // A fault reads as a path, a colon and a message. Only the path is compared, so the wording of
    // the message can change freely.
    if (!c.ok && !faults.empty()) EXPECT_EQ(faults[0].substr(0, faults[0].find(':')), "/platformsConf/0/ratingUrl");
  }
}

TEST_F(ToolkitUtilities, SmallSceneHelpers) {
  // Midpoint.
  GameObject* a = Make("A");
  a->transform().SetPosition({2, 0, 0});
  GameObject* b = Make("B");
  b->transform().SetPosition({4, 6, -2});
  auto* between = Make("Between")->AddComponent<PlaceBetween>();
  between->Place();
  EXPECT_EQ(between->transform().position(), glm::vec3(0)) << "nothing without both ends";
  between->obj1 = Ref<Transform>(&a->transform());
  between->obj2 = Ref<Transform>(&b->transform());
  // The midpoint, axis by axis: (2 + 4) / 2 = 3, (0 + 6) / 2 = 3 and (0 - 2) / 2 = -1.
  between->Place();
  EXPECT_EQ(between->transform().position(), glm::vec3(3, 3, -1));

  // Switched off on its first frame.
  GameObject* hidden = Make("Hidden");
  hidden->AddComponent<DisableOnStart>();
  EXPECT_TRUE(hidden->activeSelf());
  // The component acts when the first frame runs, not when it is added, which is why the object
  // was still active above.
  StepFrames(1);
  EXPECT_FALSE(hidden->activeSelf());

  // Billboard.
  Camera* cam = MakeCamera({0, 10, 0});
  cam->transform().SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
  auto* billboard = Make("Billboard")->AddComponent<FacingCamera>();
  StepFrames(1);
  // The dot product of two unit quaternions is 1 when they are equal. The billboard takes over the
  // camera's rotation and does not turn toward its position, which is straight above and would
  // need another angle.
  EXPECT_NEAR(glm::dot(billboard->transform().rotation(), cam->transform().rotation()), 1.0f, 1e-5f);

  // Sorting layer.
  GameObject* r = Make("Renderer", nullptr, false);
  auto* renderer = r->AddComponent<MeshRenderer>();
  auto* sorting = r->AddComponent<SortingLayer>();
  // Both values are set while the object is inactive, because they are passed to the renderer when
  // it is activated.
  sorting->SortingLayerName = "Front";
  sorting->SortingOrder = 7;
  r->SetActive(true);
  EXPECT_EQ(renderer->sortingLayerName, "Front");
  EXPECT_EQ(renderer->sortingOrder, 7);

  // A toggle's off graphic.
  GameObject* t = Make("Toggle");
  auto* toggle = t->AddComponent<Toggle>();
  GameObject* off = Make("Off", &t->transform());
  auto* offImage = off->AddComponent<UINonDrawingGraphic>();
  auto* offGraphic = t->AddComponent<UIToggleOffGraphic>();
  offGraphic->offGraphic = Ref<Graphic>(offImage);
  // The graphic was assigned after the component was added to an active object, so its first state
  // is applied by hand. The later SetIsOn calls need no Refresh.
  offGraphic->Refresh();
  EXPECT_FALSE(off->activeSelf()) << "the toggle starts on";
  toggle->SetIsOn(false);
  EXPECT_TRUE(off->activeSelf());
  toggle->SetIsOn(true);
  EXPECT_FALSE(off->activeSelf());

  // Graphics that draw nothing.
  UiMesh mesh;
  offImage->PopulateMesh(mesh, UiRect{});
  EXPECT_TRUE(mesh.empty());

  // Required components.
  Ref<Toggle> found;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*offGraphic, found));
  EXPECT_EQ(found.get(), toggle);
  Ref<Camera> none;
  // The scene does have a camera, but not under the toggle, so the search must stay within the
  // object's own children.
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInChildren(*offGraphic, none));
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*offImage, found)) << "already set";
  Ref<Toggle> parentToggle;
  // Starts from an unset reference, so this time the toggle really has to be found, on the parent
  // of the image's object.
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*offImage, parentToggle));
  EXPECT_EQ(parentToggle.get(), toggle);

  // Auto-rotation: a logged no-op here.
  auto* rotation = Make("Rotation")->AddComponent<ScreenAutorotation>();
  // Cleared so that the counts cover the rotation calls alone: one entry after the resume and the
  // query together, and a second from the toggle.
  log.Clear();
  world->BroadcastApplicationPause(false);
  EXPECT_FALSE(ScreenAutorotation::DeviceAutoRotationIsOn());
  EXPECT_EQ(log.Texts().size(), 1u);
  rotation->ToggleAutoRotation();
  EXPECT_EQ(log.Texts().size(), 2u);
}

}  // namespace
}  // namespace sky
