/*
 * Checks how a set of input actions is built, from the game's standard set and from JSON text. One
 * test looks actions up by name and asks what they are bound to; the other feeds FromText a table
 * of malformed documents and expects a refusal, one logged error and an untouched target. The
 * LogCapture has to exist before the call under test, since the errors are read back from it.
 */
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
    // Lookup gives null for a missing action, so these stop the test before the pointers are
    // dereferenced below.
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
        const char* why;  // after the file name
    };
    // The first text is one character long, so the parser runs out of input at column 2. Rows
    // whose reason stops after the field path pin where the fault is, not how it is worded.
    const Case cases[] = {
        {"[", "line 1, column 2: syntax error while parsing value - unexpected end of input"},
        {R"({"action": []})", "field 'action' is not a field the game knows; did you mean 'actions'?"},
        {R"({})", "field 'actions' must be a list of actions"},
        {R"({"actions": [{"name": "Jump", "binding": []}]})", "field 'actions[0].binding' is not a field the game knows; did you mean 'bindings'?"},
        {R"({"actions": [3]})", "field 'actions[0]'"},
        {R"({"actions": [{"type": "button", "bindings": []}]})", "field 'actions[0].name'"},
        {R"({"actions": [{"name": "Jump", "type": "axis", "bindings": []}]})", "field 'actions[0].type'"},
        {R"({"actions": [{"name": "Jump"}]})", "field 'actions[0].bindings'"},
        {R"({"actions": [{"name": "Jump", "bindings": ["<Keyboard>/NoSuchKey"]}]})", "field 'actions[0].bindings[0]'"},
        {R"({"actions": [{"name": "Jump", "bindings": ["<Gamepad>/south"]}]})", "field 'actions[0].bindings[0]'"},
        {R"({"actions": [{"name": "A", "bindings": []}, {"name": "B", "bindings": [1]}]})", "field 'actions[1].bindings[0]'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        InputActionAsset set;
        // Gives the target something to lose: a refused load that cleared or replaced the set
        // would drop this action.
        set.AddAction("Kept", InputActionType::Button, {});
        EXPECT_FALSE(InputActionAsset::FromText(c.json, "actions-under-test.json", set));
        EXPECT_NE(set["Kept"], nullptr);  // left as it was
        // An assertion, because the next check indexes the first error.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("actions-under-test.json: " + std::string(c.why)), std::string::npos)
            << log.Errors()[0];
    }
    // A well-formed document of the same shape loads, so the rows above fail for their faults and
    // not for the format.
    InputActionAsset set;
    EXPECT_TRUE(InputActionAsset::FromText(R"({"actions": [{"name": "Jump", "bindings": ["<Keyboard>/Space"]}]})",
                                           "ok.json", set));
    EXPECT_TRUE(set["Jump"]->IsBoundToKey(SDLK_SPACE));
}
