/*
 * Checks the table that lets scene data create components by class name and reach their fields by
 * name. Both tests fill a fresh registry through registerPlatformComponents, look a class up, and
 * make an instance from its entry. The first compares each entry with a hand-written list of field
 * names and kinds; the second writes through a field's accessor and reads the value back through
 * the component's own getter. Registration has to come first, since the lookups depend on it.
 */
#include "platform/runtime/PlatformComponents.h"

#include "platform/core/ComponentSchema.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
TEST(PlatformComponents, EveryClassIsRegisteredWithItsSceneFields)
{
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    struct Expected
    {
        const char* name;
        std::vector<std::pair<const char*, FieldKind>> fields;
    };
    // The order of fields within a class is not checked, only their names, kinds and number.
    const Expected classes[] = {
        {"Widget",
         {{"anchorMin", FieldKind::Vec2},
          {"anchorMax", FieldKind::Vec2},
          {"pivot", FieldKind::Vec2},
          {"anchoredPosition", FieldKind::Vec2},
          {"sizeDelta", FieldKind::Vec2},
          {"raycastTarget", FieldKind::Bool},
          {"portrait", FieldKind::Bool},
          {"portraitAnchorMin", FieldKind::Vec2},
          {"portraitAnchorMax", FieldKind::Vec2},
          {"portraitAnchoredPosition", FieldKind::Vec2},
          {"portraitSizeDelta", FieldKind::Vec2}}},
        {"Image", {{"color", FieldKind::Color}, {"shape", FieldKind::Enum}}},
        {"Text",
         {{"text", FieldKind::String},
          {"fontSize", FieldKind::Float},
          {"color", FieldKind::Color},
          {"alignment", FieldKind::Int},
          {"outlineColor", FieldKind::Color},
          {"outlineWidth", FieldKind::Float}}},
        {"LayoutElement", {{"preferredWidth", FieldKind::Float}}},
        {"Button",
         {{"colors", FieldKind::Record},
          {"interactable", FieldKind::Bool},
          {"onClick", FieldKind::Bindings},
          {"transitionTarget", FieldKind::ComponentRef}}},
        {"Slider",
         {{"minValue", FieldKind::Float},
          {"maxValue", FieldKind::Float},
          {"value", FieldKind::Float},
          {"fill", FieldKind::ComponentRef}}},
        {"Joystick",
         {{"handleRange", FieldKind::Float},
          {"deadZone", FieldKind::Float},
          {"handle", FieldKind::Object},
          {"sectors", FieldKind::Int}}},
        {"EventTrigger",
         {{"onPointerDown", FieldKind::Bindings},
          {"onPointerUp", FieldKind::Bindings},
          {"onPointerEnter", FieldKind::Bindings},
          {"onPointerLeave", FieldKind::Bindings}}},
    };
    for (const Expected& e : classes)
    {
        SCOPED_TRACE(e.name);
        const ClassInfo* info = registry.find(e.name);
        // A fatal check, because info is dereferenced next; a missing class ends the whole test,
        // so the classes after it go unchecked.
        ASSERT_NE(info, nullptr);
        const auto made = info->make();
        EXPECT_EQ(std::string(made->typeName()), e.name);
        // Catches extra fields, which the lookups below cannot see: a fifth field on Slider would
        // pass all four lookups but fail here.
        EXPECT_EQ(info->fields.size(), e.fields.size());
        for (const auto& [field, kind] : e.fields)
        {
            const FieldInfo* f = info->field(field);
            ASSERT_NE(f, nullptr) << field;
            EXPECT_EQ(f->kind, kind) << field;
        }
    }
}

TEST(PlatformComponents, FieldAccessReachesPrivateSceneFields)
{
    // Scene data writes the slider's value and the widget's pivot, which the classes keep private.
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    // The accessor works on a raw pointer, so this owner must outlive the write; the cast must
    // name the field's exact type.
    auto slider = registry.find("Slider")->make();
    *static_cast<float*>(registry.find("Slider")->field("value")->access(slider.get())) = 42.0f;
    EXPECT_FLOAT_EQ(static_cast<Slider&>(*slider).value(), 42.0f);

    auto widget = registry.find("Widget")->make();
    *static_cast<glm::vec2*>(registry.find("Widget")->field("pivot")->access(widget.get())) = {0.0f, 1.0f};
    // The two components differ, so swapping x and y would fail here.
    EXPECT_EQ(static_cast<Widget&>(*widget).pivot(), glm::vec2(0.0f, 1.0f));
}
} // namespace
} // namespace deepshaft
