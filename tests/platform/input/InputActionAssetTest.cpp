#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>

#include "platform/input/InputActionAsset.h"
#include "platform/runtime/Log.h"

using engine::InputActionAsset;
using engine::InputActionType;

TEST(InputActionAsset, TheShippedSetBindsTapsAndKeysToTheThreeActions) {
    engine::LogCapture log;
    const InputActionAsset set = InputActionAsset::Standard();
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_NE(set["TouchPosition"], nullptr);
    ASSERT_NE(set["Attack"], nullptr);
    ASSERT_NE(set["AllowToPass"], nullptr);
    EXPECT_EQ(set["TouchPosition"]->type(), InputActionType::Value);
    EXPECT_TRUE(set["TouchPosition"]->IsBoundToTap());
    EXPECT_FALSE(set["Attack"]->IsBoundToTap());
    EXPECT_TRUE(set["Attack"]->IsBoundToKey(SDLK_a));
    EXPECT_TRUE(set["Attack"]->IsBoundToKey(SDLK_LEFT));
    EXPECT_TRUE(set["AllowToPass"]->IsBoundToKey(SDLK_d));
    EXPECT_TRUE(set["AllowToPass"]->IsBoundToKey(SDLK_RIGHT));
    EXPECT_FALSE(set["AllowToPass"]->IsBoundToKey(SDLK_a));
}

TEST(InputActionAsset, ABrokenSetIsRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"[", "(root)"},
        {R"({"action": []})", "actions"},
        {R"({"actions": [3]})", "actions[0]"},
        {R"({"actions": [{"type": "button", "bindings": []}]})", "actions[0].name"},
        {R"({"actions": [{"name": "Jump", "type": "axis", "bindings": []}]})", "actions[0].type"},
        {R"({"actions": [{"name": "Jump"}]})", "actions[0].bindings"},
        {R"({"actions": [{"name": "Jump", "bindings": ["<Keyboard>/NoSuchKey"]}]})", "actions[0].bindings[0]"},
        {R"({"actions": [{"name": "Jump", "bindings": ["<Gamepad>/south"]}]})", "actions[0].bindings[0]"},
        {R"({"actions": [{"name": "A", "bindings": []}, {"name": "B", "bindings": [1]}]})", "actions[1].bindings[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        InputActionAsset set;
        set.AddAction("Kept", InputActionType::Button, {});
        EXPECT_FALSE(InputActionAsset::FromText(c.json, "actions-under-test.json", set));
        EXPECT_NE(set["Kept"], nullptr);  // left as it was
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("actions-under-test.json: field '" + std::string(c.field) + "'"), std::string::npos)
            << log.Errors()[0];
    }
    InputActionAsset set;
    EXPECT_TRUE(InputActionAsset::FromText(R"({"actions": [{"name": "Jump", "bindings": ["<Keyboard>/Space"]}]})",
                                           "ok.json", set));
    EXPECT_TRUE(set["Jump"]->IsBoundToKey(SDLK_SPACE));
}
