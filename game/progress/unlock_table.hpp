#pragma once

#include <string>
#include <vector>

#include "platform/assets/data_asset.hpp"

namespace Orchardly::Game::Progress {

class FarmLevels;

/// One level's unlocks: the assets (seedlings, recipes, upgrades, ...) a farm gets at `level`.
struct UnlockRow {
    unsigned level = 0;
    std::vector<Platform::DataAsset*> assets;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("level", &UnlockRow::level);
        f.Add("assets", &UnlockRow::assets);
    }
};

/// The text key a player reads an unlocked asset by.
struct UnlockName {
    Platform::DataAsset* asset = nullptr;
    std::string nameKey;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("asset", &UnlockName::asset);
        f.Add("nameKey", &UnlockName::nameKey);
    }
};

/// What each farm level unlocks. An asset no row names is there from the start (level 1); one
/// named by several rows unlocks at the lowest. A row naming an asset that doesn't exist stops
/// the load (the reference names none), as does a level the farm can't reach.
class UnlockTable : public Platform::DataAsset {
public:
    static constexpr const char* kUnnamedKey = "progress.name.unnamed";

    /// The level at which the asset (by its identifier text) becomes available (1: from the start).
    unsigned LevelOf(const std::string& guid) const;
    bool IsUnlocked(const std::string& guid, unsigned level) const { return LevelOf(guid) <= level; }
    /// At the current profile's level (see `FarmLevels::CurrentLevel`).
    bool IsUnlockedNow(const std::string& guid) const;
    /// The assets first unlocked above `from` up to `to`, in row order.
    std::vector<Platform::DataAsset*> UnlockedBetween(unsigned from, unsigned to) const;
    /// The row of the lowest level above `level`; null when none is left.
    const UnlockRow* NextRow(unsigned level) const;
    /// The asset's text key (`kUnnamedKey` for one the table gives no name).
    const std::string& NameKeyOf(const std::string& guid) const;

    FarmLevels* Levels() const { return _levels; }
    const std::vector<UnlockRow>& Rows() const { return _rows; }

    void Validate() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_levels", &UnlockTable::_levels).Required();
        f.Add("_rows", &UnlockTable::_rows);
        f.Add("_names", &UnlockTable::_names);
    }

private:
    FarmLevels* _levels = nullptr;
    std::vector<UnlockRow> _rows;
    std::vector<UnlockName> _names;
};

}  // namespace Orchardly::Game::Progress
