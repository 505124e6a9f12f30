#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace engine {

// A component type looked up every frame can name a slot (`static constexpr int kLookupSlot`
// below kLookupSlotCount, and `using LookupBase = ThatType;`): the object then keeps its first
// component of that type (or of a type derived from it) in the slot, and GetComponent of exactly
// that type reads the slot instead of casting through every component. A derived type inherits
// its base's slot; it must not name one of its own.
inline constexpr int kLookupSlotCount = 12;

namespace detail {
template <class T>
concept HasLookupSlot = requires {
    { T::kLookupSlot } -> std::convertible_to<int>;
    typename T::LookupBase;
};
} // namespace detail

// A node of the scene hierarchy carrying components. Made and owned by the Runtime.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Transform transform{this};

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsAlive() const { return token->alive; }
    const std::shared_ptr<LiveToken>& LiveTokenPtr() const { return token; }
    int SceneHandle() const;
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (detail::HasLookupSlot<T>) {
            static_assert(T::kLookupSlot >= 0 && T::kLookupSlot < kLookupSlotCount);
            if (!lookup[T::kLookupSlot]) lookup[T::kLookupSlot] = raw;
        }
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (detail::HasLookupSlot<T>) {
            if constexpr (std::is_same_v<typename T::LookupBase, T>) return static_cast<T*>(lookup[T::kLookupSlot]);
        }
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            for (const auto& c : components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform.Children())
            child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Depth-first search of the subtree for an object with this name (this one included).
    GameObject* FindInChildren(const std::string& objectName);

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string objectName) : name(std::move(objectName)) {}
    void Attach(std::unique_ptr<Component> component);

    std::vector<std::unique_ptr<Component>> components;
    Component* lookup[kLookupSlotCount] = {};
    std::shared_ptr<LiveToken> token = std::make_shared<LiveToken>();
    bool isActiveSelf = true;
    bool born = false;       // false while a BuildScope still holds it back
    bool tornDown = false;   // OnDisable/OnDestroy have run
    int sceneHandle = -1;    // of the root; children follow their root
};

} // namespace engine
