#pragma once

struct GameData;

// A component whose state is kept in the save record.
class IDataPersistence {
public:
    virtual ~IDataPersistence() = default;
    virtual void LoadData(const GameData& gameData) = 0;
    virtual void SaveData(GameData& gameData) = 0;
};
