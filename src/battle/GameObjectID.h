#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"

// Names the pool key of a pooled object.
class GameObjectID : public engine::Component {
public:
    explicit GameObjectID(ObjectID id = ObjectID::Bullet) : objectID(id) {}
    ObjectID objectID;
    ObjectID GetObjectID() const { return objectID; }
};
