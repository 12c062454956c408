/*
 * Works out which assets open at which farm level by scanning the authored rows on each call, with
 * no index or cache. LevelOf decides conflicts between rows, and the other level queries lean on
 * it. Validate checks what the scans don't.
 */
#include "game/progress/unlock_table.hpp"

#include <algorithm>
#include <string>

#include "game/progress/farm_levels.hpp"
#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Progress {

using Platform::DataAsset;

unsigned UnlockTable::LevelOf(const std::string& guid) const {
    // The flag lets the first match replace the starting 1. With rows at 5 and then 3, level goes
    // 1, 5, 3.
    unsigned level = 1;
    bool named = false;
    for (const UnlockRow& row : _rows)
        for (const DataAsset* asset : row.assets)
            if (asset && asset->AssetGuid() == guid && (!named || row.level < level)) {
                level = row.level;
                named = true;
            }
    return named ? level : 1;
}

bool UnlockTable::IsUnlockedNow(const std::string& guid) const {
    // Without a levels asset the farm counts as level 1.
    return IsUnlocked(guid, _levels ? _levels->CurrentLevel() : 1);
}

std::vector<DataAsset*> UnlockTable::UnlockedBetween(unsigned from, unsigned to) const {
    std::vector<DataAsset*> unlocked;
    // For 2 to 4, rows 3 and 4 qualify; an asset also named at level 2 is left out, because
    // LevelOf gives 2.
    for (const UnlockRow& row : _rows)
        if (row.level > from && row.level <= to)
            for (DataAsset* asset : row.assets)
                if (asset && LevelOf(asset->AssetGuid()) == row.level &&
                    std::find(unlocked.begin(), unlocked.end(), asset) == unlocked.end())
                    unlocked.push_back(asset);
    return unlocked;
}

const UnlockRow* UnlockTable::NextRow(unsigned level) const {
    const UnlockRow* next = nullptr;
    // Rows may stand in any order; on equal levels the earlier row stays.
    for (const UnlockRow& row : _rows)
        if (row.level > level && !row.assets.empty() && (!next || row.level < next->level)) next = &row;
    return next;
}

const std::string& UnlockTable::NameKeyOf(const std::string& guid) const {
    // Static, so the returned reference outlives the call.
    static const std::string unnamed = kUnnamedKey;
    for (const UnlockName& name : _names)
        if (name.asset && name.asset->AssetGuid() == guid) return name.nameKey;
    return unnamed;
}

void UnlockTable::Validate() {
    const unsigned top = _levels ? _levels->TopLevel() : 1;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const std::string field = "_rows[" + std::to_string(i) + "]";
        // Level 1 is refused because unlisted assets already open there.
        if (_rows[i].level < 2 || _rows[i].level > top)
            throw Platform::AuthoringError(field + ".level",
                                           "must be a level from 2 to the top level, " + std::to_string(top));
        for (std::size_t j = 0; j < _rows[i].assets.size(); ++j)
            if (!_rows[i].assets[j])
                throw Platform::AuthoringError(field + ".assets[" + std::to_string(j) + "]",
                                               "names no asset");
    }
}

}  // namespace Orchardly::Game::Progress
