#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/ArcBullet.h"
#include "battle/CameraBrain.h"
#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/ObjectPoolItem.h"
#include "battle/QueueController.h"
#include "battle/WaveManager.h"
#include "battle/WeaponData.h"
#include "core/CharacterData.h"
#include "core/SettingsTable.h"

class GameContent;

// The slash a melee strike shows: the length of its one clip, at whose end it hurts the castle.
struct SlashSettings {
    float clipLength = 0.35f;

    static constexpr auto Fields() {
        using namespace settings;
        return Table(Key("clipLength", &SlashSettings::clipLength).Optional().AtLeast(0));
    }
};

// The pool rows of the battlefield's objects.
struct BattlePools {
    PoolSettings characters, bullets, arrows, slashes;

    static constexpr auto Fields() {
        using namespace settings;
        using S = BattlePools;
        return Table(Key("characters", &S::characters), Key("bullets", &S::bullets), Key("arrows", &S::arrows),
                     Key("slashes", &S::slashes));
    }
};

// content/battle/battlefield.json: the settings of each component of the battlefield.
struct Battlefield {
    QueueSettings queue;
    CastleSettings castle;
    WeaponSettings weapon;
    CharacterTemplateSettings characterTemplate;
    ArrowSettings arrow;
    SlashSettings slash;
    BattlePools pools;
    CameraSettings camera;

    static constexpr auto Fields() {
        using namespace settings;
        using S = Battlefield;
        return Table(Key("queue", &S::queue), Key("castle", &S::castle), Key("weapon", &S::weapon),
                     Key("characterTemplate", &S::characterTemplate), Key("arrow", &S::arrow),
                     Key("slash", &S::slash).Optional(), Key("pools", &S::pools), Key("camera", &S::camera).Optional());
    }
    // The character pool against the most characters the queue can have in play at once.
    static void Check(const Battlefield& b, settings::Checker& check);
};

// The designer data of the gameplay scene: the cast, the wave table and the battlefield, read
// from content/battle/ and checked against the limits the game relies on.
struct BattleContent : Battlefield {
    std::map<std::string, std::unique_ptr<CharacterData>> characters;
    WaveSettings waves;

    // The most characters that can be active at once: the line, those walking into the castle
    // and those fading out. -1 when there is no bound (no input cool-down).
    static int CharactersActiveAtOnce(const Battlefield& b);

    // Reads the three files of `directory`; false after logging every refused field, each
    // naming its file and field. Sprites are the content's being loaded (none without one).
    static bool Load(const std::string& directory, BattleContent& out, std::vector<std::string>* problems = nullptr);
};
