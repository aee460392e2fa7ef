/*
 * Feeds scene texts to a loader and checks what a good text builds, how a bad one is refused and
 * what the scene holds afterwards. One fixture wires a component registry, a log, a scene, an
 * engine and the loader together, and a small behaviour defined here gives the texts fields,
 * references and bindings to fill. Some tests call loadText on the scene directly, which adds to
 * what is already there. Others register a file or text under a name and load it through the
 * scene, which replaces the objects not marked to survive. Two tables of faulty texts drive
 * parameterised tests, one for plain mistakes and one for extreme nesting.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/audio/SoundClip.h"
#include "platform/core/ComponentSchema.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderState.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlatformComponents.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Image.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace deepshaft::test
{
namespace
{
// A behaviour with one field of each kind the game uses most, and one operation.
class Probe final : public Behaviour
{
  public:
    // Ties each key of the scene text to a member. The required() call follows "target" and
    // applies to it: a Probe without that key is refused, while an explicit null counts as given.
    // The counter pokes is left out, so a scene text cannot set it. The operation is what a
    // binding calls as "Probe.Poke".
    static void describe(ComponentSchema<Probe>& schema)
    {
        schema.field("speed", &Probe::speed)
            .field("count", &Probe::count)
            .field("target", &Probe::target)
            .required()
            .field("targets", &Probe::targets)
            .field("prefab", &Probe::prefab)
            .field("renderer", &Probe::renderer)
            .field("onPoke", &Probe::onPoke)
            .field("clip", &Probe::clip)
            .field("look", &Probe::look)
            .operation("Poke", &Probe::Poke);
    }
    DS_COMPONENT_NAME(Probe)
    void Poke() { ++pokes; }

    // The default differs from the 4.5 in the good scene, so the test can tell a loaded value from
    // an untouched one.
    float speed = 9.0f;
    int count = 0;
    SceneObject target;
    std::vector<SceneObject> targets;
    SceneObject prefab;
    // The text gives an object path here, and the loader turns it into that object's MeshRenderer.
    // An object without one makes the load fail.
    Ref<MeshRenderer> renderer;
    std::vector<Binding> onPoke;
    SoundClip clip;
    ColorBlock look;
    // Counts the calls of Poke, so a test can see that a binding reached this very component.
    int pokes = 0;
};

// Members are built in the order they are declared and destroyed in reverse. The log must
// therefore stay above the scene, the scene above the engine, and the registry above the loader,
// since each of the later ones is constructed from the earlier one. GoogleTest makes a new fixture
// for every test, so no objects, tags or layers carry over from one test to the next.
struct LoaderFixture : testing::Test
{
    // Runs after all members exist. Probe is added beside the platform's own component classes,
    // because a text naming an unregistered class is refused. Attaching the loader to the scene is
    // what lets the tests below load by name through the scene itself.
    LoaderFixture()
    {
        registerPlatformComponents(registry);
        registry.add<Probe>();
        loader.attachTo(scene);
    }
    ComponentRegistry registry;
    EngineLog log;
    Scene scene{log};
    Engine engine{scene}; // gives the scene its platform systems
    SceneLoader loader{registry};
};

// Covers the reference forms in one text. "/Holder/Inner" leads through an inactive parent,
// "targets" holds a null between valid data, "renderer" names an object but wants its component,
// and the binding in "onPoke" points back at the object that carries it. The template's own
// "/Ball/Core" is a path inside the template, not among the scene's objects.
const char* const kGoodScene = R"({
  "templates": [{"name": "Ball", "tag": "Fireball", "components": [{"type": "Probe", "target": "/Ball/Core"}],
                 "children": [{"name": "Core"}]}],
  "objects": [
    {"name": "Target", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "MeshRenderer", "mesh": "sphere", "materials": [{"name": "a", "color": [1, 0, 0]}]}]},
    {"name": "Holder", "active": false, "children": [{"name": "Inner", "tag": "Surface", "layer": "Surface"}]},
    {"name": "Probe", "components": [{"type": "Probe", "speed": 4.5, "count": 3, "target": "/Holder/Inner",
       "targets": ["/Target", null], "prefab": {"template": "Ball"}, "renderer": "/Target",
       "onPoke": [{"target": "/Probe", "call": "Probe.Poke"}], "clip": "Explosion",
       "look": {"pressedColor": [0.5, 0.5, 0.5], "fadeDuration": 0.25}}]}
  ]})";
} // namespace

// Loads the good scene and follows every kind of field to its result, then makes a copy of the
// template to see where the copy's references lead.
TEST_F(LoaderFixture, BuildsObjectsFieldsReferencesAndTemplates)
{
    ASSERT_TRUE(loader.loadText(scene, kGoodScene, "good").ok());
    scene.finishCreation();
    Probe* probe = scene.find("Probe").component<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->target.name(), "Inner");
    EXPECT_EQ(probe->target.tag(), "Surface");
    ASSERT_EQ(probe->targets.size(), 2u);
    // A null in a list keeps its place as an empty reference, so the list still has two entries
    // and later indices do not shift.
    EXPECT_FALSE(probe->targets[1].alive());
    ASSERT_TRUE(probe->renderer);
    EXPECT_EQ(probe->renderer->mesh, MeshKind::Sphere);
    EXPECT_FLOAT_EQ(probe->renderer->color().a, 1.0f) << "three numbers are an opaque colour";
    // The rotation is given in degrees. The tolerance allows for the rounding of sine and cosine
    // in float.
    EXPECT_NEAR(scene.find("Target").transform().forward().x, 1.0f, 1e-5f) << "yaw 90 faces +x";
    invokeBindings(probe->onPoke);
    EXPECT_EQ(probe->pokes, 1);
    EXPECT_EQ(probe->clip.name, "Explosion") << "a clip is given by its name";
    EXPECT_EQ(probe->look.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(probe->look.fadeDuration, 0.25f);
    EXPECT_EQ(probe->look.normalColor, ColorBlock{}.normalColor) << "keys not given keep the defaults";

    // The copy's own paths point into the copy, not at the stored template.
    ASSERT_TRUE(probe->prefab.isTemplate());
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    SceneObject copy = scene.instantiate(probe->prefab, {0, -5, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy.alive());
    EXPECT_EQ(copy.tag(), "Fireball");
    // Child 0 of the copy is its own "Core". Comparing the references themselves, not their names,
    // proves that the path was resolved anew, as the stored template has a "Core" as well.
    EXPECT_EQ(copy.component<Probe>()->target, copy.child(0));
    EXPECT_EQ(scene.countActiveWithTag("Fireball"), 1) << "the stored template is not live";
}

// One faulty text and a part of the message it must give. The name becomes part of the test's
// name, so it has to be unique in the table and made of letters and digits.
struct BadCase
{
    const char* name;
    const char* json;
    const char* expectedInMessage;
};

// Each text should hold a single fault, or another one might be reported first. That is why Probes
// tested for something else carry "target": null, which satisfies the required field. The numbers
// sit just past a limit: 1e39 is above the largest float, about 3.4e38; 2147483648 is one more
// than a 32-bit int holds and -2147483649 one less; 18446744073709551615 is the largest unsigned
// 64-bit value, which a signed 64-bit read could not represent. "Player" with 12 is refused
// because the default table already has that name at layer 9.
const BadCase kBadCases[] = {
    {"NotJson", "{\"objects\": [", "not valid JSON"},
    {"UnknownTopKey", R"({"object": []})", "unknown key 'object'"},
    {"ObjectWithoutName", R"({"objects": [{"tag": "x"}]})", "objects[0].name"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "postion": [0,0,0]}]})", "objects[0]: unknown key 'postion'"},
    {"UnknownClass", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "objects[0].components[0].type: unknown component class 'Nope'"},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "sped": 1}]}]})",
     "objects[0].components[0].sped: Probe has no field 'sped'"},
    {"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "speed": "fast"}]}]})",
     "objects[0].components[0].speed: expected a number"},
    {"FractionForInt",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "count": 1.5}]}]})",
     "count: expected a whole number"},
    {"DanglingReference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/Nobody"}]}]})",
     "objects[0].components[0].target: no object at path '/Nobody'"},
    {"MissingRequiredField", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})",
     "needs the field 'target'"},
    {"UnknownOperation",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "onPoke": [{"target": "/A", "call": "Probe.Prod"}]}]}]})",
     "Probe has no operation 'Prod'"},
    {"BindingTargetWithoutClass",
     R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "target": null, "onPoke": [{"target": "/A", "call": "Probe.Poke"}]}]}]})",
     "'A' carries no Probe"},
    {"ReferenceToMissingComponent",
     R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "target": null, "renderer": "/A"}]}]})",
     "has no component of the wanted kind"},
    {"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Sky"}]})", "objects[0].layer"},
    {"MissingTemplate",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"template": "X"}}]}]})",
     "no template named 'X'"},
    {"ShortVector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "objects[0].position: expected a list of 3"},
    {"BeyondFloatInVector", R"({"objects": [{"name": "A", "position": [1, 1e39, 0]}]})", "objects[0].position[1]"},
    {"BeyondFloatInField",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "speed": -1e39}]}]})",
     "speed: expected a number"},
    // Kind words: the message names the path, the word and every allowed word.
    {"MisspelledMesh", R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "sphre"}]}]})",
     R"(objects[0].components[0].mesh: 'sphre' is not one of "box", "sphere", "capsule", "cylinder" or "plane")"},
    {"MeshAsNumber", R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": 2}]}]})",
     R"(objects[0].components[0].mesh: expected one of "box", "sphere")"},
    {"UnknownColliderShape", R"({"objects": [{"name": "A", "components": [{"type": "Collider", "shape": "cone"}]}]})",
     R"(objects[0].components[0].shape: 'cone' is not one of "box", "sphere", "capsule" or "cylinder")"},
    {"UnknownImageShape",
     R"({"objects": [{"name": "C", "children": [{"name": "A", "components": [{"type": "Widget"}, {"type": "Image", "shape": "star"}]}]}]})",
     R"(objects[0].children[0].components[1].shape: 'star' is not one of "rect", "rounded", "circle" or "ring")"},
    {"TextIsNoImageShape", R"({"objects": [{"name": "A", "components": [{"type": "Image", "shape": "text"}]}]})",
     "'text' is not one of"},
    {"MaterialWithUnknownSetting",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": [{"name": "a", "colour": [1, 0, 0]}]}]}]})",
     "objects[0].components[0].materials[0].colour: not a material setting"},
    {"MaterialNotAnObject",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": ["red"]}]}]})",
     "materials[0]: expected a material"},
    {"ClipNotAName", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "clip": 3}]}]})",
     "objects[0].components[0].clip: expected a sound clip name"},
    {"ColourSetWithUnknownKey",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "look": {"hoverColor": [1, 1, 1]}}]}]})",
     "objects[0].components[0].look.hoverColor: not a colour-set setting"},
    {"UnknownRenderSetting", R"({"render": {"fogColour": [1, 1, 1]}})", "render.fogColour: unknown render setting"},
    {"LayersNotAnObject", R"({"layers": ["Ground"]})", "layers: expected an object"},
    {"LayerNumberOutOfRange", R"({"layers": {"Ground": 32}})", "layers.Ground: expected a layer number from 0 to 31"},
    {"LayerNameTakenByAnother", R"({"layers": {"Player": 12}})", "layers.Player: the name is empty or another layer"},
    {"RenderSettingOfWrongType", R"({"render": {"fogStart": "near"}})", "render.fogStart: expected a number"},
    // A key given twice would quietly keep only its last value.
    {"TopKeyGivenTwice", R"({"objects": [{"name": "A"}], "objects": []})", "objects: the key 'objects' is given twice"},
    {"ObjectKeyGivenTwice", R"({"objects": [{"name": "A"}, {"name": "B", "name": "C"}]})",
     "objects[1].name: the key 'name' is given twice"},
    {"FieldGivenTwice",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "speed": 1, "speed": 2}]}]})",
     "objects[0].components[0].speed: the key 'speed' is given twice"},
    // Whole numbers that a field cannot hold, the largest arriving unsigned.
    {"IntPastTheUnsignedRange",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "count": 18446744073709551615}]}]})",
     "objects[0].components[0].count: 18446744073709551615 does not fit a whole-number field"},
    {"IntOneAboveItsField",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "count": 2147483648}]}]})",
     "objects[0].components[0].count: 2147483648 does not fit"},
    {"IntOneBelowItsField",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "count": -2147483649}]}]})",
     "objects[0].components[0].count: -2147483649 does not fit"},
    {"LayerNumberPastTheUnsignedRange", R"({"layers": {"Ground": 18446744073709551615}})",
     "layers.Ground: expected a layer number from 0 to 31"},
};

// LoaderFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface. Using TestWithParam instead would bring in a second Test base.
class SceneLoaderBadData : public LoaderFixture, public testing::WithParamInterface<BadCase>
{
};

// A failed load must be all or nothing. Several texts describe valid objects before the fault,
// such as "A" in ObjectKeyGivenTwice, and these must be gone too.
TEST_P(SceneLoaderBadData, StopsWithOneMessageNamingThePathAndLeavesNothing)
{
    const BadCase& c = GetParam();
    scene.createObject("Survivor"); // an object of an earlier load stays untouched
    auto loaded = loader.loadText(scene, c.json, "bad.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.expectedInMessage), std::string::npos) << loaded.error();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(loaded.error().rfind("bad.json", 0), 0u) << "the message names the file first";
    // The one object left is the survivor made above; anything higher would mean that part of the
    // refused text stayed in the scene.
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_TRUE(scene.find("Survivor").alive());
}

// Names each test after its table entry rather than its index, so adding a case in the middle does
// not rename the ones after it.
INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderBadData, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads one object per kind word and compares the stored values. Each component class is also
// loaded once without its word or with the default's word, so a changed default shows up here.
TEST_F(LoaderFixture, EveryKindWordLoadsAsItsValueAndNothingGivenKeepsTheDefault)
{
    // "Plane" gives its Collider no shape, as "plane" is a mesh word but not a collider word, and
    // "Plain" gives its Image none.
    const char* const text = R"({"objects": [
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box"}, {"type": "Collider", "shape": "box"}]},
      {"name": "Sphere", "components": [{"type": "MeshRenderer", "mesh": "sphere"}, {"type": "Collider", "shape": "sphere"}]},
      {"name": "Capsule", "components": [{"type": "MeshRenderer", "mesh": "capsule"}, {"type": "Collider", "shape": "capsule"}]},
      {"name": "Cylinder", "components": [{"type": "MeshRenderer", "mesh": "cylinder"}, {"type": "Collider", "shape": "cylinder"}]},
      {"name": "Plane", "components": [{"type": "MeshRenderer", "mesh": "plane"}, {"type": "Collider"}]},
      {"name": "Canvas", "children": [
        {"name": "Rect", "components": [{"type": "Widget"}, {"type": "Image", "shape": "rect"}]},
        {"name": "Rounded", "components": [{"type": "Widget"}, {"type": "Image", "shape": "rounded"}]},
        {"name": "Circle", "components": [{"type": "Widget"}, {"type": "Image", "shape": "circle"}]},
        {"name": "Ring", "components": [{"type": "Widget"}, {"type": "Image", "shape": "ring"}]},
        {"name": "Plain", "components": [{"type": "Widget"}, {"type": "Image"}]}]}]})";
    ASSERT_TRUE(loader.loadText(scene, text, "kinds.json").ok());
    const std::pair<const char*, MeshKind> meshes[] = {{"Box", MeshKind::Box},
                                                       {"Sphere", MeshKind::Sphere},
                                                       {"Capsule", MeshKind::Capsule},
                                                       {"Cylinder", MeshKind::Cylinder},
                                                       {"Plane", MeshKind::Plane}};
    for (const auto& [name, mesh] : meshes)
        EXPECT_EQ(scene.find(name).component<MeshRenderer>()->mesh, mesh) << name;
    // The last entry expects Box because that collider names no shape and so keeps the default.
    const std::pair<const char*, ShapeKind> shapes[] = {{"Box", ShapeKind::Box},
                                                        {"Sphere", ShapeKind::Sphere},
                                                        {"Capsule", ShapeKind::Capsule},
                                                        {"Cylinder", ShapeKind::Cylinder},
                                                        {"Plane", ShapeKind::Box}};
    for (const auto& [name, shape] : shapes)
        EXPECT_EQ(scene.find(name).component<Collider>()->shape, shape) << name;
    // The word and the value differ in name for "rounded", which loads as RoundedRect. "Plain"
    // expects the default, Rect.
    const std::pair<const char*, UiItemKind> images[] = {{"Rect", UiItemKind::Rect},
                                                         {"Rounded", UiItemKind::RoundedRect},
                                                         {"Circle", UiItemKind::Circle},
                                                         {"Ring", UiItemKind::Ring},
                                                         {"Plain", UiItemKind::Rect}};
    for (const auto& [name, shape] : images)
        EXPECT_EQ(scene.find(name).component<Image>()->shape, shape) << name;
}

// Tags are free text until the registry is given a table. From then on each tag must be a word of
// the table, and the object's kind is the number beside it.
TEST_F(LoaderFixture, TagsOfAGivenTableLoadAsTheirKindsAndAnyOtherIsRefusedWithItsPath)
{
    // Without a table every tag loads, as kind 0.
    ASSERT_TRUE(loader.loadText(scene, R"({"objects": [{"name": "Free", "tag": "Anything"}]})", "free.json").ok());
    EXPECT_EQ(scene.find("Free").tag(), "Anything");
    EXPECT_EQ(scene.find("Free").kind(), 0);

    // Set after the loader was built and has already loaded once, so the table has to take effect
    // for the loads that follow.
    registry.setTags(EnumWords{{{"Untagged", 0}, {"Ground", 1}, {"Spike", 2}}});
    const char* const good = R"({"templates": [{"name": "Ball", "tag": "Spike"}],
        "objects": [{"name": "Plain"}, {"name": "Floor", "tag": "Ground", "children": [{"name": "Thorn", "tag": "Spike"}]},
                    {"name": "Maker", "components": [{"type": "Probe", "target": null, "prefab": {"template": "Ball"}}]}]})";
    ASSERT_TRUE(loader.loadText(scene, good, "good.json").ok());
    // An object without a tag gets kind 0, which is the number of "Untagged" in this table.
    EXPECT_EQ(scene.find("Plain").kind(), 0);
    EXPECT_EQ(scene.find("Floor").kind(), 1);
    EXPECT_EQ(scene.find("Floor").child(0).kind(), 2);
    const SceneObject copy =
        scene.instantiate(scene.find("Maker").component<Probe>()->prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.kind(), 2) << "a template's copy reads its tag as the scene did";

    // The words are matched exactly: neither an added letter nor a different case is accepted. The
    // last text shows that a template's tag is checked during the load, even though nothing makes
    // a copy of it.
    const struct
    {
        const char* json;
        const char* message;
    } bad[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "tag": "Spikes"}]}]})",
         R"(objects[0].children[0].tag: 'Spikes' is not one of "Untagged", "Ground" or "Spike")"},
        {R"({"objects": [{"name": "A", "tag": "ground"}]})", "objects[0].tag: 'ground' is not one of"},
        {R"({"templates": [{"name": "T", "tag": "Lava"}]})", "templates[0].tag: 'Lava' is not one of"},
    };
    for (const auto& c : bad)
    {
        const auto loaded = loader.loadText(scene, c.json, "bad.json");
        ASSERT_FALSE(loaded.ok()) << c.json;
        EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
    }
}

TEST_F(LoaderFixture, RenderBlockSetsTheScenesRenderState)
{
    // A text with a render block and no objects is a complete scene document.
    const char* const text = R"({"render": {"fogColor": [0.1, 0.2, 0.3], "fogStart": 5, "fogEnd": 50,
      "fogEnabled": false, "ambient": [0.4, 0.5, 0.6], "lightColor": [1, 0.5, 0.25], "lightDirection": [0, -1, 0]}})";
    ASSERT_TRUE(loader.loadText(scene, text, "render.json").ok());
    const SceneRenderState& render = scene.system<SceneRenderState>();
    // The comparison is exact, so the numbers read from the text must end up as the same floats as
    // the literals here. The fourth component is 1 because a colour of three numbers is opaque.
    EXPECT_EQ(render.fog.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(render.fog.start, 5.0f);
    EXPECT_FLOAT_EQ(render.fog.end, 50.0f);
    EXPECT_FALSE(render.fog.enabled);
    EXPECT_EQ(render.ambient, glm::vec3(0.4f, 0.5f, 0.6f));
    EXPECT_EQ(render.lightColor, glm::vec3(1.0f, 0.5f, 0.25f));
    EXPECT_EQ(render.lightDirection, glm::vec3(0.0f, -1.0f, 0.0f));
}

// ---- Hostile scene data: nesting, size ---------------------------------------------------------------

namespace
{
// One chain of `levels` objects, each the only child of the one above; `name` names every object.
std::string chainOfObjects(std::size_t levels, const std::string& name = "L", const std::string& innermost = "")
{
    // With two levels and no innermost text the result is {"objects": [{"name": "L", "children":
    // [{"name": "L", "children": []}]}]}. Every object adds two levels of JSON nesting, its own
    // braces and its list of children.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < levels; ++i)
        text += R"({"name": ")" + name + R"(", "children": [)";
    // Lands in the children list of the last object, so a given innermost object makes the chain
    // one deeper than `levels`.
    text += innermost;
    for (std::size_t i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// For two levels this gives "[[]]", an empty list inside a list.
std::string nestedArrays(std::size_t levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

// Holds a function instead of the text, so a large text is built when its test runs and not at
// program start. The lambdas in the table capture nothing, which is what lets them convert to a
// plain function pointer.
struct HostileCase
{
    const char* name;
    std::string (*make)();
    const char* expectedInMessage;
};

// Two limits are tested apart. A chain of 257 objects is about 516 JSON levels deep, below the
// 1024 for values, so the object limit must report it; 12800 objects pass the value limit as well.
// The long path is shortened in the middle: 6 steps at the front, 245 left out and 6 at the end
// make up the 257. The remaining cases put deep lists in a field, a template and the render block,
// where the message must still name the place.
const HostileCase kHostileCases[] = {
    {"ObjectsOneLevelTooDeep", [] { return chainOfObjects(kMaxObjectDepth + 1); },
     "objects[0].children[0].children[0].children[0].children[0].children[0].[... 245 more levels ...]"
     ".children[0].children[0].children[0].children[0].children[0].children[0]: objects nest deeper than 256 levels"},
    {"ChildrenTwelveThousandLevelsDeep", [] { return chainOfObjects(12800); }, ": values nest deeper than 1024 levels"},
    {"DeepValueInAField",
     []
     {
         return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "speed": )" +
                nestedArrays(200000) + "}]}]}";
     },
     "objects[0].components[0].speed[0][0][0]"},
    {"DeepValueInATemplate", [] { return R"({"templates": [{"name": "T", "position": )" + nestedArrays(5000) + "}]}"; },
     "templates[0].position[0]"},
    {"DeepValueAtTheTop", [] { return R"({"render": )" + nestedArrays(kMaxJsonDepth + 1) + "}"; },
     "render[0][0][0][0][0][0][0].[... "},
};

class SceneLoaderHostileData : public LoaderFixture, public testing::WithParamInterface<HostileCase>
{
};
} // namespace

// The same all-or-nothing rule as for the plain mistakes, with a bound on the length of the
// message.
TEST_P(SceneLoaderHostileData, StopsWithOneMessageNamingThePathAndLeavesNothing)
{
    const HostileCase& c = GetParam();
    scene.createObject("Survivor");
    auto loaded = loader.loadText(scene, c.make(), "hostile.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.expectedInMessage), std::string::npos) << loaded.error();
    EXPECT_EQ(loaded.error().rfind("hostile.json: ", 0), 0u) << loaded.error();
    // A path of 257 steps written out in full would take more than 3000 characters, so this holds
    // only while long paths are shortened.
    EXPECT_LT(loaded.error().size(), 600u) << "one readable line";
    EXPECT_EQ(scene.objectCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderHostileData, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of ObjectsOneLevelTooDeep: exactly the permitted depth has to load, so an
// off-by-one in the check fails one of the two tests.
TEST_F(LoaderFixture, ObjectsAtTheNestingLimitLoadAndResolveTheirPaths)
{
    // The innermost object refers to the outermost and to itself, by paths 256 names long.
    std::string self;
    for (std::size_t i = 0; i < kMaxObjectDepth; ++i)
        self += "/L";
    const std::string innermost = R"({"name": "L", "components": [{"type": "Probe", "target": ")" + self + R"("}]})";
    // One level fewer is asked for because the innermost object supplies the last one: 255 + 1 =
    // 256.
    auto loaded = loader.loadText(scene, chainOfObjects(kMaxObjectDepth - 1, "L", innermost), "deep.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(scene.objectCount(), kMaxObjectDepth);
    // All objects share the name "L", but they form a single chain. Walking down to the object
    // without children therefore reaches the innermost one from wherever the search starts.
    SceneObject deepest = scene.find("L");
    while (deepest.childCount() > 0)
        deepest = deepest.child(0);
    ASSERT_NE(deepest.component<Probe>(), nullptr);
    EXPECT_EQ(deepest.component<Probe>()->target, deepest);
}

TEST_F(LoaderFixture, APathNamesTheFirstObjectMadeAtIt)
{
    // Two roots share a name; only the second has a child "B", and the first has a child "C".
    auto loaded = loader.loadText(scene, R"({"objects": [
        {"name": "A", "children": [{"name": "C"}]},
        {"name": "A", "children": [{"name": "B"}, {"name": "B"}]},
        {"name": "P", "components": [{"type": "Probe", "target": "/A/B"}]},
        {"name": "Q", "components": [{"type": "Probe", "target": "/A/C"}]}]})",
                                  "same-names.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const std::vector<SceneObject> roots = scene.findAll("A");
    ASSERT_EQ(roots.size(), 2u);
    // "/A/B" is found under the second root although the first "A" has no such child, so the
    // search does not stop at the first matching root. Of the two "B" children it takes the one
    // made first, child 0.
    EXPECT_EQ(scene.find("P").component<Probe>()->target, roots[1].child(0));
    EXPECT_EQ(scene.find("Q").component<Probe>()->target, roots[0].child(0));
}

// A layers block changes the scene's table for its own objects: "Ground" takes number 8 over from
// "Surface", and "Hazard" names layer 12. Names not mentioned stay valid.
TEST_F(LoaderFixture, LayersBlockNamesLayersForTheObjectsOfItsDocument)
{
    EXPECT_EQ(scene.layers().index("Surface"), 8) << "a scene that names no layers has the default table";
    const char* const text = R"({"layers": {"Ground": 8, "Hazard": 12},
      "objects": [{"name": "Floor", "layer": "Ground"}, {"name": "Blade", "layer": "Hazard"},
                  {"name": "Hero", "layer": "Player"}]})";
    ASSERT_TRUE(loader.loadText(scene, text, "layers.json").ok());
    EXPECT_EQ(scene.find("Floor").layer(), 8);
    EXPECT_EQ(scene.find("Blade").layer(), 12);
    EXPECT_EQ(scene.find("Hero").layer(), 9) << "names the block leaves alone keep their numbers";
    EXPECT_EQ(scene.layers().index("Surface"), -1) << "layer 8 has a new name";

    // A failed load leaves the table as it was.
    const char* const failing = R"({"layers": {"Water2": 20}, "objects": [{"name": "X", "layer": "Nope"}]})";
    // The layers block itself is valid and the fault comes later, in the object's layer. The new
    // name must not remain in the table even so.
    ASSERT_FALSE(loader.loadText(scene, failing, "bad.json").ok());
    EXPECT_EQ(scene.layers().index("Water2"), -1);
    // "Ground" comes from the successful load before, so a failure goes back to that table and not
    // to the default one.
    EXPECT_EQ(scene.layers().index("Ground"), 8);
}

// The accepted side of IntOneAboveItsField and IntOneBelowItsField: the two ends of a 32-bit int
// must load unchanged.
TEST_F(LoaderFixture, WholeNumbersAtTheEdgesOfTheirFieldLoadExactly)
{
    for (const char* count : {"2147483647", "-2147483648"})
    {
        const std::string text =
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": null, "count": )" +
            std::string(count) + "}]}]}";
        auto loaded = loader.loadText(scene, text, "edge.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // Both rounds load into the same scene and loadText keeps earlier objects, so the second
        // round finds two named "A". The last of them is the one just made.
        EXPECT_EQ(std::to_string(scene.findAll("A").back().component<Probe>()->count), count);
    }
}

// Works on a copy in a temporary folder, because the test deletes the file between the loads and
// the original is needed by other tests.
TEST_F(LoaderFixture, ASceneFileIsReadOnceAndLoadsAgainAfterItIsRemoved)
{
    TempDir folder;
    const std::filesystem::path path = folder.path() / "small.json";
    std::filesystem::copy_file(std::string(DEEPSHAFT_TEST_DIR) + "/scenes/core_two_objects.json", path);
    loader.setSceneFile("Small", path.string());
    ASSERT_TRUE(scene.loadSceneNow("Small"));
    std::filesystem::remove(path);

    // Succeeds only if the content was kept from before, as the file no longer exists. On failure
    // the last log line is printed; the check for an empty log is needed because back() on an
    // empty vector is undefined.
    ASSERT_TRUE(scene.loadSceneNow("Small")) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(scene.find("Other").findChild("Child").alive());
}

// A scene text registered under a name needs no file. The third argument stands in for the file
// name in messages.
TEST_F(LoaderFixture, ASceneTextGivenAheadServesEveryLoadOfItsName)
{
    loader.setSceneText("Given", R"({"objects": [{"name": "FromText"}]})", "given.json");
    ASSERT_TRUE(scene.loadSceneNow("Given"));
    ASSERT_TRUE(scene.loadSceneNow("Given"));
    EXPECT_EQ(scene.findAll("FromText").size(), 1u) << "the second load replaced the first";

    loader.setSceneText("Broken", R"({"objects": [{"name": "A", "name": "B"}]})", "broken.json");
    // Loading by name returns just success or failure, so the reason has to be looked up in the
    // log.
    EXPECT_FALSE(scene.loadSceneNow("Broken"));
    EXPECT_TRUE(log.contains("broken.json: objects[0].name: the key 'name' is given twice"));
}

// Sets an immediate load, loadSceneNow, against a deferred one, loadScene, which takes effect when
// the engine runs a frame. References taken before the load show which objects were replaced.
TEST_F(LoaderFixture, SceneLoadByNameReplacesAllButSurvivingObjects)
{
    const std::string path = std::string(DEEPSHAFT_TEST_DIR) + "/scenes/core_two_objects.json";
    loader.setSceneFile("Small", path);
    ASSERT_TRUE(scene.loadSceneNow("Small"));
    SceneObject keeper = scene.find("Keeper");
    scene.markSurvivesLoad(keeper);
    SceneObject other = scene.find("Other");
    scene.loadScene("Small");
    EXPECT_TRUE(other.alive()) << "the load happens at the end of the frame";
    // A frame of zero length is enough to carry out the pending load.
    engine.frame(0.0f);
    EXPECT_FALSE(other.alive());
    EXPECT_TRUE(keeper.alive());
    // One is the marked survivor and the other comes from the file, which is loaded in full
    // whether or not an object of that name is still there.
    EXPECT_EQ(scene.findAll("Keeper").size(), 2u);
    EXPECT_EQ(scene.find("Keeper"), keeper) << "the surviving object is the oldest of its name";
}
} // namespace deepshaft::test
