#pragma once
#include <map>
#include <string>

namespace engine::ui {

// Stencil comparisons, numbered as the UI shaders number them ("_StencilComp").
enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };

// What a UI graphic is drawn with: a shader name and float properties. A value type, so a
// changed copy never touches the material other images share.
struct Material {
    std::string shader = "UI/Default";
    std::map<std::string, float> floats;

    static constexpr const char* kStencilComp = "_StencilComp";

    bool HasProperty(const std::string& name) const { return floats.count(name) != 0; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }

    // A copy with the stencil comparison changed; the cut-out overlay draws with NotEqual.
    Material WithStencilComparison(CompareFunction comparison) const {
        Material copy = *this;
        copy.SetFloat(kStencilComp, static_cast<float>(comparison));
        return copy;
    }
    CompareFunction StencilComparison() const {
        return static_cast<CompareFunction>(static_cast<int>(GetFloat(kStencilComp, static_cast<float>(CompareFunction::Always))));
    }
    bool operator==(const Material&) const = default;
};

} // namespace engine::ui
