// The player's progress in terms of the game: coins, the day, the day's results and the chosen skins.
// Whatever the save holds, these give values that can be played with.
#pragma once

#include "Classes/Entity/StoreRecords.h"

namespace game {

int coinBalance();
/// The only way that coins change. The balance stays between 0 and the largest int. Flushes, and has the coin
/// board show the new balance.
void changeCoins(int amount);
/// Whether `purchase` can be paid for.
bool canAfford(const std::string& key, int price);
/// Takes the price and sets the unlock flag `key` in one flush. What is owned already costs nothing.
void purchase(const std::string& key, int price);

/// From 1.
int currentDay();
void advanceDay();
/// Later days repeat the last plan. Null when the data has none.
const DailyTask* todaysPlan();

inline constexpr int kMaxJobsPerDay = 4;

struct JobResult {
    int roleId;
    bool served;
};
/// `job` counts from 1. Flushes.
void saveJobResult(int job, JobResult result);
std::optional<JobResult> savedJobResult(int job);
void clearJobResults();

/// The first of its class unless another was chosen. Null when the data has none.
const GameSkin* chosenSkin(SkinClass skinClass);
/// Flushes.
void chooseSkin(const GameSkin& skin);

} // namespace game
