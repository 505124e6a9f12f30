#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"

namespace engine {

// A set of named actions with their bindings, read from designer data:
//   {"actions": [{"name": "Attack", "type": "button", "bindings": ["<Keyboard>/A"]}, ...]}
// A binding is "<Pointer>/tap" (one tap or click, with its position) or "<Keyboard>/" and a key
// name as SDL spells it ("A", "Left", "Space").
class InputActionAsset {
public:
    InputActionAsset() = default;
    InputActionAsset(InputActionAsset&&) = default;
    InputActionAsset& operator=(InputActionAsset&&) = default;

    // The game's set from <content>/input/actions.json, read once; when that file cannot be used
    // (an error names it and the field) the same set built in: touch position, attack, let pass.
    static InputActionAsset Standard();
    static std::string StandardPath();
    // False, with an error naming the source and field, when the text is no action set; `out` is
    // then left as it was.
    static bool FromText(const std::string& json, const std::string& sourceName, InputActionAsset& out);
    // What makes the action file at `path` unfit for a game that needs the `needed` actions, each
    // with a binding, each naming the file and field (logged too); empty when it is fit.
    static std::vector<std::string> Problems(const std::string& path, const std::vector<std::string>& needed);

    // The action of that name; null when there is none (not an error).
    InputAction* operator[](const std::string& name) const { return FindAction(name); }
    InputAction* FindAction(const std::string& name) const;
    InputAction& AddAction(const std::string& name, InputActionType type, const std::vector<std::string>& bindings);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }

private:
    // Actions are held by pointer so the handles the game keeps stay valid when the set moves.
    std::vector<std::unique_ptr<InputAction>> actions;
};

} // namespace engine
